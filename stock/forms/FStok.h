#pragma once

#include "stock/StokService.h"
#include "ui/FRepoKart.h"

#include <QHash>
#include <QPointer>

#include <array>
#include <memory>

class QAction;
class QFormLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class TNorvik_cxCheckBox;
class TNorvik_cxComboBox;
class TNorvik_cxCurrencyEdit;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityComboBox;
class TKartResmi;
class TNorvik_cxImage;
class TNorvik_cxMemo;
class TNorvik_cxSpinEdit;
class TNorvik_cxTextEdit;

// The product card ("Ürün Tanımları"): one product with its barcodes, groups,
// rates, monthly minimum and maximum, notes and extra barcodes; its sale
// price, forward price and quantities shown beside. A new product may take
// its opening stock and price ("Devir Girişi") when it is first saved.
//
// A barcode entered into a new card that belongs to a product loads that
// product; on a loaded card such a barcode is refused, naming its product.
// Saving needs the right of the product definitions (new or edit).
class TFStok : public TFRepoKart {
    Q_OBJECT
    // False: no opening stock question after saving a new product.
    Q_PROPERTY(bool isFiyat MEMBER FisFiyat)
public:
    static inline const QString Bolum = QStringLiteral("tanımlar.ürüntanımları");

    explicit TFStok(QWidget *aOwner = nullptr);
    ~TFStok() override;

    void NewEntity() override;
    void LoadEntity(int aId) override;
    void btnNewClick() override;

    // The product for the main window's product actions; false for a new card.
    Q_INVOKABLE bool PublishContext();

    // The product-definition routine (see stock/StokTanimla.h): asks whether
    // to define the product of the pairs' "Kod"; Yes opens a new card with
    // the pairs and answers its saved id (aNewStok true), No opens the
    // product list and answers the chosen id, or -1.
    static int StokTanimla(const QVariantList &aPropNamesAndValues, bool &aNewStok);
    static QString StokTanimlaSorusu(const QString &aKod);
    static QString BaskaUrununBarkoduMesaji(const QString &aBarkod, const QString &aUrunAdi);
    static inline const QString DevirSorusu =
        QStringLiteral("Girdiğiniz ürüne ait adet ve fiyat girişi yapmak istiyor musunuz?");
    static inline const QString TumuneAtaSorusu =
        QStringLiteral("Aktif minimum / maksimum değeri, diğerlerine atamak istiyor musunuz?");
    static inline const QString UtsDegismezMesaji = QStringLiteral(
        "Üts'li ilaç olarak lot giriş çıkışı yapılmıştır. Bu nedenle Üts'li ilacı değiştiremezsiniz!");

    // "Aktif Değeri Tümüne Ata": the last-left monthly minimum (or maximum)
    // into all twelve months of its kind, after the question.
    void btnAktifDegeriTumuneAtaClick();
    // A drug-information button: the product's page at the service, aBolum
    // its section ("Sut", "Endikasyon", …).
    void ShowIlacBilgisi(const QString &aBolum);
    // "ETKIL.": the interaction window for the card's product.
    void btnVdEtkilesimClick();

    TStokService &stokService() { return *FStokService; }
    TStok *Stok() const { return FStokService->Entity(); }

    std::array<TNorvik_cxTextEdit *, 10> edtBarkod{};
    TNorvik_cxTextEdit *edtUrunAdi = nullptr;
    TNorvik_cxCheckBox *chkDurum = nullptr;
    TNorvik_cxCheckBox *chkUts = nullptr;
    TNorvik_cxEntityComboBox *lcbUrunGrubu = nullptr;
    TNorvik_cxComboBox *cbKdvOrani = nullptr;
    TNorvik_cxSpinEdit *sedKarOrani = nullptr;
    TNorvik_cxComboBox *chkStokTipi = nullptr;
    TNorvik_cxComboBox *cbxReceteTipi = nullptr;
    TNorvik_cxCheckBox *chkRenkliReceteGirisUyarisi = nullptr;
    TNorvik_cxComboBox *cbxRRUyariTip = nullptr;
    TNorvik_cxCurrencyEdit *ceAktifFiyati = nullptr;
    TNorvik_cxDateEdit *deFiyatTarihi = nullptr;
    TNorvik_cxCurrencyEdit *ceileriFiyat = nullptr;
    TNorvik_cxDateEdit *deileriFiyatTarihi = nullptr;
    QLabel *lblileriFiyat = nullptr;
    TNorvik_cxCurrencyEdit *ceRafMevcudu = nullptr;
    TNorvik_cxCurrencyEdit *ceBorcIlacMevcudu = nullptr;
    QLabel *lblInfo = nullptr;
    TNorvik_cxImage *imgFotograf = nullptr;
    // The stored picture and its buttons; without one, the picture of the
    // product-pictures folder is shown (and never stored).
    TKartResmi *Resim() const { return FResim; }
    // The statement of the product for the latest month aAy (this year's, or
    // last year's for a month still to come): its purchases and sales.
    void AyDetayiGoster(int aAy);

protected:
    void SaveEntity() override;
    void showEvent(QShowEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void bilgileriSayfasi();
    void minMaxSayfasi();
    void ayDetayDugmeleri();
    void ozelMenu();
    void ilacBilgisiCubugu();
    void fiyatVeMevcutGoster();
    void setEditable(bool aEditable);
    void urunGrubuDegisti();
    void urunGrubuEditFormClosed(int aResult);
    void receteTipiDegisti();
    void renkliReceteUyarisiDegisti();
    void utsDegisti();
    void barkodDogrula(int aSlot);
    void baskaUrununBarkodlariniReddet();
    void devirGirisi(TStok *aStok);
    void karOraniniFiyataGoreYenile(TStok *aStok);
    void yetkiKontrol(TYetkiAksiyonTipi aAksiyon) const;

    std::unique_ptr<TStokService> FStokService;
    QList<TNorvik_cxEntityComboBox *> FCombos;
    QFormLayout *FBilgileri = nullptr;
    QList<TNorvik_cxSpinEdit *> FMinMax;
    TKartResmi *FResim = nullptr;
    bool FResimDegisti = false;
    QPointer<TNorvik_cxSpinEdit> OldActiveControl;
    QList<QToolButton *> FIlacBilgisiDugmeleri;
    // The text each barcode edit held when it was last checked.
    QHash<int, QString> FDenetlenen;
    bool isLoading = false;
    bool FIlkGosterim = true;
    bool FisFiyat = true;
};
