#include "sgk/PortalGuvenligi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsPortal.h"

bool TPortalGuvenligi::AyniSite(const QUrl &aAdres, const QString &aKokAdres)
{
    return Tools::AyniSite(aAdres, aKokAdres);
}

bool TPortalGuvenligi::KimlikBilgisiVerilebilir(const QUrl &aSayfa, const QString &aKokAdres)
{
    return Tools::KimlikBilgisiVerilebilir(aSayfa, aKokAdres);
}

QByteArray TPortalGuvenligi::CerezBasligi(const QString &aCookie)
{
    for (const QChar c : aCookie)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.unicode() > 0x7e)
            throw Exception(QStringLiteral("Tarayıcının oturum bilgisi geçersiz karakter içeriyor; "
                                           "Renkli Reçete Sistemine yeniden giriş yapınız."));
    return aCookie.trimmed().toLatin1();
}
