#pragma once

#include "sgk/EksikReceteAktarimi.h"
#include "sgk/EksikReceteKurallari.h"
#include "ui/FRepoForm.h"

#include <QList>
#include <QUrl>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QWebEngineProfile;
class QWebEngineView;
class TPageDriver;
class TReceteService;
struct TSayfaGoruntusu;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "Eksik Reçete Aktarımı": the prescriptions dispensed on Medula that never
// reached the database, taken over in one run. Medula's pages are driven in
// a browser the user never sees (height 0, a profile of its own, off the
// record); every loaded page is read as one snapshot and the page rules
// answer the steps. The login goes only into https pages of the
// configured Medula host. The list of a period is scanned day by day and
// page by page; a run saves each listed prescription with the serials of
// the stock-operations service (every day of the range, fetched in a
// worker) and writes the report into the data folder.
class QTimer;

class TFEksikReceteAktarimi : public TFRepoForm {
    Q_OBJECT
public:
    explicit TFEksikReceteAktarimi(QWidget *aOwner = nullptr);
    ~TFEksikReceteAktarimi() override;

    enum TSekme { tabGiris = 0, tabFatura = 1, tabReceteListe = 2 };

    // The Medula site: the pharmacy parameter MedulaWeb1, else the setting
    // "MedulaEczaneSitesi"; no trailing "/".
    static QString MedulaAdresi();

    void MedulaGirisiAc();
    void GirisVeyaBagla();
    void HepsiniAktar(bool aHepsi);
    void TekrarKaydet();
    void Durdur();
    void Yazdir();

    QStackedWidget *Sekmeler() const { return FSekmeler; }
    QWebEngineView *Tarayici() const { return FWeb; }
    TPageDriver *Surucu() const { return FSurucu; }
    kalmora::ui::TGridModel *Liste() const { return FListeModel; }
    const QList<TEksikReceteDto> &EksikReceteler() const { return FListe; }
    const TEksikReceteBayraklari &Bayraklar() const { return FBayrak; }
    QLabel *SecurityImage() const { return FSecurityImage; }
    QLabel *lblBekle() const { return FlblBekle; }
    QLabel *lblSifreHatali() const { return FlblSifreHatali; }
    int RecCount() const { return FRecCount; }
    int ARecCount() const { return FARecCount; }
    // Set once a scan ended.
    bool TaramaBitti() const { return FTaramaBitti; }
    QString SonRapor() const { return FSonRapor; }
    // How long the login page may take to show itself before the window says
    // it was not found and gives "Giriş" back (milliseconds).
    int GirisBeklemesi = 30000;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void SayfaYuklendi();
    void Uygula(const TSayfaGoruntusu &aSayfa, const QList<TEksikEylem> &aEylemler);
    void Betik(const QString &aBetik);
    void GuvenlikResminiAl();
    void ListeyiOku(const TSayfaGoruntusu &aSayfa);
    void ListeyiGoster();
    void SatiriHazirla();
    void CalismaBitti();
    void SayaclariGoster();
    void Durum(const QString &aMetin);
    void GirisSayfasiGelmedi();
    QString Donem() const;

    std::unique_ptr<TReceteService> FReceteService;
    std::unique_ptr<TEksikReceteTaramasi> FTarama;
    TEksikReceteBayraklari FBayrak;
    TEksikReceteRaporu FRapor;
    QList<TEksikReceteDto> FListe;
    QList<TReceteSeriNoItemDto> FTumSeriler;
    TReceteDto FReceteDto;
    int FSatir = 0;
    int FRecCount = 0, FARecCount = 0;
    bool FShown = false;
    bool FTaramaBitti = false;
    QString FSonRapor;
    QWebEngineProfile *FProfil = nullptr;
    QTimer *FGirisBekleme = nullptr;
    QWebEngineView *FWeb = nullptr;
    TPageDriver *FSurucu = nullptr;
    QStackedWidget *FSekmeler = nullptr;
    QLineEdit *edtKullaniciAdi = nullptr, *edtKullaniciSifresi = nullptr, *edtGuvenlik = nullptr;
    QLabel *FSecurityImage = nullptr, *FlblSifreHatali = nullptr, *FlblBekle = nullptr;
    QLabel *lblRecCount = nullptr, *lblARecCount = nullptr;
    QPushButton *btnGiris = nullptr, *btnBaglan = nullptr, *btnDurdur = nullptr;
    QPushButton *btnHepsiniAktar = nullptr, *btnAktarilmayan = nullptr, *btnKaydet = nullptr;
    QComboBox *cbxFaturaTuru = nullptr, *cbxDonem = nullptr, *cbxSeriAktarimTipi = nullptr;
    QRadioButton *rbGunluk = nullptr, *rbDonemsel = nullptr;
    QSpinBox *sedGun = nullptr, *sedGun2 = nullptr;
    kalmora::ui::TNorvik_cxGrid *MasterGridView = nullptr;
    kalmora::ui::TGridModel *FListeModel = nullptr;
};
