#pragma once

#include "prescription/UrunOneri.h"

#include "retail/PerakendeSatisService.h"
#include "stock/forms/FRepoStokHareket.h"
#include "stock/forms/TahsilatGruplari.h"

#include "common/Hook.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QSpinBox;
class QGroupBox;
class QTimer;
class TCariBase;
class TNorvik_cxCurrencyEdit;
class TNorvik_cxDateEdit;
class TNorvik_cxSearchButtonEdit;
class TCariBaseService;

namespace kalmora::ui {
class TGridModel;
}

// The counter's sale: one retail document at a time, saved after every
// line or payment change without printing; F2 is the final save, which
// hands the sale to the cash register and starts the next one. The rules
// are the retail-sale service's (retail/PerakendeSatisService.h).
class TFPerakendeSatis : public TFRepoStokHareket {
    Q_OBJECT
    Q_PROPERTY(QString BarkodList MEMBER FBarkodList)
    Q_PROPERTY(int KullaniciId MEMBER FKullaniciId)
    Q_PROPERTY(int InitialCariId MEMBER FInitialCariId)
public:
    explicit TFPerakendeSatis(QWidget *aOwner = nullptr);
    ~TFPerakendeSatis() override;

    TPerakendeSatisService &Service() const { return *faturaService; }

    // The coloured-prescription site's query of a patient's drugs ("RR Hasta
    // İlaç Sorgula"), filled by the channels' library; the button is enabled
    // while it is installed.
    using TRenkliReceteSorgusu = std::function<void(QWidget *aOwner, const QString &aTcKimlikNo)>;
    static inline THook<TRenkliReceteSorgusu> RenkliReceteSorgusu;
    // The button's work: the ITS account is needed, the identity number is
    // the sale's patient's or asked for.
    void RRHastaIlacSorgula();
    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }
    const TPerakendeOdeme &Odeme() const { return FOdeme; }

    void NewEntity() override;
    void LoadEntity(int aId) override;
    void CariAta(TCariBase *aCari);
    // Reloads the lines from the document and focuses the line of
    // aTransientId (the first one when empty).
    void HareketleriYukle(const QString &aTransientId = {});
    void OdemeAlanlariniTemizle();
    void AltToplamHesapla(TOdemeAlani aDegisen = TOdemeAlani::Yok);
    // False when a check, a question or the register stopped it. Without
    // printing the lines are read again with aOdak focused (the focused line
    // when empty).
    bool SatisiKaydet(bool aYazdir, const QString &aOdak = {});
    // A scanned or typed code into the sale (the barcode field's Enter).
    void KodOkundu(const TKarekod &aKod);
    // A product picked from the product list (the barcode field's button).
    void UrunSec();
    void UrunEkle(TStok *aStok, const TKarekod &aKod, int aMiktar, double aFiyat);
    void StokBilgileriniGoster();
    void BarkodListesiniIsle();
    void PosListesiniDoldur();
    void UrunleriDosyadanAl(const QString &aDosya);
    void ItsBildir(bool aIptal, bool aSor);
    // The information receipt of a sale put on hold for the cash register.
    void BekleyenSatisBilgiFisiYazdir();
    // "Bilgi Fişi Yazdır": the sale saved, then its slip through the report preview.
    void BilgiFisiYazdir();
    void UtsBildir(bool aIptal);

    // Serial rows of the focused line: "Yeni" picks packs from stock (a
    // device-tracked product goes to the lot window), "Geçici Seri Girişi"
    // starts a typed row.
    void SeriYeni();
    void GeciciSeriGirisi();
    // A terminal chosen: its commission and whether it takes instalments.
    void PosSecildi(int aIndex);
    QGroupBox *KrediKartiGrubu() const;
    // The currency view: the rates listed, a currency chosen, a rate kept.
    void DovizListesiniDoldur();
    void DovizSecildi(int aIndex);
    void KurDegeriSakla();
    // The amount typed in the currency: the amount due follows it down, the
    // difference becoming the discount.
    void DovizTutariDegisti();
    QGroupBox *DovizGrubu() const;
    // The date box left: a stored sale's date changes only with the edit right.
    void TarihDegisti();
    void SahisFaturasi();
    void OzelReceteyeGonder();
    void UrunFiyatlariniGuncelle();
    // "Tarif Etiketi": the lines' usage texts on the dosage label.
    void TarifEtiketi();
    void SeriBilgileriRaporu();
    void SeriBilgileriniDosyayaKaydet();
    // The account of the sale into the program's context list; its id (-1 none).
    int CariContextYaz();

    // The row source calls them with a posted or deleted line.
    QVariantList SatirKaydet(int aRow, const QVariantList &aEski, const QVariantList &aYeni);
    void SatirSil(const QString &aTransientId);
    // Raises without the delete right (asked before the delete's question).
    void SatirSilYetkisi() const;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void HandleFormKey(int &aKey) override;
    // Keypad plus and minus on the line grid: one unit more or less, the
    // unit discount kept.
    void HandleGridPlusMinus(int &aKey, bool &aHandled) override;
    void SaveEntity() override;
    void btnDeleteClick() override;
    void btnSelectClick() override;
    void btnItsOnayClick() override;
    void btnItsIptalClick() override;
    // "Liste": the sale's lines through the report preview.
    void btnPrintClick() override;

private:
    void BuildHeader();
    void BuildPayment();
    void BuildButtons();
    void OkcModunuAyarla();
    void OdemeyiGoster();
    void OdemeyiOku();
    void OdemeButonu(TOdemeTuru aTur);
    void Gezin(bool aSonraki);
    void OkcSonucunuGoster(TOkcGonderim aSonuc, const TOkcFisYazdirResponseDto &aCevap);
    void PencereAc(const QString &aSinif, const TFormParameters &aParametreler);
    bool CariPerakendeMi() const;
    void PanelYaz(const QString &aAd, const QString &aMetin);
    // The focused line's column and serial-bar rules by its product.
    void SatirKurallari();
    // The drug-information page of the focused product on tab aSekme.
    void IlacBilgisiGoster(const QString &aSekme);
    // The lines marked in the grid, else the focused one.
    QStringList SeciliSatirlar() const;
    // The drug-information suggestions of a product just put on the sale
    // (asked without waiting), and their window ("Ürün Öneri").
    void OneriIste(TStok *aStok);
    void OneriPenceresi();

    std::unique_ptr<TPerakendeSatisService> faturaService;
    std::unique_ptr<TCariBaseService> FCariBaseService;
    kalmora::ui::TGridModel *FSatirlar = nullptr;
    TPerakendeOdeme FOdeme;
    bool SkipAltToplamHesaplama = false;
    QString FBarkodList;
    int FKullaniciId = 0;
    int FInitialCariId = 0;
    int FSonGosterilenStok = 0;
    bool FGosterildi = false;

    QTimer *tmrileriFiyat = nullptr;
    QList<UrunOneri::TOneri> FOneriList;
    QTimer *tmrUrunOneri = nullptr;
    // Answers that come after the window has gone are dropped.
    std::shared_ptr<bool> FCanli = std::make_shared<bool>(true);
    double EczIndOran = 0;
    // The controls, kept to the window's sources (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
