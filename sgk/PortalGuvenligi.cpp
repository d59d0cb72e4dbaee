#include "sgk/PortalGuvenligi.h"

#include "common/ApplicationExceptions.h"

bool TPortalGuvenligi::AyniSite(const QUrl &aAdres, const QString &aKokAdres)
{
    const QUrl kok(aKokAdres.trimmed());
    if (!kok.isValid() || kok.host().isEmpty() || !aAdres.isValid())
        return false;
    const QString sema = kok.scheme().toLower();
    const int varsayilan = sema == QLatin1String("https") ? 443 : 80;
    return aAdres.scheme().compare(sema, Qt::CaseInsensitive) == 0
           && aAdres.host().compare(kok.host(), Qt::CaseInsensitive) == 0
           && aAdres.port(varsayilan) == kok.port(varsayilan);
}

bool TPortalGuvenligi::KimlikBilgisiVerilebilir(const QUrl &aSayfa, const QString &aKokAdres)
{
    return aSayfa.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && AyniSite(aSayfa, aKokAdres);
}

QByteArray TPortalGuvenligi::CerezBasligi(const QString &aCookie)
{
    for (const QChar c : aCookie)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.unicode() > 0x7e)
            throw Exception(QStringLiteral("Tarayıcının oturum bilgisi geçersiz karakter içeriyor; "
                                           "Renkli Reçete Sistemine yeniden giriş yapınız."));
    return aCookie.trimmed().toLatin1();
}
