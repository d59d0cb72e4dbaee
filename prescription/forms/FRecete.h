#pragma once

#include "prescription/ReceteSatisi.h"
#include "prescription/UrunOneri.h"
#include "stock/forms/FRepoStokHareket.h"
#include "stock/forms/TahsilatGruplari.h"

#include <QPointer>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTimer;
class THasta;
class TKurum;
class TDoktor;
class TNorvik_cxCurrencyEdit;
class TNorvik_cxDateEdit;
class TNorvik_cxSearchButtonEdit;
class TReceteService;
class TKullaniciService;

namespace kalmora::ui {
class TGridModel;
}

// "Reçeteli Satışlar": one prescription sale at a time, saved after every
// posted or deleted line and pack. Codes are read in the barcode field
// (typed, or scanned as a data-matrix code); the rules, checks and
// questions are the prescription service's and its counter part
// (prescription/ReceteSatisi.h). Windows of other libraries open by class
// name and their buttons stay disabled until they are registered.
class TFRecete : public TFRepoStokHareket {
    Q_OBJECT
public:
    explicit TFRecete(QWidget *aOwner = nullptr);
    ~TFRecete() override;

    TReceteService &Service() const { return *receteService; }
    TReceteSatisi &Satis() const { return *FSatis; }
    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }
    const TReceteTahsilat &Tahsilat() const { return FTahsilat; }
    // The card-terminal and currency groups of the collection panel.
    TKrediKartiGrubu *KrediKartiGrubu() const;
    TDovizGrubu *DovizGrubu() const;

    void NewEntity() override;
    void LoadEntity(int aId) override;
    // Another window's request to show the prescription aId: the new-document
    // step first (its unsaved-changes question), then the load.
    void ReceteyiAc(int aId);

    // The barcode field's Enter: a typed barcode or a scanned pack.
    void KodOkundu(const TKarekod &aKod);
    // A product into the prescription with the code read for it (nullptr:
    // the definition routine for its barcode), then the price check for a
    // new line. aOkundu: a scanned pack (TReceteSatisi::KoduCoz).
    void UrunKoy(TStok *aStok, const TKarekod &aKod, bool aOkundu);
    // The save step; aFisYazdir from the collection button. False when a
    // check or a question stopped it.
    bool Kaydet(bool aFisYazdir = false);
    // Reads the lines again and focuses the line of aTransientId (the first
    // when empty).
    void SatirlariYukle(const QString &aTransientId = {});
    void TahsilatYenile(TTahsilatAlani aDegisen = TTahsilatAlani::Yok);
    void AltToplamlariGoster();
    void HastaButonlariniYenile();
    void OdemeButonu(TOdemeTuru aTur);
    void ItsBildir(bool aIptal);
    void UtsBildir(bool aIptal);
    // "Reçete Arkası Yazdır" with the design aTasarim.
    void ReceteArkasiYazdir(const QString &aTasarim);
    void SerileriDosyadanAl(const QStringList &aSatirlar);
    void SeriBilgileriniDosyayaKaydet();
    // "Reçete Seri Bilgileri": every pack of the prescription through the report preview.
    void ReceteSeriBilgileri();
    void SilinenSeriler();
    void SeriSec();
    void BorcIlac();
    void Bakiye();

    // The row sources call them.
    QVariantList SatirKaydet(const QVariantList &aEski, const QVariantList &aYeni);
    void SatirSil(const QString &aTransientId);
    // Raises without the delete right (asked before the delete's question).
    void SatirSilYetkisi() const;
    void SeriSil(int aRow);

    // Product suggestions of the drug-information service: the answer comes
    // later and is dropped when the window has gone.
    int OneriSayisi() const { return int(FOneriList.size()); }
    bool OneriYanipSoner() const;

    // The focused line's product and the prescription's institution and
    // patient into the program's context list (the main window's record
    // actions read them). True when a product was published.
    Q_INVOKABLE bool PublishContext();

    // The blink of the owed-drug and balance buttons: 0 none, 1 owed drug,
    // 2 balance, 3 both.
    int BorcIlacYanipSonme() const;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void HandleFormKey(int &aKey) override;
    void HandleGridPlusMinus(int &aKey, bool &aHandled) override;
    void SaveEntity() override;
    void btnDeleteClick() override;
    void btnSelectClick() override;
    void btnItsOnayClick() override;
    void btnItsIptalClick() override;

private:
    void BuildHeader();
    // What the header's fields do when they change or Enter is pressed in them.
    void BaslikTepkileriniBagla();
    void BuildCollection();
    void BuildButtons();
    void HastaGoster(THasta *aHasta);
    void KurumGoster(TKurum *aKurum, bool aKullaniciSecti);
    void TurDuzeni();
    void BasligiAyarla();
    void BasliktanAktar();
    void EntitydenBasligaAktar();
    TReceteHastaBilgisi HastaBilgisi() const;
    void TahsilatiGoster();
    void TahsilatiOku();
    void FiyatKontrolEt(const QString &aTransientId, bool aDegisti);
    void YazdirilmisSoru();
    void OneriIste(TStok *aStok);
    void ArkaDokumMenusu();
    void PencereAc(const QString &aSinif, const TFormParameters &aParametreler, int aLoadId = -1);
    bool Kayitli(const QString &aSinif) const;
    THasta *SeciliHasta() const;
    TKurum *SeciliKurum() const;
    QString OdakSatir() const;

    // Cetas (FReceteCetas.cpp).
    bool CetasModu() const;
    void CetasKilidi();
    // A reported drug on a Cetas prescription within a continuation's days
    // ticks "Devam Reçetesi" for good.
    void CetasDevamRecetesi(const TStokHareket *aSatir);
    void CetasHakSahipligi();
    // The drug's entitlement and Cetas's prices for a line about to be
    // entered; raises EAbort (after its notice) when the line must not go in.
    void CetasIlacKontrol(const QString &aKod, bool aOkundu);
    void CetasMajistralEkle();
    bool CetasItsOnayi();
    void CetasGonder();
    bool CetasDokumOnayi() const;
    struct TCetasFiyati {
        double KamuOdenen = 0;
        double FiyatFarki = 0;
    };
    std::optional<TCetasFiyati> FCetasFiyati;

    std::unique_ptr<TReceteService> receteService;
    std::unique_ptr<TReceteSatisi> FSatis;
    std::unique_ptr<TKullaniciService> FKullaniciService;
    kalmora::ui::TGridModel *FSatirlar = nullptr;
    TReceteTahsilat FTahsilat;
    bool skipAltToplamHesaplama = false;
    bool ProvizyonsuzKurum = false;
    bool FGosterildi = false;
    // The suggestions received for this prescription.
    QList<UrunOneri::TOneri> FOneriList;
    // Cleared when the window goes: late answers of outside services are dropped.
    std::shared_ptr<bool> FCanli = std::make_shared<bool>(true);

    void UlkeleriDoldur();
    // The usage label (TFUrunTarif) and the person's invoice (TFResmiFatura)
    // of the prescription's lines, by class name.
    void TarifEtiketi();
    void SahisFaturasi();
    void MajistralDozAyarla(int aSatir);
    bool FMajistralBagli = false;
    // The controls, kept to the window's sources (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
    QTimer *tmrBorcIlac = nullptr;
    QTimer *tmrUrunOneri = nullptr;
    int FBorcIlacTag = 0;
    bool FBorcIlacKirmizi = false;
};
