// The report engine on large printouts: a list of 10,000 rows (about 250
// A4 pages) to its first page, to every page and to PDF, with the memory it
// took; 2,000 shelf tags with EAN-13 bar codes and 1,000 data-matrix labels
// of the shipped designs to PDF. Goals: first page < 1 s, all pages < 5 s,
// PDF < 5 s, memory < 300 MB, tags < 5 s, labels < 5 s; one word of 10,000
// letters laid out in an 80 mm memo < 50 ms (median of 7 runs, the slowest
// beside it).
//
// Then the stock reports' queries on the generated pharmacy (50,000
// products, 2,000,000 movements), each the median of seven runs next to
// its goal with the slowest beside it, the plans (EXPLAIN ANALYZE with
// buffers) of the three slowest that run one statement, and the cash-desk, account and prescription reports' (median
// of seven, the slowest beside it). Printed, never asserted: run build-*/bench/report_bench
// [--scale f] [--no-engine] [--only text] [--database name].
// --only runs the figures whose name holds the text; --database takes a
// pharmacy generated before on the test cluster (KALMORA_TEST_PGSTATE), its
// database objects brought up to date as start-up does, instead of
// generating one.

#include "common/ToolsDates.h"
#include "bench/PharmacyDataGenerator.h"
#include "bench/ReportBench.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "report/ReportExport.h"
#include "report/ReportJob.h"
#include "report/RaporSorgusu.h"
#include "report/data/ListeServisleri.h"
#include "report/data/StokRaporService.h"
#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"
#include "tests/db/ObjectsDatabase.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// Lowest time seen for a figure, keyed by the name passed to note(). main looks the goals up by
// the same text, so a name changed in one place and not the other shows there as not measured.
std::map<std::string, double> g_seconds;
// Megabytes, set by main right after the engine benchmarks and before the long-word layout and the
// stock reports, whose memory is therefore not in it.
long g_peakMb = 0;
std::size_t g_pages = 0;

// The dataset name and field names in the brackets must match what liste() fills in. Tutar is no
// column of that set: the memo multiplies price by stock itself, and the summary band sums the
// same expression over the rows. The five columns add up to 190 mm (32 + 90 + 20 + 24 + 24), the
// page's 210 mm less its two margins.
const QByteArray kListe = R"(<?xml version="1.0" encoding="UTF-8"?>
<report formatVersion="1">
 <page width="210" height="297" left="10" top="10" right="10" bottom="10"/>
 <band type="ReportTitle" name="ReportTitle1" height="10">
  <memo name="Baslik" left="0" top="0" width="190" height="8" size="14" bold="1">Ürün Listesi</memo>
 </band>
 <band type="PageHeader" name="PageHeader1" height="7">
  <memo name="Barkod" left="0" top="0" width="32" height="6" bold="1" frame="8">Barkod</memo>
  <memo name="UrunAdi" left="32" top="0" width="90" height="6" bold="1" frame="8">Ürün Adı</memo>
  <memo name="Mevcut" left="122" top="0" width="20" height="6" bold="1" align="right" frame="8">Mevcut</memo>
  <memo name="Fiyat" left="142" top="0" width="24" height="6" bold="1" align="right" frame="8">Fiyat</memo>
  <memo name="Tutar" left="166" top="0" width="24" height="6" bold="1" align="right" frame="8">Tutar</memo>
 </band>
 <band type="MasterData" name="MasterData1" height="6" dataset="Rapor Hareketleri">
  <memo name="RaporHareketleriBarkod" left="0" top="0" width="32" height="6">[{Rapor Hareketleri.Barkod}]</memo>
  <memo name="RaporHareketleriUrunAdi" left="32" top="0" width="90" height="6">[{Rapor Hareketleri.UrunAdi}]</memo>
  <memo name="RaporHareketleriMevcut" left="122" top="0" width="20" height="6" align="right">[{Rapor Hareketleri.Mevcut}]</memo>
  <memo name="RaporHareketleriFiyat" left="142" top="0" width="24" height="6" align="right" format="#,##0.00 ₺">[{Rapor Hareketleri.Fiyat}]</memo>
  <memo name="RaporHareketleriTutar" left="166" top="0" width="24" height="6" align="right" format="#,##0.00 ₺">[{Rapor Hareketleri.Fiyat} * {Rapor Hareketleri.Mevcut}]</memo>
 </band>
 <band type="ReportSummary" name="ReportSummary1" height="8">
  <memo name="Toplam" left="122" top="1" width="68" height="6" bold="1" align="right" format="#,##0.00 ₺">[Sum({Rapor Hareketleri.Fiyat} * {Rapor Hareketleri.Mevcut})]</memo>
 </band>
 <band type="PageFooter" name="PageFooter1" height="6">
  <memo name="Sayfa" left="0" top="0" width="190" height="5" size="8" align="right">Sayfa [Page] / [TotalPages]</memo>
 </band>
</report>
)";

// Builds a 13-digit bar code whose last digit is a valid EAN-13 check digit, since an arbitrary 13
// digits would mostly not form one. aNumber has to stay within nine digits: the field width of 9
// is a minimum, so a longer number would lengthen the code.
QString ean13(int aNumber)
{
    QString s = QStringLiteral("869%1").arg(aNumber, 9, 10, QLatin1Char('0'));
    int sum = 0;
    // Digits at even indexes weigh 1, those at odd indexes 3. For aNumber = 1 the text is
    // 869000000001 and the sum is 8 + 18 + 9 + 3 = 38.
    for (int i = 0; i < 12; ++i)
        sum += (s.at(i).unicode() - '0') * (i % 2 ? 3 : 1);
    // The digit that lifts the sum to the next multiple of ten: 38 gives 2, hence 8690000000012.
    // The outer % 10 turns the 10 that a sum such as 40 would give into 0, which keeps the code at
    // 13 digits.
    return s + QString::number((10 - sum % 10) % 10);
}

// The rows are a pure function of their index, so every run lays out identical data. Stock runs
// through 0 to 16 and prices through 10 to 259, which brings zero amounts and numbers of different
// widths into the list.
TRaporVeriSeti liste(int aRows)
{
    TRaporVeriSeti v;
    v.Adi = QStringLiteral("Rapor Hareketleri");
    // A row's values are matched to these columns by position, so the order here and in the
    // QVariantList below must change together.
    v.Alanlar = {{QStringLiteral("Barkod"), QMetaType::QString, 0},
                 {QStringLiteral("UrunAdi"), QMetaType::QString, 0},
                 {QStringLiteral("Mevcut"), QMetaType::Double, 0},
                 {QStringLiteral("Fiyat"), QMetaType::Double, 0}};
    for (int i = 0; i < aRows; ++i)
        v.Satirlar << QVariantList{ean13(i), QStringLiteral("ÜRÜN %1 ŞURUP 100 ML ÇİLEK").arg(i), double(i % 17), 10.0 + i % 250};
    return v;
}

// Same dataset name as liste() but without the stock column, and with prices from 12.50 to 101.50.
// Each row has its own bar code, so no tag repeats another's symbol.
TRaporVeriSeti etiketler(int aRows)
{
    TRaporVeriSeti v;
    v.Adi = QStringLiteral("Rapor Hareketleri");
    // The type is picked by the first letter: Fiyat is the one name starting with F and becomes a
    // number, the others text. Another field beginning with F would silently become a number too.
    for (const char *f : {"Barkod", "UrunAdi", "Fiyat"})
        v.Alanlar << TRaporVeriAlani{QString::fromLatin1(f), f[0] == 'F' ? QMetaType::Double : QMetaType::QString, 0};
    for (int i = 0; i < aRows; ++i)
        v.Satirlar << QVariantList{ean13(i), QStringLiteral("İLAÇ %1 TABLET").arg(i), 12.5 + i % 90};
    return v;
}

// Each row carries the parts of a pack's code as separate fields and once more joined in KareKod.
// Bar codes repeat after 500 rows, so among 1,000 labels rows 0 and 500 share a product, while the
// serial number differs on every row.
TRaporVeriSeti karekodlar(int aRows)
{
    TRaporVeriSeti v;
    v.Adi = QStringLiteral("KareKod Bilgileri");
    for (const char *f : {"Barkod", "SeriNo", "PartiNo", "MiadTarihi", "KareKod", "UrunAdi"})
        v.Alanlar << TRaporVeriAlani{QString::fromLatin1(f), QMetaType::QString, 0};
    for (int i = 0; i < aRows; ++i) {
        const QString barkod = ean13(i % 500);
        const QString seri = QStringLiteral("SN%1").arg(100000 + i);
        // The joined text uses the GS1 identifiers 01 (product, the 13 digits padded to 14 by a
        // leading 0), 21 (serial), 17 (expiry as yymmdd) and 10 (batch). Row 0 gives 010
        // 8690000000005, 21 SN100000, 17 280301, 10 P0, without the blanks. The expiry is written
        // twice, as 01.03.2028 and as 280301, and both must be changed together.
        v.Satirlar << QVariantList{barkod, seri, QStringLiteral("P%1").arg(i % 40), QStringLiteral("01.03.2028"),
                                   QStringLiteral("010") + barkod + QStringLiteral("21") + seri + QStringLiteral("17280301") + QStringLiteral("10P%1").arg(i % 40),
                                   QStringLiteral("GÖZ DAMLASI %1").arg(i)};
    }
    return v;
}

// Reads a design from the resources linked into the program, so no database is needed for the
// engine figures. aItem is the resource's exact name, with its blanks, brackets and Turkish
// letters.
QByteArray shipped(const QString &aItem)
{
    QFile f(QStringLiteral(":/db/stored/mxsDokumler/") + aItem);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Makes a new job for every call, so nothing prepared in one run can shorten the next. Reading the
// design is thereby part of the time of each figure that calls this inside its clock.
TPreparedReport prepare(const QByteArray &aDesign, const QList<TRaporVeriSeti> &aSets)
{
    TReportJob job;
    QStringList names;
    for (const TRaporVeriSeti &s : aSets)
        names << s.Adi;
    job.SetReportDatasets(aSets, names);
    job.LoadDesign(aDesign);
    return job.Prepare();
}

// Hands the time to the benchmark library, which relies on it because main registers the functions
// with UseManualTime, and keeps the lowest for the closing table: runs of 0.9, 0.7 and 0.8 s leave
// 0.7.
void note(benchmark::State &aState, const std::string &aName, double aSeconds)
{
    aState.SetIterationTime(aSeconds);
    // The right side of an assignment is evaluated before the left since C++17, so count() still
    // sees a missing name on the first call and 1e9 stands in. If operator[] on the left came
    // first, it would create the entry as 0 and the minimum would stay 0.
    g_seconds[aName] = std::min(g_seconds.count(aName) ? g_seconds[aName] : 1e9, aSeconds);
}

// Uses the steady clock, which a change of the system time during a run does not move.
double since(const std::chrono::steady_clock::time_point &aStart)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - aStart).count();
}

// The whole report is prepared and then a single page drawn, so this figure grows with the number
// of rows although it shows one page. The rows are built before the clock starts.
void BM_FirstPage(benchmark::State &state)
{
    const TRaporVeriSeti data = liste(10000);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const TPreparedReport r = prepare(kListe, {data});
        const QImage first = ReportExport::PageImage(r, 0, 96);
        // Without a use of the pixels the compiler would be free to treat the drawing as having no
        // effect.
        benchmark::DoNotOptimize(first.constBits());
        note(state, "first page", since(start));
        g_pages = r.Pages.size();
    }
}

// Differs from the first-page figure in drawing every page. Each image is a temporary that is gone
// before the next one is drawn, so the pictures of some hundred pages do not pile up in the memory
// figure.
void BM_AllPages(benchmark::State &state)
{
    const TRaporVeriSeti data = liste(10000);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const TPreparedReport r = prepare(kListe, {data});
        for (int p = 0; p < int(r.Pages.size()); ++p)
            benchmark::DoNotOptimize(ReportExport::PageImage(r, p, 96).constBits());
        note(state, "all pages", since(start));
    }
}

// Shared by the three PDF figures. The clock covers preparing the report and writing the file; the
// datasets arrive ready made, so building them is not counted. The file goes to a temporary
// directory that is removed with its content on return.
void pdf(benchmark::State &state, const std::string &aName, const QByteArray &aDesign, const QList<TRaporVeriSeti> &aSets)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ReportExport::Pdf(prepare(aDesign, aSets), dir.filePath(QStringLiteral("r.pdf")));
        note(state, aName, since(start));
    }
}

void BM_Pdf(benchmark::State &state)
{
    pdf(state, "PDF", kListe, {liste(10000)});
}

// The design gets two datasets: the tags, and a single row with the pharmacy's name.
void BM_PriceTags(benchmark::State &state)
{
    TRaporVeriSeti eczane;
    eczane.Adi = QStringLiteral("Eczane Parametreleri");
    eczane.Alanlar = {{QStringLiteral("EczaneAdi"), QMetaType::QString, 0}};
    eczane.Satirlar = {{QStringLiteral("Güneş Eczanesi")}};
    pdf(state, "2,000 price tags", shipped(QStringLiteral("TFFiyatBandrolBasimi.Raf Etiketi (Varsayılan)")),
        {etiketler(2000), eczane});
}

void BM_DataMatrixLabels(benchmark::State &state)
{
    pdf(state, "1,000 data-matrix labels", shipped(QStringLiteral("TFKareKodYazdirma.Varsayılan")), {karekodlar(1000)});
}

// One word of 10,000 letters (a pasted data-matrix list, a text without
// blanks) in an 80 mm memo that grows with it: the layout breaks it into
// some 250 lines.
void UzunKelime()
{
    // The sample mixes narrow and wide letters with Turkish ones and digits, so the widths vary
    // along the word. Its 28 letters are repeated 358 times to 10,024 and then cut to exactly
    // 10,000. None of them is special in XML, which is why the word can go into the design
    // unescaped.
    const QString harfler = QStringLiteral("KarekodİçeriğiŞÜÖçğıWMil0189");
    QString kelime;
    while (kelime.size() < 10000)
        kelime += harfler;
    kelime.truncate(10000);
    // The page is 2,000 mm high so that the grown memo has room on the first page, where its lines
    // are counted below.
    const QByteArray tasarim = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report formatVersion="1">
 <page width="90" height="2000" left="5" top="5" right="5" bottom="5"/>
 <band type="ReportTitle" name="ReportTitle1" height="5" stretch="1">
  <memo name="Kelime" left="0" top="0" width="80" height="5" stretch="1">%1</memo>
 </band>
</report>
)").arg(kelime).toUtf8();
    // The design is loaded once, outside the clock: unlike prepare(), this times Prepare() alone,
    // on one job used again for each run.
    TReportJob job;
    job.LoadDesign(tasarim);
    qsizetype satir = 0;
    const std::vector<double> ms = kalmora::bench::Olc(7, [&] {
        const TPreparedReport r = job.Prepare();
        satir = r.Pages.front().Items.front().Lines.size();
    });
    const double median = kalmora::bench::MedianOf(ms);
    kalmora::bench::ReportFigure(QStringLiteral("one word of 10,000 letters in an 80 mm memo"), median,
                                 QStringLiteral("< 50 ms"), median < 50,
                                 QStringLiteral("median of 7 runs, slowest %1 ms; %2 lines")
                                     .arg(*std::max_element(ms.begin(), ms.end()), 0, 'f', 1)
                                     .arg(satir));
}

// The load average of the last minute, as uptime prints it.
QString yuk()
{
    // The file starts with the one-minute figure, so "0.42 0.35 0.30 1/612 4711" gives "0.42".
    // Systems without /proc get a question mark instead of a failed run.
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0) : QStringLiteral("?");
}

// A year report beside the plain read of the same rows: the rows alone from
// their own table, as many columns, through the same reader and settings.
// The two run interleaved, seven times each. The report's median is held
// against its goal and against 1.3 times the plain read's median, the
// slowest of both beside; then the plan of the report's statement.
void YilRaporu(kalmora::bench::TRaporBenchOrtami &aOrtam, const QString &aAd, double aHedefMs,
               const std::function<int()> &aIs, const TRaporSorgu &aSorgu, const TRaporSorgu &aDuz)
{
    // The --only text is compared case-sensitively with any part of the name. Leaving here skips
    // the timing, the plain read and the plan alike.
    if (!aOrtam.Sadece.isEmpty() && !aAd.contains(aOrtam.Sadece))
        return;
    std::vector<double> rapor, duz;
    int satir = 0, duzSatir = 0;
    for (int i = 0; i < aOrtam.Tekrar; ++i) {
        // Alternating the two within one pass lets a passing load on the machine touch both, so
        // their ratio stays meaningful even when the absolute times drift.
        QElapsedTimer t;
        t.start();
        satir = aIs();
        rapor.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        duzSatir = int(aOrtam.Servis.Calistir(aDuz).Satirlar.size());
        duz.push_back(t.nsecsElapsed() / 1e6);
    }
    const double median = kalmora::bench::MedianOf(rapor), duzMedian = kalmora::bench::MedianOf(duz);
    // A plain median of 0 would divide by zero; the ratio then counts as 0 and the absolute goal
    // alone decides. Otherwise both must hold: 1,300 ms beside a plain 1,000 ms passes at 1.3,
    // while 1,400 ms misses at 1.4 although it is far below 3,000 ms.
    const double oran = duzMedian > 0 ? median / duzMedian : 0;
    kalmora::bench::ReportFigure(
        aAd, median, QStringLiteral("< %1 ms and <= 1.3x plain read").arg(aHedefMs),
        median < aHedefMs && oran <= 1.3,
        QStringLiteral("median of %1, slowest %2 ms; plain read of the same rows %3 ms, slowest %4 ms; ratio %5; "
                       "%6 rows (plain read %7); load %8")
            .arg(rapor.size())
            .arg(*std::max_element(rapor.begin(), rapor.end()), 0, 'f', 1)
            .arg(duzMedian, 0, 'f', 1)
            .arg(*std::max_element(duz.begin(), duz.end()), 0, 'f', 1)
            .arg(oran, 0, 'f', 2)
            .arg(satir)
            .arg(duzSatir)
            .arg(yuk()));
    // The plan is printed at once because this function adds nothing to aOrtam.Olcumler, so
    // EnYavasPlanlari never sees these reports.
    kalmora::bench::PlaniYaz(aOrtam, QStringLiteral("\"%1\" (median %2 ms)").arg(aAd).arg(median, 0, 'f', 1), aSorgu);
}

// The stock reports' figures of this half: each query as the screen runs it.
void StokRaporFigurleri(kalmora::bench::TRaporBenchOrtami &aOrtam)
{
    using namespace ApplicationConsts;
    using kalmora::bench::Rakam;
    TStokRaporService &s = aOrtam.Servis;
    kalmora::orm::Connection &c = s.GetConnection();
    // Periods include both end days, hence the added day: from 15.06.2025 the month starts on
    // 16.05.2025 and the year on 16.06.2024. From 31.03.2025, addMonths stops at 28.02. and the
    // month starts on 01.03.
    const QDate son = aOrtam.Bugun, ay = son.addMonths(-1).addDays(1), yil = son.addYears(-1).addDays(1);
    const auto satir = [](const TRaporVeriSeti &v) { return int(v.Satirlar.size()); };

    // No statement is handed over here, so the figure is timed but cannot appear among the slowest
    // plans. The same holds for the other calls below that end with the lambda.
    Rakam(aOrtam, QStringLiteral("product list, every product"), 1000, [&] {
        TGetStokListesiService l(c);
        return satir(l.GetStokListesi(TGetStokListesiService::GetStokListesiSorgusu(
            QStringLiteral("F"), false, false, false, false, true, -1, -1, -9999999, 999999, QStringLiteral("D"),
            QStringLiteral("-1"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("1"), QStringLiteral("0"), false)));
    });
    // One filter feeds both the timed call and the statement to be explained, so a plan printed
    // later belongs to the list that was measured.
    const auto filtre = [&](const QDate &aBas, TStokHareketRaporListeTipi aTip) {
        TStokHareketListesiFiltresi f;
        f.BaslangicTarih = aBas;
        f.BitisTarih = son;
        f.ListeTipi = aTip;
        return f;
    };
    const auto hareket = [&](const QDate &aBas, TStokHareketRaporListeTipi aTip) {
        return satir(s.GetStokHareketListesi(filtre(aBas, aTip)));
    };
    const auto hareketSorgusu = [&](const QDate &aBas, TStokHareketRaporListeTipi aTip) {
        return TStokRaporService::GetStokHareketListesiSorgusu(filtre(aBas, aTip));
    };
    Rakam(aOrtam, QStringLiteral("movement list, one month"), 1500, [&] { return hareket(ay, shltDetay); }, {},
          hareketSorgusu(ay, shltDetay));
    // Where the month's time goes (--plan).
    if (aOrtam.Plan) {
        // Runs whenever --plan is given, whatever --only says. The list type keeps the filter's
        // default here.
        TStokHareketListesiFiltresi f;
        f.BaslangicTarih = ay;
        f.BitisTarih = son;
        const TRaporSorgu q = TStokRaporService::GetStokHareketListesiSorgusu(f);
        QSqlQuery p(aOrtam.Db);
        // The parameters are written into the text, as EXPLAIN is sent without bound values. It
        // runs with the session's own settings, not those PlaniYaz sets, so the two plans of one
        // statement may differ.
        p.exec(QStringLiteral("EXPLAIN ANALYZE ") + c.Inline(q.Sql, q.Params));
        while (p.next())
            std::printf("    %s\n", qPrintable(p.value(0).toString()));
    }
    // The plain read: the year's movement rows with as many of their own
    // columns as the list has (20).
    const auto hareketSatirlari = [&](const QDate &aBas) {
        // Both bounds are inclusive and reach from the start of the first day to the end of the
        // last, the same days the report's filter names. A narrower period here would make the 1.3
        // ratio compare different amounts of rows.
        TRaporSorgu q{QStringLiteral("SELECT h.ID, h.STOK_ID, h.STOK_FIS_ID, h.CREATOR_USER_ID, h.ISLEM_TARIHI, "
                                     "h.HAREKET_TIPI, h.FIS_TIPI, h.REC_YAZILAN_STOK_ID, h.ACIKLAMA, h.RAPORLU_ILAC, "
                                     "h.GECICI, h.MIKTAR, h.MAL_FAZLASI, h.GIREN, h.FIYAT, h.KDV_ORANI, h.KURUM_FIYAT, "
                                     "h.TUTAR, h.BRUT_FIYAT, h.CREATION_TIME FROM STOK_HAREKET h "
                                     "WHERE h.ISLEM_TARIHI >= ? AND h.ISLEM_TARIHI <= ?"),
                      {TSorguKosullari::GunBasi(aBas), TSorguKosullari::GunSonu(son)}};
        return q;
    };
    YilRaporu(aOrtam, QStringLiteral("movement list, one year"), 3000, [&] { return hareket(yil, shltDetay); },
              hareketSorgusu(yil, shltDetay), hareketSatirlari(yil));
    Rakam(aOrtam, QStringLiteral("movement list per product, one year"), 3000, [&] { return hareket(yil, shltTekKalem); },
          {}, hareketSorgusu(yil, shltTekKalem));
    Rakam(aOrtam, QStringLiteral("sales analysis, one month"), 1500, [&] {
        return satir(s.GetSatisAnalizListesi(ay, son, {}, {}, {}, {}, -1, dtipHepsi, QStringLiteral("0")));
    });
    // Repeats the arguments of the timed calls below. They are kept equal by hand: a change to one
    // of those calls must be made here as well, or the plan describes another report.
    const auto karlilik = [&](const QDate &aBas, TStokRaporSatisKarlilikMaliyetTuru aMaliyet) {
        return TStokRaporService::GetSatisKarlilikListesiSorgusu(aBas, son, dtipHepsi, skiyHepsi, skstIslemTarihi, aMaliyet);
    };
    Rakam(aOrtam, QStringLiteral("profitability (average cost), one month"), 3000, [&] {
        return satir(s.GetSatisKarlilikListesi(ay, son, dtipHepsi, skiyHepsi, skstIslemTarihi, skmtOrtalama));
    }, {}, karlilik(ay, skmtOrtalama));
    Rakam(aOrtam, QStringLiteral("profitability (average cost), one year"), 3000, [&] {
        return satir(s.GetSatisKarlilikListesi(yil, son, dtipHepsi, skiyHepsi, skstIslemTarihi, skmtOrtalama));
    }, {}, karlilik(yil, skmtOrtalama));
    Rakam(aOrtam, QStringLiteral("profitability (last purchase cost), one year"), 3000, [&] {
        return satir(s.GetSatisKarlilikListesi(yil, son, dtipHepsi, skiyHepsi, skstIslemTarihi, skmtSonAlisFiyat));
    }, {}, karlilik(yil, skmtSonAlisFiyat));
    // Two calls make up the figure, one per kind of sale, and their row counts are added. With no
    // single statement to explain, none is passed.
    Rakam(aOrtam, QStringLiteral("group profit subtotals, one month, both pages"), 1000, [&] {
        return int(s.GetSatisKarToplamlari(ay, son, sftPerakendeSatis).size() + s.GetSatisKarToplamlari(ay, son, sftReceteliSatis).size());
    });
    // The plain read: each product on hand at the moment, its quantity
    // summed from its movements up to then, with as many of its card's
    // columns as the list has (10), in the list's order.
    const QDateTime an(son.addMonths(-6), QTime(23, 59, 59, 999));
    // Temporary movements are left out and the moment itself is included. A product with 30 in and
    // 30 out sums to 0 and drops out through Q > 0.
    const TRaporSorgu eldekiler{
        QStringLiteral("SELECT s.ID, s.BARKOD_1, s.URUN_ADI, s.URUN_GRUBU_ID, s.FIRMA_ID, q.Q, s.KDV_ORANI, s.KAR_ORANI, "
                       "s.DURUM, s.RECETE_TIPI FROM STOK s JOIN (SELECT h.STOK_ID, sum(h.GIREN) - sum(h.CIKAN) AS Q "
                       "FROM STOK_HAREKET h WHERE h.GECICI = 'F' AND h.ISLEM_TARIHI <= ? GROUP BY h.STOK_ID) q "
                       "ON q.STOK_ID = s.ID WHERE q.Q > 0 ORDER BY s.URUN_ADI"),
        {an}};
    // As the screen reads them: the list and its totals from one statement.
    YilRaporu(aOrtam, QStringLiteral("inventory at a date with totals (average cost)"), 3000, [&] {
        // The totals come with the list and are part of the time, but the printed row count is the
        // list's alone.
        return satir(s.GetEnvanterListesiToplamlariyla(an, {}, {}, {}, {}, -1, dtipHepsi, ermtOrtalama,
                                                       erftAktifSatisFiyat, true, false, erstUrunAdi).Liste);
    }, TStokRaporService::GetEnvanterListesiToplamlariylaSorgusu(an, {}, {}, {}, {}, -1, dtipHepsi, ermtOrtalama,
                                                                 erftAktifSatisFiyat, true, false, erstUrunAdi),
              eldekiler);
    Rakam(aOrtam, QStringLiteral("idle products, one month"), 2000, [&] {
        return satir(s.GetHareketGormeyenUrunlerListesi(ay, son, dtipHepsi, HgustUrunAdinaGore, {}, {}, {}, {}, {}, {},
                                                        false, false));
    });
    Rakam(aOrtam, QStringLiteral("surplus stock, one month"), 2000, [&] {
        return satir(s.GetStokFazlasiUrunlerListesi(ay, son, {}, {}, dtipHepsi, {}, {}, QStringLiteral("30"),
                                                    QStringLiteral("15")));
    });
    // The generator dates its few price changes per product years apart:
    // every price row of the ten years, the heaviest period there is.
    Rakam(aOrtam, QStringLiteral("price raises, every price row"), 2000, [&] {
        // The empty first date leaves the period open at its start.
        return satir(s.GetZamAlanUrunListesi({}, son, zfdtHepsi, {}, {}, {}, {}, QStringLiteral("0")));
    });
    Rakam(aOrtam, QStringLiteral("price tags, every product"), 2000, [&] {
        return int(s.GetFiyatBandrolBasimListesi({}, {}, {}, {}, {}, dtipHepsi, krsmHepsi).size());
    });
}

// The text after a command-line option, empty without it.
QString metinSecenek(int argc, char **argv, const char *aAd)
{
    // Stops one short of the end because the value is the next argument: an option standing last
    // has none and counts as not given. The first occurrence wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], aAd) == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}

// Both ways through main end here, and the result becomes the program's exit code: 0 when the
// reports ran, whether or not they met their goals, 1 when an exception ended them.
int StokRaporlari(int argc, char **argv)
{
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 1.0);
    try {
        RegisterEntityModel();
        const QString mevcut = metinSecenek(argc, argv, "--database");
        QSqlDatabase db;
        if (mevcut.isEmpty()) {
            db = kalmora::test::objectsDatabase();
            QElapsedTimer timer;
            timer.start();
            const kalmora::bench::PharmacyVolume volume = kalmora::bench::PharmacyVolume().scaled(scale);
            std::printf("\nGenerating %d products and %d movements …\n", volume.products, volume.movements);
            kalmora::bench::GeneratePharmacyData(db, volume, kalmora::bench::PrintedProgress());
            std::printf("generation: %.1f s\n", timer.nsecsElapsed() / 1e9);
        } else {
            // An existing database is not generated anew, so --scale has no effect on this path.
            db = kalmora::test::connect(mevcut, mevcut);
            TScriptRunner::Execute(db, DatabaseObjectsScript());
            // Renews the planner's statistics, on which the choice of plans and so the timings
            // depend.
            QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
            std::printf("\nThe pharmacy of database %s\n", qPrintable(mevcut));
        }
        // The last movement day stands in for today. Counted from the calendar instead, the month
        // and year periods would run empty on a pharmacy generated long ago.
        QSqlQuery son = kalmora::bench::RunQuery(db, QStringLiteral("SELECT max(ISLEM_TARIHI) FROM STOK_HAREKET"));
        son.next();
        kalmora::orm::Connection connection(db);
        kalmora::orm::ObjectManager manager(connection);
        TStokRaporService servis(manager);
        // Filled by position: the 7 is Tekrar, the number of runs, and false is Plan, which the
        // loop below may turn on.
        kalmora::bench::TRaporBenchOrtami ortam{db, servis, son.value(0).toDate(), 7, false, {}, {}};
        for (int i = 1; i < argc; ++i)
            ortam.Plan = ortam.Plan || qstrcmp(argv[i], "--plan") == 0;
        ortam.Sadece = metinSecenek(argc, argv, "--only");
        std::printf("\nStock reports (median of %d runs), last movement day %s:\n", ortam.Tekrar,
                    qPrintable(ortam.Bugun.toString(QStringLiteral("dd.MM.yyyy"))));
        StokRaporFigurleri(ortam);
        // The order matters: both halves of the stock figures must have filled ortam.Olcumler
        // before EnYavasPlanlari picks from it, and the cash-desk, account and prescription
        // figures follow so that they cannot take a place in that choice.
        kalmora::bench::SeriRaporFigurleri(ortam);
        // Where the time of the slowest stock reports goes.
        kalmora::bench::EnYavasPlanlari(ortam, 3);
        kalmora::bench::KasaCariReceteFigurleri(ortam);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "stock reports: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace

namespace kalmora::bench {

// Returns the times in run order with the first, cold run included; the median keeps that one from
// weighing much. Callers read the largest element straight away, so aKez must be at least 1.
std::vector<double> Olc(int aKez, const std::function<void()> &aIs)
{
    std::vector<double> ms;
    for (int i = 0; i < aKez; ++i) {
        QElapsedTimer t;
        t.start();
        aIs();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return ms;
}

// aIs returns its number of rows, and the last run's count is printed, which shows a report that
// was fast because it found nothing.
void Rakam(TRaporBenchOrtami &aOrtam, const QString &aAd, double aHedefMs, const std::function<int()> &aIs,
           const QString &aNot, const TRaporSorgu &aSorgu)
{
    if (!aOrtam.Sadece.isEmpty() && !aAd.contains(aOrtam.Sadece))
        return;
    int satir = 0;
    const std::vector<double> ms = Olc(aOrtam.Tekrar, [&] { satir = aIs(); });
    const double median = MedianOf(ms);
    ReportFigure(aAd, median, QStringLiteral("< %1 ms").arg(aHedefMs), median < aHedefMs,
                 QStringLiteral("median of %1, slowest %2 ms; %3 rows%4")
                     .arg(ms.size())
                     .arg(*std::max_element(ms.begin(), ms.end()), 0, 'f', 1)
                     .arg(satir)
                     .arg(aNot.isEmpty() ? QString() : QStringLiteral("; ") + aNot));
    // Kept even without a statement; EnYavasPlanlari sorts those out by their empty Sql.
    aOrtam.Olcumler.push_back({aAd, median, aSorgu});
}

void EnYavasPlanlari(TRaporBenchOrtami &aOrtam, int aKac)
{
    // Works on a copy, so the recorded figures keep their order. With medians of 900, 2500, 1200
    // and 400 ms and aKac = 3, the plans come as 2500, 1200, 900; with fewer candidates than aKac,
    // all of them are printed.
    std::vector<TRaporOlcumu> tek;
    for (const TRaporOlcumu &o : aOrtam.Olcumler)
        if (!o.Sorgu.Sql.isEmpty())
            tek.push_back(o);
    std::sort(tek.begin(), tek.end(), [](const TRaporOlcumu &a, const TRaporOlcumu &b) { return a.MedyanMs > b.MedyanMs; });
    for (int i = 0; i < aKac && i < int(tek.size()); ++i)
        PlaniYaz(aOrtam, QStringLiteral("\"%1\" (median %2 ms)").arg(tek[i].Ad).arg(tek[i].MedyanMs, 0, 'f', 1),
                 tek[i].Sorgu);
}

// ANALYZE really executes the statement, so each plan costs about one more run of the report.
void PlaniYaz(TRaporBenchOrtami &aOrtam, const QString &aBaslik, const TRaporSorgu &aSorgu)
{
    kalmora::orm::Connection &c = aOrtam.Servis.GetConnection();
    std::printf("\nEXPLAIN (ANALYZE, BUFFERS) of %s, JIT off as the screens run it:\n", qPrintable(aBaslik));
    QSqlQuery p(aOrtam.Db);
    // SET LOCAL takes effect only inside a transaction and ends with it. The settings below
    // therefore leave no trace on the connection that the later figures use.
    p.exec(QStringLiteral("BEGIN"));
    p.exec(QStringLiteral("SET LOCAL jit = off"));
    // The settings the service gives a report statement.
    p.exec(QStringLiteral("SET LOCAL work_mem = '64MB'"));
    // This cost is the planner's price for passing a row from a parallel worker to the leader, so
    // it can decide whether the plan is parallel at all. It is changed only for statements that
    // the check picks by their text.
    if (RaporSorgusu::SirayiOkuyucuKurar(aSorgu.Sql))
        p.exec(QStringLiteral("SET LOCAL parallel_tuple_cost = %1").arg(QLatin1String(RaporSorgusu::KParalelSatirMaliyeti)));
    // On failure the message is printed, the loop below finds no rows, and the COMMIT ends the
    // aborted transaction as a rollback, so the next figure can still use the connection.
    if (!p.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + c.Inline(aSorgu.Sql, aSorgu.Params)))
        std::printf("    %s\n", qPrintable(p.lastError().text()));
    while (p.next())
        std::printf("    %s\n", qPrintable(p.value(0).toString()));
    QSqlQuery(aOrtam.Db).exec(QStringLiteral("COMMIT"));
    // Output to a file or pipe is buffered in blocks; without this a finished plan could stay
    // unseen while the next long report runs.
    std::fflush(stdout);
}

} // namespace kalmora::bench

// Runs the engine figures first, unless --no-engine is given, then the stock reports. The engine
// part needs no database, so its results are printed even when the second part cannot connect.
int main(int argc, char **argv)
{
    // As the program does at start-up: the figures are the program's.
    Tools::SaatDiliminiSabitle();
    // Must come before the application object, whose constructor chooses the platform plugin; it
    // lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bool motor = true;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--no-engine") == 0)
            motor = false;
    if (!motor)
        return StokRaporlari(argc, argv);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    // One iteration and three repetitions call each function three times, and note() keeps the
    // best. The names here are the library's own labels, for its output and filter, and differ
    // from those in g_seconds.
    for (const auto &[name, fn] : {std::pair{"first_page_10000_rows", &BM_FirstPage}, {"all_pages_10000_rows", &BM_AllPages},
                                   {"pdf_10000_rows", &BM_Pdf}, {"price_tags_2000_ean13_pdf", &BM_PriceTags},
                                   {"datamatrix_labels_1000_pdf", &BM_DataMatrixLabels}})
        benchmark::RegisterBenchmark(name, fn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
    // Takes its own --benchmark_ options out of argv and lowers argc; the rest, such as --scale
    // and --only, stays for StokRaporlari.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // Linux gives ru_maxrss in kilobytes: 204,800 becomes 200 MB. It is a high-water mark that
    // never falls, so it reflects the hungriest benchmark, its sample rows included.
    g_peakMb = after.ru_maxrss / 1024;

    std::printf("\nReport engine (best of three), %zu pages for 10,000 rows:\n", g_pages);
    std::printf("  %-28s %10s  %s\n", "measure", "seconds", "goal");
    // The names must equal those passed to note() letter for letter.
    const std::pair<const char *, double> goals[] = {{"first page", 1}, {"all pages", 5}, {"PDF", 5},
                                                     {"2,000 price tags", 5}, {"1,000 data-matrix labels", 5}};
    for (const auto &[name, goal] : goals) {
        // A benchmark left out by the library's filter has no entry; it prints as -1 and counts as
        // not met instead of passing with 0 seconds.
        const double s = g_seconds.count(name) ? g_seconds[name] : -1;
        std::printf("  %-28s %10.3f  < %.0f s %s\n", name, s, goal, s >= 0 && s < goal ? "met" : "NOT MET");
    }
    std::printf("  %-28s %7ld MB  < 300 MB %s (peak resident size of the whole run)\n", "memory", g_peakMb,
                g_peakMb < 300 ? "met" : "NOT MET");
    std::printf("\nReport layout:\n");
    UzunKelime();
    return StokRaporlari(argc, argv);
}
