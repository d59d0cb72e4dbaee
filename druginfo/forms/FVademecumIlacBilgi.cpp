/*
 * Shows one web page in an embedded view and can click a link on it by its text. The first show
 * queues the opening step, which looks the address up from the stock id when none was given,
 * checks it, then loads it or puts the reason for refusal in the view instead. The first
 * successful load starts a one-second timer if a link text was given, and its timeout runs the
 * clicking script. The properties are read at and after the first show, so the opener sets them
 * before it.
 */
#include "druginfo/forms/FVademecumIlacBilgi.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/ToolsDialogs.h"
#include "druginfo/VademecumIsleri.h"
#include "stock/IlacBilgisi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

TFVademecumIlacBilgi::TFVademecumIlacBilgi(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setWindowTitle(QStringLiteral("Vademecum İlaç Bilgileri"));
    resize(1100, 750);
    // A profile of its own in memory: the service's cookies stay with the window.
    FProfile = new QWebEngineProfile(this);
    FBrowser = new QWebEngineView(this);
    FBrowser->setObjectName(QStringLiteral("EmbeddedWB"));
    // The view is the page's parent, so deleting the view also deletes the page.
    FBrowser->setPage(new QWebEnginePage(FProfile, FBrowser));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(FBrowser);
    FTimer = new QTimer(this);
    FTimer->setObjectName(QStringLiteral("Timer1"));
    // One start gives one click, a second after loading, so links that the page's own scripts add
    // in that second are still found.
    FTimer->setSingleShot(true);
    FTimer->setInterval(1000);
    connect(FBrowser, &QWebEngineView::loadFinished, this, [this](bool aOk) {
        // Once per window: a link that reloads the page is not clicked again.
        if (aOk && !FTiklandi && !FClickedButtonText.trimmed().isEmpty()) {
            FTiklandi = true;
            FTimer->start();
        }
    });
    connect(FTimer, &QTimer::timeout, this, [this] {
        // The script answers later, when the window may already be gone; the guarded pointer is
        // then null and no signal is sent.
        QPointer<TFVademecumIlacBilgi> ben(this);
        FBrowser->page()->runJavaScript(TiklamaBetigi(FClickedButtonText), [ben](const QVariant &aSonuc) {
            if (ben)
                emit ben->Tiklandi(aSonuc.toBool());
        });
    });
}

// Left to the base class, children are deleted in the order they were added, which would put the
// profile first while its page still uses it.
TFVademecumIlacBilgi::~TFVademecumIlacBilgi()
{
    // The page goes before its profile.
    delete FBrowser;
}

QString TFVademecumIlacBilgi::AdresHatasi(const QUrl &aUrl, bool aReport, const QString &aUrunSayfasiAdresi)
{
    if (!aUrl.isValid() || aUrl.scheme() != QLatin1String("https") || aUrl.host().isEmpty())
        return QStringLiteral("Vademecum sayfası yalnız https ile açılır (%1).").arg(aUrl.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    if (!aReport) {
        const QUrl izinli(aUrunSayfasiAdresi.trimmed());
        // An address without a port counts as port 443, so a host with and without ":443" matches,
        // while ":8443" is refused. An empty configured address refuses every product page.
        if (izinli.host().isEmpty() || izinli.host().compare(aUrl.host(), Qt::CaseInsensitive) != 0
            || izinli.port(443) != aUrl.port(443))
            return QStringLiteral("Ürün sayfası Vademecum'un ürün sayfası adresinde değil (%1).").arg(aUrl.host());
    }
    return {};
}

QString TFVademecumIlacBilgi::TiklamaBetigi(const QString &aText)
{
    // JSON quotes and escapes the text, so a quote mark in it cannot end the script's string. The
    // document root must be an array or object, hence the one-element array and the [0] in the
    // script.
    const QByteArray metin = QJsonDocument(QJsonArray{aText.trimmed()}).toJson(QJsonDocument::Compact);
    return QStringLiteral(
               "(function(t){var b=document.body;if(!b)return false;var a=b.getElementsByTagName('a');"
               "for(var i=0;i<a.length;i++){var x=(a[i].innerText||a[i].textContent||'').trim();"
               "if(x===t||(x!==''&&t!==''&&x.toLocaleLowerCase('tr')===t.toLocaleLowerCase('tr'))){a[i].click();return true;}}"
               "return false;})(%1[0])")
        .arg(QString::fromUtf8(metin));
}

void TFVademecumIlacBilgi::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    if (FAcildi)
        return;
    FAcildi = true;
    if (FReport)
        setWindowTitle(QStringLiteral("Vademecum Rapor Kontrol"));
    // The look-up may run behind the long-job window: after the show.
    QTimer::singleShot(0, this, [this] { Ac(); });
}

void TFVademecumIlacBilgi::Goster(const QString &aHata)
{
    FBrowser->setHtml(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                                     "<p style=\"font-family:Arial,sans-serif;color:#ca401e\">%1</p></body></html>")
                          .arg(aHata.toHtmlEscaped()));
    emit Reddedildi(aHata);
}

void TFVademecumIlacBilgi::Ac()
{
    // A given address wins over the stock id. With neither, the empty address goes on to the check
    // below and is refused there.
    if (FUrl.isEmpty() && FStokId > 0) {
        try {
            const IlacBilgisi::TCevap c = IlacBilgisi::GetIlacBilgisiUrl(FStokId);
            if (!c.Basarili) {
                Goster(QStringLiteral("Error : ") + c.Hata);
                return;
            }
            FUrl = c.Url;
        } catch (const Exception &e) {
            Goster(e.Message());
            return;
        }
    }
    const QUrl url(FUrl.trimmed());
    if (const QString h = AdresHatasi(url, FReport, VademecumIsleri::Ayarlar().UrunSayfasiAdresi); !h.isEmpty()) {
        Goster(h);
        return;
    }
    FBrowser->load(url);
}
