#include "sgk/RrsDefter.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/ToolsDates.h"
#include "sgk/PortalGuvenligi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>

namespace {

QString Kok(const QString &aKok)
{
    QString k = aKok.trimmed();
    while (k.endsWith(u'/'))
        k.chop(1);
    return k;
}

int Sayi(const QJsonValue &v)
{
    if (v.isDouble())
        return int(v.toDouble());
    bool tamam = false;
    const int n = v.toString().trimmed().toInt(&tamam);
    if (!tamam)
        throw Exception(QStringLiteral("Renkli Reçete Sistemi geçersiz bir miktar gönderdi: \"%1\"").arg(v.toString()));
    return n;
}

} // namespace

QUrl TRrsDefter::UrunListesiAdresi(const QString &aKok, int aTip, int aBaslangic)
{
    return QUrl(Kok(aKok) + QStringLiteral("/EBS/Stock/GetJsonPharmacyStockList?type=%1&iDisplayStart=%2&iDisplayLength=%3")
                                .arg(aTip)
                                .arg(aBaslangic)
                                .arg(SayfaBoyu));
}

QUrl TRrsDefter::SeriDetayAdresi(const QString &aKok)
{
    return QUrl(Kok(aKok) + QStringLiteral("/EBS/Stock/GetDetailPrintList"));
}

TRrsDefter::TUrunSayfasi TRrsDefter::UrunSayfasiOku(const QByteArray &aJson, int aTip)
{
    QJsonParseError hata{};
    const QJsonDocument d = QJsonDocument::fromJson(aJson, &hata);
    if (hata.error != QJsonParseError::NoError || !d.isObject())
        throw Exception(QStringLiteral("Renkli Reçete Sistemi stok listesi okunamadı (oturum kapanmış olabilir)."));
    const QJsonObject o = d.object();
    TUrunSayfasi s;
    if (!o.contains(QLatin1String("iTotalRecords")))
        return s;
    s.Toplam = Sayi(o.value(QLatin1String("iTotalRecords")));
    if (s.Toplam <= 0)
        return s;
    for (const QJsonValue &v : o.value(QLatin1String("aaData")).toArray()) {
        const QJsonArray satir = v.toArray();
        const QString gtin = satir.at(0).toString().trimmed();
        if (gtin.isEmpty())
            continue;
        TRrsUrun u;
        u.Barkod = gtin.startsWith(u'0') ? gtin.mid(1) : gtin;
        u.UrunAdi = satir.at(1).toString().trimmed();
        u.MevcutAdet = Sayi(satir.at(2));
        u.AradakiMiktar = Sayi(satir.at(3));
        u.MDolanMiktar = Sayi(satir.at(4));
        u.ReceteTipi = aTip;
        s.Urunler.append(u);
    }
    return s;
}

QByteArray TRrsDefter::SeriDetayGovdesi(const QString &aBarkod, int aTip, int aTur)
{
    return QByteArrayLiteral("gtin=0") + QUrl::toPercentEncoding(aBarkod) + QByteArrayLiteral("&colorType=")
           + QByteArray::number(aTip) + QByteArrayLiteral("&stockType=") + QByteArray::number(aTur);
}

QList<TRrsSeri> TRrsDefter::SeriDetayOku(const QString &aHtml, const QString &aBarkod, int aTur)
{
    QList<TRrsSeri> r;
    const qsizetype th = aHtml.indexOf(QLatin1String("<th></th>"));
    if (th < 0)
        return r;
    const qsizetype tr = aHtml.indexOf(QLatin1String("<tr"), th);
    if (tr < 0)
        return r;
    static const QRegularExpression etiket(QStringLiteral("<[^>]*>"));
    static const QRegularExpression satirSonu(QStringLiteral("\r\n|\n|\r"));
    QStringList satirlar;
    for (QString s : aHtml.mid(tr).split(satirSonu)) {
        s.remove(etiket);
        s = s.trimmed();
        if (!s.isEmpty())
            satirlar.append(s);
    }
    QSet<QString> gorulen;
    for (qsizetype i = 0; i + 3 < satirlar.size(); i += 4) {
        TRrsSeri s;
        s.Barkod = aBarkod;
        s.SeriNo = satirlar.at(i + 1);
        s.PartiNo = satirlar.at(i + 2);
        const QDate t = Tools::myStrToDate(satirlar.at(i + 3));
        s.MiadTarihi = t == Tools::EmptyDate() ? QDate() : t;
        s.Tur = aTur;
        if (gorulen.contains(s.SeriNo))
            continue;
        gorulen.insert(s.SeriNo);
        r.append(s);
    }
    return r;
}

QString TRrsDefter::BildirimAdi(int aKod)
{
    switch (aKod) {
    case 10: return QStringLiteral("Sistemden Çıkarma");
    case 30: return QStringLiteral("İmha");
    case 40: return QStringLiteral("Zaiyat");
    case 70: return QStringLiteral("Deaktivasyon");
    default: return {};
    }
}

QString TRrsDefter::BildirimSorusu(int aKod)
{
    const QString bas = QStringLiteral("Seçili karekodlarınız için ") + BildirimAdi(aKod) + QStringLiteral(" Bildirimi yapılacaktır.");
    if (aKod == 70)
        return bas + QStringLiteral("Devam etmek istiyor musunuz?");
    return bas + QStringLiteral("\r\n Bu işlemin geri dönüşü yoktur.") + QStringLiteral("Devam etmek istiyor musunuz?");
}

QString TRrsDefter::DosyaOnEki(int aDefterTipi, int aListe, const QDateTime &aZaman)
{
    QString r;
    switch (aDefterTipi) {
    case 2: r = QStringLiteral("Kırmızı-"); break;
    case 3: r = QStringLiteral("Turuncu-"); break;
    case 4: r = QStringLiteral("Mor-"); break;
    case 5: r = QStringLiteral("Yeşil-"); break;
    case 6: r = QStringLiteral("KontroleTabi-"); break;
    case 7: r = QStringLiteral("MiadıDolan-"); break;
    default: break;
    }
    static const char *const listeler[] = {"RRStok", "AradakiStok", "MDolanStok", ""};
    if (aListe >= 0 && aListe < 4)
        r += QLatin1String(listeler[aListe]);
    return r + aZaman.toString(QStringLiteral("_yyyyMMdd_HHmmss"));
}

bool TRrsDefter::Bildirildi(const QString &aSonucKodu, const QString &aMesaj)
{
    // The tracking system's success code; an item without an answer is not notified.
    return aMesaj.trimmed().isEmpty() && aSonucKodu.trimmed() == QLatin1String("00000");
}

QString TRrsDefter::Ozet(int aKod, int aBildirilen, int aBildirilmeyen, const QString &aOnayliDosya,
                         const QString &aOnaysizDosya)
{
    struct Metinler {
        const char *bildirilen, *bildirilmeyen, *onayli, *onaysiz;
    };
    Metinler m{};
    switch (aKod) {
    case 30: m = {"İmha edilmiş olan karekod sayısı : ", "İmha edilmemiş olan karekod sayısı : ", "İmha edilmiş  karekodlar ",
                  "İmha edilmemiş  karekodlar "};
        break;
    case 10: m = {"Sistemden çıkarılmış karekod sayısı : ", "Sistemden çıkarılamamış karekod sayısı : ",
                  "Sistemden çıkarılmış  karekodlar ", "Sistemden çıkarılamamış  karekodlar "};
        break;
    case 40: m = {"Zaiyat alınmış olan karekod sayısı : ", "Zaiyat alınmamış olan karekod sayısı : ",
                  "Zaiyat alınmış  karekodlar ", "Zaiyat alınmamış  karekodlar "};
        break;
    default: m = {"Deaktivasyonu alınmış olan karekod sayısı : ", "Deaktivasyonu alınmamış olan karekod sayısı : ",
                  "Deaktivasyon alınmış  karekodlar ", "Deaktivasyon alınmamış  karekodlar "};
        break;
    }
    QString r = QString::fromUtf8(m.bildirilen) + QString::number(aBildirilen) + QStringLiteral("\r\n")
                + QString::fromUtf8(m.bildirilmeyen) + QString::number(aBildirilmeyen);
    if (!aOnayliDosya.isEmpty())
        r += QStringLiteral("\r\n\r\n") + QString::fromUtf8(m.onayli) + aOnayliDosya + QStringLiteral(" olarak kaydedildi");
    if (!aOnaysizDosya.isEmpty())
        r += QStringLiteral("\r\n\r\n") + QString::fromUtf8(m.onaysiz) + aOnaysizDosya + QStringLiteral(" olarak kaydedildi");
    return r;
}

TRrsDefter::TTipSonucu TRrsDefter::TipiYukle(const QString &aKok, int aTip, const TCek &aCek,
                                             const std::function<void(int, int, const QString &)> &aIlerleme,
                                             const std::function<bool()> &aDurdur, const QStringList &aUrunBarkodlari)
{
    const auto dur = [&] {
        if (aDurdur && aDurdur())
            throw EAbort(QString());
    };
    TTipSonucu r;
    int baslangic = 0;
    for (;;) {
        dur();
        const TUrunSayfasi s = UrunSayfasiOku(aCek(UrunListesiAdresi(aKok, aTip, baslangic), {}), aTip);
        bool bulundu = false;
        if (aUrunBarkodlari.isEmpty()) {
            r.Urunler += s.Urunler;
        } else {
            for (const TRrsUrun &u : s.Urunler)
                if (aUrunBarkodlari.contains(u.Barkod)) {
                    r.Urunler.append(u);
                    bulundu = true;
                    break;
                }
        }
        baslangic += SayfaBoyu;
        if (aIlerleme)
            aIlerleme(0, 0, QStringLiteral("Stok Bilgileri Renkli Reçete Sisteminden Alınıyor."));
        if (bulundu || baslangic >= s.Toplam || s.Urunler.isEmpty())
            break;
    }
    for (int i = 0; i < r.Urunler.size(); ++i) {
        const TRrsUrun &u = r.Urunler.at(i);
        if (aIlerleme)
            aIlerleme(i, int(r.Urunler.size()), u.Barkod);
        if (u.MevcutAdet < 1 && u.MDolanMiktar <= 0 && u.AradakiMiktar <= 0)
            continue;
        for (int tur = 0; tur < 3; ++tur) {
            dur();
            const QByteArray cevap = aCek(SeriDetayAdresi(aKok), SeriDetayGovdesi(u.Barkod, aTip, tur));
            r.Seriler += SeriDetayOku(QString::fromUtf8(cevap), u.Barkod, tur);
        }
    }
    if (aIlerleme)
        aIlerleme(int(r.Urunler.size()), int(r.Urunler.size()), QString());
    return r;
}

TRrsDefter::TCek TRrsDefter::HttpCek(const QString &aKok, const QString &aCookie, int aTimeoutMs)
{
    const QByteArray cerez = TPortalGuvenligi::CerezBasligi(aCookie);
    const QString kok = Kok(aKok);
    return [cerez, kok, aTimeoutMs](const QUrl &aAdres, const QByteArray &aGovde) {
        Tools::RequireWorkerThread(QStringLiteral("Renkli Reçete Sistemi isteği"));
        if (!TPortalGuvenligi::AyniSite(aAdres, kok))
            throw Exception(QStringLiteral("Renkli Reçete Sistemi dışında bir adrese (%1) oturum bilgisi gönderilmez.")
                                .arg(aAdres.host()));
        QNetworkRequest istek(aAdres);
        // A redirect is never followed: the session cookie would go with it.
        istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        istek.setRawHeader("Cookie", cerez);
        if (!aGovde.isEmpty())
            istek.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        Tools::THttpOptions secenek;
        secenek.TimeoutMs = aTimeoutMs;
        const Tools::THttpAnswer a =
            Tools::BlockingHttp(istek, aGovde.isEmpty() ? QByteArrayLiteral("GET") : QByteArrayLiteral("POST"), aGovde, secenek);
        if (a.Status >= 300 && a.Status < 400)
            throw Exception(QStringLiteral("Renkli Reçete Sistemi isteği başka bir sayfaya yönlendirdi; oturum "
                                           "kapanmış olabilir. Sisteme yeniden giriş yapınız."));
        if (!a.Ok())
            throw Exception(QStringLiteral("Renkli Reçete Sistemine ulaşılamadı: ")
                            + (a.TimedOut ? QStringLiteral("süre doldu") : a.ErrorText));
        return a.Body;
    };
}
