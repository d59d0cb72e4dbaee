// The fast writer of stock lines and serials on the generated pharmacy
// (PharmacyDataGenerator): one quick stock entry of 10,000 lines with three
// serials each (30,000 serials, one in ten already known), written by the
// batch path and by the one-statement-per-row path, interleaved, each in its
// own transaction that is rolled back afterwards so that both start from the
// same database. Their whole results are compared by a digest. Figures are
// printed, never asserted.
//
//   stokfis_fast_bench [--scale f] [--lines n]

#include "bench/PharmacyDataGenerator.h"
#include "platform/orm/Connection.h"
#include "stock/StokFisFastWriter.h"
#include "tests/db/ObjectsDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using TSatirlar = std::vector<TStokFisFastWriter::TSatir>;

// Reduces the document's stored result to a row count and one hash. IDs only set the order and are
// not part of the text, because two runs may be given different ones for equal content. Each
// serial movement gives one row, so 10,000 lines with three serials count 30,000. A line without
// serials does not appear, and a document with no such rows yields an empty string.
QString digest(kalmora::orm::Connection &c, int fis)
{
    QSqlQuery q = c.Select(
        QStringLiteral("SELECT count(*) || ' ' || md5(string_agg(SH.STOK_ID || ':' || SH.GIREN || ':' || SM.SERI_NO || ':' "
                       "|| SM.PARTI_NO || ':' || SM.SON_DURUMU || ':' || SM.SON_HAREKET_BOLUMU || ':' || SMH.HAREKET_TIPI, "
                       "',' ORDER BY SH.ID, SMH.ID)) FROM STOK_HAREKET SH "
                       "JOIN SERI_MIAD_HAREKET SMH ON SMH.STOK_HAREKET_ID = SH.ID "
                       "JOIN SERI_MIAD SM ON SM.ID = SMH.SERI_MIAD_ID WHERE SH.STOK_FIS_ID = $1::int"),
        {fis});
    return q.next() ? q.value(0).toString() : QString();
}

// The outcome of one pass of write: time, statements sent by the writer, and the digest of what it
// stored.
struct Run {
    double seconds = 0;
    int statements = 0;
    QString digest;
};

// Writes the same lines by one of the two paths and undoes them. The document fis must already
// exist outside this transaction, since it has to survive the rollback for the next pass.
Run write(kalmora::orm::Connection &c, int fis, const TSatirlar &satirlar, bool toplu)
{
    TStokFisFastWriter w(c);
    Run r;
    // Opened before the clock starts, so that beginning the transaction is not measured.
    auto islem = w.BeginTransaction();
    QElapsedTimer t;
    t.start();
    if (toplu) {
        w.AddStokHareketleriFast(fis, satirlar);
    } else {
        // Each row depends on the ID of the one before: the line first, then the serial, then the
        // movement that links the two.
        for (const auto &s : satirlar) {
            const int sh = w.AddStokHareketFast(fis, s.Hareket);
            for (const auto &seri : s.Seriler)
                w.AddSeriMiadHareketFast(sh, w.AddSeriMiadFast(s.Hareket.StokId, seri.Barkod, seri.SeriNo, seri.PartiNo,
                                                               seri.MiadTarihi),
                                         s.Hareket.HareketTipi, s.Hareket.FisTipi);
        }
    }
    r.seconds = t.nsecsElapsed() / 1e9;
    r.statements = w.StatementCount();
    // Must come before the rollback, while the rows are still there, and on the same connection,
    // because no other could see them. It is outside the measured time.
    r.digest = digest(c, fis);
    islem->Rollback(); // the next run starts from the same database
    return r;
}

} // namespace

// Builds one set of lines in memory and gives it unchanged to both paths. The exit code is 0 when
// their digests match, 1 when they differ and 2 on an exception; a missed time goal does not
// change it.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 1.0);
    const int lineCount = int(kalmora::bench::OptionValue(argc, argv, "--lines", 10000));
    try {
        const kalmora::bench::PharmacyVolume v = kalmora::bench::PharmacyVolume().scaled(scale);
        QElapsedTimer timer;
        timer.start();
        QSqlDatabase db = kalmora::test::objectsDatabase();
        kalmora::bench::GeneratePharmacyData(db, v, kalmora::bench::PrintedProgress());
        kalmora::orm::Connection c(db);
        std::printf("generation: %.1f s\n", timer.nsecsElapsed() / 1e9);
        for (const char *t : {"STOK", "STOK_HAREKET", "SERI_MIAD", "SERI_MIAD_HAREKET"})
            std::printf("  %-18s %9d rows\n", t,
                        kalmora::test::scalar(db, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))).toInt());

        // The document, and its lines: random products, three serials each;
        // one serial in ten is a pack the pharmacy already knows.
        const int fis = kalmora::test::scalar(db, QStringLiteral("INSERT INTO STOK_FIS (ROW_VERSION, FIS_TIPI, NO, TARIH) "
                                                                 "VALUES (1, 11, 'BENCH', LOCALTIMESTAMP) RETURNING ID"))
                            .toInt();
        QList<QPair<int, QString>> bilinen;
        QSqlQuery q = kalmora::test::run(db, QStringLiteral("SELECT STOK_ID, SERI_NO FROM SERI_MIAD WHERE SERI_NO <> '' "
                                                            "ORDER BY ID LIMIT 5000"));
        while (q.next())
            bilinen.append({q.value(0).toInt(), q.value(1).toString()});
        // Used as the highest product ID: 1 + bounded(n) gives 1 to n, which relies on the product
        // IDs running from 1 without gaps.
        const int urunSayisi = kalmora::test::scalar(db, QStringLiteral("SELECT count(*) FROM STOK")).toInt();
        QRandomGenerator rnd(23);
        TSatirlar satirlar(lineCount);
        int seriSayisi = 0;
        for (int i = 0; i < lineCount; ++i) {
            TStokHareketiDto &h = satirlar[i].Hareket;
            // Every tenth line is built around a known pack. With no known packs all lines are
            // random.
            const bool bilinenli = i % 10 == 0 && !bilinen.isEmpty();
            h.StokId = bilinenli ? bilinen[i / 10 % bilinen.size()].first : 1 + int(rnd.bounded(urunSayisi));
            h.FisTipi = sftHizliStokGirisi;
            h.HareketTipi = shrtGiris;
            h.Miktar = 3;
            h.Fiyat = 10 + rnd.bounded(100);
            h.Tutar = h.Fiyat * h.Miktar;
            h.KdvOrani = 10;
            for (int k = 0; k < 3; ++k) {
                // Only the first serial of such a line is a known one. The others are made from
                // line and position, such as BN25-1, and so do not repeat within the entry.
                const QString seri = bilinenli && k == 0 ? bilinen[i / 10 % bilinen.size()].second
                                                         : QStringLiteral("BN%1-%2").arg(i).arg(k);
                // Four fixed digits and the product ID padded to nine make a 13-digit barcode:
                // product 42 gives 8699000000042. The three serials expire in January, February
                // and March 2029.
                satirlar[i].Seriler.push_back({QStringLiteral("8699%1").arg(h.StokId, 9, 10, QLatin1Char('0')), seri,
                                               QStringLiteral("LOT%1").arg(i % 97), QDate(2029, 1 + k, 1)});
                ++seriSayisi;
            }
        }
        std::printf("\n  one quick stock entry: %d lines, %d serials\n\n", lineCount, seriSayisi);
        std::printf("  %-34s %10s %12s %16s  %-14s %s\n", "path", "seconds", "statements", "statements/line", "goal",
                    "");

        std::vector<double> toplu, tekTek;
        Run a, b;
        // The paths alternate, so that both meet similar cache conditions. a and b keep the last
        // round, which supplies the statement counts and digests printed below, while the times of
        // both rounds go into the medians.
        for (int tur = 0; tur < 2; ++tur) {
            a = write(c, fis, satirlar, true);
            toplu.push_back(a.seconds);
            b = write(c, fis, satirlar, false);
            tekTek.push_back(b.seconds);
        }
        const double ta = kalmora::bench::MedianOf(toplu), tb = kalmora::bench::MedianOf(tekTek);
        // The cast keeps the fraction, as the batch path may need far fewer statements than lines:
        // 50 for 10,000 lines print as 0.005.
        std::printf("  %-34s %10.2f %12d %16.3f  %-14s %s\n", "batch (AddStokHareketleriFast)", ta, a.statements,
                    double(a.statements) / lineCount, "< 10 s", ta < 10 ? "met" : "MISSED");
        std::printf("  %-34s %10.2f %12d %16.3f  %-14s\n", "one statement per row", tb, b.statements,
                    double(b.statements) / lineCount, "(comparison)");
        std::printf("\n  same result: %s (%s)\n", a.digest == b.digest ? "yes" : "NO", qPrintable(a.digest));
        return a.digest == b.digest ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "stokfis_fast_bench: %s\n", e.what());
        return 2;
    }
}
