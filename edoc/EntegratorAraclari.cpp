/*
 * Stateless helpers for the code that talks to the e-document services. The look-ups search a
 * parsed XML tree by lower-cased local name and answer a miss with null or an empty value. ZipAc
 * unpacks an archive held in memory and checks the number of entries, their names and their sizes
 * on the way. The remaining functions read a file, or encode, digest, check or escape a single
 * value. A file, digest or archive that fails raises Exception, so a caller gets a whole result or
 * none.
 */
#include "edoc/EntegratorAraclari.h"

#include "common/ApplicationExceptions.h"
#include "common/XmlAgaci.h"

#include <QFile>
#include <QRegularExpression>

#include <openssl/evp.h>
#include <zip.h>

#include <memory>

namespace Entegrator {

// Looks at direct children only, and the first match wins. A null node gives null, so
// Cocuk(Cocuk(d, a), b) needs no check in between.
const TXmlDugum *Cocuk(const TXmlDugum *d, const QString &aYerel)
{
    if (!d)
        return nullptr;
    const QString k = aYerel.toLower();
    for (const TXmlDugum *c : d->Cocuklar())
        if (c->YerelKucuk() == k)
            return c;
    return nullptr;
}

QList<const TXmlDugum *> Cocuklar(const TXmlDugum *d, const QString &aYerel)
{
    QList<const TXmlDugum *> l;
    if (!d)
        return l;
    const QString k = aYerel.toLower();
    for (const TXmlDugum *c : d->Cocuklar())
        if (c->YerelKucuk() == k)
            l << c;
    return l;
}

// The walk starts at the first child and is carried on by d, not by the node reached, until d has
// no next one. The node d itself is never compared.
const TXmlDugum *IlkAlt(const TXmlDugum *d, const QString &aYerel)
{
    if (!d)
        return nullptr;
    const QString k = aYerel.toLower();
    for (const TXmlDugum *a = d->IlkCocuk(); a; a = d->SiradakiAlt(a))
        if (a->YerelKucuk() == k)
            return a;
    return nullptr;
}

// A missing child and a child with blank text look the same here; call Cocuk where the difference
// matters.
QString Deger(const TXmlDugum *d, const QString &aYerel)
{
    const TXmlDugum *c = Cocuk(d, aYerel);
    return c ? c->Metin().trimmed() : QString();
}

QString Base64Satirli(const QByteArray &aVeri)
{
    const QByteArray b = aVeri.toBase64();
    QString s;
    // Room for the line ends too: 100 bytes make 136 characters, so 136 + 1 * 2 + 2 = 140 are
    // reserved and 138 used.
    s.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76) {
        s += QLatin1String(b.constData() + i, std::min<qsizetype>(76, b.size() - i));
        // Only a full line gets its end: 57 bytes make exactly 76 characters and one CR LF, while
        // the last 60 of 136 characters get none.
        if (b.size() - i >= 76)
            s += QLatin1String("\r\n");
    }
    return s;
}

QString Md5Hex(const QByteArray &aVeri)
{
    unsigned char ozet[EVP_MAX_MD_SIZE];
    unsigned int uzunluk = 0;
    // OpenSSL can refuse MD5, for instance under a FIPS provider; without this check the text
    // would be made from an unfilled buffer.
    if (EVP_Digest(aVeri.constData(), size_t(aVeri.size()), ozet, &uzunluk, EVP_md5(), nullptr) != 1)
        throw Exception(QStringLiteral("Belgenin MD5 özeti hesaplanamadı."));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(ozet), int(uzunluk)).toHex().toUpper());
}

QByteArray DosyaOku(const QString &aYol)
{
    QFile f(aYol);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("\"%1\" dosyası okunamadı: %2").arg(aYol, f.errorString()));
    return f.readAll();
}

namespace {

// Discarding closes the archive without writing anything back, and releases the source the archive
// took over.
struct ZipKapat {
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipDosyaKapat {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

// A directory entry such as "docs/" contains a slash, so it fails here too and ZipAc then refuses
// the whole archive.
bool duzAd(const QString &aAd)
{
    return !aAd.isEmpty() && aAd != QLatin1String(".") && aAd != QLatin1String("..") && !aAd.contains(QLatin1Char('/'))
        && !aAd.contains(QLatin1Char('\\')) && !aAd.contains(QLatin1Char(':')) && !aAd.contains(QChar(0));
}

} // namespace

std::vector<TZipGirdisi> ZipAc(const QByteArray &aArsiv, qint64 aEnBuyuk, bool aIlkGirdi)
{
    const QString okunamadi = QStringLiteral("Servisin gönderdiği ZIP arşivi okunamadı");
    zip_error_t hata;
    zip_error_init(&hata);
    // The 0 leaves the bytes with aArsiv: libzip reads them in place, so the array must stay
    // unchanged until z is closed.
    zip_source_t *kaynak = zip_source_buffer_create(aArsiv.constData(), zip_uint64_t(aArsiv.size()), 0, &hata);
    if (!kaynak) {
        zip_error_fini(&hata);
        throw Exception(okunamadi + QLatin1Char('.'));
    }
    std::unique_ptr<zip_t, ZipKapat> z(zip_open_from_source(kaynak, ZIP_RDONLY | ZIP_CHECKCONS, &hata));
    if (!z) {
        // After a failed open the source still belongs to the caller; after a successful one z
        // owns it.
        zip_source_free(kaynak);
        // The text lives in hata, so it is copied before zip_error_fini.
        const QString neden = QString::fromUtf8(zip_error_strerror(&hata));
        zip_error_fini(&hata);
        throw Exception(QStringLiteral("%1: %2").arg(okunamadi, neden));
    }
    zip_error_fini(&hata);
    const zip_int64_t adet = zip_get_num_entries(z.get(), 0);
    // Counted before any entry is read, even when only the first is wanted: 1000 entries pass,
    // 1001 do not.
    if (adet > EnCokGirdi)
        throw Exception(QStringLiteral("%1: %2 girdi var, en çok %3 alınır.").arg(okunamadi).arg(adet).arg(EnCokGirdi));
    std::vector<TZipGirdisi> girdiler;
    for (zip_int64_t i = 0; i < adet && !(aIlkGirdi && !girdiler.empty()); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) != 0)
            throw Exception(okunamadi + QLatin1Char('.'));
        const QString ad = QString::fromUtf8(st.name ? st.name : "");
        if (!duzAd(ad))
            throw Exception(QStringLiteral("%1: \"%2\" bir dosya adı değil.").arg(okunamadi, ad));
        // A declared size can be absent; when present it saves unpacking an entry that is bound to
        // be refused.
        if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(aEnBuyuk))
            throw Exception(QStringLiteral("%1: \"%2\" çok büyük (en çok %3 MB).")
                                .arg(okunamadi, ad)
                                .arg(aEnBuyuk / (1024 * 1024)));
        // Declared after z, so the entry is closed before its archive.
        std::unique_ptr<zip_file_t, ZipDosyaKapat> f(zip_fopen_index(z.get(), zip_uint64_t(i), 0));
        if (!f)
            throw Exception(QStringLiteral("%1: \"%2\" açılamadı.").arg(okunamadi, ad));
        TZipGirdisi g{ad, {}};
        // The declared size is the archive's word only: read no more than the cap.
        char parca[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(f.get(), parca, sizeof parca);
            if (n < 0)
                throw Exception(QStringLiteral("%1: \"%2\" bozuk.").arg(okunamadi, ad));
            if (n == 0)
                break;
            // Tested before the append, so Veri never grows past aEnBuyuk; an entry of exactly
            // that size passes.
            if (g.Veri.size() + n > aEnBuyuk)
                throw Exception(QStringLiteral("%1: \"%2\" çok büyük (en çok %3 MB).")
                                    .arg(okunamadi, ad)
                                    .arg(aEnBuyuk / (1024 * 1024)));
            g.Veri.append(parca, qsizetype(n));
        }
        girdiler.push_back(std::move(g));
    }
    return girdiler;
}

bool GecerliUUID(const QString &aDeger)
{
    static const QRegularExpression re(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return re.match(aDeger).hasMatch();
}

// One pass over single characters, so an inserted "&" is not escaped again. Text that is already
// escaped is: "&amp;" becomes "&amp;amp;". An apostrophe stays, so attributes need double quotes
// around them.
QString XmlKacis(const QString &aDeger)
{
    QString s;
    s.reserve(aDeger.size());
    for (const QChar c : aDeger) {
        switch (c.unicode()) {
        case '&': s += QLatin1String("&amp;"); break;
        case '<': s += QLatin1String("&lt;"); break;
        case '>': s += QLatin1String("&gt;"); break;
        case '"': s += QLatin1String("&quot;"); break;
        default: s += c;
        }
    }
    return s;
}

QString JsonKacis(const QString &aDeger)
{
    QString s;
    s.reserve(aDeger.size());
    for (const QChar c : aDeger) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            s += QLatin1Char('\\');
            s += c;
        } else if (c.unicode() < 0x20) {
            s += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
        } else {
            s += c;
        }
    }
    return s;
}

} // namespace Entegrator
