#pragma once

#include "db/SeriBilgileriRaporu.h"
#include "ui/FRepoForm.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxLookupComboBox.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityCheckComboBox;
class TStokService;

namespace kalmora::ui {
class TNorvik_cxGrid;
class TNorvik_cxPopupMenu;
} // namespace kalmora::ui

// A range box of a report's filter page: a lookup box whose list (key field
// "Id" and one display field) is read the first time it drops down, by the
// loader the screen gives. Each box of a pair reads its own list.
class TRaporAralikKutusu : public TNorvik_cxLookupComboBox {
    Q_OBJECT
public:
    using TYukleyici = std::function<std::unique_ptr<kalmora::ui::IGridRowSource>()>;
    explicit TRaporAralikKutusu(QWidget *aParent = nullptr);
    ~TRaporAralikKutusu() override;
    void SetYukleyici(TYukleyici aYukleyici, const QString &aGosterimAlani);
    bool Yuklendi() const { return FYuklendi; }
    void showPopup() override;

private:
    std::unique_ptr<TLookupComboBoxDataProvider> FProvider;
    TYukleyici FYukleyici;
    QString FGosterimAlani;
    bool FYuklendi = false;
};

// The base of every report screen: a filter page on top, a result grid that
// builds its columns from the fields of the result, the design picker of the
// screen's report section (the last choice kept per user), printing of the
// rows the grid shows in the order it shows them, and Excel export.
//
// A descendant adds its filter controls to tsGenel (or more pages to
// PageControl), fills FDataSourceColumnsList (captions), widths and bolds,
// and overrides btnShowReportClick: call the base, run the query
// (SorguCalistir runs it in a worker with "İşlemi Durdur"), hand the rows to
// SetDataSourceList and call LoadDataSourceListToGrid.
class TFRepoRaporFiltre : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(int FormStyle MEMBER FFormStyle)

public:
    explicit TFRepoRaporFiltre(QWidget *aOwner = nullptr);
    ~TFRepoRaporFiltre() override;

    // Opens a report screen: an MDI child of a main window (non-modal),
    // modal elsewhere. The pairs go to its properties.
    template <class TScreen>
    static int Execute(QWidget *aOwner, const QVariantList &aPropNamesAndValues = {},
                       TFormShowKind aForceFormShowKind = fskNone)
    {
        QVariantList pairs = aPropNamesAndValues;
        pairs << QStringLiteral("FormStyle") << (MdiAreaOf(aOwner) ? 1 : 0);
        return TFRepoForm::Execute(CreateAndSetupForm<TScreen>(aOwner, pairs), aForceFormShowKind);
    }

    // --- result and grid ------------------------------------------------------------
    // "Rapor Al" (F5): the base commits the value being typed; a descendant
    // then runs its query.
    virtual void btnShowReportClick();
    // The current result (replacing the former one); nullptr before the first query.
    void SetDataSourceList(TRaporVeriSeti aList);
    const TRaporVeriSeti *DataSourceList() const { return FDataSourceList ? &*FDataSourceList : nullptr; }
    // The result into MasterGrid (LoadResultListToGrid on the screen's own
    // grid, captions and model).
    void LoadDataSourceListToGrid(bool aClear, const QStringList *aHiddenFields = nullptr,
                                  const QStringList *aVisibleFields = nullptr);
    // Builds the columns from the result's fields (once, unless aClear) and
    // shows its rows. Column types are the result's, never guessed from a
    // row. The grid hides the hidden list; the visible list is for printing.
    void LoadResultListToGrid(const TRaporVeriSeti &aList, const QHash<QString, QString> &aCaptions,
                              kalmora::ui::TGridModel *aModel, kalmora::ui::TNorvik_cxGrid *aGrid, bool aClear,
                              const QStringList *aHiddenFields = nullptr, const QStringList *aVisibleFields = nullptr);
    // The statement in a worker on a connection of its own, behind a
    // progress window whose "İşlemi Durdur" cancels it on the server (EAbort).
    TRaporVeriSeti SorguCalistir(const QString &aSql, const QVariantList &aParams = {});

    // --- printing -------------------------------------------------------------------
    // The rows the grid shows, in the order shown (its filter and sort, as
    // the print table "Rapor Hareketleri").
    TRaporVeriSeti ApplyGridFilterAndSort() const;
    // "Yazdır": the shown rows, the pharmacy and program parameters, the
    // chosen design; with aAlanListeleri the screen's hidden and visible field lists.
    void Yazdir(bool aAlanListeleri = false);
    // The pharmacy and program parameter models as designs know them.
    static QList<TRaporVeriSeti> ParametreVeriSetleri();
    void RaporTasarimlariniYukle();
    QString SeciliTasarim() const;
    void TasarimSil();
    // "Excel Aktar": the grid as shown into an .xlsx; a screen may refuse it.
    virtual void ExcelAktar();
    void FiltreleriGizleGoster();
    // The pages of the filter as a list on the left ("Bölümler"), for
    // screens with several pages: shown by a descendant (NavBar->show()
    // before the screen shows); the pages' tabs are hidden then.
    void BuildNavBar();

    // --- filters --------------------------------------------------------------------
    static QVariantList GetSelectedItemValues(TNorvik_cxEntityCheckComboBox *aCombo);
    // 1, 2, 3 → ",1,2,3,"; nothing → "".
    static QString JoinIdsWithOuterCommas(const QVariantList &aIds);
    // 1, 2, 3 → "1,2,3".
    static QString JoinIds(const QVariantList &aIds);
    // Document types as the earlier program's rows code them, like JoinIdsWithOuterCommas.
    static QString JoinOldFisTipiCodes(const QList<int> &aFisTipleri);
    static QString GetOldFisTipiCode(int aFisTipi);
    // The pair warns when an end is set before its start; never blocks.
    static void TarihAraligiBagla(TNorvik_cxDateEdit *aBaslangic, TNorvik_cxDateEdit *aBitis);
    // Today, and the same day a month before.
    static void VarsayilanTarihAraligi(TNorvik_cxDateEdit *aBaslangic, TNorvik_cxDateEdit *aBitis);

    // --- the focused row for the main window's actions ----------------------------------
    // Writes "ActiveStokID", "StokBarkod", "StokAdi" of the focused row when its
    // product id is at least StokIdEnAz; false (nothing written) otherwise.
    // A screen whose rows carry more (a patient) publishes that too.
    Q_INVOKABLE virtual bool PublishContext();
    // "ActiveCariID" (-1 without one) and "ActiveCariGrup" (aGrup, 0 without one); true with an account.
    bool CariBaglaminiYayinla(int aGrup);
    // The line under the grid: "Stok Mevcudu : " and the focused row's
    // product's quantity on hand (a row without a product id leaves it).
    void StokMevcudunuGoster(int aRow);
    bool StokMevcuduGosterilsin = true;
    QString StokIdAlani = QStringLiteral("StokId");
    QString BarkodAlani = QStringLiteral("Barkod");
    int StokIdEnAz = 1;

    // Widgets a descendant uses.
    QToolBar *BarManager = nullptr;
    QTabWidget *PageControl = nullptr;
    QListWidget *NavBar = nullptr;
    QWidget *tsGenel = nullptr;
    QTabWidget *RaporPageControl = nullptr;
    QWidget *tsRaporGenel = nullptr;
    kalmora::ui::TNorvik_cxGrid *MasterGrid = nullptr;
    kalmora::ui::TGridModel *dsMain = nullptr;
    QPushButton *btnGizle = nullptr;
    QLabel *lblStokMevcudu = nullptr;
    QComboBox *cbxRaporTasarim = nullptr;
    QWidget *PnlBekle = nullptr;
    kalmora::ui::TNorvik_cxPopupMenu *popStok = nullptr;
    kalmora::ui::TNorvik_cxPopupMenu *popCari = nullptr;
    kalmora::ui::TNorvik_cxPopupMenu *popHasta = nullptr;
    kalmora::ui::TNorvik_cxPopupMenu *popKurum = nullptr;
    kalmora::ui::TNorvik_cxPopupMenu *popDoktor = nullptr;

    QHash<QString, QString> FDataSourceColumnsList;
    QHash<QString, int> FDataSourceColumnsWidths;
    QHash<QString, bool> FDataSourceColumnsBolds;
    QStringList HiddenFieldsList;
    QStringList VisibleFieldsList;
    QString raporBolumAdi;
    QString yuklenenTasarimAdi;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void HandleFormKey(int &aKey) override;
    bool FormCloseQuery() override;
    // The section of the screen: its class name.
    QString BolumAdi() const;
    // What a command raises is shown; the grid keeps its rows.
    void Calistir(const std::function<void()> &aAction);

private:
    void FormShow();
    void TasarimSeciminiSakla();

    int FFormStyle = 0;
    bool FShown = false;
    bool FSecimSaklandi = false;
    int pageControlHeight = 0;
    std::optional<TRaporVeriSeti> FDataSourceList;
    std::unique_ptr<TStokService> FStokService;
    QList<QMetaType::Type> FGridTypes; // of the grid's columns
};
