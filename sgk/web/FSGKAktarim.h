#pragma once

#include "common/ApplicationConsts.h"
#include "data/RaporDto.h"
#include "common/Hook.h"
#include "prescription/ReceteDto.h"
#include "sgk/MedulaSayfasi.h"
#include "sgk/SayfaGoruntusu.h"
#include "ui/FRepoForm.h"

#include <QStringList>
#include <QDateTime>
#include <QUrl>
#include <QWebEnginePage>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QFrame;
class QVBoxLayout;
class QTimer;
class THasta;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class THastaSecimModeli;
class QTextEdit;
class QWebEngineProfile;
class QWebEngineView;
class TMedulaPipeClient;
class TPageChain;
class TPageDriver;
class TRecete;
class TReceteService;
class TSayfaKoprusu;
class TStok;
class TStokBilgiPaneliWidget;
class TStokService;
class TOneriDugmeleri;
class TMedulaYanPaneli;
class TRenkliReceteSorgusu;
class QHBoxLayout;

// "SGK Tarayıcı": the social-security institution's Medula pharmacy pages
// in the program's browser. Each completed page is read as one snapshot and
// handled by the rules of MedulaSayfasi: the login is filled (https pages
// of the configured host only), the prescription Medula confirms is saved
// once, then sent to the chamber's distribution when it qualifies, and the
// main copy is told over its pipe. F3/F4/F6 press Medula's buttons and chain
// the pages that follow.
class TFSGKAktarim : public TFRepoForm {
    Q_OBJECT
    // Passed by the Medula-mode start-up; this screen has no use for it.
    Q_PROPERTY(bool TibbiMalzeme MEMBER FTibbiMalzeme)
public:
    // aProfil: the profile of the window that opened a pop-up (its login); else the run's Medula profile.
    explicit TFSGKAktarim(QWidget *aOwner = nullptr, QWebEngineProfile *aProfil = nullptr);
    ~TFSGKAktarim() override;

    // The Medula start address: the pharmacy parameter MedulaWeb1, else the
    // local setting "MedulaAdresi"; empty when neither is set.
    static QString MedulaAdresi();
    // The Medula-mode copy's only window: at the top level, maximised, freed
    // when closed; its closing closes aGizliAnaPencere (the copy's hidden main
    // window), which ends the copy.
    static TFSGKAktarim *MedulaKopyasindaAc(QWidget *aGizliAnaPencere);
    // The pharmacy application's start page ("Yenile", the continuation's
    // first step): the local setting "MedulaAnaSayfaAdresi", else MedulaAdresi().
    static QString MedulaAnaSayfaAdresi();
    // The chamber-approved distribution sheet of a prescription just sent to
    // distribution ("TTevzi.TevziOdaOnay"); nothing until its printer is installed.
    static inline THook<std::function<void(QWidget *aOwner, TRecete &aRecete)>> OdaOnayDokumuYazdir;
    // The side panel's owed-drug action (F7).
    // Default: the patient's owed drugs in "TFSGKBorcIlac" (BorcIlac).
    static inline THook<std::function<void(TFSGKAktarim &aEkran)>> BorcIlacEylemi;

    QWebEngineView *Web() const { return FWeb; }
    TSayfaKoprusu *Kopru() const { return FKopru; }
    TPageDriver *Surucu() const { return FSurucu; }
    QLineEdit *IEAddress() const { return FIEAddress; }
    QLineEdit *edtHastaTel() const { return FedtHastaTel; }
    QTextEdit *redtBilgi1() const { return FredtBilgi1; }
    QTextEdit *redtBilgi2() const { return FredtBilgi2; }
    QPushButton *btnKaydet() const { return FbtnKaydet; }
    QPushButton *btnKaydetItsIslemleri() const { return FbtnKaydetIts; }
    QPushButton *btnListYazSon() const { return FbtnListYazSon; }
    QFrame *pnlHasta() const { return FpnlHasta; }
    QCheckBox *chkFBBilgiGetir() const { return FchkFBBilgiGetir; }
    QTableView *HastaListesi() const { return FHastaTablosu; }
    // The product panel and forward prices beside the pages.
    TStokBilgiPaneliWidget *UrunPaneli() const { return FUrunPaneli; }
    // The coloured-prescription query's second browser and its query; null before "RR Hasta İlaçları".
    QWebEngineView *RREmbeddedWB() const { return FRRWeb; }
    TRenkliReceteSorgusu *RRSorgu() const { return FRRSorgu; }
    // The side buttons of the information sheet and the invoice actions, by object name.
    QPushButton *YanDugme(const QString &aAd) const;

    TMedulaSayfaTuru ActivePage() const { return FActivePage; }
    const TReceteDto &ReceteDto() const { return FReceteDto; }
    // The id of the prescription saved last from this screen (0: none yet).
    int KaydedilenReceteId() const { return FKaydedilenId; }
    // Pages completed and handled (their snapshot read); for waiting on a page.
    int IslenenSayfa() const { return FIslenenSayfa; }
    const TMedulaTusZinciri &TusZinciri() const { return FZincir; }
    // The equivalents chosen on Medula's equivalent page, one per drug row.
    const QStringList &EsdegerSecimleri() const { return EsdegerList; }
    // How long a Medula page may load before the screen stops it and says so.
    void SetYuklemeSiniri(int aMs);

    // The shared handler of F3, F4 and F6.
    void btnKaydetClick(TMedulaTusZinciri::TTus aTus);
    // The continuation prescription (aDogalAfet: the natural-disaster one) of
    // these used drugs on Medula's drug entry page: Medula's buttons pressed
    // and its fields filled in order, each step waiting for its element.
    void DevamRecetesiOlustur(const QList<TSGKIlacDto> &aIlaclar, const QString &aTc, bool aDogalAfet);
    bool DevamRecetesiSuruyor() const { return FDevamSuruyor; }
    QLabel *pnlDevamRecetesiWaiting() const { return FpnlDevam; }
    // Enables the control, collection and interaction buttons (each also
    // waits for its window's registration); the control button reads
    // "Kontrol Edilmedi", or the control time (now when none is given).
    void KontrolDurumunuGoster(bool aEnabled, bool aKontrol, const QDateTime &aZaman = {});
    // Resets the side panel: information buttons, control and notes off, both boxes empty.
    void BilgiPaneliniAyarla();
    // Sends one message to the main copy; false when it could not be written.
    bool PipeMesajGonder(ApplicationConsts::TMessageIdTypes aId, int aParam1, const QString &aData = QStringLiteral("test"));
    // The side panel's suggestion buttons ("Ürün Öneri", "K.K.İ", "LabaSaba").
    TOneriDugmeleri *OneriDugmeleri() const { return FOneriDugmeleri; }
    // The hand-over file of the outside prescription-control program
    // ("RK" column): the local setting "ReceteKontrolProgramiKlasoru", else
    // the folder "RKEOS" in the program's data folder.
    static QString ReceteKontrolDosyasi();

Q_SIGNALS:
    // A completed page was handled, the work it asked of the page included.
    void SayfaIslendi();

protected:
    void showEvent(QShowEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    class TSayfa;
    friend class TSayfa;

    // The Medula start address loaded once the screen shows.
    void IlkSayfayiAc();
    void NavigasyonOncesi(const QUrl &aAdres, QWebEnginePage::NavigationType aTur);
    void YuklemeBitti(bool aOk);
    void SayfaTamamlandi(const TSayfaGoruntusu &aSayfa, TPageChain &aSonra);
    void GirisiDoldur(const TSayfaGoruntusu &aSayfa, TPageChain &aZincir);
    // The drug table's "Mevcut", "VD" and "RK" columns.
    // aUrunler: the page's products found by barcode in aStoklar.
    void StokKolonlari(const TSayfaGoruntusu &aSayfa, TPageChain &aZincir, TStokService &aStoklar,
                       const QHash<QString, TStok *> &aUrunler);
    // The prescription lists' marks and colours, one database look-up per page.
    void ListeyiRenklendir(const TSayfaGoruntusu &aSayfa, TPageChain &aZincir);
    // A report's active ingredients coloured by the prescription's dosage.
    void RaporDozKontrolu(const TSayfaGoruntusu &aSayfa, TPageChain &aZincir);
    // The data-matrix page: the counts, the drug table and "Karekod Hafızası".
    void KarekodSayfasi(const TSayfaGoruntusu &aSayfa, TPageChain &aZincir);
    void DevamRecetesiTiklandi(bool aDogalAfet);
    // The information sheet's and the SGK invoice's buttons, then the side panel.
    void BilgiDugmeleriniKur(QVBoxLayout *aYer);
    // The patient picker over the page and the continuation's wait panel.
    void HastaSeciciniKur();
    // A page that never finishes loading is stopped and told of.
    void YuklemeBekcisiniKur();
    // The side panel (TMedulaYanPaneli) and its buttons' actions on the prescription captured last.
    void YanPaneliKur(QVBoxLayout *aYer);
    void Tahsilat();
    void TarifYazdir();
    void VademecumEtkilesim();
    void KontrolTiklandi();
    void BorcIlac();
    void HastaTc(bool aTeslim);
    void Raporlar();
    void RRHastaIlaclari();
    // The coloured-prescription query of the patient in the screen's second browser.
    void RenkliReceteSorgula(const QString &aTc);
    // "Ürün Öneri" / "K.K.İ": the suggestion window; a chosen product goes to the main copy's retail sale.
    void VademecumOneri();
    void VademecumLabaSaba();
    // The "VD" button of a drug row: the drug-information service's report page.
    void IlacRaporu(const QString &aBarkod);
    // The "RK" button of a drug row: its barcode to the prescription-control program.
    void ReceteKontrolProgramina(const QString &aBarkod);
    // Medula's sale notification on the data-matrix page: the box's codes kept with the local prescription.
    void KarekodlariHafizayaEkle(const QString &aKutu);
    void RaporluGirisTarihi();
    void HastaNotlariniGoster(THasta *aHasta);
    // Clicks that need the page as it is now: the identity number for later
    // windows, the equivalents chosen, the data-matrix windows.
    void SayfaTiklandi(const QString &aId, const TSayfaGoruntusu &aSayfa);
    void KarekodTiklandi(const QString &aId, const TSayfaGoruntusu &aSayfa);
    void KayitSirasi(TPageChain &aZincir);
    void MedulaOlaylari(const TSayfaGoruntusu &aSayfa);
    void KayitSonrasiBilgiGoster(TRecete &aRecete);
    void ServisleriYenile();
    void HastaTelefonunuTemizle();
    void HastaAra(const QString &aId, const QString &aDeger);
    void HastaSecildi(int aSatir);
    void Yapistir(const QString &aOdakId);
    void Tiklandi(const QString &aId, const QString &aMetin, const QString &aSinif, const QString &aAd);
    void Bildir(const QString &aBaslik, const QString &aMetin, unsigned aRenk, int aYukseklik = 80);
    QWidget *YeniPencere();
    void UrunPaneliniGoster(const QString &aHucreId);
    void EsdegeriSec(int aStokId, const QString &aSecimKutusu);
    // On Medula's equivalent list: ticks the product chosen in the panel and
    // waits for the tick to confirm it; false when the list lacks it.
    bool EsdegerSec(const TSayfaGoruntusu &aSayfa, TPageChain &aSonra);
    void EsdegerOnayiBekle();
    // Reads the page shown and hands it to aIs (a chain of the screen under way goes first).
    void SayfaIle(std::function<void(const TSayfaGoruntusu &aSayfa)> aIs);
    void FaturaDugmesi(const QString &aAd);
    void BilgiFisi(bool aEtiket);
    void SorgulaYazdir();
    // The drug end-date window over the used-drug page's rows.
    void IlacBitimListesi();

    bool FTibbiMalzeme = false;
    QWebEngineProfile *FProfil;
    QWebEngineView *FWeb;
    TSayfaKoprusu *FKopru;
    TPageDriver *FSurucu;
    QLineEdit *FIEAddress;
    QLineEdit *FedtHastaTel;
    QTextEdit *FredtBilgi1;
    QTextEdit *FredtBilgi2;
    QPushButton *FbtnKaydet;
    QPushButton *FbtnKaydetIts;
    QPushButton *FbtnListYazSon;
    QFrame *FpnlHasta;
    QTableView *FHastaTablosu;
    THastaSecimModeli *FHastaModeli;
    TStokBilgiPaneliWidget *FUrunPaneli;
    TOneriDugmeleri *FOneriDugmeleri = nullptr;
    // The second browser of the coloured-prescription query, made at its first use.
    QHBoxLayout *FBilgiSatiri = nullptr;
    QFrame *FpnlRenkliRecete = nullptr;
    QWebEngineView *FRRWeb = nullptr;
    TRenkliReceteSorgusu *FRRSorgu = nullptr;
    QLabel *FpnlDevam;
    TMedulaYanPaneli *FYanPanel = nullptr;
    bool FRaporluGirisAcik = false;
    QStringList IlacKullanimList;
    // The source of the page completed last: which clicks need a reading.
    QString FSonKaynak;
    QCheckBox *FchkFBBilgiGetir;
    TPageDriver *FDevamSurucu;
    bool FDevamSuruyor = false;
    QList<TSGKIlacDto> KullanilanIlaclarList;
    std::unique_ptr<TReceteService> receteService;
    std::unique_ptr<TMedulaPipeClient> FPipe;

    TReceteDto FReceteDto;
    QStringList EsdegerList;
    TMedulaSayfaTuru FActivePage = mstDiger;
    TMedulaTusZinciri FZincir;
    QString FHastaAlani;
    bool FShown = false;
    // The browser was kept from the screen closed last.
    bool FYenidenAcildi = false;
    bool EvaulateHTML = false;
    bool isEndikasyonDisiIzin = false;
    bool ERecetenoTikla = false;
    bool FKimlikSayfasi = false;
    bool DoktorAraTiklandi = false;
    QString IlacBitimTc;
    QWebEnginePage::NavigationType FSonNavigasyon = QWebEnginePage::NavigationTypeOther;
    // Medula transaction numbers this screen saved, so that a reload of
    // the confirmation page does not save the prescription again.
    QStringList FKaydedilenler;
    int FKaydedilenId = 0;
    int FIslenenSayfa = 0;
    // Stops a page that never finishes loading (a hung Medula server).
    QTimer *FYuklemeBekcisi;
    // The equivalent page's over-long list was told of once for this page.
    bool FEsdegerUyarildi = false;
    // The equivalent chosen in the product panel: its barcodes until
    // Medula's list has loaded, then the barcode ticked there, confirmed
    // by the 2-second check (ten times at most).
    bool EsdegerOtoGetir = false;
    QStringList FEsdSecBarkodlari;
    QString EsdSecBarkod;
    int EsdTimerCount = 0;
    QTimer *FtmrEsdeger = nullptr;
};
