#include "stock/UrunResimleri.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/ToolsSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSaveFile>

#include <limits>
#include <memory>
#include <zip.h>

namespace UrunResimleri {

QUrl AyarliAdres()
{
    const QString metin = Tools::ReadProgramAyarIni(AdresAyari).trimmed();
    if (metin.isEmpty())
        throw Exception(QStringLiteral("Ürün resimlerinin indirme adresi program ayarlarında (%1) girilmemiş.").arg(AdresAyari));
    const QUrl adres(metin, QUrl::StrictMode);
    const QString sema = adres.scheme().toLower();
    if (!adres.isValid() || adres.host().isEmpty() || (sema != QLatin1String("http") && sema != QLatin1String("https")))
        throw Exception(QStringLiteral("Ürün resimlerinin indirme adresi geçersiz: %1").arg(metin));
    return adres;
}

bool Indir(const QUrl &aAdres, const QString &aArsivYolu, const TIndirmeIlerlemesi &aIlerleme,
           const std::atomic<bool> &aDurdur, int aZamanAsimiMs)
{
    // The download blocks its thread until it ends: a worker's, never the GUI thread's.
    Tools::RequireWorkerThread(QStringLiteral("Ürün resimlerinin indirilmesi"));
    QFile::remove(aArsivYolu);
    // Written beside the archive's place and put there only when whole.
    QSaveFile dosya(aArsivYolu);
    if (!dosya.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(aArsivYolu)));

    QNetworkRequest istek(aAdres);
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    Tools::THttpOptions secenek;
    // A large archive takes as long as it takes; a pause in it is bounded.
    secenek.TimeoutMs = std::numeric_limits<int>::max();
    secenek.StallTimeoutMs = aZamanAsimiMs;
    secenek.Cancelled = [&aDurdur] { return aDurdur.load(); };
    qint64 alinan = 0;
    secenek.Sink = [&](const QByteArray &aParca) {
        alinan += aParca.size();
        return dosya.write(aParca) == aParca.size();
    };
    qint64 duyurulan = -1;
    secenek.Progress = [&](qint64 aAlinan, qint64 aToplam) {
        duyurulan = aToplam;
        if (aIlerleme)
            aIlerleme(aAlinan, aToplam);
    };
    const Tools::THttpAnswer cevap = Tools::BlockingHttp(istek, "GET", {}, secenek);
    if (cevap.Cancelled || aDurdur) {
        dosya.cancelWriting();
        return false;
    }
    QString neden;
    if (cevap.SinkFailed)
        neden = QStringLiteral("dosya yazılamadı");
    else if (cevap.TimedOut)
        neden = QStringLiteral("sunucu %1 saniye veri göndermedi")
                    .arg(QString::number(aZamanAsimiMs / 1000.0, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(',')));
    else if (cevap.Status != 0 && cevap.Status != 200)
        neden = QStringLiteral("HTTP %1").arg(cevap.Status);
    else if (cevap.Error != QNetworkReply::NoError)
        neden = cevap.ErrorText;
    else if (duyurulan >= 0 && duyurulan != alinan)
        neden = QStringLiteral("eksik indirildi (%1 / %2 bayt)").arg(alinan).arg(duyurulan);
    if (!neden.isEmpty()) {
        dosya.cancelWriting();
        throw Exception(QStringLiteral("Ürün resimleri indirilemedi (%1).").arg(neden));
    }
    if (!dosya.commit())
        throw Exception(QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(aArsivYolu)));
    return true;
}

namespace {

struct ResimArsiviKapat {
    void operator()(zip_t *z) const { zip_discard(z); }
};

// A plain picture file name: no folder part, no "..", a picture's suffix.
bool resimAdi(const QString &aAd)
{
    static const QStringList uzantilar{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                       QStringLiteral("bmp"), QStringLiteral("gif")};
    if (aAd.isEmpty() || aAd.contains(QLatin1Char('/')) || aAd.contains(QLatin1Char('\\')) || aAd.contains(QLatin1String(".."))
        || aAd.contains(QLatin1Char(':')) || aAd.startsWith(QLatin1Char('.')))
        return false;
    return uzantilar.contains(QFileInfo(aAd).suffix().toLower());
}

} // namespace

TAcmaSonucu Ac(const QString &aArsivYolu, const QString &aKlasor, const std::function<void(int, int)> &aIlerleme,
               const std::atomic<bool> &aDurdur)
{
    int hata = 0;
    std::unique_ptr<zip_t, ResimArsiviKapat> z(zip_open(QFile::encodeName(aArsivYolu).constData(), ZIP_RDONLY, &hata));
    if (!z)
        throw Exception(QStringLiteral("%1 bir zip arşivi değil ya da okunamadı.").arg(QDir::toNativeSeparators(aArsivYolu)));
    if (!QDir().mkpath(aKlasor))
        throw Exception(QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(aKlasor)));
    const QDir klasor(aKlasor);
    TAcmaSonucu sonuc;
    const zip_int64_t sayi = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < sayi; ++i) {
        if (aDurdur) {
            sonuc.Durduruldu = true;
            break;
        }
        if (aIlerleme)
            aIlerleme(int(i), int(sayi));
        const char *ham = zip_get_name(z.get(), zip_uint64_t(i), 0);
        const QString ad = ham ? QString::fromUtf8(ham) : QString();
        if (ad.endsWith(QLatin1Char('/')) && !ad.contains(QLatin1String("..")) && ad.count(QLatin1Char('/')) == 1)
            continue; // a folder entry holds nothing to write
        if (!resimAdi(ad)) {
            sonuc.Reddedilen << ad;
            continue;
        }
        zip_file_t *f = zip_fopen_index(z.get(), zip_uint64_t(i), 0);
        if (!f)
            throw Exception(QStringLiteral("%1 arşivden okunamadı.").arg(ad));
        QSaveFile hedef(klasor.filePath(ad));
        bool tamam = hedef.open(QIODevice::WriteOnly);
        char tampon[65536];
        zip_int64_t n = 0;
        while (tamam && (n = zip_fread(f, tampon, sizeof tampon)) > 0)
            tamam = hedef.write(tampon, n) == n;
        zip_fclose(f);
        if (!tamam || n < 0 || !hedef.commit())
            throw Exception(QStringLiteral("%1 yazılamadı.").arg(QDir::toNativeSeparators(klasor.filePath(ad))));
        ++sonuc.Acilan;
    }
    if (aIlerleme && !sonuc.Durduruldu)
        aIlerleme(int(sayi), int(sayi));
    return sonuc;
}

} // namespace UrunResimleri
