#include "sgk/web/SayfaOkuyucu.h"

#include "common/ToolsSettings.h"
#include "common/web/ToolsCookies.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>

TPageChain &SayfaOkuyucu::Oku(TPageChain &aChain, TGoruntu aAnswer)
{
    return aChain
        .Run(SayfaGoruntusuBetigi(),
             [answer = std::move(aAnswer)](const QString &aJson) {
                 // What the parse raises ends the chain with its text.
                 const TSayfaGoruntusu s = TSayfaGoruntusu::FromJson(aJson.toUtf8());
                 if (answer)
                     answer(s);
             })
        .Named(QStringLiteral("sayfanın okunması"));
}

namespace Tools {

QWebEngineProfile *RenkliReceteProfili()
{
    static QPointer<QWebEngineProfile> profil;
    if (!profil) {
        // No storage name: off the record.
        profil = new QWebEngineProfile(QCoreApplication::instance());
        profil->setObjectName(QStringLiteral("RenkliReceteProfili"));
        WatchExplorerCookies(profil);
    }
    return profil;
}

QString RenkliReceteAdresi()
{
    QString adres = LoadLocalSettingAsString(QStringLiteral("RenkliReceteAdresi"), QString()).trimmed();
    while (adres.endsWith(u'/'))
        adres.chop(1);
    return adres;
}

} // namespace Tools
