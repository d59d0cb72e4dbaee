#include "sgk/web/FPortalPenceresi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/web/PageDriver.h"
#include "common/web/ToolsCookies.h"
#include "sgk/web/SayfaOkuyucu.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// Pages that ask for a new window are shown in the same view; the window
// decides where the view may go.
class TTekPencereSayfasi : public QWebEnginePage {
public:
    TTekPencereSayfasi(QWebEngineProfile *aProfil, TFPortalPenceresi *aPencere, QObject *aParent)
        : QWebEnginePage(aProfil, aParent), FPencere(aPencere)
    {
    }

protected:
    QWebEnginePage *createWindow(WebWindowType) override { return this; }
    bool acceptNavigationRequest(const QUrl &aUrl, NavigationType, bool aIsMainFrame) override
    {
        return FPencere->GezinmeKabul(aUrl, aIsMainFrame);
    }

private:
    TFPortalPenceresi *FPencere;
};

} // namespace

TFPortalPenceresi::TFPortalPenceresi(QWidget *aOwner) : TFRepoForm(aOwner)
{
    // No storage name: the window's cookies stay in memory and go with it.
    FProfil = new QWebEngineProfile(this);
    auto *layout = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    const auto dugme = [this, ust](const char *aAd, const QString &aCaption) {
        auto *b = new QPushButton(aCaption, this);
        b->setObjectName(QLatin1String(aAd));
        ust->addWidget(b);
        return b;
    };
    QPushButton *geri = dugme("btnGeri", QStringLiteral("Geri"));
    QPushButton *ileri = dugme("btnIleri", QStringLiteral("İleri"));
    QPushButton *yenile = dugme("btnRefresh", QStringLiteral("Yeniden Yükle"));
    FedtAdres = new QLineEdit(this);
    FedtAdres->setObjectName(QStringLiteral("edtAdres"));
    FedtAdres->setReadOnly(true);
    ust->addWidget(FedtAdres, 1);
    QPushButton *anaSayfa = dugme("btnYenile", QStringLiteral("Yenile"));
    layout->addLayout(ust);
    FWeb = new QWebEngineView(this);
    FWeb->setObjectName(QStringLiteral("wbPortal"));
    FWeb->setPage(new TTekPencereSayfasi(FProfil, this, FWeb));
    Tools::WatchExplorerCookies(FWeb);
    layout->addWidget(FWeb, 1);
    FAlt = new QHBoxLayout;
    FAlt->addStretch();
    layout->addLayout(FAlt);
    FSurucu = new TPageDriver(FWeb);
    FYukleme = new TPageDriver(FWeb);
    connect(geri, &QPushButton::clicked, FWeb, &QWebEngineView::back);
    connect(ileri, &QPushButton::clicked, FWeb, &QWebEngineView::forward);
    connect(yenile, &QPushButton::clicked, FWeb, &QWebEngineView::reload);
    connect(anaSayfa, &QPushButton::clicked, this, &TFPortalPenceresi::AnaSayfa);
    connect(FWeb, &QWebEngineView::urlChanged, this, [this](const QUrl &aUrl) { FedtAdres->setText(aUrl.toString()); });
    connect(FWeb, &QWebEngineView::loadFinished, this, [this](bool aOk) {
        if (aOk)
            SayfaYuklendi(FWeb->url());
    });
    resize(1100, 750);
}

TFPortalPenceresi::~TFPortalPenceresi()
{
    // The page goes before the profile it is shown on.
    delete FWeb;
}

QPushButton *TFPortalPenceresi::AltDugme(const QString &aName, const QString &aCaption)
{
    auto *b = new QPushButton(aCaption, this);
    b->setObjectName(aName);
    FAlt->addWidget(b);
    return b;
}

void TFPortalPenceresi::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    if (FShown)
        return;
    FShown = true;
    AnaSayfa();
}

void TFPortalPenceresi::AnaSayfa()
{
    const QUrl kok = BaslangicAdresi();
    if (kok.isValid() && !kok.host().isEmpty())
        if (const QString red = AdresReddi(kok); !red.isEmpty()) {
            FedtAdres->setText(QString());
            FedtAdres->setPlaceholderText(red);
            return;
        }
    if (!kok.isValid() || kok.host().isEmpty()) {
        // Said in the window: nothing modal stands in the way of opening it.
        FedtAdres->setText(QString());
        FedtAdres->setPlaceholderText(QStringLiteral("%1 adresi tanımlı değil; program ayarlarına portalın https adresini "
                                                     "yazınız.")
                                          .arg(windowTitle().trimmed()));
        return;
    }
    FedtAdres->setText(kok.toString());
    FWeb->load(kok);
}

void TFPortalPenceresi::SayfayiOku(const QString &aHataBasligi, std::function<void(const TSayfaGoruntusu &)> aIs)
{
    TPageChain c;
    SayfaOkuyucu::Oku(c, std::move(aIs));
    c.OnFailed([aHataBasligi](const TPageFailure &aHata) {
        if (!aHata.Aborted)
            Tools::MessageDialog(aHataBasligi, aHata.Message);
    });
    FSurucu->Start(std::move(c));
}
