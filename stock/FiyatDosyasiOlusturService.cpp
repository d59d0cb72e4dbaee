/*
 * Builds the price-list file from the product table and its dated prices. Olustur fixes today's
 * date once and hands it to Kayitlar, which runs one SQL query and turns the rows that pass the
 * filters into records. FiyatDosyasi::Yaz makes the bytes of those records, and Olustur then
 * stores them under a name made from the same date. The query fetches today's, forward and period
 * prices side by side, so the choice between them is made per row in C++, not in SQL.
 */
#include "stock/FiyatDosyasiOlusturService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "stock/StokSorgu.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// One row per active product with today's price, the latest forward price
// and the latest price of the period (sale prices; a newer row wins a tie).
const QString kSorgu = QStringLiteral(
    "SELECT s.BARKOD_1, s.BARKOD_2, s.BARKOD_3, s.BARKOD_4, s.BARKOD_5, s.BARKOD_6, s.BARKOD_7, s.BARKOD_8, "
    "s.BARKOD_9, s.BARKOD_10, s.URUN_ADI, ib.ACIKLAMA AS ICBIRIM, s.ICADEDI, s.MUADIL_KODU, atc.KOD AS ATC_KOD, "
    "atc.ACIKLAMA AS ATC_ACIKLAMA, fr.KOD AS FIRMA_KOD, fr.ACIKLAMA AS FIRMA_ADI, ug.ADI AS GRUP, s.RECETE_TIPI, "
    "s.KDV_ORANI, s.KAMU_INDIRIMI, s.IEGM, "
    "bugun.ISLEM_TARIHI AS B_TARIH, bugun.FIYAT AS B_FIYAT, ileri.ISLEM_TARIHI AS I_TARIH, ileri.FIYAT AS I_FIYAT, "
    "donem.ISLEM_TARIHI AS D_TARIH, donem.FIYAT AS D_FIYAT "
    "FROM STOK s "
    "LEFT JOIN GRUP ib ON ib.ID = s.IC_BIRIM_ID LEFT JOIN GRUP atc ON atc.ID = s.ATC_KODU_ID "
    "LEFT JOIN GRUP fr ON fr.ID = s.FIRMA_ID LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID "
    "LEFT JOIN LATERAL (SELECT f.ISLEM_TARIHI, f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 "
    "  AND f.ISLEM_TARIHI < ? ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1) bugun ON true "
    "LEFT JOIN LATERAL (SELECT f.ISLEM_TARIHI, f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 "
    "  AND f.ISLEM_TARIHI >= ? ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1) ileri ON true "
    "LEFT JOIN LATERAL (SELECT f.ISLEM_TARIHI, f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 "
    "  AND f.ISLEM_TARIHI >= ? AND f.ISLEM_TARIHI < ? ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1) donem ON true "
    "WHERE s.DURUM = 'T' ORDER BY s.URUN_ADI, s.ID");

} // namespace

TFiyatDosyasiOlusturService::TFiyatDosyasiOlusturService(kalmora::orm::ObjectManager &aManager) : FManager(aManager) {}

QList<TFiyatDosyasiKaydi> TFiyatDosyasiOlusturService::Kayitlar(const TFiyatDosyasiSecenekleri &aSecenekler,
                                                                const QDate &aBugun,
                                                                const std::function<void(int, int)> &aIlerleme)
{
    // Midnight of tomorrow splits the prices: one stamped today at 15:30 still counts as today's,
    // one stamped tomorrow at 00:00 is a forward price.
    const QDateTime yarin(aBugun.addDays(1), QTime(0, 0));
    const QDate bas = aSecenekler.Baslangic.isValid() ? aSecenekler.Baslangic : QDate(1900, 1, 1);
    // A missing bound leaves that side of the period open. The last day is 30 December so that the
    // addDays(1) below stays within year 9999.
    const QDate bit = aSecenekler.Bitis.isValid() ? aSecenekler.Bitis : QDate(9999, 12, 30);
    // The values bind by position to the four question marks: end of today's prices, start of
    // forward prices, start of the period, end of the period. The period's end is exclusive, hence
    // the extra day that makes Bitis count whole.
    const QList<kalmora::orm::ResultRow> satirlar = StokSorgu::Satirlar(
        FManager, kSorgu, {yarin, yarin, QDateTime(bas, QTime(0, 0)), QDateTime(bit.addDays(1), QTime(0, 0))});

    QList<TFiyatDosyasiKaydi> kayitlar;
    int konum = 0;
    for (const kalmora::orm::ResultRow &r : satirlar) {
        // Called before the filters, so the position runs from 1 up to the total even when rows
        // are left out.
        if (aIlerleme)
            aIlerleme(int(satirlar.size()), ++konum);
        const auto v = [&r](const char *ad) { return r.Value(QLatin1String(ad)); };
        QVariant tarih, fiyat;
        // Date and price are taken as a pair from the same join. A product without such a price
        // gives nulls here and is dropped further down.
        switch (aSecenekler.Secim) {
        case TFiyatDosyasiSecimi::IleriFiyat:
            tarih = v("I_TARIH"), fiyat = v("I_FIYAT");
            break;
        case TFiyatDosyasiSecimi::TariheGore:
            tarih = v("D_TARIH"), fiyat = v("D_FIYAT");
            break;
        case TFiyatDosyasiSecimi::TumFiyatListesi:
            tarih = v("B_TARIH"), fiyat = v("B_FIYAT");
            break;
        case TFiyatDosyasiSecimi::IleriFiyatlariAyniOlanlar:
            // Both prices must exist and agree. With 120.50 today and 120.50 forward the row is
            // kept; with 131.00 forward both variables stay null and the price test below drops
            // the row.
            if (!v("I_FIYAT").isNull() && !v("B_FIYAT").isNull()
                && qFuzzyCompare(v("I_FIYAT").toDouble(), v("B_FIYAT").toDouble()))
                tarih = v("B_TARIH"), fiyat = v("B_FIYAT");
            break;
        }
        const bool iegm = v("IEGM").toString() == QLatin1String("T");
        // Other values of Iegm, such as the default IEGMHepsi, let both kinds through.
        if ((aSecenekler.Iegm == IEGMOdenir && !iegm) || (aSecenekler.Iegm == IEGMOdenmez && iegm))
            continue;
        const QString grup = v("GRUP").toString();
        if (!aSecenekler.UrunGrubu.isEmpty() && grup != aSecenekler.UrunGrubu)
            continue;
        // qFuzzyCompare is relative and of no use against zero, so both sides are raised by 1. A
        // filter of 0 is still a filter, since the test asks whether the optional holds a value; a
        // null rate reads as 0 and matches it.
        if (aSecenekler.KdvOrani && !qFuzzyCompare(1 + v("KDV_ORANI").toDouble(), 1 + *aSecenekler.KdvOrani))
            continue;
        if (fiyat.isNull() || fiyat.toDouble() <= 0)
            continue;
        TFiyatDosyasiKaydi k;
        k.STarih = tarih.toDateTime().date();
        // The columns count from 1 and the array from 0; an empty barcode keeps its place instead
        // of moving the later ones up.
        for (int i = 0; i < 10; ++i)
            k.Barkodlar[i] = r.Value(QStringLiteral("BARKOD_%1").arg(i + 1)).toString();
        k.UrunAdi = v("URUN_ADI").toString();
        k.IcBirim = v("ICBIRIM").toString();
        k.IcAdedi = v("ICADEDI").toDouble();
        k.MuadilGrupNo = v("MUADIL_KODU").toString();
        k.AtcKod = v("ATC_KOD").toString();
        k.AtcAciklama = v("ATC_ACIKLAMA").toString();
        // Decided by the exact group name alone: every other group, and a product without one, is
        // written as İMAL.
        k.Ithal = grup == QStringLiteral("Beşeri İlaç (İthal)") ? QStringLiteral("İTHAL") : QStringLiteral("İMAL");
        k.FirmaKod = v("FIRMA_KOD").toString();
        k.FirmaAdi = v("FIRMA_ADI").toString();
        k.UrunGrubu = grup;
        k.ReceteTipi = v("RECETE_TIPI").toInt();
        k.KdvOrani = v("KDV_ORANI").toDouble();
        k.Fiyat = fiyat.toDouble();
        k.KamuIndirim = iegm ? v("KAMU_INDIRIMI").toDouble() : 0;
        k.KurumKodu = QStringLiteral("A0001");
        k.Iegm = iegm;
        kayitlar << k;
    }
    return kayitlar;
}

QString TFiyatDosyasiOlusturService::Olustur(const TFiyatDosyasiSecenekleri &aSecenekler, const QString &aKlasor,
                                             const std::function<void(int, int)> &aIlerleme)
{
    // Read once, so a run that passes midnight uses one day for the price split, the content and
    // the file name.
    const QDate bugun = QDate::currentDate();
    const QByteArray icerik = FiyatDosyasi::Yaz(Kayitlar(aSecenekler, bugun, aIlerleme), bugun);
    if (!QDir().mkpath(aKlasor))
        throw Exception(QStringLiteral("Klasör oluşturulamadı: %1").arg(aKlasor));
    // An ISO date in the name: the files of a folder sort by day.
    const QString yol = QDir(aKlasor).filePath(bugun.toString(Qt::ISODate) + QStringLiteral("_Fiyat.fiy"));
    // QSaveFile writes to a temporary file and puts it in place at commit(). A second run on the
    // same day replaces the earlier file whole, and a short write or failed commit leaves that
    // earlier file as it was.
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(icerik) != icerik.size() || !f.commit())
        throw Exception(QStringLiteral("Fiyat dosyası yazılamadı: %1").arg(yol));
    return yol;
}
