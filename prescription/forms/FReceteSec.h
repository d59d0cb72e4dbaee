#pragma once

#include "common/Hook.h"
#include "prescription/ReceteKomutlari.h"
#include "ui/FRepoSecim.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QStackedWidget;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityCheckComboBox;
class TNorvik_cxSearchButtonEdit;
class TKullaniciService;
class TRecete;
class TReceteService;
struct TReceteListeFiltresi;
struct TRaporVeriSeti;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
class TNorvik_cxPopupMenu;
} // namespace kalmora::ui

// "Reçete Seçim": the pharmacy's prescription sales by institution, patient,
// doctor or receipt number over a date range, with the lines of the focused
// prescription and the packs of the focused line. Marked prescriptions are
// printed (calculated summary, back print, data-matrix lists), billed or
// linked to an issued invoice (windows of the invoice subsystem, by class
// name), printed on the cash register, notified to drug tracking and
// marked as transferred. Select hands back the focused prescription.
class TFReceteSec : public TFRepoSecim {
    Q_OBJECT
    Q_PROPERTY(bool isHesapliReceteDokumu MEMBER FisHesapliReceteDokumu)
    Q_PROPERTY(int InitialKurumId MEMBER FInitialKurumId)
    Q_PROPERTY(int SelectedKurumId MEMBER FSelectedKurumId)
public:
    // The information receipt and the removal at Cetas are the prescription
    // commands' hooks (prescription/ReceteKomutlari.h), shared with the
    // prescription window; "OKC Bilgi Fişi" is disabled while the first is empty.
    using TBilgiFisiYazici = ReceteKomutlari::TBilgiFisiYazici;
    static inline THook<TBilgiFisiYazici> &BilgiFisiYazici = ReceteKomutlari::BilgiFisiYazici;
    using TCetasSilmeCevabi = ReceteKomutlari::TCetasSilmeCevabi;
    using TCetasReceteSil = ReceteKomutlari::TCetasReceteSil;
    static inline THook<TCetasReceteSil> &CetasReceteSil = ReceteKomutlari::CetasReceteSil;

    explicit TFReceteSec(QWidget *aOwner = nullptr);
    ~TFReceteSec() override;

    // Loads at once; aForce applies the filter panel's choices.
    void LoadBrowseList(bool aforceLoadBrowseList) override;

    // --- commands --------------------------------------------------------------------
    void btnFiltreClick();
    void btnSorgulaIsaretleClick();
    void btnSelectAllClick();
    void btnSelectNoneClick();
    void AktarilmisYap(bool aAktarilmis);
    void btnOKCFisYazdirClick();
    void btnOkcBilgiFisiYazdirClick();
    void ItsBildir(bool aIptal);
    void NumaraKopyala(bool aEReceteNo);
    void KarekodKopyala(bool aHepsi);
    // Print-outs and billing.
    void HesapliReceteDokumuYazdir(const QString &aTasarimAdi);
    void ReceteArkasiYazdir(const QString &aTasarimAdi);
    // "RecBazKarekodDok" or "KKRecIlacListesi".
    void KarekodDokumu(const QString &aTasarimAdi);
    void btnFaturalastirClick();
    void btnResmiFaturaAtaClick();
    void btnCetasFaturaKaydetClick();
    // F9: linking for the social-security institution with e-invoicing, else billing.
    void F9();
    // True when the marked rows hold transferred and non-transferred
    // prescriptions (the user is told once).
    bool AktarilmamisReceteKontrol();
    bool CetasReceteVarMi();
    // The ids of the marked prescriptions that a summary or bill takes in
    // marking order (only the transferred ones when aSadeceAktarilmis).
    QList<int> DahilReceteler(bool aSadeceAktarilmis);
    // Writes the focused line's product and the focused prescription's
    // patient into the program's context list.
    void PublishContext(bool &aUrunVar, bool &aHastaVar);

    // --- the design -----------------------------------------------------------------------
    QComboBox *cbxSecimTipi = nullptr, *cbxTarihTipi = nullptr, *cbxFaturaTipi = nullptr;
    QLabel *lblSecimTipi = nullptr;
    QStackedWidget *pnlSecim = nullptr;
    TNorvik_cxSearchButtonEdit *sbeKurum = nullptr, *sbeHasta = nullptr, *sbeDoktor = nullptr;
    TNorvik_cxEntityCheckComboBox *cleKurum = nullptr;
    QLineEdit *edtFisNo = nullptr;
    QButtonGroup *rgbTarih = nullptr;
    TNorvik_cxDateEdit *dedBasTarih = nullptr, *dedBitTarih = nullptr;
    kalmora::ui::TNorvik_cxGrid *DetailGridView = nullptr, *SeriGridView = nullptr;
    kalmora::ui::TGridModel *dsDetail = nullptr, *dsSeriMiadHareket = nullptr;
    QLineEdit *cedSecReceteSayisi = nullptr, *cedSecRecToplam = nullptr, *cedSecIlacKatPayi = nullptr;
    QLineEdit *cedMuayeneUcreti = nullptr, *cedHKPToplam = nullptr, *edtDoktor = nullptr, *dedReceteTarihi = nullptr;
    QLineEdit *edtSeriNo = nullptr, *edtProtokolNo = nullptr, *edtFaturaNo = nullptr, *edtFaturaTarihi = nullptr;
    QLineEdit *cedFaturaTutar = nullptr, *edtUlkesi = nullptr, *cedKdv8 = nullptr, *cedKdv18 = nullptr;
    QLineEdit *cedReceteKari = nullptr, *cedTopReceteKari = nullptr, *cedOdenecekTutar = nullptr;
    // The filter panel.
    QWidget *pnlFiltre = nullptr;
    TNorvik_cxDateEdit *dedFBasTarih = nullptr, *dedFBitTarih = nullptr;
    QCheckBox *chckMuadilliReceteler = nullptr, *chckKarekodsuzRecete = nullptr, *chckSiraliDagitim = nullptr,
              *chkCetasGonderilmeyen = nullptr, *chkGeciciSatislar = nullptr;
    QComboBox *cbxSGKReceteTuru = nullptr, *cbxReceteTipi = nullptr, *cbxSGKOnay = nullptr, *lcbUlke = nullptr,
              *cbxHKPHastadan = nullptr, *cbxFYDSigorta = nullptr, *cbxMuayeneUcreti = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxITSOnay = nullptr, *cbxKullanicilar = nullptr, *cbxFHastaTipi = nullptr,
                                  *cbxFReceteTuru = nullptr, *cbxFKapsamTuru = nullptr;
    // The marking panel.
    QWidget *pnlSorgulaIsaretle = nullptr;
    TNorvik_cxDateEdit *dedSorgulaBasTarih = nullptr, *dedSorgulaBitTarih = nullptr;
    QCheckBox *chckAGrubu = nullptr, *chckBGrubu = nullptr, *chckCGrubu = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxReceteTuru = nullptr, *cbxHastaTipi = nullptr;
    // The Cetas warning of the summary.
    QWidget *pnlCetas = nullptr;
    // Commands.
    QAction *btnFiltre = nullptr, *btnOkcBilgiFisiYazdir = nullptr, *btnSelectAll = nullptr, *btnSelectNone = nullptr,
            *btnItsOnay = nullptr, *btnItsIptal = nullptr, *btnOKCFisYazdir = nullptr, *btnSorgulaIsaretle = nullptr,
            *btnSGKIslemNoKopyala = nullptr, *btnEReceteNoKopyala = nullptr, *btnFaturalastir = nullptr,
            *btnResmiFaturaAta = nullptr, *btnCetasFaturaKaydet = nullptr, *btnAktarilmisYap = nullptr,
            *btnAktarilmamisYap = nullptr, *btnRecBazKarekodDok = nullptr, *btnKKRecIlacListesi = nullptr,
            *btnKarekodKopyala = nullptr, *btnKarekodlariKopyala = nullptr;
    QMenu *btnHesapliReceteDokumuYazdir = nullptr, *btnReceteArkasiYazdir = nullptr;

    TReceteService &ReceteService() const { return *receteService; }

protected:
    void showEvent(QShowEvent *aEvent) override;
    void HandleFormKey(int &aKey) override;
    void btnDeleteClick() override;
    void btnSelectClick() override;

private:
    void FiltreCubugunuKur();
    void UcPaneliKur();
    void FiltreleriHazirla();
    void SecimTipiDegisti();
    void Yenile(QObject *aSender);
    TReceteListeFiltresi Filtre(bool aForce) const;
    void ReceteOdakta();
    void SatirOdakta();
    void SecimToplamlari();
    void GrupSecildi(QCheckBox *aGrup);
    void FiltrePaneliIlkGiris();
    void TasarimMenusu(QMenu *aMenu, const QString &aBolum, bool aIlkF10);
    void TarihAyarlariniSakla();
    // Marked rows in marking order, each focused in turn; aAdim false stops.
    void IsaretlileriGez(const std::function<bool(int aRow)> &aAdim);
    // The print preview of the datasets (nothing while it is not registered).
    void Onizle(const QString &aBolum, const QString &aTasarim, const QList<TRaporVeriSeti> &aVeriSetleri,
                const TFormParameters &aEk = {});
    void TekReceteArkasi(TRecete *aRecete, const QString &aTasarimAdi, bool aDogrudan);
    int OdakSatir() const;
    QVariant Alan(int aRow, const QString &aAlan) const;
    QVariant OdakAlan(const QString &aAlan) const;
    int SecilenKurumId() const;
    bool SgkKurumuVeEFatura() const;

    bool FisHesapliReceteDokumu = false;
    int FInitialKurumId = 0;
    int FSelectedKurumId = 0;
    bool FGosterildi = false;
    bool skipLoadBrowseList = false;
    bool FiltreEkraniIlkGiris = false;
    bool FGrupOlayiKapali = false;
    bool FOkcGorunur = false, FCetasGorunur = false;
    std::unique_ptr<TReceteService> receteService;
    std::unique_ptr<TKullaniciService> kullaniciService;
    QList<QAction *> FUrunEylemleri, FHastaEylemleri, FSatirUrunEylemleri;
    kalmora::ui::TNorvik_cxPopupMenu *popSeri = nullptr;
};
