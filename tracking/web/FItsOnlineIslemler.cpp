#include "tracking/web/FItsOnlineIslemler.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/web/PageDriver.h"
#include "common/web/PortalProfili.h"
#include "common/web/ToolsCookies.h"
#include "data/ServiceBase.h"
#include "platform/orm/ObjectManager.h"
#include "tracking/ItsIslemleriService.h"
#include "tracking/ItsOnlineIslemler.h"
#include "tracking/web/PortalKomutu.h"
#include "tracking/web/FItsOnlineIslemlerMiadiDolanlar.h"
#include "tracking/web/FItsOnlineIslemlerSKTYaklasanlar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

using namespace ItsOnlineIslemler;

namespace {

const QString kBaslik = QStringLiteral("ITS Online İşlemler");

// The portal answers a long list slowly: every step of a button's work gets
// two minutes.
constexpr int kPortalSuresiMs = 120000;

// The read's requests on the page one after another, each answer back to the read.
void okut(TPageChain &aZincir, const std::shared_ptr<TPortalOkumasi> &aOkuma)
{
    if (aOkuma->Bitti())
        return;
    aZincir.Run(aOkuma->SiradakiBetik(), [aOkuma](const QString &aCevap) { aOkuma->Cevapla(aCevap); })
        .Named(QStringLiteral("İTS portalının cevabı"))
        .Do([aOkuma](TPageChain &aSonra) { okut(aSonra, aOkuma); });
}

void uyar(const QString &aMetin)
{
    Tools::Interaction().Message(TMessageKind::Warning, QStringLiteral("Uyarı"), aMetin, 0);
}

} // namespace

// One button's work: its read of the portal and the progress shown meanwhile.
struct TFItsOnlineIslemler::TPortalIsi {
    std::shared_ptr<TPortalOkumasi> Okuma = std::make_shared<TPortalOkumasi>();
    std::unique_ptr<IProgress> Ilerleme;
    bool Girisli = false;
};

TFItsOnlineIslemler::TFItsOnlineIslemler(QWidget *aOwner)
    : TFRepoForm(aOwner), FIEAddress(new QLineEdit(this)), FBack(new QPushButton(QStringLiteral("Geri"), this)),
      FForward(new QPushButton(QStringLiteral("İleri"), this)), FRefresh(new QPushButton(QStringLiteral("Yenile"), this)),
      FWebBrowser(new QWebEngineView(this)), FTmrDocumentCompleted(new QTimer(this)), FSurucu(nullptr),
      FGirisSurucusu(nullptr), FBar(new QToolBar(this))
{
    setObjectName(QStringLiteral("FItsOnlineIslemler"));
    setWindowTitle(kBaslik);
    resize(1100, 750);

    FIEAddress->setObjectName(QStringLiteral("IEAddress"));
    FIEAddress->setReadOnly(true);
    FIEAddress->setEnabled(false);
    FBack->setObjectName(QStringLiteral("btnBack"));
    FForward->setObjectName(QStringLiteral("btnForward"));
    FRefresh->setObjectName(QStringLiteral("btnRefresh"));
    FWebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    // The portal's login is shared with the screens that read its cookies.
    FWebBrowser->setPage(new QWebEnginePage(Tools::ItsPortalProfili(), FWebBrowser));
    Tools::WatchExplorerCookies(FWebBrowser);
    // Made once the view has its page; they go with the view.
    FSurucu = new TPageDriver(FWebBrowser);
    FSurucu->SetTimeoutMs(kPortalSuresiMs);
    FGirisSurucusu = new TPageDriver(FWebBrowser);

    FTmrDocumentCompleted->setObjectName(QStringLiteral("tmrDocumentCompleted"));
    FTmrDocumentCompleted->setInterval(1000);
    FTmrDocumentCompleted->setSingleShot(true);

    FBar->setObjectName(QStringLiteral("BarManager"));
    auto buton = [this](const char *aAd, const QString &aBaslik, void (TFItsOnlineIslemler::*aIs)()) {
        QAction *a = FBar->addAction(aBaslik);
        a->setObjectName(QString::fromLatin1(aAd));
        connect(a, &QAction::triggered, this, [this, aIs] { PortalKomutunuCalistir([this, aIs] { (this->*aIs)(); }); });
        return a;
    };
    buton("btnMiadiDolanListesi", QStringLiteral("Miadı Dolan Listesi Sorgula"), &TFItsOnlineIslemler::btnMiadiDolanListesiClick);
    buton("btnAradaKalanListesi", QStringLiteral("Arada Kalan Ürünler İndir (Excel)"),
          &TFItsOnlineIslemler::btnAradaKalanListesiClick);
    buton("btnSKTYaklasan", QStringLiteral("SKT'si Yaklaşan Ürünler Sorgula"), &TFItsOnlineIslemler::btnSKTYaklasanClick);
    QAction *cik = FBar->addAction(QStringLiteral("Çık"));
    cik->setObjectName(QStringLiteral("btnCik"));
    connect(cik, &QAction::triggered, this, &TFRepoForm::CloseWindow);

    auto *ust = new QHBoxLayout;
    ust->addWidget(FIEAddress, 1);
    ust->addWidget(FBack);
    ust->addWidget(FForward);
    ust->addWidget(FRefresh);
    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(FBar);
    duzen->addLayout(ust);
    duzen->addWidget(FWebBrowser, 1);

    connect(FBack, &QPushButton::clicked, FWebBrowser, &QWebEngineView::back);
    connect(FForward, &QPushButton::clicked, FWebBrowser, &QWebEngineView::forward);
    connect(FRefresh, &QPushButton::clicked, FWebBrowser, [this] { FWebBrowser->update(); });
    connect(FWebBrowser, &QWebEngineView::loadFinished, this, &TFItsOnlineIslemler::WebBrowserNavigateComplete);
    connect(FWebBrowser, &QWebEngineView::urlChanged, this, [this](const QUrl &aAdres) {
        // A new address: the form of the page before is no longer there.
        FTmrDocumentCompleted->stop();
        FIsDocumentCompleted = false;
        FIEAddress->setText(aAdres.toString());
    });
    connect(FTmrDocumentCompleted, &QTimer::timeout, this, &TFItsOnlineIslemler::tmrDocumentCompletedTimer);
    // The portal's Excel files are saved where the profile keeps downloads.
    connect(Tools::ItsPortalProfili(), &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest *aIndirme) {
                if (aIndirme && aIndirme->page() == FWebBrowser->page())
                    aIndirme->accept();
            });
}

TFItsOnlineIslemler::~TFItsOnlineIslemler() = default;

QAction *TFItsOnlineIslemler::Button(const QString &aName) const
{
    return FBar->findChild<QAction *>(aName, Qt::FindDirectChildrenOnly);
}

void TFItsOnlineIslemler::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    FTmrDocumentCompleted->stop();
    const QUrl adres = Tools::ItsPortalSayfasi(FItsAdres);
    if (adres.isEmpty()) {
        // No page to open: said once the window shows, not a browser error page.
        QTimer::singleShot(0, this, [] { Tools::MessageDialog(QStringLiteral("Uyarı"), Tools::ItsPortalAdresiYokMesaji()); });
        return;
    }
    FWebBrowser->setUrl(adres);
}

void TFItsOnlineIslemler::WebBrowserNavigateComplete(bool)
{
    FIEAddress->setText(FWebBrowser->url().toString());
    const QUrl adres = FWebBrowser->url();
    FGirisSurucusu->Run(QStringLiteral("function get_ready_state(){return document.readyState}get_ready_state();"),
                        [this, adres](const QString &aDurum) {
                            if (FWebBrowser->url() != adres)
                                return;
                            const bool tamam = QString(aDurum).remove(u'"').toLower() == QLatin1String("complete");
                            FIsDocumentCompleted = tamam;
                            if (tamam)
                                FTmrDocumentCompleted->start();
                            else
                                FTmrDocumentCompleted->stop();
                        });
}

void TFItsOnlineIslemler::tmrDocumentCompletedTimer()
{
    FTmrDocumentCompleted->stop();
    const QUrl adres = FWebBrowser->url();
    const QString portal = Tools::ItsPortalAdresi();
    if (!GirisBilgileriDoldurulurMu(adres, portal)) {
        emit GirisSayfasiDenetlendi(adres, false);
        return;
    }
    const TItsAyarlari a = TItsOrtami::Program().AyarlariYukle();
    // The page checks its own address again as it fills: a page that moved
    // on meanwhile gets nothing.
    TPageChain z;
    z.Run(GirisDoldurmaBetigi(portal, a.UserName, a.Password),
          [this, adres](const QString &aCevap) { emit GirisSayfasiDenetlendi(adres, aCevap == QLatin1String("true")); })
        .Named(QStringLiteral("giriş formu"))
        .OnFailed([this, adres](const TPageFailure &) { emit GirisSayfasiDenetlendi(adres, false); });
    FGirisSurucusu->Start(std::move(z));
}

void TFItsOnlineIslemler::PortalIsiBaslat(const std::shared_ptr<TPortalIsi> &aIs,
                                          std::function<void(TPageChain &aSonra)> aOku, std::function<void()> aGoster)
{
    TPageChain z;
    z.Run(TItsPortalOkuyucu::GirisDenetimBetigi(),
          [aIs](const QString &aCevap) { aIs->Girisli = TItsPortalOkuyucu::GirisYapildi(aCevap); })
        .Named(QStringLiteral("giriş denetimi"))
        .Do([aIs, aOku = std::move(aOku)](TPageChain &aSonra) {
            if (aIs->Girisli)
                aOku(aSonra);
        });
    // What the end shows may be modal: the window is looked at again after it.
    const QPointer<TFItsOnlineIslemler> pencere(this);
    z.OnDone([pencere, aIs, aGoster = std::move(aGoster)] {
        aIs->Ilerleme.reset();
        if (!aIs->Girisli)
            uyar(QStringLiteral("Online işlemlere giriş yapmalısınız."));
        else if (aGoster)
            PortalKomutunuCalistir(aGoster);
        if (pencere)
            emit pencere->KomutBitti();
    });
    z.OnFailed([pencere, aIs](const TPageFailure &aHata) {
        aIs->Ilerleme.reset();
        if (!aHata.Aborted)
            Tools::Interaction().Message(TMessageKind::Error, QStringLiteral("Hata"), aHata.Message, 0);
        if (pencere)
            emit pencere->KomutBitti();
    });
    FSurucu->Start(std::move(z));
}

void TFItsOnlineIslemler::btnMiadiDolanListesiClick()
{
    auto is = std::make_shared<TPortalIsi>();
    PortalIsiBaslat(
        is,
        [this, is](TPageChain &aSonra) {
            is->Ilerleme = Tools::Interaction().BeginProgress(
                kBaslik, QStringLiteral("Miadi Dolan ürünler sorgulanıyor... Lütfen Bekleyiniz"), 0, false);
            FResultList.clear();
            const auto paketler = TItsPortalOkuyucu(*is->Okuma).MiadiDolanPaketler(is->Ilerleme.get());
            okut(aSonra, is->Okuma);
            aSonra.Do([this, paketler](TPageChain &) { FResultList = std::move(*paketler); });
        },
        [this] { TFItsOnlineIslemlerMiadiDolanlar::Execute(this, FResultList); });
}

void TFItsOnlineIslemler::btnAradaKalanListesiClick()
{
    auto is = std::make_shared<TPortalIsi>();
    PortalIsiBaslat(
        is,
        [this, is](TPageChain &aSonra) {
            is->Ilerleme = Tools::Interaction().BeginProgress(
                kBaslik, QStringLiteral("Arada Kalan Ürünler sorgulanıyor... Lütfen Bekleyiniz"), 0, false);
            FAradaKalanStokBilgisi.clear();
            const auto urunler = TItsPortalOkuyucu(*is->Okuma).AradaKalanUrunler(is->Ilerleme.get());
            okut(aSonra, is->Okuma);
            aSonra.Do([this, is, urunler](TPageChain &aIndir) {
                FAradaKalanStokBilgisi = std::move(*urunler);
                is->Ilerleme.reset();
                is->Ilerleme = Tools::Interaction().BeginProgress(
                    kBaslik, QStringLiteral("Excel dosyalar indiriliyor. Lütfen Bekleyiniz"),
                    int(FAradaKalanStokBilgisi.size()), false);
                for (size_t i = 0; i < FAradaKalanStokBilgisi.size(); ++i) {
                    const TItsOnlineIslemlerAradaKalanStokDto &u = FAradaKalanStokBilgisi[i];
                    aIndir.Do([is, i, ad = u.UrunAdi](TPageChain &) { is->Ilerleme->Update(int(i) + 1, ad); })
                        .Run(TItsPortalOkuyucu::ExportInBetweenProductUnitToExcel(u.PreviousGln, u.LastGln,
                                                                                  u.TransferDate, u.Barkod))
                        .Named(QStringLiteral("Excel dosyası"));
                }
            });
        },
        {});
}

void TFItsOnlineIslemler::btnSKTYaklasanClick()
{
    auto is = std::make_shared<TPortalIsi>();
    auto liste = std::make_shared<TItsOnlineIslemlerSeriListDto>();
    PortalIsiBaslat(
        is,
        [is, liste](TPageChain &aSonra) {
            const auto paketler = TItsPortalOkuyucu(*is->Okuma).SKTsiYaklasanPaketler();
            okut(aSonra, is->Okuma);
            aSonra.Do([is, liste, paketler](TPageChain &) {
                if (!paketler->Items.empty()) {
                    is->Ilerleme = Tools::Interaction().BeginProgress(
                        kBaslik, QStringLiteral("SKT'si Yaklaşan ürünler sorgulanıyor... Lütfen Bekleyiniz"),
                        int(paketler->Items.size()), false);
                    const auto manager = CreateServiceObjectManager(true);
                    UrunAdlariniYaz(*manager, paketler->Items);
                }
                *liste = std::move(*paketler);
            });
        },
        [this, liste] {
            if (liste->Items.empty()) {
                uyar(QStringLiteral("SKT'si yaklaşan ürün bulunamadı"));
                return;
            }
            TFItsOnlineIslemlerSKTYaklasanlar::Execute(Owner(),
                                                       std::make_unique<TItsOnlineIslemlerSeriListDto>(std::move(*liste)));
        });
}
