/*
 * Builds the text of a sales report in memory, record by record, and packs finished bytes into an
 * archive. UrunBloklari runs first, and its result can serve several calls of Metin, which sets
 * the two product blocks around the movements and derives the trailer from the product count, not
 * from the text. Records are joined without escaping, so free text goes through AdAlani before it
 * becomes a field. No function here encodes the text: Paketle takes bytes, so the caller converts
 * what Metin returns.
 */
#include "stock/IMSDosyasi.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/ToolsNumbers.h"

#include <QFile>
#include <QStringList>

#include <zip.h>

namespace {

const QString kImsSatirSonu = QStringLiteral("\r\n");
const QChar kImsAyirac = u'~';

QString imsKayit(const QString &aTur, const QStringList &aAlanlar)
{
    // An empty field keeps its place: the fields "a", "" and "b" of kind "10" give "10~a~~b".
    return aTur + kImsAyirac + aAlanlar.join(kImsAyirac);
}

// A block of records as one text, trimmed as a whole.
QString imsBlok(const QStringList &aKayitlar)
{
    // The cut reaches the last record only at its end: when its last field is padded, that padding
    // goes, while the records before it keep theirs.
    return aKayitlar.join(kImsSatirSonu).trimmed();
}

QString imsZipHatasi(int aKod)
{
    // The error text belongs to the zip_error_t, so it is copied into a QString before
    // zip_error_fini releases it.
    zip_error_t e;
    zip_error_init_with_code(&e, aKod);
    const QString metin = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return metin;
}

} // namespace

namespace IMSDosyasi {

QString AdAlani(const QString &aAd, int aUzunluk)
{
    // The cut comes before the removal, so a removed character is not made up for by a later one:
    // "AB~CD" with length 4 becomes "AB~C", then "ABC", then "ABC " with one blank.
    QString ad = aAd.left(aUzunluk);
    ad.remove(QStringLiteral("\r\n"));
    ad.remove(u'\r');
    ad.remove(u'\n');
    ad.remove(kImsAyirac);
    return ad.leftJustified(aUzunluk, u' ');
}

QString BarkodAlani(const QString &aBarkod)
{
    return aBarkod.leftJustified(13, u' ');
}

QString Sayi(double aDeger)
{
    return TBStringList::FloatToText(aDeger);
}

QString KdvAlani(double aKdvOrani)
{
    // 20 gives "20.00" and 8 gives "8.00"; the point is fixed here and does not follow the decimal
    // comma of Sayi.
    return Sayi(aKdvOrani).left(2) + QStringLiteral(".00");
}

QString SatisTuru(int aFisTipi)
{
    switch (aFisTipi) {
    case 3:
        return QStringLiteral("1");
    case 2:
        return QStringLiteral("2");
    case 7:
        return QStringLiteral("3");
    default:
        return QString();
    }
}

TUrunBloklari UrunBloklari(const QList<TUrun> &aUrunler, const std::function<void(const QString &)> &aIlerleme)
{
    QStringList urunler, stoklar;
    urunler.reserve(aUrunler.size());
    stoklar.reserve(aUrunler.size());
    for (const TUrun &u : aUrunler) {
        // Reported before the barcode check, so products that get no record still move the
        // progress.
        if (aIlerleme)
            aIlerleme(u.UrunAdi);
        if (u.Barkod.isEmpty())
            continue;
        const QString barkod = BarkodAlani(u.Barkod);
        const QString id = QString::number(u.Id);
        urunler << imsKayit(QStringLiteral("10"),
                            {barkod, id, QString(), AdAlani(u.UrunAdi, 50), Sayi(u.Fiyat), AdAlani(u.Firma, 50)});
        stoklar << imsKayit(QStringLiteral("30"), {barkod, id, Sayi(u.Bakiye)});
    }
    // Both lists gain one record per product in the same pass, so one count stands for either
    // block.
    return {imsBlok(urunler), imsBlok(stoklar), int(urunler.size())};
}

QString HareketKaydi(const TIMSStokHareketDto &h)
{
    // The last field joins type and document id without a separator: type 3 and document 1234 give
    // "31234".
    return imsKayit(QStringLiteral("20"),
                    {h.IslemTarihi.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), BarkodAlani(h.Barkod1),
                     QString::number(h.StokId), Sayi(h.Miktar), Sayi(Tools::RoundDecimal(h.Fiyat, 2)),
                     KdvAlani(h.KdvOrani), SatisTuru(h.FisTipi),
                     QString::number(h.FisTipi) + QString::number(h.StokFisId)});
}

QString Metin(const TBaslik &aBaslik, const TUrunBloklari &aUrunler, const std::vector<TIMSStokHareketDto> &aHareketler)
{
    QString metin;
    const auto satir = [&metin](const QString &aSatir) { metin += aSatir + kImsSatirSonu; };
    satir(imsKayit(QStringLiteral("01"),
                   {aBaslik.EczaneKodu.left(13).leftJustified(13, u' '), AdAlani(aBaslik.EczaneAdi, 50),
                    aBaslik.Baslangic.toString(QStringLiteral("yyyyMMdd")),
                    aBaslik.Bitis.toString(QStringLiteral("yyyyMMdd")),
                    aBaslik.Olusturma.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}));
    satir(aUrunler.Urunler);
    if (!aHareketler.empty()) {
        QStringList hareketler;
        hareketler.reserve(qsizetype(aHareketler.size()));
        for (const TIMSStokHareketDto &h : aHareketler)
            hareketler << HareketKaydi(h);
        satir(imsBlok(hareketler));
    }
    satir(aUrunler.Stoklar);
    // One header, two records per product and one per movement: 3 products and 5 movements give 1
    // + 6 + 5 = 12.
    satir(imsKayit(QStringLiteral("99"), {QString::number(1 + 2 * aUrunler.Sayi + int(aHareketler.size()))}));
    return metin;
}

QString DosyaAdi(const QString &aEczaneKodu, const QDate &aBaslangic, const QDate &aBitis)
{
    return aEczaneKodu.left(13) + u'_' + aBaslangic.toString(QStringLiteral("ddMMyy")) + u'_'
        + aBitis.toString(QStringLiteral("ddMMyy"));
}

void Paketle(const QString &aArsivYolu, const QString &aIcerikAdi, const QByteArray &aIcerik)
{
    const auto hata = [&aArsivYolu](const QString &aSebep) {
        return Exception(QStringLiteral("IMS arşivi oluşturulamadı (%1): %2").arg(aArsivYolu, aSebep));
    };
    int kod = 0;
    // libzip writes a temporary file and puts it in place at zip_close, so
    // a failure leaves no half archive behind.
    zip_t *z = zip_open(QFile::encodeName(aArsivYolu).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    if (!z)
        throw hata(imsZipHatasi(kod));
    zip_source_t *kaynak = zip_source_buffer(z, aIcerik.constData(), zip_uint64_t(aIcerik.size()), 0);
    // The 0 passed to zip_source_buffer leaves the bytes with the caller, so aIcerik must live
    // until zip_close. A successful zip_file_add takes over the source; after a failed one it is
    // still ours to free.
    if (!kaynak || zip_file_add(z, aIcerikAdi.toUtf8().constData(), kaynak, ZIP_FL_ENC_UTF_8) < 0) {
        const QString sebep = QString::fromUtf8(zip_strerror(z));
        if (kaynak)
            zip_source_free(kaynak);
        zip_discard(z);
        throw hata(sebep);
    }
    // The content is read and written here, so a full disk shows up at this point. A failed
    // zip_close leaves the handle open: its message is read first, then zip_discard frees it.
    if (zip_close(z) != 0) {
        const QString sebep = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        throw hata(sebep);
    }
}

} // namespace IMSDosyasi
