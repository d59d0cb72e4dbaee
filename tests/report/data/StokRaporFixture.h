/*
 * Fills a database that is already open with fixed rows, so tests can name ids and work out
 * amounts by hand. The enums hold the ids; fixture() writes the maker, groups, products and
 * prices, then the cards, then the document headers, and last the stock lines that refer to them.
 * Nothing is computed from rows already stored: line prices and header totals are passed in as
 * numbers. Because the ids are constants, a second call on the same database inserts the same keys
 * again.
 */
#pragma once

// A small pharmacy for the stock report tests: seven products (a quote, a
// percent sign and an underscore in one name, dotless I and dotted İ), a
// purchase, retail sales at 08:00:00.000 and 23:59 of a month's first and
// last days and one the next day, a prescription, negative and zero stock,
// a price raise.

#include "tests/db/ListsFixture.h"

#include <QDateTime>

namespace stokraporfixture {

using kalmora::test::RowWriter;


// Products
enum : int { Aspirin = 1, Dvit = 2, Isik = 3, Inci = 4, Negatif = 5, Sifir = 6, Hareketsiz = 7 };
enum : int { Grup1 = 1, Grup2 = 2, Firma = 100 };
// These four share one key space, CARIBASE, so they must differ from each other; a row in HASTA,
// KURUM or CARI with the same id gives the card its kind.
enum : int { Ayse = 200, Ismail = 201, Kurum = 210, Depo = 220 };
// Documents
enum : int { Alis = 10, SatisSabah = 11, SatisGece = 12, SatisNisan = 13, Recete = 14, SatisNegatif = 15,
             AlisSifir = 16, SatisSifir = 17, AlisMart = 18 };

// Callers lean on the midnight default: an(2024, 4, 1) is the first moment after March, so
// SatisNisan falls just outside a report for that month.
inline QDateTime an(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms));
}

inline void fixture(QSqlDatabase &db)
{
    RowWriter w(db);
    w.insert("GRUP", {{"ID", Firma}, {"GRUP_TYPE", "S_FRM"}, {"KOD", "F1"}, {"ACIKLAMA", "Firma A"}});
    w.insert("STOK_URUN_GRUBU", {{"ID", Grup1}, {"ADI", "İLAÇ"}, {"KDV_ORANI", 10.0}});
    w.insert("STOK_URUN_GRUBU", {{"ID", Grup2}, {"ADI", "DİĞER"}, {"KDV_ORANI", 0.0}});
    // The barcode is twelve digits with the id appended, so a one-digit id gives thirteen: Aspirin
    // gets 8690000000001. An id of 10 would make it fourteen.
    const auto urun = [&](int id, const QString &ad, int grup) {
        w.insert("STOK", {{"ID", id}, {"URUN_ADI", ad}, {"BARKOD_1", QStringLiteral("869000000000%1").arg(id)},
                          {"DURUM", "T"}, {"URUN_GRUBU_ID", grup}, {"FIRMA_ID", Firma}, {"KDV_ORANI", 0.0},
                          {"KAR_ORANI", 20.0}, {"RENKLI_RECETE_GIRIS_UYARISI", "F"}, {"UTS", "F"}, {"ENJEKTOR", "F"},
                          {"RECETE_TIPI", 1}, {"RECETE_HESAP_TIPI", 1}, {"YERLI_URETIM", "F"}});
    };
    urun(Aspirin, QStringLiteral("ASPİRİN"), Grup1);
    urun(Dvit, QStringLiteral("D'VİT %5_A"), Grup1);
    urun(Isik, QStringLiteral("IŞIK KREM"), Grup2);
    urun(Inci, QStringLiteral("İNCİ SABUN"), Grup2);
    urun(Negatif, QStringLiteral("NEGATİF"), Grup2);
    urun(Sifir, QStringLiteral("SIFIR"), Grup2);
    urun(Hareketsiz, QStringLiteral("HAREKETSİZ"), Grup2);
    // Two prices of the same kind, 10.0 and then 12.5 from 15 March. The stock lines do not look
    // them up; satir stores the price it is given.
    w.insert("STOK_FIYAT", {{"ID", 1}, {"STOK_ID", Aspirin}, {"FIYAT_TIPI", 2}, {"ISLEM_TARIHI", an(2024, 1, 1)}, {"FIYAT", 10.0}});
    w.insert("STOK_FIYAT", {{"ID", 2}, {"STOK_ID", Aspirin}, {"FIYAT_TIPI", 2}, {"ISLEM_TARIHI", an(2024, 3, 15)}, {"FIYAT", 12.5}});

    for (int id : {Ayse, Ismail, Kurum, Depo})
        w.insert("CARIBASE", {{"ID", id}, {"KOD", QString::number(id)}, {"DURUM", "T"}});
    w.insert("HASTA", {{"CARI_ID", Ayse}, {"ADI", "AYŞE"}, {"SOYADI", "YILMAZ"}, {"GSM", "5321112233"}});
    w.insert("HASTA", {{"CARI_ID", Ismail}, {"ADI", "İSMAİL"}, {"SOYADI", "O'NEİL"}, {"GSM", "5330000000"}});
    w.insert("KURUM", {{"CARI_ID", Kurum}, {"ADI", "SGK"}, {"ILAC_KURUMA_INDIRIM", 0.0}});
    w.insert("CARI", {{"CARI_ID", Depo}, {"HESAP_TIPI", 1}, {"HESAP_UNVANI", "SELVİ DEPO"}});

    // The total is not summed from the lines. Left at its default it is 0, as for Alis, whose one
    // line is worth 20 x 10 = 200.
    const auto fis = [&](int id, int tip, const QDateTime &t, QVariant cari, double toplam = 0, double iskonto = 0) {
        w.insert("STOK_FIS", {{"ID", id}, {"FIS_TIPI", tip}, {"TARIH", t}, {"CARI_ID", cari}, {"NO", QString::number(id)},
                              {"TOPLAM", toplam}, {"ISKONTO_TOPLAM", iskonto}, {"CREATOR_USER_ID", 1}});
    };
    fis(Alis, 1, an(2024, 1, 2, 8), Depo);
    fis(SatisSabah, 2, an(2024, 3, 1, 8), Ayse);
    fis(SatisGece, 2, an(2024, 3, 31, 23, 59), Ismail);
    fis(SatisNisan, 2, an(2024, 4, 1), Ayse);
    // The header carries no card here; the RECETE row below holds patient and institution. The
    // total of 40 is the document's one line, 2 x 20, and 3 is the discount.
    fis(Recete, 3, an(2024, 3, 10, 12), QVariant(), 40, 3);
    fis(SatisNegatif, 2, an(2024, 3, 5), Ayse);
    fis(AlisSifir, 1, an(2024, 2, 1), Depo);
    fis(SatisSifir, 2, an(2024, 3, 6), Ayse);
    fis(AlisMart, 1, an(2024, 3, 15), Depo);
    w.insert("RECETE", {{"STOK_FIS_ID", Recete}, {"HASTA_CARI_ID", Ayse}, {"KURUM_CARI_ID", Kurum}, {"ISLEM_NO", "IS1"},
                        {"RAPORLU", "F"}, {"SGK_RECETESI", "T"}, {"RECETE_TURU", 1}});

    // Line ids follow the order of the calls, as the numbers at the line ends show; a call put in
    // between shifts the later ones.
    int next = 1;
    const auto satir = [&](int fisId, int tip, int yon, int stok, const QDateTime &t, double miktar, double fiyat,
                           QVariantMap ek = {}) {
        const double giren = yon == 1 ? miktar : 0, cikan = yon == 2 ? miktar : 0;
        QVariantMap row{{"ID", next++}, {"STOK_FIS_ID", fisId}, {"FIS_TIPI", tip}, {"HAREKET_TIPI", yon},
                        {"STOK_ID", stok}, {"ISLEM_TARIHI", t}, {"MIKTAR", miktar}, {"FIYAT", fiyat},
                        {"BRUT_FIYAT", fiyat}, {"TUTAR", miktar * fiyat}, {"GIREN", giren}, {"CIKAN", cikan},
                        {"FARK", giren - cikan}, {"GECICI", "F"}, {"RAPORLU_ILAC", "F"}, {"KDV_ORANI", 0.0},
                        {"MAL_FAZLASI", 0.0}, {"KURUM_FIYAT", 0.0}, {"CREATOR_USER_ID", 1},
                        {"ILAC_BITIM_TARIHI", an(1900, 1, 1)}};
        for (auto it = ek.cbegin(); it != ek.cend(); ++it)
            row.insert(it.key(), it.value());
        w.insert("STOK_HAREKET", row);
    };
    // Aspirin stands at 20 - 3 - 1 = 16 at the end of March and at 15 after the sale of 1 April,
    // so a wrong bound at either end changes the figure.
    satir(Alis, 1, 1, Aspirin, an(2024, 1, 2, 8), 20, 10);                // 1
    satir(SatisSabah, 2, 2, Aspirin, an(2024, 3, 1, 8), 3, 12.5);         // 2: 08:00:00.000
    satir(SatisGece, 2, 2, Aspirin, an(2024, 3, 31, 23, 59), 1, 12.5);    // 3: 23:59 of the end day
    satir(SatisNisan, 2, 2, Aspirin, an(2024, 4, 1), 1, 12.5);            // 4: the next day
    satir(Recete, 3, 2, Dvit, an(2024, 3, 10, 12), 2, 20, {{"KURUM_FIYAT", 20.0}}); // 5
    satir(SatisNegatif, 2, 2, Negatif, an(2024, 3, 5), 2, 5);             // 6
    // One in and one out leave 0 with movements, unlike Hareketsiz, which has no line at all.
    satir(AlisSifir, 1, 1, Sifir, an(2024, 2, 1), 1, 5);                  // 7
    satir(SatisSifir, 2, 2, Sifir, an(2024, 3, 6), 1, 6);                 // 8
    satir(AlisMart, 1, 1, Isik, an(2024, 3, 15), 5, 3);                   // 9
    satir(AlisMart, 1, 1, Inci, an(2024, 3, 15), 5, 3);                   // 10
    // Dvit is sold on 10 March before this purchase, so it stands at -2 until the 15th and at 3
    // afterwards.
    satir(AlisMart, 1, 1, Dvit, an(2024, 3, 15), 5, 8);                   // 11
}


} // namespace stokraporfixture
