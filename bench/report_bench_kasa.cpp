// The cash-desk, account and prescription report figures of
// bench/report_bench on the generated pharmacy, each the median of seven
// runs (call to last row) with the slowest beside it, next to its goal.

#include "bench/PharmacyDataGenerator.h"
#include "bench/ReportBench.h"
#include "common/ApplicationConsts.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "report/data/CariRaporService.h"
#include "report/data/KasaRaporService.h"
#include "report/data/ReceteRaporService.h"

#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

using namespace ApplicationConsts;

namespace {

// Feeds both the measuring loop and the heading printed above the figures, so the two agree. It
// must stay above zero, because Figur takes the maximum of the measured times.
constexpr int kTekrar = 7;

// Runs one report kTekrar times through aIs and prints a single line for it. The goal is strict
// and applies to the median alone: with a goal of 500, a median of 500.0 misses it, while one slow
// run only shows up as the slowest.
void Figur(const kalmora::bench::TRaporBenchOrtami &aOrtam, const QString &aAd, double aHedefMs,
           const std::function<int()> &aIs)
{
    // Sadece holds name parts separated by '|', and a figure runs if its name contains at least
    // one of them. "idle|debtor" keeps two figures, while "kasa list 1" also matches "kasa list
    // 10, a month"; adding the comma, "kasa list 1,", narrows it to type 1. An empty part, as in
    // "idle|", matches every name.
    if (!aOrtam.Sadece.isEmpty()) {
        const QStringList secilen = aOrtam.Sadece.split(QLatin1Char('|'));
        if (std::none_of(secilen.cbegin(), secilen.cend(), [&](const QString &t) { return aAd.contains(t); }))
            return;
    }
    // Overwritten on every run, so the row count printed is the one from the last run.
    int satir = 0;
    const std::vector<double> ms = kalmora::bench::Olc(kTekrar, [&] { satir = aIs(); });
    const double median = kalmora::bench::MedianOf(ms);
    const double enYavas = *std::max_element(ms.begin(), ms.end());
    kalmora::bench::ReportFigure(aAd, median, QStringLiteral("< %1 ms").arg(aHedefMs), median < aHedefMs,
                                 QStringLiteral("slowest %1 ms; %2 rows").arg(enYavas, 0, 'f', 1).arg(satir));
}

int satir(const TRaporVeriSeti &v) { return int(v.Satirlar.size()); }

// --plan: the executed plan of a statement whose values are all moments.
void Plan(QSqlDatabase &aDb, const QString &aAd, const TRaporSorgu &aSorgu)
{
    // EXPLAIN gets plain text with no bound values, so each one is written into the SQL as a
    // timestamp literal. The first '?' left is always the next parameter's, since the inserted
    // text contains none; Params must therefore be in placeholder order. Fractions of a second are
    // dropped.
    QString sql = aSorgu.Sql;
    for (const QVariant &v : aSorgu.Params) {
        const int i = sql.indexOf(QLatin1Char('?'));
        if (i < 0)
            break;
        sql.replace(i, 1, QStringLiteral("'%1'::timestamp").arg(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    }
    QSqlQuery q(aDb);
    // ANALYZE really executes the statement, so a plan costs a full run of the query. A statement
    // that fails prints nothing, not even its name.
    if (!q.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + sql))
        return;
    std::printf("\n%s:\n", qPrintable(aAd));
    while (q.next())
        std::printf("  %s\n", qPrintable(q.value(0).toString()));
}

} // namespace

namespace kalmora::bench {

void KasaCariReceteFigurleri(TRaporBenchOrtami &aOrtam)
{
    std::printf("\nReport extras (user log, due dates, SMS) …\n");
    // Comes before the plans and the measurements, so that they see the extra rows.
    GenerateReportExtras(aOrtam.Db);
    kalmora::orm::Connection connection(aOrtam.Db);
    kalmora::orm::ObjectManager manager(connection);
    TKasaRaporService kasa(manager);
    TCariRaporService cari(manager);
    TReceteRaporService recete(manager);
    const QDate gun = aOrtam.Bugun;
    // The added day makes a range that counts both ends exactly one month long: for 15 March it
    // starts on 16 February. addMonths clamps to the month's end, so 31 March 2023 goes to 28
    // February and then to 1 March. The year below works the same way.
    const QDate ay = gun.addMonths(-1).addDays(1);
    const QDate yil = gun.addYears(-1).addDays(1);
    if (aOrtam.Plan) {
        Plan(aOrtam.Db, QStringLiteral("kasa day table, a year"), TKasaRaporService::DetayBilgiSorgusu(yil, gun));
        Plan(aOrtam.Db, QStringLiteral("kasa summary, a year"), TKasaRaporService::OzetBilgiSorgusu(yil, gun));
        Plan(aOrtam.Db, QStringLiteral("turnover lines, a year"), TReceteRaporService::CiroSatirlariSorgusu(yil, gun));
    }
    std::printf("\nCash-desk, account and prescription reports (median of %d runs, slowest beside):\n", kTekrar);

    // The summary has no row list, so the number printed as rows is its ToplamReceteSayisi total.
    Figur(aOrtam, QStringLiteral("kasa summary, a day"), 200, [&] { return int(kasa.GetOzetBilgi(gun, gun).ToplamReceteSayisi); });
    Figur(aOrtam, QStringLiteral("kasa summary, a year"), 1000, [&] { return int(kasa.GetOzetBilgi(yil, gun).ToplamReceteSayisi); });
    Figur(aOrtam, QStringLiteral("kasa day table, a year"), 1000, [&] { return int(kasa.GetDetayBilgiListesi(yil, gun).Gunler.size()); });
    for (int tip : {1, 2, 3, 4, 7, 8, 9, 10}) {
        Figur(aOrtam, QStringLiteral("kasa list %1, a month").arg(tip), 500,
              [&] { return satir(kasa.GetKasaRapor(ay, gun, {}, {}, tip, false)); });
        Figur(aOrtam, QStringLiteral("kasa list %1, a year").arg(tip), 3000,
              [&] { return satir(kasa.GetKasaRapor(yil, gun, {}, {}, tip, false)); });
    }
    Figur(aOrtam, QStringLiteral("kasa credit sales, a year"), 3000, [&] { return int(kasa.GetKasaVeresiyeRapor(yil, gun).size()); });
    // Only the size of UrunGruplari is reported as rows, though the time covers the whole
    // GetCiroAnalizi call.
    Figur(aOrtam, QStringLiteral("turnover figures, a year"), 3000,
          [&] { return int(recete.GetCiroAnalizi(yil, gun).UrunGruplari.size()); });

    Figur(aOrtam, QStringLiteral("balances of every card"), 1500,
          [&] { return satir(cari.GetCariSonDurumListesi({}, {}, 0, 0, 0, 0, false, {}, {}, {}, {}, {})); });
    Figur(aOrtam, QStringLiteral("account movements of a year by due date"), 1000, [&] {
        return satir(cari.GetCariHareketListesi(yil, gun, {}, {}, 0, 0, 1, 1, 0, 0, 0, 0, true, 0));
    });
    Figur(aOrtam, QStringLiteral("idle cards, a year"), 2000,
          [&] { return satir(cari.GetHareketGormeyenlerListesi(yil, gun, {}, {}, 0, 0, 0)); });
    Figur(aOrtam, QStringLiteral("user audit, a month"), 1000,
          [&] { return int(cari.GetKullaniciTakipListesi(ay, gun, {}, {}, {}).size()); });
    Figur(aOrtam, QStringLiteral("issued invoices, a year"), 500,
          [&] { return int(cari.GetKesilenFaturaListesi(yil, gun, {}, {}, 0, 0, 0).size()); });
    Figur(aOrtam, QStringLiteral("purchase invoices, a year"), 500,
          [&] { return satir(cari.GetGelenFaturaListesi(yil, gun, {}, {}, 1, 0, 0, 0, false)); });
    Figur(aOrtam, QStringLiteral("purchase invoices by due date, a year"), 500,
          [&] { return satir(cari.GetGelenFaturaListesi(yil, gun, {}, {}, 2, 0, 0, 0, true)); });
    // The list with the due-date rows of the invoices listed, as the screen shows them.
    Figur(aOrtam, QStringLiteral("purchase invoices with their due dates, a year"), 500, [&] {
        // The time covers both calls and the collecting of ids between them, and the rows reported
        // are the sum of both results.
        const TRaporVeriSeti v = cari.GetGelenFaturaListesi(yil, gun, {}, {}, 1, 0, 0, 0, true);
        // The id column is looked up by name, so its position in the list may change. Without a
        // StokFisId column k stays -1, and value(k) then gives an empty variant, which becomes id
        // 0.
        int k = -1;
        for (int i = 0; i < v.Alanlar.size(); ++i)
            if (v.Alanlar.at(i).Adi == QLatin1String("StokFisId"))
                k = i;
        QList<int> idler;
        for (const QVariantList &r : v.Satirlar)
            idler << r.value(k).toInt();
        return satir(v) + int(cari.GetFaturaVadeleri(idler).size());
    });
    Figur(aOrtam, QStringLiteral("due dates of 3,000 invoices"), 500, [&] {
        // The query for the ids is inside the closure, so it is timed on every run together with
        // GetFaturaVadeleri.
        QSqlQuery q(aOrtam.Db);
        q.exec(QStringLiteral("SELECT DISTINCT FATURA_FIS_ID FROM FATURA_VADE"));
        QList<int> idler;
        while (q.next())
            idler << q.value(0).toInt();
        return int(cari.GetFaturaVadeleri(idler).size());
    });

    Figur(aOrtam, QStringLiteral("institution prescriptions, a year"), 3000, [&] {
        TKurumReceteFiltresi f;
        f.BaslangicTarih = yil;
        f.BitisTarih = gun;
        f.SiralamaTipi = 1;
        return satir(recete.GetKurumReceteleriListesi(f));
    });
    Figur(aOrtam, QStringLiteral("prescription register, a year"), 2000, [&] {
        return satir(recete.GetReceteKayitDefteri(QString::number(gun.year()), {}, {}, {}, {}, 0));
    });
    // The same report over two ranges, with the goal picked by the label: 500 ms for a month, 2000
    // for a year. The init capture b = bas gives the closure its own copy of the start date, as a
    // structured binding cannot be captured directly before C++20.
    for (const auto &[ad, bas] : {std::pair{QStringLiteral("a month"), ay}, std::pair{QStringLiteral("a year"), yil}})
        Figur(aOrtam, QStringLiteral("controlled prescriptions (green), ") + ad, ad == QLatin1String("a month") ? 500 : 2000, [&, b = bas] {
            QSqlQuery q(aOrtam.Db);
            q.prepare(QStringLiteral("SELECT * FROM dbo.GetKymtReceteListesi(?, ?, ?, ?, ?, ?, 1, -1, 'H')"));
            // Bound by position: day, month and year of the start, then the same for the end. A
            // range from 16 February to 15 March 2023 binds 16, 2, 2023, 15, 3, 2023.
            for (int v : {b.day(), b.month(), b.year(), gun.day(), gun.month(), gun.year()})
                q.addBindValue(v);
            q.exec();
            int n = 0;
            // Fetches every row, so the time runs to the last one and not just to the return of
            // exec.
            while (q.next())
                ++n;
            return n;
        });
    Figur(aOrtam, QStringLiteral("debtor patients"), 1000, [&] {
        TBorcluHastaFiltresi f;
        f.ListeTipi = 1;
        return satir(recete.GetBorcluHastalarListesi(f));
    });
    // The closure returns the register number itself, so that number stands where other figures
    // show their rows.
    Figur(aOrtam, QStringLiteral("last register number"), 10,
          [&] { return recete.GetLastEDefterNo(QString::number(gun.year())); });
}

} // namespace kalmora::bench
