/*
 * Finds the endpoint of a SOAP service in its WSDL and refuses one that lies on another server.
 * Adres fetches the description and hands it to Konum, which parses it, walks the service, port
 * and address elements by local name, resolves the location against the description's own address
 * and compares the two servers. No state is kept between calls, and a description that cannot be
 * read, lacks the port or points elsewhere ends in an exception.
 */
#include "sgk/SoapHizmetTanimi.h"

#include "common/ApplicationExceptions.h"
#include "common/XmlAgaci.h"

namespace SoapHizmetTanimi {

namespace {

int varsayilanPort(const QUrl &u)
{
    return u.port(u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

bool ayniSunucu(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && varsayilanPort(a) == varsayilanPort(b);
}

// Children by local name, whatever prefix the description uses.
QList<const TXmlDugum *> cocuklar(const TXmlDugum *d, QStringView aYerel)
{
    QList<const TXmlDugum *> l;
    for (const TXmlDugum *c : d->Cocuklar())
        if (c->YerelKucuk() == aYerel)
            l << c;
    return l;
}

QString nitelik(const TXmlDugum *d, QStringView aAd)
{
    return d->Nitelikler().value(aAd).toString().trimmed();
}

} // namespace

QUrl Konum(const QByteArray &aTanim, const QUrl &aTanimAdresi, const QString &aServis, const QString &aPort,
           const TSoapServisAdi &aAd)
{
    std::unique_ptr<TXmlBelge> b;
    try {
        b = TXmlBelge::Oku(aTanim, QStringLiteral("Servis tanımı"));
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("%1 tanımı (wsdl) okunamadı: %2").arg(aAd.Tamlayan, e.Message()));
    }
    const TXmlDugum *kok = b->Kok();
    if (!kok || kok->YerelKucuk() != QLatin1String("definitions"))
        throw Exception(QStringLiteral("%1 tanımı (wsdl) okunamadı: bir servis tanımı gelmedi.").arg(aAd.Tamlayan));
    QString konum;
    for (const TXmlDugum *s : cocuklar(kok, u"service")) {
        if (nitelik(s, u"name") != aServis)
            continue;
        for (const TXmlDugum *p : cocuklar(s, u"port")) {
            if (nitelik(p, u"name") != aPort)
                continue;
            // soap:address or soap12:address, whichever the port carries.
            for (const TXmlDugum *a : cocuklar(p, u"address"))
                konum = nitelik(a, u"location");
        }
    }
    // This has to come before the resolving: an empty reference resolves to the base itself, so a
    // missing address would pass as the description's own URL.
    if (konum.isEmpty())
        throw Exception(QStringLiteral("%1 tanımında %2 / %3 için bir adres yok.").arg(aAd.Tamlayan, aServis, aPort));
    const QUrl u = aTanimAdresi.resolved(QUrl(konum));
    if (!u.isValid() || !ayniSunucu(u, aTanimAdresi))
        throw Exception(QStringLiteral("%1 tanımı başka bir sunucuyu gösteriyor (%2); istek oraya gönderilmez.")
                            .arg(aAd.Tamlayan, u.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
    return u;
}

QUrl Adres(const TSoapHedefi &aHedef, const QString &aServis, const QString &aPort)
{
    QUrl tanim = aHedef.Adres;
    tanim.setQuery(QStringLiteral("wsdl"));
    const QByteArray govde = TSoapIstemci(aHedef).Getir(QStringLiteral("wsdl"));
    return Konum(govde, tanim, aServis, aPort, aHedef.Ad);
}

} // namespace SoapHizmetTanimi
