/*
 * Lists the prescriptions Medula holds for a day or a range of days and saves them into the
 * program, driving the site in a browser view of zero height. Page loads carry the control: each
 * loaded page is read, the page rules turn it and the flags in FBayrak into actions, and Uygula
 * carries these out, often with a click that loads the next page. Buttons set flags and make the
 * first click. FTarama gathers the list over pages and days, then FSatir walks it. Flags and row
 * must therefore be set before the script that changes the page.
 */
#include "sgk/web/FEksikReceteAktarimi.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsJavaScript.h"
#include "common/ToolsSettings.h"
#include "common/web/PageDriver.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "prescription/ReceteService.h"
#include "db/SeriBilgileriRaporu.h"
#include "sgk/EczaneStokIslemleriDownloader.h"
#include "sgk/PortalGuvenligi.h"
#include "sgk/SGKTools.h"
#include "sgk/SayfaGoruntusu.h"
#include "sgk/web/SayfaOkuyucu.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

using kalmora::ui::TGridColumn;

namespace {

// The field order is shared: the captions below, the row values in ListeyiGoster and the types in
// Yazdir are matched to it by position. A field added or moved here has to be added or moved in
// all of them.
const QStringList kAlanlar{QStringLiteral("IslemNo"), QStringLiteral("HastaAdi"), QStringLiteral("HastaSoyadi"),
                           QStringLiteral("ReceteTarihi"), QStringLiteral("sonIslemTarihi"), QStringLiteral("Karekod"),
                           QStringLiteral("Aktarilmis")};
const QStringList kBasliklar{QStringLiteral("İşlem No"), QStringLiteral("Hasta Adı"), QStringLiteral("Hasta Soyadı"),
                             QStringLiteral("Reçete Tarihi"), QStringLiteral("Son İşlem Tarihi"), QStringLiteral("Karekod"),
                             QStringLiteral("Aktarılmış")};

// An element of the document clicked by its id (a menu button or a pager link).
QString idTiklaBetigi(const QString &aId)
{
    // The id is tried first, then the first element of that name. The single argument fills both
    // places of %1. The script's true or false is not read by Betik, so a missing element passes
    // silently.
    return QStringLiteral("(function(){var e=document.getElementById('%1')||document.getElementsByName('%1')[0];"
                          "if(!e)return false;e.click();return true;})()")
        .arg(Tools::JsStringContent(aId));
}

} // namespace

// Builds the three tabs (login, period, list) and the browser, then connects them. Nothing is
// loaded yet; the first show does that.
TFEksikReceteAktarimi::TFEksikReceteAktarimi(QWidget *aOwner)
    : TFRepoForm(aOwner), FReceteService(std::make_unique<TReceteService>()), FListeModel(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FEksikReceteAktarimi"));
    setWindowTitle(QStringLiteral("Eksik Reçete Aktarımı"));
    auto *dis = new QVBoxLayout(this);
    for (const QString &s : {QStringLiteral("Bu bölüm meduladan Norvik Eczane'ye günlük aktarılmamış reçeteleri tek sefer aktarılması için tasarlanmıştır."),
                             QStringLiteral("Aktarılacak reçetelerin seri bilgilerinin alınması için saat 18:00'den sonra çalıştırılmalıdır."),
                             QStringLiteral("Saat 18:00'den önce çalıştırdığınızda sadece eksik reçete bilgilerini alır, seri bilgilerini almaz."),
                             QStringLiteral("Seri bilgilerininde alınmasını istiyorsanız saat 18:00'den sonra tekrar çalıştırınız.")})
        dis->addWidget(new QLabel(s, this));

    FSekmeler = new QStackedWidget(this);
    dis->addWidget(FSekmeler, 1);
    const auto dugme = [this](QWidget *aSahip, const char *aAd, const QString &aBaslik) {
        auto *b = new QPushButton(aBaslik, aSahip);
        b->setObjectName(QString::fromLatin1(aAd));
        return b;
    };

    // Login.
    auto *giris = new QWidget(FSekmeler);
    auto *gf = new QFormLayout(giris);
    edtKullaniciAdi = new QLineEdit(giris);
    edtKullaniciAdi->setObjectName(QStringLiteral("edtKullaniciAdi"));
    edtKullaniciSifresi = new QLineEdit(giris);
    edtKullaniciSifresi->setObjectName(QStringLiteral("edtKullaniciSifresi"));
    edtKullaniciSifresi->setEchoMode(QLineEdit::Password);
    edtKullaniciSifresi->setMaxLength(35);
    edtGuvenlik = new QLineEdit(giris);
    edtGuvenlik->setObjectName(QStringLiteral("edtGuvenlik"));
    FSecurityImage = new QLabel(giris);
    FSecurityImage->setObjectName(QStringLiteral("SecurityImage"));
    FSecurityImage->setMinimumSize(120, 40);
    FSecurityImage->setScaledContents(false);
    FlblSifreHatali = new QLabel(QStringLiteral("Kullanıcı adı veya şifre hatalı"), giris);
    FlblSifreHatali->setObjectName(QStringLiteral("lblSifreHatali"));
    FlblSifreHatali->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    FlblSifreHatali->hide();
    btnGiris = dugme(giris, "btnGiris", QStringLiteral("Giriş"));
    QPushButton *getir = dugme(giris, "btnGuvenlikGetir", QStringLiteral("Güvenlik Anahtarını Getir"));
    gf->addRow(QStringLiteral("Kullanıcı Adı"), edtKullaniciAdi);
    gf->addRow(QStringLiteral("Şifresi"), edtKullaniciSifresi);
    gf->addRow(QStringLiteral("Güvenlik anahtarı"), edtGuvenlik);
    gf->addRow(FSecurityImage);
    gf->addRow(FlblSifreHatali);
    gf->addRow(btnGiris, getir);
    FSekmeler->addWidget(giris);

    // Invoice type and period.
    auto *fatura = new QWidget(FSekmeler);
    auto *ff = new QFormLayout(fatura);
    cbxFaturaTuru = new QComboBox(fatura);
    cbxFaturaTuru->setObjectName(QStringLiteral("cbxFaturaTuru"));
    const QStringList &adlar = EnumCaptions<TSGKFaturaTuru>();
    // The item's position is the enum value, which showEvent uses to preselect a type, and its
    // data is the code that GirisVeyaBagla later writes into Medula's form.
    for (int i = 0; i < adlar.size(); ++i)
        cbxFaturaTuru->addItem(adlar[i], int(SGKFaturaTuruKodu(TSGKFaturaTuru(i))));
    cbxDonem = new QComboBox(fatura);
    cbxDonem->setObjectName(QStringLiteral("cbxDonem"));
    rbGunluk = new QRadioButton(QStringLiteral("Günlük"), fatura);
    rbGunluk->setObjectName(QStringLiteral("rbGunluk"));
    rbDonemsel = new QRadioButton(QStringLiteral("Dönemsel"), fatura);
    rbDonemsel->setObjectName(QStringLiteral("rbDonemsel"));
    sedGun = new QSpinBox(fatura);
    sedGun->setObjectName(QStringLiteral("sedGun"));
    sedGun2 = new QSpinBox(fatura);
    sedGun2->setObjectName(QStringLiteral("sedGun2"));
    for (QSpinBox *s : {sedGun, sedGun2})
        s->setRange(1, 31);
    cbxSeriAktarimTipi = new QComboBox(fatura);
    cbxSeriAktarimTipi->setObjectName(QStringLiteral("cbxSeriAktarimTipi"));
    // The position matters, not the text: GirisVeyaBagla takes index 0 as "serials from the
    // service", so the two entries must keep this order.
    cbxSeriAktarimTipi->addItems({QStringLiteral("Servisten Serileri Aktar"), QStringLiteral("Manuel Serileri Aktar")});
    btnBaglan = dugme(fatura, "btnBaglan", QStringLiteral("Bağlan"));
    QPushButton *cikis = dugme(fatura, "btnCikis", QStringLiteral("Çıkış"));
    auto *tur = new QHBoxLayout;
    tur->addWidget(rbGunluk);
    tur->addWidget(rbDonemsel);
    auto *gunler = new QHBoxLayout;
    gunler->addWidget(sedGun);
    gunler->addWidget(sedGun2);
    ff->addRow(QStringLiteral("Fatura Türü"), cbxFaturaTuru);
    ff->addRow(QStringLiteral("Dönemi"), cbxDonem);
    ff->addRow(tur);
    ff->addRow(QStringLiteral("Günü"), gunler);
    ff->addRow(QStringLiteral("Reçete Alım Türü"), cbxSeriAktarimTipi);
    ff->addRow(btnBaglan, cikis);
    FSekmeler->addWidget(fatura);

    // The list.
    auto *liste = new QWidget(FSekmeler);
    auto *ll = new QVBoxLayout(liste);
    MasterGridView = new kalmora::ui::TNorvik_cxGrid(liste);
    MasterGridView->setObjectName(QStringLiteral("MasterGridView"));
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGridView, true, false, false, false, false, false, false, false);
    MasterGridView->SetDataOptions(false, false, false, false);
    for (int i = 0; i < kAlanlar.size(); ++i) {
        TGridColumn c = TGridColumn::Of(kAlanlar[i], kBasliklar[i]);
        c.ReadOnly = true;
        if (kAlanlar[i] == u"Aktarilmis")
            c.Properties = kalmora::ui::CheckBoxProperties;
        FListeModel->Columns() << c;
    }
    ll->addWidget(MasterGridView, 1);
    auto *alt = new QHBoxLayout;
    lblRecCount = new QLabel(liste);
    lblRecCount->setObjectName(QStringLiteral("lblRecCount"));
    lblARecCount = new QLabel(liste);
    lblARecCount->setObjectName(QStringLiteral("lblARecCount"));
    btnHepsiniAktar = dugme(liste, "btnHepsiniAktar", QStringLiteral("Hepsini Aktar"));
    btnAktarilmayan = dugme(liste, "btnAktarilmayan", QStringLiteral("Aktarılmayanları Aktar"));
    btnKaydet = dugme(liste, "btnKaydet", QStringLiteral("Medulaya Reçeteleri Tekrar Kaydet"));
    btnDurdur = dugme(liste, "btnDurdur", QStringLiteral("Geri Dön"));
    QPushButton *yazdir = dugme(liste, "btnYazdir", QStringLiteral("Yazdır"));
    for (QWidget *w : std::initializer_list<QWidget *>{lblRecCount, lblARecCount, btnHepsiniAktar, btnAktarilmayan, btnKaydet,
                                                       btnDurdur, yazdir})
        alt->addWidget(w);
    ll->addLayout(alt);
    FSekmeler->addWidget(liste);

    FlblBekle = new QLabel(QStringLiteral("Lütfen Bekleyiniz ..."), this);
    FlblBekle->setObjectName(QStringLiteral("lblBekle"));
    FlblBekle->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    dis->addWidget(FlblBekle);

    // The browser nobody sees, on a profile of its own kept in memory.
    FProfil = new QWebEngineProfile(this);
    FWeb = new QWebEngineView(this);
    FWeb->setObjectName(QStringLiteral("EmbeddedWB"));
    // The page is a child of the view, so deleting the view deletes the page too. The destructor
    // counts on this.
    FWeb->setPage(new QWebEnginePage(FProfil, FWeb));
    FWeb->setFixedHeight(0);
    dis->addWidget(FWeb);
    FSurucu = new TPageDriver(FWeb);
    // Every successful load, whoever caused it, goes through the page rules. Failed loads are not
    // passed on; while the login page is awaited, the timer below ends the wait.
    connect(FWeb, &QWebEngineView::loadFinished, this, [this](bool aOk) {
        if (aOk)
            SayfaYuklendi();
    });

    // Fires once if the login page is not recognised in time; GuvenlikResminiAl stops it when the
    // page has come.
    FGirisBekleme = new QTimer(this);
    FGirisBekleme->setSingleShot(true);
    connect(FGirisBekleme, &QTimer::timeout, this, &TFEksikReceteAktarimi::GirisSayfasiGelmedi);
    // Both buttons share one slot, which tells the login from the query by the tab shown.
    connect(btnGiris, &QPushButton::clicked, this, &TFEksikReceteAktarimi::GirisVeyaBagla);
    connect(btnBaglan, &QPushButton::clicked, this, &TFEksikReceteAktarimi::GirisVeyaBagla);
    connect(getir, &QPushButton::clicked, this, [this] {
        FlblSifreHatali->hide();
        MedulaGirisiAc();
    });
    connect(cikis, &QPushButton::clicked, this, &QWidget::close);
    connect(btnHepsiniAktar, &QPushButton::clicked, this, [this] { HepsiniAktar(true); });
    connect(btnAktarilmayan, &QPushButton::clicked, this, [this] { HepsiniAktar(false); });
    connect(btnKaydet, &QPushButton::clicked, this, &TFEksikReceteAktarimi::TekrarKaydet);
    connect(btnDurdur, &QPushButton::clicked, this, &TFEksikReceteAktarimi::Durdur);
    connect(yazdir, &QPushButton::clicked, this, &TFEksikReceteAktarimi::Yazdir);
    // Sets the days to suit the kind of query: a period runs from day 1 to the suggested last day,
    // a daily query takes today's day of the month and hides the second box.
    const auto gunleriAyarla = [this] {
        const QDate bugun = QDate::currentDate();
        sedGun2->setVisible(rbDonemsel->isChecked());
        if (rbDonemsel->isChecked()) {
            sedGun->setValue(1);
            sedGun2->setValue(EksikRecete::OnerilenSonGun(Donem(), bugun));
        } else {
            sedGun->setValue(bugun.day());
        }
    };
    // One choice toggles both radio buttons, one off and one on. Acting only on the one switched
    // on makes the days be set once.
    for (QRadioButton *rb : {rbGunluk, rbDonemsel})
        connect(rb, &QRadioButton::toggled, this, [gunleriAyarla](bool aSecili) {
            if (aSecili)
                gunleriAyarla();
        });
    // Also runs while showEvent fills the box, since the first item added to an empty box changes
    // the current index.
    connect(cbxDonem, &QComboBox::currentIndexChanged, this, gunleriAyarla);
    resize(900, 600);
}

TFEksikReceteAktarimi::~TFEksikReceteAktarimi()
{
    // The grid lets go of the model before the model is closed, so it is not left showing rows
    // that are gone.
    MasterGridView->SetDataSource(nullptr);
    FListeModel->Close();
    // The page goes before the profile it is shown on.
    delete FWeb;
}

// The pharmacy's own address comes first, the program setting is used when that is blank, and the
// result is empty when neither is given. It serves both for loading the login page and for
// checking the open page before the password is typed.
QString TFEksikReceteAktarimi::MedulaAdresi()
{
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    QString a = p ? p->MedulaWeb1.trimmed() : QString();
    if (a.isEmpty())
        a = Tools::ReadProgramAyarIni(QStringLiteral("MedulaEczaneSitesi")).trimmed();
    // Trailing slashes are cut because callers append their own: "kok//" becomes "kok", and the
    // login page is then "kok/login.jsp" with a single slash.
    while (a.endsWith(u'/'))
        a.chop(1);
    return a;
}

// The period is carried as the text of the box, year and month name with a space between, and the
// EksikRecete functions are given it in that form.
QString TFEksikReceteAktarimi::Donem() const
{
    return cbxDonem->currentText();
}

void TFEksikReceteAktarimi::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    // Only the first show prepares the window. Running this again would add the periods a second
    // time and throw away an open Medula session by loading the login page.
    if (FShown)
        return;
    FShown = true;
    const QDate bugun = QDate::currentDate();
    cbxDonem->addItems(EksikRecete::Donemler(bugun));
    // Months count from 1 and the name list from 0, so March, month 3, reads entry 2. The text has
    // to equal an item of the box to be selected.
    cbxDonem->setCurrentText(QStringLiteral("%1 %2").arg(bugun.year()).arg(AyAdlari().value(bugun.month() - 1)));
    cbxFaturaTuru->setCurrentIndex(int(sgkftBGrubu));
    rbGunluk->setChecked(true);
    sedGun->setValue(bugun.day());
    sedGun2->hide();
    FSekmeler->setCurrentIndex(tabGiris);
    MedulaGirisiAc();
}

void TFEksikReceteAktarimi::Durum(const QString &aMetin)
{
    FlblBekle->setText(aMetin);
    FlblBekle->setVisible(true);
}

// Starts a login from the beginning: flags reset, user name filled in, login page loaded and the
// waiting timer started. It is used by the first show, by the button that fetches the security
// number, and by a page rule. The rest happens when the page has loaded.
void TFEksikReceteAktarimi::MedulaGirisiAc()
{
    // Off until the security picture has been dealt with or the timer gives up, so that the login
    // is not pressed on a page still loading.
    btnGiris->setEnabled(false);
    Durum(QStringLiteral("Lütfen Bekleyiniz ..."));
    EksikRecete::GirisiAcBayraklari(FBayrak);
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri()) {
        edtKullaniciAdi->setText(p->EID);
        // The stored password is filled in only when one of these two settings is on; otherwise
        // whatever stands in the box stays.
        if (p->SifreGetir || p->GuvenlikGetir)
            edtKullaniciSifresi->setText(QString(p->EPassword));
    }
    const QString kok = MedulaAdresi();
    // Nothing is loaded without an address, so the timer is not started either and the reason
    // stays in the status line.
    if (kok.isEmpty()) {
        Durum(QStringLiteral("Medula adresi tanımlı değil; eczane tanımlarına Medula'nın https adresini yazınız."));
        return;
    }
    // The configured address may already name the login page; then it is used as it is.
    FWeb->load(QUrl(kok.contains(QLatin1String("login.jsp")) ? kok : kok + QStringLiteral("/login.jsp")));
    // Until the login page is recognised; a page of another shape would
    // otherwise leave the window waiting with "Giriş" off for good.
    FGirisBekleme->start(GirisBeklemesi);
}

void TFEksikReceteAktarimi::GirisSayfasiGelmedi()
{
    // User information and the query part are left out, so nothing carried in them shows up in the
    // message. When the view has no address, the configured one is named instead.
    const QString adres = FWeb->url().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    const QString metin =
        QStringLiteral("Medula giriş sayfası tanınmadı: %1 adresindeki sayfada \"Kullanıcı Girişi\" başlığı ve güvenlik "
                       "numarası resmi (SayiUretenImageYeniServlet) bulunamadı.\r\nEczane tanımlarındaki Medula adresini "
                       "kontrol edip \"Güvenlik Anahtarını Getir\" ile tekrar deneyiniz.")
            .arg(adres.isEmpty() ? MedulaAdresi() : adres);
    Durum(metin);
    // The user may go on from here by hand; GirisVeyaBagla still checks the open page's address
    // before it types anything.
    btnGiris->setEnabled(true);
    Tools::MessageDialog(QStringLiteral("Uyarı"), metin);
}

// Returns at once, without waiting for the script or reading its result. What a script brings
// about is seen only through the next page load, so code after a call must not count on its
// effect.
void TFEksikReceteAktarimi::Betik(const QString &aBetik)
{
    FWeb->page()->runJavaScript(aBetik);
}

// Works in two stages by the tab shown. On the login tab it fills the form, presses the login and
// moves on to the period tab. On the period tab it checks the range, prepares a new scan, fetches
// the serials if wanted and sends the first query. On the list tab it does nothing.
void TFEksikReceteAktarimi::GirisVeyaBagla()
{
    if (FSekmeler->currentIndex() == tabGiris) {
        FlblSifreHatali->hide();
        FBayrak.CikisYapildi = FBayrak.CikisYap = false;
        // The password goes only into an https page of the configured Medula host.
        if (!TPortalGuvenligi::KimlikBilgisiVerilebilir(FWeb->url(), MedulaAdresi())) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Açık sayfa tanımlı Medula adresinin güvenli (https) "
                                                                       "sayfası değil; kullanıcı bilgileri girilmedi."));
            return;
        }
        FBayrak.KullaniciAdi = edtKullaniciAdi->text().trimmed();
        Betik(SGKTools::AlanDoldurBetigi(QStringLiteral("j_username"), edtKullaniciAdi->text()));
        Betik(SGKTools::AlanDoldurBetigi(QStringLiteral("j_password"), edtKullaniciSifresi->text()));
        Betik(SGKTools::AlanDoldurBetigi(QStringLiteral("guvenlikNumarasi"), edtGuvenlik->text()));
        rbGunluk->setChecked(true);
        // Stays off until the page rules report, with BaglanEtkin, that the query can be made.
        btnBaglan->setEnabled(false);
        Durum(QStringLiteral("Lütfen Bekleyiniz ..."));
        Betik(SGKTools::ButonClickByValueBetigi(QStringLiteral("Giriş Yap"), 1));
        // The tab turns before Medula has answered. If the login is refused, the page rules can
        // bring the login tab back through GirisSekmesi.
        FSekmeler->setCurrentIndex(tabFatura);
        return;
    }
    if (FSekmeler->currentIndex() != tabFatura)
        return;
    const QDate bugun = QDate::currentDate();
    int ilk = sedGun->value();
    // A daily query is a range of one day: with 12 in the first box it runs from 12 to 12, and the
    // hidden second box is not read.
    int son = rbDonemsel->isChecked() ? sedGun2->value() : ilk;
    if (const QString h = EksikRecete::AralikHatasi(Donem(), ilk, son, bugun); !h.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), h);
        sedGun2->setValue(son);
        return;
    }
    FBayrak.SeriServistenAktar = cbxSeriAktarimTipi->currentIndex() == 0;
    // Each query gets a new scan, so no pages or days of an earlier one remain. The lookup of
    // numbers already transferred is handed to it as a function.
    FTarama = std::make_unique<TEksikReceteTaramasi>(ilk, son);
    FTarama->Aktarilanlar = &EksikRecete::AktarilanIslemNolari;
    FBayrak.Gun = ilk;
    FListe.clear();
    FRecCount = FARecCount = 0;
    FTaramaBitti = false;
    SayaclariGoster();
    FRapor.Temizle();
    // The list may not be worked on while it is still being gathered. ListeyiOku turns these on
    // again when the scan ends; for an empty list Uygula turns on only the way back.
    for (QPushButton *b : {btnHepsiniAktar, btnAktarilmayan, btnKaydet, btnDurdur})
        b->setEnabled(false);
    // Cleared before the choice below, so that a query without the service does not save serials
    // left from an earlier one.
    FTumSeriler.clear();
    if (FBayrak.SeriServistenAktar) {
        // Every day of the range, in a worker.
        TEczaneStokIslemleriDownloader d;
        d.EOSID = edtKullaniciAdi->text().trimmed();
        d.EOSPassword = edtKullaniciSifresi->text();
        const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
        d.Adres = TEczaneStokIslemleriDownloader::VarsayilanAdres(p ? p->GunlukSeri : QString());
        TStokSeriSonucu s;
        // The job fills s by reference and s is read right after, so RunJob must not return before
        // the job has ended. A cancelled job leaves silently, any other failure is told; in both
        // cases nothing has been queried on Medula yet.
        try {
            Tools::Interaction().RunJob(windowTitle(), QStringLiteral("Seri bilgileri alınıyor..."), 0, true,
                                        [&](IProgress &aIlerleme) {
                                            s = d.DownloadDonem(EksikRecete::DonemGunu(Donem(), ilk),
                                                                EksikRecete::DonemGunu(Donem(), son), &aIlerleme);
                                        });
        } catch (const EAbort &) {
            return;
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
            return;
        }
        FTumSeriler = s.Seriler;
        // Some days may have failed while others came. The user decides whether to go on with what
        // there is; declining leaves the period tab open and sends no query.
        if (!s.AlinamayanGunler.isEmpty()
            && !Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Seri bilgileri alınamamaktadır!\r\nDevam edildiğinde sadece "
                                                                  "reçete bilgileri alınacaktır.\r\nDevam etmek istiyor musunuz?"), mbYes))
            return;
    }
    // Type and period are filled in before the click that submits them. The day is not set here;
    // ListeyiOku fills it when the scan asks for one.
    Betik(SGKTools::AlanDoldurBetigi(QStringLiteral("form1:menu1"), QString::number(cbxFaturaTuru->currentData().toInt())));
    Betik(SGKTools::AlanDoldurBetigi(QStringLiteral("form1:menu2"), EksikRecete::DonemBaslangici(Donem())));
    FBayrak.IkinciSogulaTiklandi = false;
    Betik(SGKTools::ButonClickByValueBetigi(QStringLiteral("Sorgula"), 1));
    FSekmeler->setCurrentIndex(tabReceteListe);
}

// Reads the loaded page into an image and applies the rules to it. The flags are looked at when
// the image arrives, not when the load ends, so changes made in between count.
void TFEksikReceteAktarimi::SayfaYuklendi()
{
    TPageChain c;
    SayfaOkuyucu::Oku(c, [this](const TSayfaGoruntusu &aSayfa) {
        Uygula(aSayfa, EksikRecete::SayfaKurallari(aSayfa, FBayrak));
    });
    // An aborted reading is not reported; any other failure goes to the status line without
    // stopping the user with a dialog.
    c.OnFailed([this](const TPageFailure &aHata) {
        if (!aHata.Aborted)
            Durum(aHata.Message);
    });
    FSurucu->Start(std::move(c));
}

// Copies the security picture out of the page that is already open, so the picture shown belongs
// to the number that page expects and no second request is made for it. The script gives empty
// text when there is no picture or the canvas may not be read.
void TFEksikReceteAktarimi::GuvenlikResminiAl()
{
    FGirisBekleme->stop();
    // The last image of the number servlet (else the first), drawn on a canvas of the page.
    FWeb->page()->runJavaScript(
        QStringLiteral("(function(){var im=document.images,s=null;for(var i=0;i<im.length;i++)"
                       "if(im[i].src.indexOf('SayiUretenImageYeniServlet')>=0)s=im[i];if(!s&&im.length)s=im[0];if(!s)return '';"
                       "var c=document.createElement('canvas');c.width=s.naturalWidth;c.height=s.naturalHeight;"
                       "c.getContext('2d').drawImage(s,0,0);try{return c.toDataURL('image/png');}catch(e){return '';}})()"),
        [this](const QVariant &aDeger) {
            const QString v = aDeger.toString();
            // The value is a data address such as "data:image/png;base64,QUJD": the comma is at 21
            // and the picture's text starts at 22. Empty text has no comma, gives -1, and the old
            // picture stays.
            const qsizetype virgul = v.indexOf(u',');
            QPixmap p;
            if (virgul > 0 && p.loadFromData(QByteArray::fromBase64(v.mid(virgul + 1).toLatin1()), "PNG"))
                FSecurityImage->setPixmap(p.scaled(FSecurityImage->size(), Qt::KeepAspectRatio));
            // Done whether or not a picture was obtained, so a failed copy does not keep the login
            // button off.
            btnGiris->setEnabled(true);
            FlblBekle->hide();
        });
}

// Carries out the rules' actions in their order. The image was taken before the first of them, so
// reading actions see the page as it had loaded, not what an earlier click in the same list has
// changed. An exception that reaches the end of the method is shown and drops the remaining
// actions.
void TFEksikReceteAktarimi::Uygula(const TSayfaGoruntusu &aSayfa, const QList<TEksikEylem> &aEylemler)
{
    try {
        for (const TEksikEylem &e : aEylemler) {
            switch (e.Tur) {
            case TEksikEylem::IdTikla: Betik(idTiklaBetigi(e.Deger)); break;
            case TEksikEylem::DegerTikla: Betik(SGKTools::ButonClickByValueBetigi(e.Deger, e.Sira)); break;
            case TEksikEylem::Doldur: Betik(SGKTools::AlanDoldurBetigi(e.Ad, e.Deger)); break;
            case TEksikEylem::KaydetTikla: Betik(SGKTools::SgkReceteKaydetClickBetigi()); break;
            case TEksikEylem::Betik: Betik(e.Deger); break;
            case TEksikEylem::GirisSekmesi: FSekmeler->setCurrentIndex(tabGiris); break;
            case TEksikEylem::FaturaSekmesi:
                FSekmeler->setCurrentIndex(tabFatura);
                btnBaglan->setText(QStringLiteral("Bağlan"));
                break;
            case TEksikEylem::Mesaj: Tools::MessageDialog(QStringLiteral("Uyarı"), e.Deger); break;
            case TEksikEylem::SifreHatasi:
                FlblSifreHatali->setText(e.Deger);
                FlblSifreHatali->show();
                break;
            case TEksikEylem::GirisSayfasiGeldi: GuvenlikResminiAl(); break;
            case TEksikEylem::GirisiAc: MedulaGirisiAc(); break;
            case TEksikEylem::BaglanEtkin: btnBaglan->setEnabled(true); break;
            case TEksikEylem::ListeBos:
                // With no rows, only the button back to the period tab is turned on; the transfer
                // buttons stay off because there is nothing for them to work on.
                FListe.clear();
                ListeyiGoster();
                btnDurdur->setText(QStringLiteral("Geri Dön"));
                btnDurdur->setEnabled(true);
                Durum(QStringLiteral("Aktarılacak Reçete Bulunamadı..."));
                break;
            case TEksikEylem::ListeyiOku: ListeyiOku(aSayfa); break;
            case TEksikEylem::Durum: Durum(e.Deger); break;
            case TEksikEylem::DurumEkle: Durum(FlblBekle->text() + e.Deger); break;
            case TEksikEylem::SonrakiSatir:
                // The flags describing the row have to follow the index at once, because the rules
                // for the next page see only the flags, not the list.
                ++FSatir;
                SatiriHazirla();
                break;
            case TEksikEylem::CalismaBitti: CalismaBitti(); break;
            // Kept in a member since the saving action may come with a later page than the one the
            // prescription was read from.
            case TEksikEylem::ReceteyiOku: FReceteDto = EksikRecete::ReceteSayfasiniOku(aSayfa); break;
            case TEksikEylem::ServisSerileriyleKaydet: {
                // The former service object is destroyed here, so no prescription pointer obtained
                // from it may be kept across a save.
                FReceteService = std::make_unique<TReceteService>();
                // A row is counted only when it turns from not transferred to transferred, so
                // saving it again leaves the count as it is: 4 becomes 5 the first time and stays
                // 5 the second. The index is checked because it may stand one past the last row.
                if (EksikRecete::ServisSerileriyleKaydet(*FReceteService, FReceteDto, FTumSeriler, FRapor)
                    && FSatir < FListe.size() && !FListe[FSatir].Aktarilmis) {
                    FListe[FSatir].Aktarilmis = true;
                    ++FARecCount;
                }
                SayaclariGoster();
                break;
            }
            case TEksikEylem::KarekodSerileriniOku: {
                // The text area's value (its lines as typed), else its markup read.
                QString metin = SGKTools::GetFormIDValue(aSayfa, QStringLiteral("textarea"), QStringLiteral("form1:textarea1"));
                if (metin.isEmpty())
                    metin = SGKTools::GetTextValue(aSayfa, QStringLiteral("form1:textarea1"));
                // Here the member holds the serials of this one prescription and replaces what was
                // there, while with the service it holds those of the whole range.
                FTumSeriler = EksikRecete::KarekodAlanindanSerileriAl(metin, true);
                break;
            }
            case TEksikEylem::KarekodKaydet: {
                QString mesaj;
                FReceteService = std::make_unique<TReceteService>();
                // Both ways of failing, a message handed back and an exception, end up as text in
                // mesaj. Catching it here puts the failure into the report and lets the remaining
                // actions go on.
                try {
                    FReceteService->SaveReceteSeri(FReceteDto, FTumSeriler, mesaj);
                } catch (const Exception &ex) {
                    mesaj = ex.Message();
                }
                // Without a message the prescription is still looked up by its number. Only when
                // it is found is the row marked and reported as transferred.
                if (!mesaj.isEmpty())
                    FRapor.HataEkle(FReceteDto.IslemNo, FReceteDto.HastaAdi, FReceteDto.HastaSoyadi, mesaj);
                else if (TRecete *r = FReceteService->GetReceteIDByIslemNo(FReceteDto.IslemNo, -1)) {
                    if (FSatir < FListe.size() && !FListe[FSatir].Aktarilmis) {
                        FListe[FSatir].Aktarilmis = true;
                        ++FARecCount;
                    }
                    FRapor.Ekle(FReceteDto.IslemNo, FReceteDto.HastaAdi, FReceteDto.HastaSoyadi, FReceteDto.AlisTarihi.date(),
                                FReceteService->RecetedeSeriVar(r, true));
                }
                SayaclariGoster();
                break;
            }
            }
        }
    } catch (const Exception &ex) {
        Tools::MessageDialog(QStringLiteral("Hata"), ex.Message());
    }
}

// Gives a list page to the scan, takes over the rows and counts so far, and does what the scan
// asks next: open another page of the list, query another day, or finish. The first two load a
// page that leads back here through the rules; finishing waits for the user.
void TFEksikReceteAktarimi::ListeyiOku(const TSayfaGoruntusu &aSayfa)
{
    // No scan exists until the first query is made, and a list page met before that is ignored.
    if (!FTarama)
        return;
    const TTaramaAdimi a = FTarama->SayfaOku(aSayfa);
    // A copy: the transfer marks rows in FListe, not in the scan, so the scan must not be read
    // into it again during a transfer.
    FListe = FTarama->Liste;
    FRecCount = FTarama->RecCount;
    FARecCount = FTarama->ARecCount;
    SayaclariGoster();
    Durum(FTarama->Durum);
    switch (a.Tur) {
    case TTaramaAdimi::SayfayaGit: Betik(idTiklaBetigi(a.Id)); break;
    case TTaramaAdimi::GunuSorgula:
        // The flag and the form's day are set together, so the rules know which day the coming
        // page is for. The day query is the second "Sorgula" button of the page; the first one
        // belongs to type and period.
        FBayrak.Gun = a.Gun;
        Betik(SGKTools::AlanDoldurBetigi(QStringLiteral("form1:menu3"), QString::number(a.Gun)));
        Betik(SGKTools::ButonClickByValueBetigi(QStringLiteral("Sorgula"), 2));
        break;
    case TTaramaAdimi::Bitti:
        // Set before the user can press a transfer button, so the rules already know the list is
        // complete when the next page loads.
        FBayrak.ReceteListeSorgula = true;
        FTaramaBitti = true;
        for (QPushButton *b : {btnHepsiniAktar, btnAktarilmayan, btnKaydet, btnDurdur})
            b->setEnabled(true);
        ListeyiGoster();
        break;
    }
}

// Builds the grid's rows anew from FListe. It runs when the scan ends, when the list is empty and
// when a run ends, so during a run the counters move on while the ticks in the grid wait for the
// end.
void TFEksikReceteAktarimi::ListeyiGoster()
{
    QList<QVariantList> satirlar;
    for (const TEksikReceteDto &r : std::as_const(FListe))
        satirlar << QVariantList{r.IslemNo, r.HastaAdi, r.HastaSoyadi, r.ReceteTarihi, r.SonIslemTarihi, r.Karekod, r.Aktarilmis};
    // The grid is detached while the model's rows are exchanged and attached again once all are
    // loaded.
    MasterGridView->SetDataSource(nullptr);
    FListeModel->Close();
    FListeModel->Open(std::make_unique<kalmora::ui::TMemoryRowSource>(
        kalmora::ui::TMemoryRowSource::FieldsNamed(kAlanlar, true), satirlar));
    FListeModel->LoadAll();
    MasterGridView->SetDataSource(FListeModel);
}

void TFEksikReceteAktarimi::SayaclariGoster()
{
    lblRecCount->setText(QStringLiteral("SGK Reçete sayısı : %1").arg(FRecCount));
    lblARecCount->setText(QStringLiteral("Norvik'a Aktarılan : %1").arg(FARecCount));
}

// Translates the current index into flags for the page rules and must follow every change of
// FSatir. With 3 rows, index 2 gives the last row's number, and index 3 gives "rows finished", an
// empty number and "not transferred".
void TFEksikReceteAktarimi::SatiriHazirla()
{
    FBayrak.SatirlarBitti = FSatir >= FListe.size();
    FBayrak.SatirIslemNo = FBayrak.SatirlarBitti ? QString() : FListe[FSatir].IslemNo;
    FBayrak.SatirAktarilmis = !FBayrak.SatirlarBitti && FListe[FSatir].Aktarilmis;
}

// Starts a transfer of all rows or only of those not yet transferred. It sets the flags, goes to
// the first row and clicks the menu button; from then on the page rules take row after row until
// CalismaBitti.
void TFEksikReceteAktarimi::HepsiniAktar(bool aHepsi)
{
    // The service can refuse saving as a whole; asked first, so a refusal leaves flags, counters
    // and report untouched.
    if (!FReceteService->ReceteKaydetKontrol())
        return;
    FBayrak.TumReceteleriKaydet = false;
    FBayrak.SGKSeriDurum = 0;
    FBayrak.Vazgecildi = false;
    FBayrak.HepsiniAktar = aHepsi;
    if (aHepsi)
        FARecCount = 0;
    // The caption is also the state: Durdur reads it to tell stopping a run from going back.
    btnDurdur->setText(QStringLiteral("Durdur"));
    FSatir = 0;
    SatiriHazirla();
    FRapor.Temizle();
    Betik(idTiklaBetigi(QStringLiteral("form1:menuHtmlCommandExButton51")));
}

void TFEksikReceteAktarimi::TekrarKaydet()
{
    // Every row saved again on Medula itself, transferred or not.
    FBayrak.TumReceteleriKaydet = true;
    FBayrak.Vazgecildi = false;
    FSatir = 0;
    SatiriHazirla();
    btnDurdur->setText(QStringLiteral("Durdur"));
    Betik(idTiklaBetigi(QStringLiteral("form1:menuHtmlCommandExButton51")));
}

void TFEksikReceteAktarimi::Yazdir()
{
    // The rows in the grid's order.
    TRaporVeriSeti v;
    v.Adi = QStringLiteral("Rapor Hareketleri");
    // One type for each field, in the order of kAlanlar: the two dates are date-times, the last
    // field is a yes or no, the rest are text.
    const QList<QMetaType::Type> turler{QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::QDateTime,
                                        QMetaType::QDateTime, QMetaType::QString, QMetaType::Bool};
    for (int i = 0; i < kAlanlar.size(); ++i)
        v.Alanlar << TRaporVeriAlani{kAlanlar[i], turler[i], 0};
    // A model that is not open yields no rows, and printing then ends below without a message.
    // Values are read from the model by field name.
    for (int r = 0; FListeModel->Active() && r < FListeModel->rowCount(); ++r) {
        QVariantList satir;
        for (const QString &a : kAlanlar)
            satir << FListeModel->FieldValue(r, a);
        v.Satirlar << satir;
    }
    if (v.Satirlar.isEmpty())
        return;
    // The preview is a hook that has to be installed elsewhere; calling it empty is avoided by
    // this test.
    if (!*TSeriBilgileriRaporu::RaporOnizleme) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Rapor önizleme bu kurulumda yok."));
        return;
    }
    (*TSeriBilgileriRaporu::RaporOnizleme)(QStringLiteral("TFEksikReceteAktarimi"), QStringLiteral("Varsayılan"), {v});
}

// Does one of two things by the button's caption. As "Durdur" it only sets the flag and leaves the
// ending to the page rules, so a prescription being handled is not cut off here. As "Geri Dön" it
// clears the report and returns to the period tab. Both then click the same Medula menu entry.
void TFEksikReceteAktarimi::Durdur()
{
    if (btnDurdur->text() == QLatin1String("Durdur")) {
        FBayrak.Vazgecildi = true;
    } else {
        FRapor.Temizle();
        FSekmeler->setCurrentIndex(tabFatura);
        // Medula's session is still open, so the rules are told that the login stands and that the
        // first query has yet to be made.
        FBayrak.LoginOldu = true;
        FBayrak.IlkSogulaTiklandi = false;
    }
    Betik(idTiklaBetigi(QStringLiteral("form1:menuHtmlCommandExButton41")));
}

// Ends either kind of run: status by kind, the button turned back to "Geri Dön", the grid
// refreshed with the new ticks.
void TFEksikReceteAktarimi::CalismaBitti()
{
    Durum(FBayrak.TumReceteleriKaydet ? QStringLiteral("Reçete Kaydetme İşlemi Bitti...") : QStringLiteral("Reçete Aktarım İşlemi Bitti..."));
    btnDurdur->setText(QStringLiteral("Geri Dön"));
    btnBaglan->setEnabled(true);
    ListeyiGoster();
    // An empty report is neither written nor announced.
    if (FRapor.Bos())
        return;
    try {
        // The written report is remembered in FSonRapor. Failing to write it is told, but the
        // prescriptions already saved are not affected.
        FSonRapor = FRapor.Yaz(Tools::GetProgramDataPath());
        Tools::MessageDialog(QStringLiteral("Bilgi"), FRapor.Mesaj(FSonRapor));
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
    }
}
