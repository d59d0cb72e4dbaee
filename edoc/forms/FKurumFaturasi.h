#pragma once

#include "edoc/KurumFaturasi.h"
#include "ui/FRepoKart.h"

#include <memory>

class QGroupBox;
class QLabel;
class QSpinBox;
class TCKBHareketService;
class TKurum;
class TKurumService;
class TNorvik_cxComboBox;
class TNorvik_cxCurrencyEdit;
class TNorvik_cxDateEdit;
class TNorvik_cxMemo;
class TNorvik_cxSearchButtonEdit;
class TNorvik_cxTextEdit;
class TResmiFaturaService;

// "Kesilen Fatura": one invoice to an institution for a batch of
// prescriptions. A new one takes the opener's totals, the institution's
// fee and price difference and its payment periods; "Norvik'a Kaydet"
// stores it (what the save raises is shown, the dialog stays open).
class TFKurumFaturasi : public TFRepoKart {
    Q_OBJECT
    Q_PROPERTY(int KurumId MEMBER FKurumId)
    Q_PROPERTY(int KurumTipi MEMBER FKurumTipi)
    Q_PROPERTY(int ReceteSayisi MEMBER FReceteSayisi)
    Q_PROPERTY(double FaturaTutar MEMBER FFaturaTutar)
    Q_PROPERTY(double KdvTutar MEMBER FKdvTutar)
    Q_PROPERTY(double KdvTutar10 MEMBER FKdvTutar10)
    Q_PROPERTY(double KdvTutar18 MEMBER FKdvTutar18)
    Q_PROPERTY(double KdvTutar20 MEMBER FKdvTutar20)
    Q_PROPERTY(double HKPTutar MEMBER FHKPTutar)
    Q_PROPERTY(double HastadanAlinan MEMBER FHastadanAlinan)
    Q_PROPERTY(double MuayeneUcreti MEMBER FMuayeneUcreti)
    Q_PROPERTY(double FiyatFarki MEMBER FFiyatFarki)
    Q_PROPERTY(double CetasToplamKamuOdenen MEMBER FCetasToplamKamuOdenen)
    Q_PROPERTY(int ResmiFaturaID MEMBER FResmiFaturaID)
    Q_PROPERTY(bool IsCetas MEMBER FIsCetas)
    Q_PROPERTY(quintptr SelectedCetasReceteIdListPointer MEMBER FCetasReceteIdListPointer)
public:
    explicit TFKurumFaturasi(QWidget *aOwner = nullptr);
    ~TFKurumFaturasi() override;

    void NewEntity() override;
    void LoadEntity(int aId) override;

    TResmiFaturaService &Service() const { return *FService; }

    TNorvik_cxSearchButtonEdit *sbeCari = nullptr;
    TNorvik_cxDateEdit *dedTarih = nullptr, *dedVadeTarihi = nullptr, *dedHKPVadeTarihi = nullptr,
                       *dedDonemTarih = nullptr;
    TNorvik_cxTextEdit *edtSeriNo = nullptr, *edtDokumNo = nullptr, *edtGrupBasligi = nullptr, *edtDonem = nullptr,
                       *edtEMail = nullptr;
    QSpinBox *sedFaturaNo = nullptr, *sedReceteSayisi = nullptr;
    TNorvik_cxCurrencyEdit *cedFaturaTutar = nullptr, *cedHKPTutar = nullptr, *cedHastadanAlinan = nullptr,
                           *cedKalanHKP = nullptr, *cedMuayeneUcreti = nullptr, *cedHizmetBedeli = nullptr,
                           *cedHizmetBedeliKDV = nullptr, *cedKdvTutar = nullptr, *cedKdvTutar10 = nullptr,
                           *cedKdvTutar18 = nullptr, *cedKdvTutar20 = nullptr;
    TNorvik_cxMemo *memoNotlar = nullptr;
    QLabel *pnlOnaylanmis = nullptr;
    QGroupBox *gbxKurum = nullptr, *grbUstBilgi = nullptr, *gbxNorvik = nullptr, *gbxEBelge = nullptr,
              *gbxCetas = nullptr, *gbxOptik = nullptr;
    // The e-document group (with an integrator): the type, the sending form
    // of an e-archive invoice and the mail of an electronic one.
    TNorvik_cxComboBox *cbxEBelgeTipi = nullptr, *cbxEBelgeGonderimSekli = nullptr, *cbxKdvDurumu = nullptr;
    QLabel *lblGonderimSekli = nullptr, *lblMail = nullptr, *lblKdvDurumu = nullptr, *lblCetas = nullptr;
    // The amounts Cetas gives (a Cetas invoice) and the optician's three groups.
    TNorvik_cxCurrencyEdit *cedKamuOdenen = nullptr, *cedIskontoDusmus = nullptr, *cedIskontoKdvDusmus = nullptr,
                           *cedIskonto = nullptr, *cedKdv = nullptr, *cedFiyatFarki = nullptr;
    TNorvik_cxTextEdit *edtOptikGrupBaslik[3] = {};
    TNorvik_cxCurrencyEdit *cedOptikGrupTutar[3] = {};
    QAction *btnIptal = nullptr, *btnCetasFaturaKaydet = nullptr, *btnCetasFaturaGuncelle = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void SaveEntity() override;

private:
    void Hazirla();
    TKurum *SeciliKurum() const;
    void KurumSecildi();
    void HizmetBedeliYaz(const TKurum *aKurum, int aReceteSayisi);
    void KalanHKP();
    void IptalEt();
    void CetasaKaydet();
    void CetastanGuncelle();
    void CetasTutarlari(bool aNotlariTemizle);
    // The sending form and the mail follow the e-document type and the form.
    void EBelgeAlanlari();

    std::unique_ptr<TResmiFaturaService> FService;
    std::unique_ptr<TKurumService> FKurumService;
    std::unique_ptr<TCKBHareketService> FCKBHareketService;
    int FKurumId = 0;
    int FKurumTipi = 0;
    int FReceteSayisi = 0;
    double FFaturaTutar = 0, FKdvTutar = 0, FKdvTutar10 = 0, FKdvTutar18 = 0, FKdvTutar20 = 0, FHKPTutar = 0,
           FHastadanAlinan = 0, FMuayeneUcreti = 0, FFiyatFarki = 0, FCetasToplamKamuOdenen = 0;
    int FResmiFaturaID = 0;
    bool FIsCetas = false;
    quintptr FCetasReceteIdListPointer = 0;
    bool FHazir = false;
    // The invoice last read from Cetas in this dialog.
    std::unique_ptr<KurumFaturasi::TCetasFatura> FCetasFatura;
};
