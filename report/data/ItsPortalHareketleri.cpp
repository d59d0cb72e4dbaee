#include "report/data/ItsPortalHareketleri.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/JsonTools.h"
#include "common/ToolsSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QUrl>

namespace ItsPortalHareketleri {

QList<TItsHareketRaporPortalDto> Oku(const QJsonObject &aCevap, const QString &aKarekod, const QString &aPartiNo)
{
    QList<TItsHareketRaporPortalDto> liste;
    if (aCevap.value(QStringLiteral("iTotalRecords")).toInt(0) < 1)
        return liste;
    const QJsonArray satirlar = aCevap.value(QStringLiteral("aaData")).toArray();
    for (const QJsonValue &s : satirlar) {
        const QJsonArray a = s.toArray();
        auto metin = [&a](int i) { return a.at(i).isNull() || a.at(i).isUndefined() ? QString() : a.at(i).toVariant().toString(); };
        const QJsonValue zaman = a.at(1);
        if (zaman.isString() && zaman.toString().trimmed().isEmpty())
            continue;
        TItsHareketRaporPortalDto d;
        if (zaman.isString()) {
            const QString t = zaman.toString().trimmed();
            for (const char *bicim : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy"}) {
                d.BildirimTarihi = QDateTime::fromString(t, QLatin1String(bicim));
                if (d.BildirimTarihi.isValid())
                    break;
            }
        }
        d.BildirimId = metin(2);
        d.Barkod = metin(3);
        if (d.Barkod.startsWith(u'0'))
            d.Barkod.remove(0, 1);
        d.SeriNo = metin(4);
        d.Islem = metin(5);
        d.IslemYapan = metin(6) + QStringLiteral(" - ") + metin(7);
        d.KarsiPaydas = metin(8) + QStringLiteral(" - ") + metin(9);
        d.Sonuc = metin(10);
        if (d.Sonuc != QStringLiteral("00000"))
            continue;
        d.Karekod = aKarekod;
        d.PartiNo = aPartiNo;
        liste << d;
    }
    return liste;
}

TPortal TPortal::Ayarlardan(const QString &aCerez)
{
    TPortal p;
    p.KokAdres = Tools::LoadLocalSettingAsString(QStringLiteral("ItsPortalAdresi"), QString()).trimmed();
    while (p.KokAdres.endsWith(u'/'))
        p.KokAdres.chop(1);
    p.Host = Tools::LoadLocalSettingAsString(QStringLiteral("ItsPortalHost"), QString()).trimmed();
    if (p.Host.isEmpty())
        p.Host = QUrl(p.KokAdres).host();
    p.Cerez = aCerez;
    return p;
}

namespace {

// Only the configured portal over https: the login cookie goes nowhere else.
bool PortalAdresi(const QUrl &aUrl, const QString &aHost)
{
    return aUrl.isValid() && aUrl.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
           && !aHost.isEmpty() && aUrl.host().compare(aHost, Qt::CaseInsensitive) == 0;
}

} // namespace

QJsonObject IslemListesi(const TPortal &aPortal, const QString &aKarekod)
{
    const QUrl kok(aPortal.KokAdres);
    if (!PortalAdresi(kok, aPortal.Host))
        throw Exception(QStringLiteral("ITS portal adresi ayarlanmamış ya da https ile %1 sunucusunu göstermiyor.")
                            .arg(aPortal.Host.isEmpty() ? QStringLiteral("portal") : aPortal.Host));
    const QByteArray cerez = aPortal.Cerez.trimmed().toUtf8();
    if (cerez.contains('\r') || cerez.contains('\n'))
        throw Exception(QStringLiteral("Tarayıcının ITS portal çerezi okunamadı."));

    // The pack's text percent-encoded whole: a serial may hold "&", "+" or "#".
    QUrl adres(aPortal.KokAdres + QStringLiteral("/Product/GetOperationList"));
    adres.setQuery(QStringLiteral("sEcho=1&iDisplayStart=0&iDisplayLength=10&product_id=")
                       + QString::fromLatin1(QUrl::toPercentEncoding(aKarekod)),
                   QUrl::StrictMode);

    QNetworkRequest istek(adres);
    if (!cerez.isEmpty())
        istek.setRawHeader("cookie", cerez);
    // The Host header is the address's, which is the configured host.
    istek.setRawHeader("referer", (aPortal.KokAdres + QStringLiteral("/urunler/karekod_sorgulama")).toUtf8());
    istek.setRawHeader("accept", "application/json, text/javascript, */*; q=0.01");
    // Redirects are followed only on the portal itself (scheme, host, port).
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    istek.setMaximumRedirectsAllowed(5);
    istek.setTransferTimeout(aPortal.ZamanAsimiMs);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    if (!aPortal.GuvenilenSertifikalar.isEmpty())
        ssl.addCaCertificates(aPortal.GuvenilenSertifikalar);
    istek.setSslConfiguration(ssl);

    Tools::THttpOptions secenek;
    secenek.TimeoutMs = aPortal.ZamanAsimiMs;
    secenek.MaxBytes = 16 * 1024 * 1024;
    const Tools::THttpAnswer c = Tools::BlockingHttp(istek, "GET", QByteArray(), secenek);
    if (c.TooLarge)
        throw Exception(Tools::TooLargeMessage(QStringLiteral("ITS portal"), secenek.MaxBytes));
    if (c.TimedOut || c.Error == QNetworkReply::OperationCanceledError || c.Error == QNetworkReply::TimeoutError)
        throw Exception(QStringLiteral("ITS portalı %1 saniye içinde cevap vermedi.").arg(aPortal.ZamanAsimiMs / 1000));
    if (c.Error == QNetworkReply::InsecureRedirectError || c.Error == QNetworkReply::TooManyRedirectsError
        || (c.Status >= 300 && c.Status < 400))
        throw Exception(QStringLiteral("ITS portalı isteği başka bir adrese yönlendirdi; istek gönderilmedi."));
    if (c.Status == 0)
        throw Exception(QStringLiteral("ITS portalına bağlanılamadı: %1").arg(c.ErrorText));
    if (c.Status < 200 || c.Status > 299)
        throw Exception(QStringLiteral("ITS portalı hata döndü (HTTP %1).").arg(c.Status));
    const QJsonDocument doc = Tools::JsonOku(c.Body, QStringLiteral("İTS portalının cevabı"));
    if (!doc.isObject())
        throw Exception(QStringLiteral("ITS portalının cevabı okunamadı."));
    return doc.object();
}

} // namespace ItsPortalHareketleri
