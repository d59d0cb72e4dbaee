#pragma once

// The check that stored money holds whole kuruş: a statement listing the
// values of aKolon in aTablo, for the rows whose aAnahtar is one of aIdler,
// that carry more than two decimals (empty text when none do); and, for each
// kind of document that leaves or comes in as an e-document, every column
// of its money, so one call checks a document kind whole.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kalmora::test {

inline QString KesirliTutarSorgusu(const QString &aTablo, const QString &aKolon, const QString &aAnahtar,
                                   const QList<int> &aIdler)
{
    QStringList idler;
    for (int id : aIdler)
        idler << QString::number(id);
    return QStringLiteral("SELECT string_agg(%2::text, ', ') FROM %1 WHERE %3 = ANY(string_to_array('%4', ',')::integer[]) "
                          "AND %2::numeric <> round(%2::numeric, 2)")
        .arg(aTablo, aKolon, aAnahtar, idler.join(u','));
}

enum class TKurusBelgesi {
    // Retail e-archive sales and purchase returns (ids of STOK_FIS): lines,
    // totals, the document's discounts and rounding, the posting.
    SatisVeIade,
    // Imported UBL purchases and returns (ids of STOK_FIS): the totals and the
    // posting. Their lines keep the purchase arithmetic, and the rounding takes
    // what those lines leave beside the document's payable.
    AktarilanFatura,
    // Issued person and institution invoices (ids of RESMI_FATURA).
    ResmiFatura,
};

struct TKurusKolonu {
    const char *Tablo;
    const char *Kolon;
    const char *Anahtar;
};

inline QList<TKurusKolonu> KurusKolonlari(TKurusBelgesi aBelge)
{
    const QList<TKurusKolonu> hareket = {{"CKBHAREKET", "TUTAR", "STOK_FIS_ID"},
                                         {"CKBHAREKET", "BORC", "STOK_FIS_ID"},
                                         {"CKBHAREKET", "ALACAK", "STOK_FIS_ID"}};
    switch (aBelge) {
    case TKurusBelgesi::SatisVeIade:
        return QList<TKurusKolonu>{{"STOK_FIS", "TOPLAM", "ID"},
                                   {"STOK_FIS", "KDV_TOPLAM", "ID"},
                                   {"STOK_FIS", "ISKONTO_TOPLAM", "ID"},
                                   {"STOK_FIS", "ISKONTO_TUTAR_1", "ID"},
                                   {"STOK_FIS", "ISKONTO_TUTAR_2", "ID"},
                                   {"STOK_FIS", "YUVARLAMA", "ID"},
                                   {"STOK_FIS", "TAHSILAT_TOPLAM", "ID"},
                                   {"STOK_HAREKET", "TUTAR", "STOK_FIS_ID"},
                                   {"STOK_HAREKET", "KDV_MATRAHI", "STOK_FIS_ID"},
                                   {"STOK_HAREKET", "KDV_TUTARI", "STOK_FIS_ID"}}
               + hareket;
    case TKurusBelgesi::AktarilanFatura:
        return QList<TKurusKolonu>{{"STOK_FIS", "TOPLAM", "ID"},
                                   {"STOK_FIS", "KDV_TOPLAM", "ID"},
                                   {"STOK_FIS", "ISKONTO_TOPLAM", "ID"},
                                   {"FATURA", "TEVKIFAT_TUTARI", "STOK_FIS_ID"}}
               + hareket;
    case TKurusBelgesi::ResmiFatura:
        return {{"RESMI_FATURA", "NET_TUTAR", "ID"},
                {"RESMI_FATURA", "TOPLAM_TUTAR", "ID"},
                {"RESMI_FATURA", "KDVTUTAR", "ID"},
                {"RESMI_FATURA", "KDVTUTAR_10", "ID"},
                {"RESMI_FATURA", "KDVTUTAR_18", "ID"},
                {"RESMI_FATURA", "KDVTUTAR_20", "ID"},
                {"RESMI_FATURA", "ISKONTO_TUTAR_1", "ID"},
                {"RESMI_FATURA", "ISKONTO_TUTAR_2", "ID"},
                {"RESMI_FATURA", "HIZMET_BEDELI", "ID"},
                {"RESMI_FATURA", "HIZMET_BEDELI_KDV", "ID"},
                {"RESMI_FATURA", "HIZMET_BEDELI_TUTAR_20", "ID"},
                {"RESMI_FATURA", "HIZMET_BEDELI_KDV_20", "ID"},
                {"RESMI_FATURA", "HKPTUTARI", "ID"},
                {"RESMI_FATURA", "HASTADAN_ALINAN", "ID"},
                {"RESMI_FATURA", "MUAYENE_UCRETI", "ID"},
                {"RESMI_FATURA", "CETAS_TOPLAM_KDV", "ID"},
                {"RESMI_FATURA", "CETAS_TOPLAM_ISKONTO", "ID"},
                {"RESMI_FATURA", "CETAS_TOPLAM_FIYAT_FARKI", "ID"},
                {"RESMI_FATURA_HAREKET", "TUTAR", "RESMI_FATURA_ID"},
                {"RESMI_FATURA_HAREKET", "KDVSIZ_TUTAR", "RESMI_FATURA_ID"},
                {"RESMI_FATURA_HAREKET", "KDV_TUTAR", "RESMI_FATURA_ID"},
                {"CKBHAREKET", "TUTAR", "RESMI_FATURA_ID"},
                {"CKBHAREKET", "BORC", "RESMI_FATURA_ID"},
                {"CKBHAREKET", "ALACAK", "RESMI_FATURA_ID"}};
    }
    return {};
}

// Every money column of the kind that holds a fraction of a kuruş in one of
// the documents aIdler, as "TABLE.COLUMN: values"; empty when none does.
// aDeger runs a statement and gives its one value as text.
inline QStringList KesirliTutarlar(TKurusBelgesi aBelge, const QList<int> &aIdler,
                                   const std::function<QString(const QString &)> &aDeger)
{
    QStringList r;
    for (const TKurusKolonu &k : KurusKolonlari(aBelge)) {
        const QString tablo = QString::fromLatin1(k.Tablo), kolon = QString::fromLatin1(k.Kolon);
        const QString v = aDeger(KesirliTutarSorgusu(tablo, kolon, QString::fromLatin1(k.Anahtar), aIdler));
        if (!v.isEmpty())
            r << tablo + u'.' + kolon + QStringLiteral(": ") + v;
    }
    return r;
}

} // namespace kalmora::test
