#include "tracking/web/FItsOnlineIslemler.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/web/PortalProfili.h"
#include "common/web/ToolsCookies.h"
#include "common/web/WebBrowserTools.h"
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

// The portal answers a long list slowly: its reads get a longer bound than
// the other page scripts, for as long as one query runs.
class TUzunBetikSuresi {
public:
    TUzunBetikSuresi() : FEski(WebBrowserTools::ScriptTimeout())
    {
        WebBrowserTools::SetScriptTimeout(std::max(FEski, 120000));
    }
    ~TUzunBetikSuresi() { WebBrowserTools::SetScriptTimeout(FEski); }

private:
    int FEski;
};


} // namespace

TFItsOnlineIslemler::TFItsOnlineIslemler(QWidget *aOwner)
    : TFRepoForm(aOwner), FIEAddress(new QLineEdit(this)), FBack(new QPushButton(QStringLiteral("Geri"), this)),
      FForward(new QPushButton(QStringLiteral("İleri"), this)), FRefresh(new QPushButton(QStringLiteral("Yenile"), this)),
      FWebBrowser(new QWebEngineView(this)), FTmrDocumentCompleted(new QTimer(this)), FBar(new QToolBar(this))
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
    const QUrl adres = QUrl::fromUserInput(FItsAdres.trimmed());
    if (adres.isValid() && !adres.isEmpty())
        FWebBrowser->setUrl(adres);
}

void TFItsOnlineIslemler::WebBrowserNavigateComplete(bool)
{
    FIEAddress->setText(FWebBrowser->url().toString());
    const QUrl adres = FWebBrowser->url();
    QPointer<TFItsOnlineIslemler> guard(this);
    FWebBrowser->page()->runJavaScript(
        QStringLiteral("function get_ready_state(){return document.readyState}get_ready_state();"),
        [guard, adres](const QVariant &aDurum) {
            if (!guard || guard->FWebBrowser->url() != adres)
                return;
            const bool tamam = aDurum.toString().remove(u'"').toLower() == QLatin1String("complete");
            guard->FIsDocumentCompleted = tamam;
            if (tamam)
                guard->FTmrDocumentCompleted->start();
            else
                guard->FTmrDocumentCompleted->stop();
        });
}

void TFItsOnlineIslemler::tmrDocumentCompletedTimer()
{
    FTmrDocumentCompleted->stop();
    const QUrl adres = FWebBrowser->url();
    const QString portal = Tools::ItsPortalAdresi();
    bool dolduruldu = false;
    if (GirisBilgileriDoldurulurMu(adres, portal)) {
        const TItsAyarlari a = TItsOrtami::Program().AyarlariYukle();
        // The page checks its own address again as it fills: a page that
        // moved on meanwhile gets nothing.
        dolduruldu = Calistir(GirisDoldurmaBetigi(portal, a.UserName, a.Password)) == QLatin1String("true");
    }
    emit GirisSayfasiDenetlendi(adres, dolduruldu);
}

QString TFItsOnlineIslemler::Calistir(const QString &aBetik)
{
    return WebBrowserTools::ExecuteJavaScriptSync(FWebBrowser, aBetik);
}

bool TFItsOnlineIslemler::GirisKontrol()
{
    TItsPortalOkuyucu okuyucu([this](const QString &b) { return Calistir(b); });
    if (okuyucu.GirisYapildi())
        return true;
    Tools::Interaction().Message(TMessageKind::Warning, QStringLiteral("Uyarı"),
                                 QStringLiteral("Online işlemlere giriş yapmalısınız."), 0);
    return false;
}

void TFItsOnlineIslemler::btnMiadiDolanListesiClick()
{
    if (!GirisKontrol())
        return;
    {
        const TUzunBetikSuresi sure;
        auto ilerleme = Tools::Interaction().BeginProgress(
            kBaslik, QStringLiteral("Miadi Dolan ürünler sorgulanıyor... Lütfen Bekleyiniz"), 0, false);
        FResultList.clear();
        TItsPortalOkuyucu okuyucu([this](const QString &b) { return Calistir(b); });
        FResultList = okuyucu.MiadiDolanPaketler(ilerleme.get());
    }
    TFItsOnlineIslemlerMiadiDolanlar::Execute(this, FResultList);
}

void TFItsOnlineIslemler::btnAradaKalanListesiClick()
{
    if (!GirisKontrol())
        return;
    const TUzunBetikSuresi sure;
    {
        auto ilerleme = Tools::Interaction().BeginProgress(
            kBaslik, QStringLiteral("Arada Kalan Ürünler sorgulanıyor... Lütfen Bekleyiniz"), 0, false);
        FAradaKalanStokBilgisi.clear();
        TItsPortalOkuyucu okuyucu([this](const QString &b) { return Calistir(b); });
        FAradaKalanStokBilgisi = okuyucu.AradaKalanUrunler(ilerleme.get());
    }
    auto ilerleme = Tools::Interaction().BeginProgress(kBaslik, QStringLiteral("Excel dosyalar indiriliyor. Lütfen Bekleyiniz"),
                                                       int(FAradaKalanStokBilgisi.size()), false);
    for (size_t i = 0; i < FAradaKalanStokBilgisi.size(); ++i) {
        const TItsOnlineIslemlerAradaKalanStokDto &u = FAradaKalanStokBilgisi[i];
        ilerleme->Update(int(i) + 1, u.UrunAdi);
        Calistir(TItsPortalOkuyucu::ExportInBetweenProductUnitToExcel(u.PreviousGln, u.LastGln, u.TransferDate, u.Barkod));
    }
}

void TFItsOnlineIslemler::btnSKTYaklasanClick()
{
    if (!GirisKontrol())
        return;
    auto liste = std::make_unique<TItsOnlineIslemlerSeriListDto>();
    {
        const TUzunBetikSuresi sure;
        TItsPortalOkuyucu okuyucu([this](const QString &b) { return Calistir(b); });
        *liste = okuyucu.SKTsiYaklasanPaketler();
    }
    if (!liste->Items.empty()) {
        auto ilerleme = Tools::Interaction().BeginProgress(
            kBaslik, QStringLiteral("SKT'si Yaklaşan ürünler sorgulanıyor... Lütfen Bekleyiniz"),
            int(liste->Items.size()), false);
        const auto manager = CreateServiceObjectManager(true);
        UrunAdlariniYaz(*manager, liste->Items);
    }
    if (liste->Items.empty()) {
        Tools::Interaction().Message(TMessageKind::Warning, QStringLiteral("Uyarı"),
                                     QStringLiteral("SKT'si yaklaşan ürün bulunamadı"), 0);
        return;
    }
    TFItsOnlineIslemlerSKTYaklasanlar::Execute(Owner(), std::move(liste));
}
