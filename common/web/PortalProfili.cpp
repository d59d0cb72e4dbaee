#include "common/web/PortalProfili.h"

#include "common/ToolsSettings.h"
#include "common/web/ToolsCookies.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>

namespace Tools {

QWebEngineProfile *ItsPortalProfili()
{
    static QPointer<QWebEngineProfile> profil;
    if (!profil) {
        // No storage name: the profile is off the record.
        profil = new QWebEngineProfile(QCoreApplication::instance());
        profil->setObjectName(QStringLiteral("ItsPortalProfili"));
        WatchExplorerCookies(profil);
    }
    return profil;
}

QString ItsPortalAdresi()
{
    QString adres = LoadLocalSettingAsString(QStringLiteral("ItsPortalAdresi"), QString()).trimmed();
    while (adres.endsWith(u'/'))
        adres.chop(1);
    return adres;
}

QUrl ItsPortalSayfasi(const QString &aAdres)
{
    const QUrl adres(aAdres.trimmed(), QUrl::StrictMode);
    const QString sema = adres.scheme().toLower();
    if (!adres.isValid() || adres.host().isEmpty() || (sema != QLatin1String("https") && sema != QLatin1String("http")))
        return {};
    return adres;
}

QString ItsPortalAdresiYokMesaji()
{
    return QStringLiteral("İTS portalının adresi tanımlı değil.\n"
                          "Eczane bilgilerindeki İTS adreslerine \"ITS Ürün Sorgulama\" adresini "
                          "(https:// ile başlayan) yazıp tekrar deneyiniz.");
}

void WebMotorunuHazirla(bool aKok)
{
    if (!aKok || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace Tools
