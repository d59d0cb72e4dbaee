// The card merge, the price-list file and the official price-list update,
// each figure next to its goal.
// Printed, never asserted.
//
//   prices_bench [--records n]     (n records in the full list; 30,000)
//   PRICES_BENCH_STATEMENTS=1 also prints the statements of the update by count.
//
// Merge: a source card with 20,000 movement lines and 5,000 serials (100 of
// them also on the main card) merged into the main card, once with a
// failure injected half-way (must leave both cards as they were) and once
// for real (must leave the source with nothing); the two runs on the same
// data, side by side.
// File: 30,000 records written and read back, compared whole.
// Update: the full list (30,000 medicine records) and then a numbered file
// of 500 price changes, downloaded from a server on 127.0.0.1 with their
// MD5 checks and applied to an empty catalogue.

#include "platform/orm/Connection.h"
#include "common/ToolsExchangeRates.h"
#include "stock/FiyatDosyasi.h"
#include "stock/FiyatSunucusu.h"
#include "stock/IegmGuncellemeService.h"
#include "tests/harness/CannedServer.h"
#include "stock/StokKartBirlestirme.h"
#include "tests/db/ListsFixture.h"
#include "tests/db/ObjectsDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QSqlDatabase g_db;

QVariant value(const QString &sql, const QVariantList &params = {})
{
    return kalmora::test::scalar(g_db, sql, params);
}
void exec(const QString &sql, const QVariantList &params = {})
{
    kalmora::test::exec(g_db, sql, params);
}

// Copies the template row aCount times with ids from aFirstId on;
// aOverrides replaces columns with expressions of the series value g.
void copies(const QString &aTable, int aTemplateId, int aFirstId, int aCount, const QMap<QString, QString> &aOverrides)
{
    // The column list is read from the catalogue, so the copy takes over columns that the fixture
    // never names. PostgreSQL keeps unquoted names in lower case, hence toLower() for the table;
    // upper() makes the column names match the capital keys of aOverrides.
    QStringList cols, exprs;
    QSqlQuery q = kalmora::test::run(g_db, QStringLiteral("SELECT upper(column_name) FROM information_schema.columns "
                                                          "WHERE table_schema = 'public' AND table_name = '%1' "
                                                          "ORDER BY ordinal_position")
                                              .arg(aTable.toLower()));
    while (q.next()) {
        const QString c = q.value(0).toString();
        cols << c;
        // ID is decided before aOverrides is looked at, so an override for ID has no effect. Other
        // columns come from the override or, without one, unchanged from the template row t.
        exprs << (c == QLatin1String("ID") ? QStringLiteral("%1 + g").arg(aFirstId)
                                           : aOverrides.value(c, QStringLiteral("t.") + c));
    }
    // generate_series includes both ends, so it runs from 0 to aCount - 1: 5,000 copies from id
    // 130000 on get 130000 to 134999.
    exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 t, generate_series(0, %4) g WHERE t.ID = %5")
             .arg(aTable, cols.join(QLatin1Char(',')), exprs.join(QLatin1Char(',')))
             .arg(aCount - 1)
             .arg(aTemplateId));
    // The template goes away at the end, leaving aCount rows; its id must therefore lie outside
    // the range just written.
    exec(QStringLiteral("DELETE FROM %1 WHERE ID = %2").arg(aTable).arg(aTemplateId));
}

// ana is the main card that stays, kaynak the source card that is merged into it and disappears.
struct Kartlar {
    int ana, kaynak;
};

// Fresh pair of cards: the source with 20,000 lines and 5,000 serials.
Kartlar hazirla(int taban)
{
    // Ids are laid out from taban: single rows at +0 to +9, lines from +10, serials from +30000,
    // their movements from +40000, the main card's serials from +50000 and their movements from
    // +60000. One set reaches up to taban + 60099, so a second set needs a taban beyond that. Rows
    // are written before the rows that refer to them.
    kalmora::test::RowWriter w(g_db);
    const Kartlar k{taban + 1, taban + 2};
    w.insert(QStringLiteral("STOK_URUN_GRUBU"), {{"ID", taban}, {"ADI", QStringLiteral("GRUP %1").arg(taban)},
                                                  {"KDV_ORANI", 10}, {"STOK_TIPI", 1}, {"ROW_VERSION", 1}});
    for (int id : {k.ana, k.kaynak})
        w.insert(QStringLiteral("STOK"), {{"ID", id}, {"ROW_VERSION", 1}, {"BARKOD_1", QStringLiteral("B%1").arg(id)},
                                          {"URUN_GRUBU_ID", taban}, {"STOK_TIPI", 1}, {"ICADEDI", 1},
                                          {"URUN_ADI", QStringLiteral("KART %1").arg(id)}, {"DURUM", "T"}});
    const int fis = taban + 3;
    w.insert(QStringLiteral("STOK_FIS"), {{"ID", fis}, {"ROW_VERSION", 1}, {"FIS_TIPI", 1}, {"NO", "B1"}});
    w.insert(QStringLiteral("STOK_HAREKET"), {{"ID", taban + 4}, {"ROW_VERSION", 1}, {"STOK_ID", k.kaynak},
                                               {"STOK_FIS_ID", fis}, {"FIS_TIPI", 1}, {"HAREKET_TIPI", 1},
                                               {"MIKTAR", 1}, {"GIREN", 1}, {"GECICI", "F"},
                                               {"ISLEM_TARIHI", QDateTime(QDate(2025, 1, 1), QTime(9, 0))}});
    const int hareket = taban + 10;
    copies(QStringLiteral("STOK_HAREKET"), taban + 4, hareket, 20000, {});
    // Five serials on each of the first 1,000 lines; the first 100 numbers are on the main card too.
    w.insert(QStringLiteral("SERI_MIAD"), {{"ID", taban + 5}, {"ROW_VERSION", 1}, {"STOK_ID", k.kaynak},
                                            {"SERI_NO", "x"}, {"BARKOD", QStringLiteral("B%1").arg(k.kaynak)},
                                            {"SON_DURUMU", 1}, {"SON_HAREKET_BOLUMU", 1}});
    const int seri = taban + 30000;
    // Numbers run S0 to S4999 here and S0 to S99 on the main card below; the 100 that occur twice
    // are the ones the merge has to bring together.
    copies(QStringLiteral("SERI_MIAD"), taban + 5, seri, 5000, {{"SERI_NO", "'S' || g"}});
    w.insert(QStringLiteral("SERI_MIAD_HAREKET"), {{"ID", taban + 6}, {"ROW_VERSION", 1}, {"SERI_MIAD_ID", seri},
                                                    {"STOK_HAREKET_ID", hareket}, {"HAREKET_FIS_TIPI", 1},
                                                    {"HAREKET_TIPI", 1}});
    copies(QStringLiteral("SERI_MIAD_HAREKET"), taban + 6, taban + 40000, 5000,
           {{"SERI_MIAD_ID", QStringLiteral("%1 + g").arg(seri)},
            {"STOK_HAREKET_ID", QStringLiteral("%1 + g / 5").arg(hareket)}});
    // The main card's own line with the 100 shared numbers.
    w.insert(QStringLiteral("STOK_HAREKET"), {{"ID", taban + 7}, {"ROW_VERSION", 1}, {"STOK_ID", k.ana},
                                               {"STOK_FIS_ID", fis}, {"FIS_TIPI", 1}, {"HAREKET_TIPI", 1},
                                               {"MIKTAR", 100}, {"GIREN", 100}, {"GECICI", "F"},
                                               {"ISLEM_TARIHI", QDateTime(QDate(2025, 1, 1), QTime(9, 0))}});
    w.insert(QStringLiteral("SERI_MIAD"), {{"ID", taban + 8}, {"ROW_VERSION", 1}, {"STOK_ID", k.ana},
                                            {"SERI_NO", "x"}, {"SON_DURUMU", 1}, {"SON_HAREKET_BOLUMU", 1}});
    copies(QStringLiteral("SERI_MIAD"), taban + 8, taban + 50000, 100, {{"SERI_NO", "'S' || g"}});
    w.insert(QStringLiteral("SERI_MIAD_HAREKET"), {{"ID", taban + 9}, {"ROW_VERSION", 1}, {"SERI_MIAD_ID", taban + 50000},
                                                    {"STOK_HAREKET_ID", taban + 7}, {"HAREKET_FIS_TIPI", 1},
                                                    {"HAREKET_TIPI", 1}});
    // STOK_HAREKET_ID is not overridden, so the 100 movements keep the template's value and hang
    // on the one line of the main card, whose quantity is 100.
    copies(QStringLiteral("SERI_MIAD_HAREKET"), taban + 9, taban + 60000, 100,
           {{"SERI_MIAD_ID", QStringLiteral("%1 + g").arg(taban + 50000)}});
    // Brings the planner's statistics up to date after the bulk inserts, so the merge is not
    // measured with plans made for nearly empty tables.
    exec(QStringLiteral("ANALYZE"));
    return k;
}

// Source count first, main card second in each pair, and the parameters follow the question marks
// in that order. A fresh pair gives "20000/1 lines, 5000/100 serials, cards 2". main compares this
// text before and after the merge.
QString sayimlar(const Kartlar &k)
{
    return value(QStringLiteral("SELECT (SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = ?) || '/' || "
                                "(SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = ?) || ' lines, ' || "
                                "(SELECT count(*) FROM SERI_MIAD WHERE STOK_ID = ?) || '/' || "
                                "(SELECT count(*) FROM SERI_MIAD WHERE STOK_ID = ?) || ' serials, cards ' || "
                                "(SELECT count(*) FROM STOK WHERE ID IN (?, ?))"),
                 {k.kaynak, k.ana, k.kaynak, k.ana, k.ana, k.kaynak})
        .toString();
}

// A missed goal is printed and has no effect on the exit code. The flush brings each figure out as
// soon as it is measured, even when the output goes to a file or pipe.
void line(const char *name, double seconds, const char *goal, bool met, const QString &check)
{
    std::printf("  %-44s %8.3f s   goal %-8s %-6s %s\n", name, seconds, goal, met ? "met" : "MISSED", qPrintable(check));
    std::fflush(stdout);
}

// An official list of aCount medicine records from aFirst on, with a version line.
QByteArray resmiListe(int aVersiyon, int aFirst, int aCount, double aFiyatFarki)
{
    QByteArray d = "VERSİYON : " + QByteArray::number(aVersiyon) + "\r\n";
    for (int i = aFirst; i < aFirst + aCount; ++i) {
        TFiyatDosyasiKaydi r;
        r.STarih = QDate(2025, 1, 1).addDays(aVersiyon % 200);
        // 869 and ten padded digits make 13: record 7 gets 8690000000007. The barcode depends on i
        // alone, so two lists over the same range name the same products.
        r.Barkodlar[0] = QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0'));
        r.UrunAdi = QStringLiteral("RESMİ İLAÇ %1 MG").arg(i);
        r.IcBirim = QStringLiteral("TABLET");
        r.IcAdedi = 20;
        r.MuadilGrupNo = QStringLiteral("E%1").arg(i % 3000);
        r.AtcKod = QStringLiteral("A%1").arg(i % 500);
        r.AtcAciklama = QStringLiteral("ETKEN %1").arg(i % 500);
        r.FirmaKod = QStringLiteral("F%1").arg(i % 400);
        r.UrunGrubu = QStringLiteral("BEŞERİ İLAÇ");
        r.ReceteTipi = 1 + i % 6;
        r.KdvOrani = 10;
        // The numbered file raises the price by its aFiyatFarki: record 100 costs 47.00 in the
        // full list and 48.50 in the file with 1.5.
        r.Fiyat = 10 + i * 0.37 + aFiyatFarki;
        r.KamuIndirim = 11;
        r.KurumKodu = QStringLiteral("A0001");
        r.Iegm = true;
        d += FiyatDosyasi::KayitSatiri(r).toUtf8() + "\r\n";
    }
    return d;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int listeBoyu = 30000;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--records")
            listeBoyu = QByteArray(argv[i + 1]).toInt();
    try {
        g_db = kalmora::test::objectsDatabase();
        kalmora::orm::Connection connection(g_db);
        QTemporaryDir rapor;
        std::printf("card merge (source: 20,000 lines, 5,000 serials, 100 also on the main card)\n");

        // The same data twice: first a run that fails half-way, then the real one.
        const Kartlar k = hazirla(100000);
        const QString once = sayimlar(k);
        // From here until the trigger is dropped, deleting a serial row raises an error with the
        // word injected, which the catch below looks for.
        exec(QStringLiteral("CREATE OR REPLACE FUNCTION bench_ariza() RETURNS trigger LANGUAGE plpgsql AS "
                            "$$ BEGIN RAISE EXCEPTION 'injected'; END $$"));
        exec(QStringLiteral("CREATE TRIGGER TRG_BENCH_ARIZA BEFORE DELETE ON SERI_MIAD FOR EACH ROW "
                            "EXECUTE FUNCTION bench_ariza()"));
        QElapsedTimer t;
        t.start();
        bool failed = false;
        try {
            TStokKartBirlestirme(connection, rapor.path()).Birlestir(k.ana, k.kaynak, QStringLiteral("B%1").arg(k.kaynak), false);
        } catch (const std::exception &e) {
            // Some other error leaves failed false, and the figure is then reported as missed
            // instead of passing as the planned failure.
            failed = QString::fromUtf8(e.what()).contains(QLatin1String("injected"));
        }
        const double failedSeconds = t.nsecsElapsed() / 1e9;
        // The trigger has to go before the second run, which would otherwise stop at the same
        // place.
        exec(QStringLiteral("DROP TRIGGER TRG_BENCH_ARIZA ON SERI_MIAD"));
        const QString sonraHata = sayimlar(k);
        // Time alone is not enough: the planned error must have arrived and the counts must read
        // the same as before the run.
        line("merge failing half-way (rolled back)", failedSeconds, "< 5 s", failedSeconds < 5 && failed && sonraHata == once,
             QStringLiteral("before %1 | after %2").arg(once, sonraHata));

        t.restart();
        const auto sonuc =
            TStokKartBirlestirme(connection, rapor.path()).Birlestir(k.ana, k.kaynak, QStringLiteral("B%1").arg(k.kaynak), false);
        const double mergeSeconds = t.nsecsElapsed() / 1e9;
        const QString sonra = sayimlar(k);
        // 20,000 lines and the main card's one make 20,001; 5,000 and 100 serials with 100 shared
        // numbers make 5,000; one of the two cards is left. A change to the volumes in hazirla has
        // to be followed here.
        const bool tamam = sonuc.KaynakSilindi && sonra == QStringLiteral("0/20001 lines, 0/5000 serials, cards 1");
        line("merge", mergeSeconds, "< 5 s", mergeSeconds < 5 && tamam, QStringLiteral("after %1").arg(sonra));

        std::printf("price-list file (30,000 records)\n");
        QList<TFiyatDosyasiKaydi> kayitlar;
        for (int i = 0; i < 30000; ++i) {
            TFiyatDosyasiKaydi r;
            r.STarih = QDate(2025, 1, 1).addDays(i % 300);
            r.Barkodlar[0] = QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0'));
            // A quarter of the records, 7,500, carry a second barcode, so that both forms go
            // through writer and reader.
            if (i % 4 == 0)
                r.Barkodlar[1] = QStringLiteral("868%1").arg(i, 10, 10, QLatin1Char('0'));
            r.UrunAdi = QStringLiteral("İLAÇ ÜRÜNÜ ŞURUP %1 MG").arg(i);
            r.IcBirim = QStringLiteral("TABLET");
            r.IcAdedi = 20;
            r.MuadilGrupNo = QStringLiteral("E%1").arg(i % 3000);
            r.AtcKod = QStringLiteral("N02BE01");
            r.AtcAciklama = QStringLiteral("PARASETAMOL");
            r.Ithal = QStringLiteral("İMAL");
            r.FirmaKod = QStringLiteral("F%1").arg(i % 400);
            r.FirmaAdi = QStringLiteral("FİRMA %1").arg(i % 400);
            r.UrunGrubu = QStringLiteral("BEŞERİ İLAÇ");
            r.ReceteTipi = 1 + i % 6;
            r.KdvOrani = 10;
            r.Fiyat = 10 + i * 0.37;
            r.KamuIndirim = 11;
            r.KurumKodu = QStringLiteral("A0001");
            r.Iegm = true;
            kayitlar << r;
        }
        t.restart();
        const QByteArray dosya = FiyatDosyasi::Yaz(kayitlar, QDate(2025, 6, 1));
        const TFiyatDosyasi okunan = FiyatDosyasi::Oku(dosya);
        const double roundTrip = t.nsecsElapsed() / 1e9;
        // The records read back are compared by writing them again: equal bytes mean that what the
        // writer stores survived the reading. The same date has to be given, and this second
        // writing is outside the measured time.
        const bool ayni = okunan.Kayitlar.size() == kayitlar.size() && okunan.Hatalar.isEmpty()
            && FiyatDosyasi::Yaz(okunan.Kayitlar, QDate(2025, 6, 1)) == dosya;
        line("write + read of the full list", roundTrip, "< 2 s", roundTrip < 2 && ayni,
             QStringLiteral("%1 bytes, %2 records read back, %3").arg(dosya.size()).arg(okunan.Kayitlar.size())
                 .arg(ayni ? QStringLiteral("rewritten byte for byte") : QStringLiteral("DIFFERS")));

        std::printf("official price-list update (full list of %d records, numbered file of 500, from 127.0.0.1)\n",
                    listeBoyu);
        kalmora::test::ServerThread sunucuIpligi;
        kalmora::test::CannedServer &srv = sunucuIpligi.server();
        const QByteArray tumu = resmiListe(500, 0, listeBoyu, 0);
        // Version 501 covers records 0 to 499 of the full list with a higher price, so with
        // --records of 500 or more it changes cards that exist already.
        const QByteArray numarali = resmiListe(501, 0, 500, 1.5);
        srv.setAnswer(Tools::GetFLWebFiyat() + QStringLiteral("yenioto/tumu.fiy"), {200, tumu, -1});
        // The checksum is taken from the very bytes served as the file, so the MD5 check of the
        // download can pass; a list changed after this point would need a new answer.
        srv.setAnswer(Tools::FLWebFiyatMd5() + QStringLiteral("yenioto/tumu.fiy"), {200, TFiyatSunucusu::Md5Of(tumu).toLatin1(), -1});
        srv.setAnswer(Tools::GetFLWebFiyat() + QStringLiteral("yenioto/501.fiy"), {200, numarali, -1});
        srv.setAnswer(Tools::FLWebFiyatMd5() + QStringLiteral("yenioto/501.fiy"), {200, TFiyatSunucusu::Md5Of(numarali).toLatin1(), -1});
        const TFiyatSunucusu sunucu(QUrl(srv.url(QString())));
        TIegmGuncellemeService guncelleme(connection, QDir(rapor.path()).filePath(QStringLiteral("Fiyat")), rapor.path());

        QHash<QString, int> komutlar;
        // Statements are grouped by their first 70 characters; those that differ further on count
        // as one kind. The lambda holds a reference to komutlar, so the hook has to be removed
        // before the map goes away.
        const int kanca = connection.AddStatementHook([&komutlar](const QString &sql, const QVariantList &) {
            ++komutlar[sql.left(70)];
        });
        t.restart();
        guncelleme.TumListeyiIndir(sunucu);
        const auto tam = guncelleme.IceAktar(-1, 0);
        const double tamSaniye = t.nsecsElapsed() / 1e9;
        // Shows up to 40 kinds, the most frequent first, and then empties the map, so the second
        // call counts the numbered file alone. It is called after the time has been taken.
        const auto dokum = [&komutlar] {
            if (!qEnvironmentVariableIsSet("PRICES_BENCH_STATEMENTS"))
                return;
            QList<QPair<int, QString>> sirali;
            for (auto it = komutlar.cbegin(); it != komutlar.cend(); ++it)
                sirali << qMakePair(it.value(), it.key());
            std::sort(sirali.begin(), sirali.end(), [](auto &a, auto &b) { return a.first > b.first; });
            for (int i = 0; i < qMin(40, int(sirali.size())); ++i)
                std::printf("    %7d  %s\n", sirali[i].first, qPrintable(sirali[i].second));
            komutlar.clear();
        };
        dokum();
        const int kartlar = value(QStringLiteral("SELECT count(*) FROM STOK WHERE IEGM = 'T'")).toInt();
        const int fiyatlar = value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT WHERE FIYAT_TIPI = 2")).toInt();
        line("full list downloaded and applied", tamSaniye, "< 180 s",
             tamSaniye < 180 && kartlar == listeBoyu && fiyatlar == listeBoyu && guncelleme.FiyatVersiyon() == 500,
             QStringLiteral("%1 new cards, %2 sale prices, version %3").arg(tam.YeniStokSayisi).arg(fiyatlar)
                 .arg(guncelleme.FiyatVersiyon()));

        t.restart();
        // Beyond the full list the server has 501.fiy alone. The number returned by the download
        // is handed to the import as its second argument, so the two calls have to stay in this
        // order.
        const int son = guncelleme.NumaraliDosyalariIndir(sunucu, 500, 5);
        const auto artim = guncelleme.IceAktar(500, son);
        const double artimSaniye = t.nsecsElapsed() / 1e9;
        dokum();
        connection.RemoveStatementHook(kanca);
        line("numbered file of 500 records", artimSaniye, "< 10 s",
             artimSaniye < 10 && artim.Fiyatlar.size() == 500 && guncelleme.FiyatVersiyon() == 501,
             QStringLiteral("%1 price changes, version %2").arg(artim.Fiyatlar.size()).arg(guncelleme.FiyatVersiyon()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
