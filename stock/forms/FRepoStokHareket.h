#pragma once

#include "common/ApplicationConsts.h"
#include "ui/FRepoHareket.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QColor>

class QSplitter;
struct TITSIslemleriDto;
class TStok;
class TStokFisServiceCore;

// The grid of serial/lot/expiry rows: a row notified to neither drug nor
// device tracking is light blue (navy text on the focused row), a notified
// one bold. The rule reads the columns "ItsBildirim" and "UtsBildirim"; a
// grid without both draws as any other. Document windows use it for their
// second serial views as well.
class TSeriGrid : public kalmora::ui::TNorvik_cxGrid {
    Q_OBJECT
public:
    using TNorvik_cxGrid::TNorvik_cxGrid;
    bool CellColors(const QModelIndex &aIndex, QColor &aBackground, QColor &aText) const override;
};

// The model under a TSeriGrid: texts of notified rows in bold.
class TSeriGridModel : public kalmora::ui::TGridModel {
    Q_OBJECT
public:
    using TGridModel::TGridModel;
    QVariant data(const QModelIndex &aIndex, int aRole) const override;
};

// Base of the stock-document windows (invoices, sales, prescriptions,
// returns, swaps, wastage, owed drugs, quick entries, counts). Below the line
// grid: the serial rows of the focused line with their own tool bar, the
// drug-tracking status commands for them and the copy of their data-matrix
// texts; the product pop-up of the line grid; the checks the windows call
// while lines are entered (serial count against quantity, stock level).
//
// A descendant gives its stock-voucher service (SetStokFisService) and a line
// model with the fields "TransientId", "StokId", "Barkod" and "UrunAdi"; the
// serial rows are read from the service for the focused line's TransientId.
class TFRepoStokHareket : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(ApplicationConsts::TStokFisTipi FisTipi READ FisTipi WRITE SetFisTipi)
public:
    explicit TFRepoStokHareket(QWidget *aOwner = nullptr);
    ~TFRepoStokHareket() override;

    TStokFisTipi FisTipi() const { return FFisTipi; }
    void SetFisTipi(TStokFisTipi aValue) { FFisTipi = aValue; }
    // The status chosen by the last status command (false "HAYIR", true "EVET").
    bool ITSDurum() const { return FITSDurum; }

    // The service the window edits its document with (not owned); its
    // stock-level warnings are shown by StokSeviyeKontrol.
    void SetStokFisService(TStokFisServiceCore *aService);
    TStokFisServiceCore *StokFisService() const { return FService; }

    TSeriGrid *SeriGrid() const { return FSeriGrid; }
    kalmora::ui::TGridModel *SeriHareketleri() const { return FSeriHareketleri; }
    QToolBar *SeriBar() const { return FSeriBar; }
    QMenu *popSeri() const { return FPopSeri; }

    // Text colours for descendants: red and black.
    static QColor StyleActive() { return Qt::red; }
    static QColor StylePassive() { return Qt::black; }

    // True when the line quantity is at least the number of serial rows;
    // raises otherwise (NaN included).
    static bool StokSeriMiktarKontrol(double StokMiktar, double SeriMiktar);
    // Warns about a stock level (nothing for ssutHepsi); never stops the
    // operation: IslemeDevamEt is set to true.
    static void StokSeviyeKontrol(TStok *aStok, TStokSeviyeUyariTipi aStokSeviyeUyariTipi, double aMevcut,
                                  double aMiktar, bool &IslemeDevamEt);

    // Reads the serial rows of the focused line again.
    void SeriHareketleriniYenile();

    // Asks before a tracking-status command (aSender: one of the six
    // actions); raises EAbort when nothing is to be done or the user says No.
    void ITSDurumDegistir(QAction *aSender, kalmora::ui::TNorvik_cxGrid *GridDBTableView);
    // The six status commands: ask, then mark the rows of the command's scope.
    // The local drug-tracking state commands of the serial pop-up (a window
    // with serial grids of its own points them at its focused one).
    virtual void btnItsHayirClick(QAction *aSender);
    // The first step of "Onay": refuses (EAbort after a message) while the
    // document holds unsaved changes. Descendants notify after it.
    virtual void btnItsOnayClick();
    virtual void btnItsIptalClick() {}
    // The outcome of a drug-tracking notification of the document: a
    // communication failure's message ("Hata"), else the result window of
    // the refused packs (registered by the tracking windows; aDto stays the
    // caller's). True when something was shown.
    bool ItsSonucunuGoster(TITSIslemleriDto &aDto);
    // "Ürün Karekod Kopyala" (aAll false) and "Ürün Karekodları Kopyala".
    void btnKarekodKopyalaClick(bool aAll);
    // The four buttons of the serial bar by name ("btnSeriNew", …).
    void btnSeriNewClick(const QString &aButton);
    // Publishes the focused line's product and enables the product items.
    void popOzelPopup();
    // The focused line's product into the program's context list
    // ("ActiveStokID", "StokBarkod", "StokAdi"); nothing for a line without
    // one. The main window's record actions ask for it. True when published.
    // A window with lines of its own (the swap sides) publishes their product.
    Q_INVOKABLE virtual bool PublishContext();

protected:
    void showEvent(QShowEvent *aEvent) override;
    // The movement direction of the document kind; raises for a kind without one.
    TStokHareketTipi HareketTipi() const;
    // The TransientId of the focused line; empty for none.
    QString FocusedLineTransientId() const;
    // Called before a typed serial row is written; a document that takes no
    // serials of its own raises (EAbort after its message) to abandon the post.
    virtual void SeriSatiriKontrol(const QString &aSeriNo, const QString &aPartiNo)
    {
        Q_UNUSED(aSeriNo);
        Q_UNUSED(aPartiNo);
    }

private:
    void CreateSeriPanel();
    void CreateItsButtons();
    void CreateProductItems();
    void RunProductItem(const QString &aName);
    void ConnectLines();
    kalmora::ui::TNorvik_cxGrid *FocusedGrid() const;

    TStokFisTipi FFisTipi = sftHepsi;
    bool FITSDurum = false;
    TStokFisServiceCore *FService = nullptr;
    QSplitter *FSplitter = nullptr;
    QWidget *FPnlSeri = nullptr;
    QToolBar *FSeriBar = nullptr;
    TSeriGrid *FSeriGrid = nullptr;
    TSeriGridModel *FSeriHareketleri = nullptr;
    QMenu *FPopSeri = nullptr;
    QList<QAction *> FProductItems;
    QPointer<kalmora::ui::TGridModel> FLines;
    QList<QMetaObject::Connection> FLineConnections;
};
