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

} // namespace Tools
