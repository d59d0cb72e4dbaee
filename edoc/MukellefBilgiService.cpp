/*
 * Asks the taxpayer service about one number and maps its JSON answer onto TMukellefBilgiDto. The
 * constructor trims and checks the three settings; MukellefBilgiSorgula then checks the number and
 * the address, posts the request, and reads the status before the other fields. The first step
 * that fails ends the query. An Exception raised on the way becomes a Durum with Sonuc false, so
 * callers look at Durum.Sonuc before any other field.
 */
#include "edoc/MukellefBilgiService.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QUrl>

namespace {

const QString kGecersizJson =
    QStringLiteral("MukellefBilgisi failed. MukellefBilgisi servisinden dönen Json geçerli değil");

// Takes a value of whatever JSON type the service sends as text, so a code may come as "34" or as
// 34. A missing name and a JSON null both give an empty text.
QString metin(const QJsonObject &o, const QString &aAd)
{
    const QJsonValue v = o.value(aAd);
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    // The default of six digits would turn a ten-digit number into 1.23457e+09; seventeen keep its
    // digits.
    case QJsonValue::Double: return QString::number(v.toDouble(), 'g', 17);
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    default: return {};
    }
}

// Only the first ten characters count, so "2024-03-05T00:00:00" is 5 March 2024. Missing or blank
// gives an invalid date, while "05.03.2024" raises, which makes the query drop the whole answer.
QDate tarih(const QJsonObject &o, const QString &aAd)
{
    const QString s = metin(o, aAd).trimmed();
    if (s.isEmpty())
        return {};
    const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw Exception(QStringLiteral("Servisin \"%1\" tarihi okunamadı: %2").arg(aAd, s));
    return d;
}

} // namespace

TMukellefBilgiService::TMukellefBilgiService(const QString &aLicenseNo, const QString &aToken, const QString &aTemelAdres)
    : FLicenseNo(aLicenseNo.trimmed()), FToken(aToken.trimmed()), FTemelAdres(aTemelAdres.trimmed())
{
    if (FLicenseNo.isEmpty())
        throw Exception(QStringLiteral("TÜRMOB sorgusu için eczanenin müşteri numarası gerekir."));
    if (FToken.isEmpty())
        throw Exception(QStringLiteral("Program Ayarları -> \"Cari Kart Detay Bilgileri - Otomatik Sorgulama Tanımları\" "
                                       "alanını doldurmalısınız."));
    if (FTemelAdres.isEmpty())
        throw Exception(QStringLiteral("TÜRMOB servis adresi tanımlı değil."));
    // The method name is appended directly to the address, so it must end in a slash whichever way
    // it was entered.
    if (!FTemelAdres.endsWith(QLatin1Char('/')))
        FTemelAdres += QLatin1Char('/');
}

// Blanks alone count as empty, but the chosen text is returned untrimmed. It is empty when both
// fields are.
QString TMukellefBilgiService::MahalleSemt(const TAdresBilgileriDto &aAdres)
{
    return aAdres.MahalleSemt.trimmed().isEmpty() ? aAdres.BeldeBucak : aAdres.MahalleSemt;
}

TMukellefBilgiDto TMukellefBilgiService::MukellefBilgiSorgula(const QString &aVknTckn)
{
    TMukellefBilgiDto m;
    // Emptied before the first check, so after an early failure it does not show the previous
    // query's body.
    ResultAsJson.clear();
    try {
        // Inside the try, so an Exception from this check also comes back in Durum.
        Tools::RequireWorkerThread(QStringLiteral("TÜRMOB sorgusu"));
        // Checks length and digits only, not the check digits of the number.
        static const QRegularExpression numara(QStringLiteral("^(\\d{10}|\\d{11})$"));
        const QString no = aVknTckn.trimmed();
        if (!numara.match(no).hasMatch())
            throw Exception(QStringLiteral("\"%1\" geçerli bir vergi numarası (10 hane) ya da T.C. kimlik numarası (11 hane) değil.")
                                .arg(no));
        const QUrl adres(FTemelAdres + QStringLiteral("MukellefBilgiSorgula"));
        // The key and the customer number go in the body: TLS only.
        if (const QString hata = Tools::PlainAddressError(adres, QStringLiteral("TÜRMOB servisinin")); !hata.isEmpty())
            throw Exception(hata);
        QNetworkRequest r(adres);
        // The body carries the key, so a redirect is not followed; a 3xx answer goes through the
        // JSON check below like any other.
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setProtocol(QSsl::TlsV1_2OrLater);
        // These certificates are added to the system's own and do not replace them.
        if (!Guvenilen.isEmpty())
            ssl.addCaCertificates(Guvenilen);
        r.setSslConfiguration(ssl);
        r.setRawHeader("Content-Type", "application/json;charset=UTF-8");
        r.setRawHeader("Accept", "application/json");
        r.setRawHeader("Accept-Charset", "UTF-8");
        QJsonObject govde;
        govde.insert(QStringLiteral("LicenseNo"), FLicenseNo);
        govde.insert(QStringLiteral("Token"), FToken);
        govde.insert(QStringLiteral("VknTckn"), no);
        Tools::THttpOptions o;
        o.TimeoutMs = ZamanAsimiMs;
        o.MaxBytes = 4 * 1024 * 1024;
        const Tools::THttpAnswer c =
            Tools::BlockingHttp(r, "POST", QJsonDocument(govde).toJson(QJsonDocument::Compact), o);
        if (c.TooLarge)
            throw Exception(Tools::TooLargeMessage(QStringLiteral("TÜRMOB servisinin"), o.MaxBytes));
        // Status 0 means that no HTTP answer came. An error status such as 500 is let through,
        // because its body may still hold a Durum.
        if (c.Status == 0 || c.TimedOut)
            throw Exception(QStringLiteral("TÜRMOB servisine ulaşılamadı: %1")
                                .arg(c.TimedOut ? QStringLiteral("zaman aşımı") : c.ErrorText));
        // Kept before parsing, so the body can be looked at even when it turns out not to be JSON.
        ResultAsJson = QString::fromUtf8(c.Body);
        QJsonParseError hata;
        const QJsonDocument belge = QJsonDocument::fromJson(c.Body, &hata);
        // An answer that is no JSON object returns normally: an HTML page with status 502 gives
        // the fixed message and "HTTP 502".
        if (hata.error != QJsonParseError::NoError || !belge.isObject()) {
            m.Durum.Sonuc = false;
            m.Durum.HataDetayBilgisi = kGecersizJson;
            if (c.Status >= 400)
                m.Durum.DurumKodAciklamasi = QStringLiteral("HTTP %1").arg(c.Status);
            return m;
        }
        const QJsonObject k = belge.object();
        const QJsonValue durum = k.value(QStringLiteral("Durum"));
        // Sonuc must be a real JSON boolean; the text "true" is refused, since toBool on it would
        // silently give false.
        if (!durum.isObject() || !durum.toObject().value(QStringLiteral("Sonuc")).isBool())
            throw Exception(QStringLiteral("TÜRMOB servisinin cevabında sorgu durumu yok."));
        const QJsonObject d = durum.toObject();
        m.Durum.Sonuc = d.value(QStringLiteral("Sonuc")).toBool();
        m.Durum.DurumKodu = metin(d, QStringLiteral("DurumKodu"));
        m.Durum.DurumKodAciklamasi = metin(d, QStringLiteral("DurumKodAciklamasi"));
        m.Durum.HataDetayBilgisi = metin(d, QStringLiteral("HataDetayBilgisi"));
        // A refusal by the service keeps its code and texts; the taxpayer's fields stay at their
        // defaults.
        if (!m.Durum.Sonuc)
            return m;
        m.Ad = metin(k, QStringLiteral("Ad"));
        m.BabaAdi = metin(k, QStringLiteral("BabaAdi"));
        m.DogumYeri = metin(k, QStringLiteral("DogumYeri"));
        m.FaalTerkDurumu = metin(k, QStringLiteral("FaalTerkDurumu"));
        m.IseBaslamaTarihi = tarih(k, QStringLiteral("IseBaslamaTarihi"));
        m.IsiBirakmaTarihi = tarih(k, QStringLiteral("IsiBirakmaTarihi"));
        m.KimlikPotansiyel = metin(k, QStringLiteral("KimlikPotansiyel"));
        m.KimlikUnvani = metin(k, QStringLiteral("KimlikUnvani"));
        m.KurulusTarihi = tarih(k, QStringLiteral("KurulusTarihi"));
        m.SirketinTuru = metin(k, QStringLiteral("SirketinTuru"));
        m.Soyad = metin(k, QStringLiteral("Soyad"));
        m.TamDarMukellefiyet = metin(k, QStringLiteral("TamDarMukellefiyet"));
        m.Tckn = metin(k, QStringLiteral("Tckn"));
        m.Unvan = metin(k, QStringLiteral("Unvan"));
        m.VergiDairesiAdi = metin(k, QStringLiteral("VergiDairesiAdi"));
        m.VergiDairesiKodu = metin(k, QStringLiteral("VergiDairesiKodu"));
        m.Vkn = metin(k, QStringLiteral("Vkn"));
        // A missing list reads as an empty array, so the loop does not run.
        for (const QJsonValue &v : k.value(QStringLiteral("AdresBilgiList")).toArray()) {
            const QJsonObject a = v.toObject();
            // The values are assigned by position, and all of them are texts, so a changed member
            // order in the DTO would compile and mix up the fields.
            m.AdresBilgiList.push_back({metin(a, QStringLiteral("AdresTipi")), metin(a, QStringLiteral("AdresTipiAciklamasi")),
                                        metin(a, QStringLiteral("BeldeBucak")), metin(a, QStringLiteral("CaddeSokak")),
                                        metin(a, QStringLiteral("DisKapiNo")), metin(a, QStringLiteral("IcKapiNo")),
                                        metin(a, QStringLiteral("IlAdi")), metin(a, QStringLiteral("IlKodu")),
                                        metin(a, QStringLiteral("IlceAdi")), metin(a, QStringLiteral("IlceKodu")),
                                        metin(a, QStringLiteral("Koy")), metin(a, QStringLiteral("MahalleSemt"))});
        }
        for (const QJsonValue &v : k.value(QStringLiteral("FaaliyetKoduVeTanimiList")).toArray()) {
            const QJsonObject a = v.toObject();
            m.FaaliyetKoduVeTanimiList.push_back({metin(a, QStringLiteral("FaaliyetAdi")),
                                                  metin(a, QStringLiteral("FaaliyetKodu")), metin(a, QStringLiteral("Sira"))});
        }
    } catch (const Exception &e) {
        // Starts again from an empty result: a bad date half-way would otherwise leave a name
        // beside a failed status. The message goes into both texts, so either one can be shown.
        m = TMukellefBilgiDto();
        m.Durum.Sonuc = false;
        m.Durum.HataDetayBilgisi = e.Message();
        m.Durum.DurumKodAciklamasi = e.Message();
    }
    return m;
}
