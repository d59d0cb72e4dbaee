/*
 * Runs the portal in a web view and signs in on it by script. Each page that loads well goes to
 * the derived window first and then, if it is a login page on which the login may be typed, to the
 * login chain. The window's sequences and the login run on separate page drivers over the same
 * view. FGirisGonderildi carries the state of the login from one load to the next.
 */
#include "edoc/forms/EArsivPortalTarayici.h"

#include "common/ToolsJavaScript.h"
#include "common/ToolsPortal.h"
#include "common/web/PageDriver.h"
#include "common/web/WebBrowserTools.h"
#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "edoc/KurumFaturasi.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// A page asking for a new window is shown in the same view.
class TPortalSayfasi : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    QWebEnginePage *createWindow(WebWindowType) override { return this; }
};

} // namespace

TEArsivPortalTarayici::TEArsivPortalTarayici(QWidget *aOwner) : TFRepoInput(aOwner)
{
    // No storage name: the portal's cookies stay in memory and go with the window.
    FProfil = new QWebEngineProfile(this);
    FWeb = new QWebEngineView(this);
    FWeb->setObjectName(QStringLiteral("wbPortal"));
    // The page is a child of the view, so it is deleted together with it.
    FWeb->setPage(new TPortalSayfasi(FProfil, FWeb));
    FSurucu = new TPageDriver(FWeb);
    FGirisSurucusu = new TPageDriver(FWeb);
    connect(FWeb, &QWebEngineView::loadFinished, this, &TEArsivPortalTarayici::Yuklendi);
}

// The profile is a child of the window and is deleted after this body has run, so deleting the
// view here fixes the order.
TEArsivPortalTarayici::~TEArsivPortalTarayici()
{
    // The page goes before the profile it is shown on.
    delete FWeb;
}

QString TEArsivPortalTarayici::GirisAdresi()
{
    return KurumFaturasi::PortalGirisAdresi();
}

bool TEArsivPortalTarayici::GirisYazilabilir(const QUrl &aAdres)
{
    return Tools::KimlikBilgisiVerilebilir(aAdres, GirisAdresi());
}

QString TEArsivPortalTarayici::AnaMenuBetigi(int aMenuId)
{
    // For aMenuId 12 both marks become "#gen__12". Setting a value with val() raises no event,
    // hence the explicit change.
    const QString id = QStringLiteral("#gen__%1").arg(aMenuId);
    return QStringLiteral("$(\"%1\").val(\"MAINTREEMENU\"); $(\"%1\").trigger(\"change\");").arg(id);
}

QString TEArsivPortalTarayici::BaglantiTiklaBetigi(const QString &aMetin)
{
    // The text is compared with the link's HTML and stands inside a quoted script literal, so it
    // is escaped for one. The script returns the number of links clicked, 0 when none matches.
    return QStringLiteral("(function () { var n = 0; var a = document.getElementsByTagName('a');"
                          " for (var i = 0; i < a.length; i++) if (a[i].innerHTML.indexOf(\"%1\") >= 0) { a[i].click(); n++; }"
                          " return n; })();")
        .arg(Tools::JsStringContent(aMetin));
}

bool TEArsivPortalTarayici::GirisSayfasinaGit(QString &aHata)
{
    const QUrl adres(GirisAdresi(), QUrl::StrictMode);
    // An address such as "portal/giris" is a valid relative URL, so the host and the scheme are
    // checked as well.
    if (!adres.isValid() || adres.host().isEmpty()
        || (adres.scheme() != QLatin1String("https") && adres.scheme() != QLatin1String("http"))) {
        aHata = QStringLiteral("e-Arşiv Portal adresi tanımlı değil; program ayarlarına portalın giriş sayfasının https "
                               "adresini yazınız.");
        return false;
    }
    FWeb->load(adres);
    return true;
}

void TEArsivPortalTarayici::Baslat(TPageChain aZincir)
{
    aZincir.OnFailed([this](const TPageFailure &aHata) {
        // A chain that was stopped ends silently; other failures reach the window.
        if (!aHata.Aborted)
            ZincirHatasi(aHata.Message);
    });
    FSurucu->Start(std::move(aZincir));
}

void TEArsivPortalTarayici::Yuklendi(bool aOk)
{
    if (!aOk)
        return;
    const QUrl adres = FWeb->url();
    // A main page means that the login was accepted, so a login page that comes later may be
    // filled again.
    if (adres.toString().contains(QLatin1String("index.jsp")))
        FGirisGonderildi = false;
    SayfaTamamlandi(adres);
    if (!adres.toString().contains(QLatin1String("intragiris")) || FGirisGonderildi || !GirisYazilabilir(adres))
        return;
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    if (!p)
        return;
    // Set before the chain starts, because sending the login loads further pages that come back
    // through this method.
    FGirisGonderildi = true;
    TPageChain giris;
    WebBrowserTools::SetElementValueByName(giris, QStringLiteral("userid"), p->EArsivPortalUserName);
    WebBrowserTools::SetElementValueByName(giris, QStringLiteral("password"), p->EArsivPortalPassword);
    giris.Run(QStringLiteral("assosLogin();"));
    FGirisSurucusu->Start(std::move(giris));
}
