#pragma once

#include "stock/forms/FRepoStokHareket.h"
#include "stock/forms/TakasTarafi.h"

#include <QList>

#include <memory>

class QComboBox;
class TRaporTasarimService;
class QLabel;
class QPushButton;
class TNorvik_cxDateEdit;
class TNorvik_cxSearchButtonEdit;
class TStok;
class TStokService;
class TTakasService;

// "Takas İşlemleri": the open swap of one counterparty pharmacy, received
// goods on the left, given goods on the right. A scanned pack is written at
// once; lines are marked (Space), matched one to one and reconciled; a line
// is removed with Delete. Every change is saved at once by the service.
class TFTakas : public TFRepoStokHareket {
    Q_OBJECT
public:
    explicit TFTakas(QWidget *aOwner = nullptr);
    ~TFTakas() override;

    void NewEntity() override {}
    // Opens on the swap aId: its account's open swap.
    void LoadEntity(int aId) override;
    void SaveEntity() override {}

    TNorvik_cxSearchButtonEdit *sbeCari() const { return FsbeCari; }
    TNorvik_cxDateEdit *deBaslangicTarihi() const { return FdeBaslangic; }
    TNorvik_cxDateEdit *deBitisTarihi() const { return FdeBitis; }
    QPushButton *btnGetir() const { return FbtnGetir; }
    QPushButton *btnUzlas() const { return FbtnUzlas; }
    QPushButton *btnBirebirEsle() const { return FbtnBirebirEsle; }
    QPushButton *btnDosyadanAl() const { return FbtnDosyadanAl; }
    QComboBox *cbxTakasFiyatTipi() const { return FcbxTakasFiyatTipi; }
    QComboBox *cbxRaporTasarim() const { return FcbxRaporTasarim; }
    QLabel *lblToplamBorc() const { return FlblToplamBorc; }
    QLabel *lblToplamAlacak() const { return FlblToplamAlacak; }
    QLabel *lblBakiye() const { return FlblBakiye; }
    QPushButton *btnEskiTakasBakiye() const { return FbtnEskiTakasBakiye; }
    TTakasTarafi *Alinan() const { return FAlinan; }
    TTakasTarafi *Verilen() const { return FVerilen; }
    QLabel *lblFark() const { return FToplamlar->Fark; }
    QLabel *lblMevcut() const { return FlblMevcut; }
    QLabel *lblAlinanAdet() const { return FToplamlar->AlinanAdet; }
    QLabel *lblAlinanTutar() const { return FToplamlar->AlinanTutar; }
    QLabel *lblVerilenAdet() const { return FToplamlar->VerilenAdet; }
    QLabel *lblVerilenTutar() const { return FToplamlar->VerilenTutar; }
    TTakasService &Service() const { return *FService; }

    // Loads the chosen account's open swap (a new one when it has none).
    void CariDegisti();
    // Reads both sides again within the date range.
    void Getir();
    void btnUzlasClick();
    void btnBirebirEsleClick();
    // "Şahıs Faturası" (F9): the chosen lines into the personal invoice.
    void btnSahisFaturasiClick();
    void btnPrintClick() override;
    // The focused side's product and the account ("ActiveCariID", -1 for
    // none) for the main window's product and account actions.
    bool PublishContext() override;
    void btnItsOnayClick() override;
    // The serial pop-up's local drug-tracking state on the focused side's serials.
    void btnItsHayirClick(QAction *aSender) override;
    // "Kontrol": product verification of the marked lines' packs.
    void btnItsKontrolClick();
    // A new price basis reprices the lines shown.
    void FiyatTipiDegisti();
    // "Ürün Fiyatlarını Güncelle": the lines shown at their sale price.
    void UrunFiyatlariniGuncelle();
    // "Seçili İlaçların Seri Bilgileri" (aDosya false) and "… Dosyaya Kaydet".
    void SeriBilgileri(bool aDosya);
    // A typed line's barcode: the product (or the product definition), the
    // swap-exit question of a received pack, the price by the basis; a
    // scanned pack with a price is written at once (TTakasTarafi's answer).
    int SatirBarkodu(TTakasTarafi *aTaraf, const QString &aKod, TStokHareketiDto &aSatir);
    // F4 in a typed line's barcode cell: the product chosen from the
    // product list fills the line, priced by the basis.
    void UrunSec(TTakasTarafi *aTaraf);
    // A posted typed line through the service's rules, then the side read again.
    void SatirKaydet(TTakasTarafi *aTaraf, TStokHareketiDto &aSatir);
    // A typed serial row of a side's line written (received side: the
    // swap-exit question first), or removed; the swap is saved.
    void SeriKaydet(TTakasTarafi *aTaraf, const TTakasTarafi::TSeriSatiri &aSeri);
    void SeriSil(TTakasTarafi *aTaraf, const TTakasTarafi::TSeriSatiri &aSeri);
    // "Yeni" of a side's serial bar (and Insert in its serial grid).
    void SeriYeni(TTakasTarafi *aTaraf);
    // "Miad Girişi" of a side's focused line.
    void MiadGirisi(TTakasTarafi *aTaraf);
    // "Üts Lot Giriş" (received side) and "Üts Lot Çıkış" (given side).
    void UtsLot(TTakasTarafi *aTaraf);
    // "Üts Bildir" (aIptal false) and "Üts İptal Bildir" of the chosen lines.
    void UtsBildir(bool aIptal);
    void TasarimlariDoldur();
    void btnTasarimSilClick();
    // The earlier program's unsettled swaps of the account.
    void btnEskiTakasBakiyeClick();

protected:
    void showEvent(QShowEvent *aEvent) override;
    void HandleFormKey(int &aKey) override;

private:
    void TaraflariKur();
    void YanPencereleriKur();
    void SeriCubuklariniKur(bool aUts);
    int CariId() const;
    void KodOku(TTakasTarafi *aTaraf, const TKarekod &aKod);
    void UrunSatiri(const TStok *aStok, double aFiyat, TStokHareketiDto &aSatir);
    void SatirSil(TTakasTarafi *aTaraf);
    void TarafYukle(TTakasTarafi *aTaraf, const QString &aOdak = {}, bool aSonSatir = false);
    void AltToplamlar();
    // The swap as stored: what a refused change left in memory goes.
    void KayitliHalineDon();
    void HesapToplamlari();
    void EskiTakasDugmesiniGuncelle();
    void FiyatBasliklari();
    TTakasTarafi *OdakliTaraf() const;
    void Ac(const QString &aSinif, const TFormParameters &aParametreler, bool aModal);

    std::unique_ptr<TTakasService> FService;
    std::unique_ptr<TStokService> FStokService;
    TNorvik_cxSearchButtonEdit *FsbeCari;
    TNorvik_cxDateEdit *FdeBaslangic, *FdeBitis;
    QPushButton *FbtnGetir, *FbtnUzlas, *FbtnBirebirEsle, *FbtnDosyadanAl;
    QComboBox *FcbxTakasFiyatTipi;
    QComboBox *FcbxRaporTasarim = nullptr;
    std::unique_ptr<TRaporTasarimService> FTasarimService;
    QLabel *FlblToplamBorc, *FlblToplamAlacak, *FlblBakiye;
    QPushButton *FbtnEskiTakasBakiye;
    TTakasTarafi *FAlinan, *FVerilen;
    std::unique_ptr<TTakasAltToplamlari> FToplamlar;
    QLabel *FlblMevcut;
    QAction *FSahisFaturasi = nullptr;
    QList<QAction *> FCariEylemleri;
    bool FGosterildi = false;
    bool FTakasIleAcildi = false;
};
