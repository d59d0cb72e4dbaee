#pragma once

#include "common/Hook.h"
#include "tracking/KarekodSorgulama.h"
#include "ui/FRepoForm.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// The portal's ownership query in a browser at the bottom of the window
// (the web library's, installed by the wiring).
class ISahiplikSorgusu {
public:
    virtual ~ISahiplikSorgusu() = default;
    virtual QWidget *Tarayici() = 0;
    // From the pharmacy's product-query address (else the portal's page):
    // the credentials only into a login page of that host over https, the
    // GTIN and serial into the query page; aSonuc gets the result page's
    // three cells, aHata a failure's Turkish text.
    virtual void Sorgula(const QString &aUrunSorgulama, const QString &aKullanici, const QString &aSifre,
                         const QString &aGtin, const QString &aSeriNo,
                         std::function<void(const QStringList &aHucreler)> aSonuc,
                         std::function<void(const QString &aHata)> aHata) = 0;
};

// "Karekod Sorgulama": what a scanned pack is. Its state at drug tracking
// (verified from a worker, the window live meanwhile) on the first page,
// every movement of its serial in the pharmacy's records on the second.
class TFKarekodSorgulama : public TFRepoForm {
    Q_OBJECT
    // A serial to open at (its movement focused on the own page); -1: none.
    Q_PROPERTY(int LoadSeriMiadId MEMBER FLoadSeriMiadId)
    Q_PROPERTY(int LoadSeriMiadHareketId MEMBER FLoadSeriMiadHareketId)
    Q_PROPERTY(int LoadStokFisId MEMBER FLoadStokFisId)
    Q_PROPERTY(int LoadStokHareketId MEMBER FLoadStokHareketId)
public:
    using TSahiplikSorgusuFabrikasi = std::function<std::unique_ptr<ISahiplikSorgusu>(QWidget *aSahibi)>;
    static inline THook<TSahiplikSorgusuFabrikasi> SahiplikSorgusu;

    explicit TFKarekodSorgulama(QWidget *aOwner = nullptr);
    ~TFKarekodSorgulama() override;

    // Enter in the header field: the scanned pack.
    void edtKarekodEnter();
    // " Sorgula": the header field's code, else the own page's barcode and serial.
    void btnSorgulaClick(bool aBaslikDugmesi);
    void btnTemizleClick();
    // " Toplu Sorgulama Yap": codes pasted one a line, verified in one request.
    void btnTopluSorgulamaClick();
    // "Hareketin Yerini Göster": the focused movement's document at its line.
    void btnHareketinYeriniGosterClick();
    // "Mal Bildirim": a purchase receipt at drug tracking for the marked ITS rows.
    void btnITSMalBildirimClick();
    // "Seçili Karekodları Kopyala": the marked ITS rows' codes, one a line.
    void btnKarekodKopyalaClick();
    // "Sahiplik Sorgula": the focused ITS row's owner at the portal.
    void btnSahiplikSorgulaClick();
    // The "*" header: every row the filter shows changes its mark.
    void SecimiTersle();
    // The product of a pop-up's focused row into the context list (the main
    // window's product actions read it); false when the pharmacy has no such product.
    Q_INVOKABLE bool PublishContext();

    QLineEdit *edtKarekod() const { return FedtKarekod; }
    QLineEdit *edtBarkod() const { return FedtBarkod; }
    QLineEdit *edtSeriNo() const { return FedtSeriNo; }
    QLabel *lblUrun() const { return FlblUrun; }
    QTabWidget *Sayfalar() const { return FSayfalar; }
    kalmora::ui::TGridModel *ItsListesi() const { return FItsModel; }
    kalmora::ui::TGridModel *KendiListesi() const { return FKendiModel; }
    kalmora::ui::TNorvik_cxGrid *KendiGrid() const { return FKendiGrid; }
    kalmora::ui::TNorvik_cxGrid *ItsGrid() const { return FItsGrid; }
    const std::vector<TKarekodSorgulaDto> &ItsSatirlari() const { return FItsListesi; }
    QMenu *popITS() const { return FpopITS; }
    QMenu *popMain() const { return FpopMain; }
    // The owner's and the second stakeholder's labels (name, GLN, city, phone, e-mail).
    QList<QLabel *> SahipEtiketleri() const { return FSahip; }
    QList<QLabel *> IkinciEtiketleri() const { return FIkinci; }
    QWidget *IkinciPaneli() const { return FIkinciPanel; }

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    // The product's name of a barcode (empty when the pharmacy has none) and its id.
    QString UrunAdi(const QString &aBarkod, int &aStokId);
    // Verifies the rows at drug tracking when its user is set; failures shown.
    void ItsDogrula(const std::vector<TKarekodSorgulaDto *> &aSatirlar);
    // The own-records list of the product's serial; false when it has none.
    bool KendiKayitlariniDoldur(int aStokId, const QString &aSeriNo, const QString &aUrunAdi);
    void Goster();
    // The ticked rows of the ITS page.
    std::vector<TKarekodSorgulaDto *> Secilenler();
    // The ITS row under a model row (the grid may be sorted).
    TKarekodSorgulaDto *ItsSatiri(int aRow);
    void PaydaslariGoster();
    QMenu *Menu(kalmora::ui::TNorvik_cxGrid *aGrid, const char *aAd, QAction *aYer);
    void AcilisSerisi();

    QLineEdit *FedtKarekod, *FedtBarkod, *FedtSeriNo;
    QLabel *FlblUrun;
    QPlainTextEdit *FTopluMetin;
    QTabWidget *FSayfalar;
    kalmora::ui::TGridModel *FItsModel, *FKendiModel;
    kalmora::ui::TNorvik_cxGrid *FItsGrid, *FKendiGrid;
    std::vector<TKarekodSorgulaDto> FItsListesi, FKendiListesi;
    QMenu *FpopITS = nullptr, *FpopMain = nullptr;
    QPointer<kalmora::ui::TNorvik_cxGrid> FMenuGrid; // whose pop-up is open
    QList<QLabel *> FSahip, FIkinci;
    QWidget *FIkinciPanel = nullptr;
    QAction *FbtnSahiplik = nullptr;
    std::unique_ptr<ISahiplikSorgusu> FSahiplik;
    int FLoadSeriMiadId = -1, FLoadSeriMiadHareketId = -1, FLoadStokFisId = -1, FLoadStokHareketId = -1;
    bool FGosterildi = false;
};
