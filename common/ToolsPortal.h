#pragma once

#include <QString>
#include <QUrl>

// What a screen checks before it hands an outside site anything of the pharmacy's.
namespace Tools {

// Whether an address is of the configured site (same scheme, host and
// port): a redirect elsewhere is not followed with the site's cookies.
inline bool AyniSite(const QUrl &aAdres, const QString &aKokAdres)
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

// Whether a login may be typed into the page: an https page of the
// configured root address's host (and port).
inline bool KimlikBilgisiVerilebilir(const QUrl &aSayfa, const QString &aKokAdres)
{
    return aSayfa.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && AyniSite(aSayfa, aKokAdres);
}

} // namespace Tools
