#pragma once

#include <QString>
#include <QUrl>

// What the channels' screens check before they hand a portal anything of the pharmacy's.
class TPortalGuvenligi {
public:
    // Whether a login may be typed into the page: an https page of the
    // configured root address's host (and port).
    static bool KimlikBilgisiVerilebilir(const QUrl &aSayfa, const QString &aKokAdres);
    // Whether an address is of the configured site (same scheme, host and
    // port): a redirect elsewhere is not followed with the site's cookies.
    static bool AyniSite(const QUrl &aAdres, const QString &aKokAdres);
    // The cookie text as a request header value; raises Exception for a
    // text with line breaks or other control characters.
    static QByteArray CerezBasligi(const QString &aCookie);
};
