#pragma once

#include "common/Hook.h"
#include "data/EBelgeDtos.h"

#include "common/Karekod.h"
#include "invoice/FaturaIslemleri.h"
#include "invoice/FaturaService.h"
#include "stock/forms/FRepoStokHareket.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TNorvik_cxCurrencyEdit;
class TNorvik_cxDateEdit;
class TNorvik_cxSearchButtonEdit;
class TNorvik_cxTextEdit;
class TFaturaSatirKaynagi;
class TStokRafService;
struct TRaporVeriSeti;
struct TEArsivPortalDto;

// "Fatura": purchase invoices (FisTipi 1) and purchase returns (FisTipi 5).
// Every posted or deleted line and serial stores the whole invoice.
class TFFatura : public TFRepoStokHareket {
    Q_OBJECT
public:
    explicit TFFatura(QWidget *aOwner = nullptr);
    ~TFFatura() override;

    void NewEntity() override;
    void LoadEntity(int aId) override;
    void btnDeleteClick() override;
    void btnSelectClick() override;
    void btnPrintClick() override;
    // "E-Arşiv Portal": the saved return to the e-archive portal window.
    void btnEArsivPortalClick();
    TEArsivPortalDto EArsivPortalKaydi();
    QAction *btnEArsivPortal = nullptr;

    TFaturaService &faturaService() { return *FFaturaService; }
    const QString &yetkiBolumKodu() const { return FYetkiBolumKodu; }
    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }

    // Rebuilds the line grid from the service and focuses aTransientId
    // (the first line when empty or not found).
    void LoadLineList(const QString &aTransientId = {});
    void UpdateSummaryDisplay();
    void ClearSummaryDisplay();
    // A product onto the invoice with the proposed prices (Part of the line
    // entry: a priced product becomes a stored line at once).
    void SetLineFromProduct(TStok *aStok, const QString &aSeriBarkod, const QDateTime &aMiad, const QString &aParti,
                            const QString &aSeriNo);

    // The line tools.
    QStringList SeciliSatirlar() const;
    void SerileriDosyayaKaydet();
    void SerileriDosyadanAl();
    void IadeyeAktar();
    // "Seçili İlaçları Takasa Aktar": the account from the pharmacy-account
    // picker (or TakasCarisiSecici when set), then the transfer.
    void TakasaAktarimi();
    // "Seçili İlaçları Perakendeye Aktar" (enabled once the retail window is registered).
    void PerakendeAktarimi();
    std::function<int()> TakasCarisiSecici;
    // Drug tracking: "Onay" and "İptal" of the invoice's packs after a question.
    void btnItsOnayClick() override;
    void btnItsIptalClick() override;
    // Device tracking: "Üts Bildir" (false) and "Üts Alış Iade Iptal" (true).
    void NotifyUts(bool aCancel);
    // "Almak İstemiyorum": refuses the deliveries the invoice's devices came with.
    void btnAlmakIstemiyorumClick();
    // "Üts Lot Giriş": the lot window of the focused device line.
    void btnUtsLotGirisClick();
    // "Seçili İlaçların Seri Bilgileri": the serial list of the selected lines to the preview.
    void SeriBilgileriYazdir();
    // "Yeni" of the serial bar: a device line opens its lot entry, a return
    // line picks its serials from stock; otherwise a row is typed.
    void SeriEkle();
    int SonTakasId = 0;

    // "Fatura İptal" of a sent e-document: e-invoices after two questions,
    // e-archive invoices once the integrator has cancelled them (EArsivIptalEdici),
    // then cancelled here. Shown only for sent invoices.
    void btnIptalClick();
    // The integrator's cancellation of an e-archive invoice by its number;
    // installed by the e-document windows. Unset: "Fatura İptal" is disabled.
    using TEArsivIptal = std::function<TInvoiceResultDto(const QString &aFaturaNo)>;
    static inline THook<TEArsivIptal> EArsivIptalEdici;

    // The report datasets of the last print, and the design's name.
    const QList<TRaporVeriSeti> &SonBaski() const;
    QString SonBaskiTasarimi() const { return FSonBaskiTasarimi; }
    // Picks the serial file to read ("Dosya Seçiniz"); a file dialog unless replaced.
    std::function<QString()> DosyaSecici;

    // Header.
    TNorvik_cxSearchButtonEdit *sbeCari = nullptr;
    QComboBox *lcbSube = nullptr;
    TNorvik_cxTextEdit *edtFisNo = nullptr;
    TNorvik_cxDateEdit *dedTarih = nullptr;
    QCheckBox *cbxIsIrsaliye = nullptr;
    TNorvik_cxTextEdit *edtAciklama = nullptr;
    QPushButton *btnVadeGiris = nullptr;
    TNorvik_cxTextEdit *edtAdres1 = nullptr, *edtAdres2 = nullptr, *edtIlce = nullptr, *edtSehir = nullptr;
    TNorvik_cxTextEdit *edtVergiDairesi = nullptr, *edtVergiNumarasi = nullptr, *edtEMail = nullptr;
    QComboBox *cbxEBelgeTipi = nullptr, *cbxEBelgeGonderimSekli = nullptr, *cbxKdvDurumu = nullptr;
    QPushButton *btnFaturaOwnerIade = nullptr;
    QCheckBox *chkTutarMudahaleEdilsin = nullptr;
    QLabel *pnlOnaylanmis = nullptr;
    QWidget *pnlHeaderAlisFaturasi = nullptr, *pnlHeaderAlisIadeFaturasi = nullptr, *gbxEBelge = nullptr;
    // Footer.
    QLineEdit *cedBirimMaliyeti = nullptr, *cedBirimSatisFiyati = nullptr, *cedMevcutMiktar = nullptr;
    QLineEdit *cedKDVToplami = nullptr, *cedIskontoToplami = nullptr, *cedFiyat = nullptr;
    QLineEdit *cedKDVHaricKarYuzde = nullptr, *cedKDVHaricKarTutari = nullptr, *edtDegistirmeTarihi = nullptr;
    QLineEdit *cedKdv1 = nullptr, *cedKdv10 = nullptr, *cedKdv20 = nullptr, *cedFaturaToplami = nullptr;
    TNorvik_cxCurrencyEdit *cedYuvarlama = nullptr;

protected:
    void SaveEntity() override;
    void showEvent(QShowEvent *aEvent) override;
    void HandleGridPlusMinus(int &aKey, bool &aHandled) override;

private:
    friend class TFaturaSatirKaynagi;
    void CreateHeader();
    void CreateFooter();
    void CreateLineGrid();
    void CreateTools();
    void TipeGoreGoster();
    void DurumBandi();
    void CariDegisti(bool aYukleniyor);
    void KontrolleriDoldur();
    void KontrolleriFaturayaYaz();
    // The header into the invoice and the service's save; the line grid
    // is read again afterwards.
    void FaturayiKaydet();
    void SatirYenidenYukle();
    void FisNoGirildi();
    // The barcode cell reads scans whole (TKarekodHucreDelegate).
    void BarkodOkuyucusu();
    void BarkodGirildi(int aRow);
    void FiyatSutunuDegisti(int aRow, bool aKarDegisti);
    void YuvarlamaDegisti();
    void SetEditable(bool aValue);
    void ItsBildir(bool aIptal);
    // Shelves are in use: the "Rafı" column and the product's shelf on new lines.
    static bool RafTakip();
    void UtsButonlari();
    void Yazdir(const QString &aTasarim, const QList<TRaporVeriSeti> &aVeriler, const QString &aBaslik);
    QString SatirAlani(int aRow, const char *aField) const;

    std::unique_ptr<TFaturaService> FFaturaService;
    std::unique_ptr<TStokRafService> FRafService;
    QString FYetkiBolumKodu;
    bool isFiyatKontrol = true;
    bool FYukleniyor = false;
    bool FSatirDegisiyor = false;
    double FSonIskonto[4] = {0, 0, 0, 0};
    kalmora::ui::TGridModel *FSatirlar = nullptr;
    // The last scan of the barcode cell, until its line takes it.
    TKarekod FOkunanKod;
    std::unique_ptr<QList<TRaporVeriSeti>> FSonBaski;
    QString FSonBaskiTasarimi;
};
