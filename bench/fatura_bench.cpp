// The invoice service and the account ledger on the generated pharmacy
// (PharmacyDataGenerator) with a wholesaler of 50,000 ledger rows: a new
// purchase of 150 lines / 1,000 packs saved with its posting, the import
// of a parsed e-invoice of the same size and its repeat, a card's ledger
// with descriptions and running balance (5,000 and 50,000 rows) and the
// card's debit and credit sums; the windows: a line changed and the invoice
// saved again, the ledger window opened on 5,000 rows and reading all of
// 50,000, the monthly view over 50,000 rows of one year. Each figure is printed next to its goal
// with the number of statements sent; nothing is asserted.
//
//   fatura_bench [--scale f] [--statements 1]
//   (f < 1 generates a smaller pharmacy; --statements 1 lists the
//   statements of the purchase save by kind)

#include "bench/PharmacyDataGenerator.h"
#include "data/CKBHareketService.h"
#include "data/Cari.h"
#include "data/EFaturaDepo.h"
#include "data/EczaneParametreleri.h"
#include "data/Fatura.h"
#include "data/ProgramParametreleri.h"
#include "data/StokHareket.h"
#include "invoice/CariService.h"
#include "invoice/FaturaService.h"
#include "data/YetkiManager.h"
#include "db/connection/DBConnection.h"
#include "invoice/forms/FCariAylik.h"
#include "invoice/forms/FCariHareketIslemleri.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "tests/db/ObjectsDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Fills one database once and then works through independent blocks, each printing its own
// figures. A block builds its documents or windows unmeasured and times only the call of interest,
// mostly through Olc, which also counts statements on the shared connection. g_urunler and
// g_barkodlar are filled together in main before any document is built, and index i in both means
// the same product. g_seri runs on through all blocks, so no serial number is used twice and later
// documents start at other products. The cards and the VACUUM come before the first measurement,
// because later blocks read those cards by id.
QSqlDatabase g_db;
std::vector<int> g_urunler;
std::vector<QString> g_barkodlar;
// Counts the packs generated so far, for purchases and e-invoices alike. It is never reset: a
// second document starting again at 1 would repeat the serials of the first.
int g_seri = 0;

// Result of one measured call: wall time in milliseconds and the number of statements the
// connection reported during it.
struct TOlcum {
    double Ms;
    int Komut;
};

// Statement counts by the first 70 characters of their text, filled by Olc only while g_turleriSay
// is on. Callers clear it between runs, so a listing shows one run and not a sum of several.
QMap<QString, int> g_turler;
bool g_turleriSay = false;

// Runs aWork once with a statement hook on c and returns time and count. Only work sent through
// this connection object is counted, so callers prepare their data before the call. The hook
// writes to local variables of this function and is therefore removed before returning.
TOlcum Olc(kalmora::orm::Connection &c, const std::function<void()> &aWork)
{
    int komut = 0;
    // Whitespace is collapsed before cutting to 70 characters, so the same statement laid out
    // differently falls into one bucket, while statements that differ only further on are counted
    // together. With --statements 1 this string work is part of the measured time.
    const int hook = c.AddStatementHook([&](const QString &sql, const QVariantList &) {
        ++komut;
        if (g_turleriSay)
            ++g_turler[sql.simplified().left(70)];
    });
    QElapsedTimer t;
    t.start();
    aWork();
    // Nanoseconds divided as double keep the fraction: 1,500,000 ns become 1.5 ms, which matters
    // for figures with goals of a few milliseconds.
    const double ms = t.nsecsElapsed() / 1e6;
    c.RemoveStatementHook(hook);
    return {ms, komut};
}

// Default-constructed parameter sets, built once and shared read-only by all the services, so no
// figure includes loading them.
std::shared_ptr<const TProgramParametreleri> g_program = std::make_shared<TProgramParametreleri>();
std::shared_ptr<const TEczaneParametreleri> g_eczane = std::make_shared<TEczaneParametreleri>();

// Called on each new TFaturaService before a document is built or imported with it.
void Parametreler(TFaturaService &s)
{
    s.SetProgramParametreleri(g_program);
    s.SetEczaneParametreleri(g_eczane);
}

// A purchase of the wholesaler in the service's buffer: lines of distinct
// products at label price, the packs spread over the lines, two due dates.
void AlisHazirla(TFaturaService &s, TCariBase *aDepo, int satirSayisi, int seriSayisi)
{
    // New comes first, since Entity() is the document that the cari, the dates and the lines below
    // are put on. Nothing is saved here; the caller decides whether the Save is measured.
    s.New(sftAlisFaturasi, true);
    TFatura *f = s.Entity();
    f->SetCari(aDepo);
    f->SetTarih(QDateTime::currentDateTime());
    f->VadeHareketleri().Add(std::make_unique<TFaturaVade>(QDateTime::currentDateTime().addDays(30), 10000));
    f->VadeHareketleri().Add(std::make_unique<TFaturaVade>(QDateTime::currentDateTime().addDays(60), 20000));
    std::vector<TStokHareket *> satirlar;
    // The start moves with the serial counter so that successive purchases use different products.
    // With 5,000 products and 150 lines the divisor is 4,850: g_seri 0 starts at 0, g_seri 1000 at
    // 7000 % 4850 = 2150. More products than lines must be loaded, otherwise the divisor is not
    // positive.
    const int ilk = (g_seri * 7) % int(g_urunler.size() - satirSayisi);
    for (int i = 0; i < satirSayisi; ++i) {
        TStokHareketiDto dto;
        dto.FisTipi = sftAlisFaturasi;
        dto.HareketTipi = shrtGiris;
        dto.StokId = g_urunler[ilk + i];
        // The remainder goes to the first lines: 1,000 packs over 150 lines give 7 to the first
        // 100 and 6 to the other 50, together 700 + 300.
        dto.Miktar = seriSayisi / satirSayisi + (i < seriSayisi % satirSayisi ? 1 : 0);
        dto.BrutFiyat = 100;
        dto.EczaciKari = 25;
        dto.KdvOrani = 10;
        // The returned line is kept because its serials are attached to it in the second loop.
        satirlar.push_back(s.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, false));
    }
    const QDateTime miad = QDateTime::currentDateTime().addYears(2);
    for (int k = 0; k < seriSayisi; ++k) {
        // Dealing the packs out in turn gives each line as many serials as its Miktar: 1,000 = 6 *
        // 150 + 100, so again the first 100 lines get a seventh. Changing the split in one place
        // means changing it in the other.
        TStokHareket *h = satirlar[k % satirlar.size()];
        s.AddUpdateSeriMiadHareketi(h->TransientId(), {}, shrtGiris, QStringLiteral("8690000000000"),
                                    QStringLiteral("FBN%1").arg(++g_seri, 8, 10, QLatin1Char('0')),
                                    QStringLiteral("LOT%1").arg(k % 7), miad, false, {}, 0, 0, true, {}, false);
    }
}

// A parsed e-invoice of the same shape: 149 medicine lines with their
// serials and a device line of a batch without serials.
TEFaturaDto EFaturaHazirla(const QString &no, int satirSayisi, int seriSayisi)
{
    // The caller passes a different no for each invoice, and both invoice numbers derive from it.
    // Building the DTO advances g_seri, so a repeat import must reuse the same object: a second
    // call with the same no would carry new serials.
    TEFaturaDto r;
    r.FaturaNo = no;
    r.EFaturaNo = QStringLiteral("DEP") + no;
    r.FaturaTarihi = QDateTime::currentDateTime();
    r.VadeselDagilimItems << TEFaturaVadeselDagilimDto{QDateTime::currentDateTime().addDays(30), 10000}
                          << TEFaturaVadeselDagilimDto{QDateTime::currentDateTime().addDays(60), 20000};
    // Same moving start as in AlisHazirla with another factor. It is read before the loop below
    // advances g_seri, so the whole invoice uses one run of neighbouring products.
    const int ilk = (g_seri * 11) % int(g_urunler.size() - satirSayisi);
    const int cihazAdedi = 3;
    // The device packs are taken off first, which leaves 997 of 1,000 to carry serials.
    const int seriliPaket = seriSayisi - cihazAdedi;
    const QDateTime miad = QDateTime::currentDateTime().addYears(2);
    for (int i = 0; i < satirSayisi; ++i) {
        TEFaturaIlacItemDto item;
        item.Barkod = g_barkodlar[ilk + i];
        item.Adi = QStringLiteral("BENCH %1").arg(i);
        item.EtiketFiyati = 100;
        item.EczaciKarOrani = 25;
        item.KdvOrani = 10;
        // The last line has a single entry with an empty serial, a batch number and the quantity
        // 3, where the other lines have an entry for each pack.
        if (i == satirSayisi - 1) {
            item.Miktar = cihazAdedi;
            item.SeriItems << TEFaturaSeriNoItemDto{item.Barkod, QString(), QStringLiteral("B%1").arg(no),
                                                    miad, cihazAdedi, QStringLiteral("VB"), true};
        } else {
            const int n = seriliPaket / (satirSayisi - 1) + (i < seriliPaket % (satirSayisi - 1) ? 1 : 0);
            item.Miktar = n;
            for (int k = 0; k < n; ++k)
                item.SeriItems << TEFaturaSeriNoItemDto{item.Barkod, QStringLiteral("EFB%1").arg(++g_seri, 8, 10, QLatin1Char('0')),
                                                        QStringLiteral("LOT"), miad, 0, QString(), false};
        }
        item.Tutar = 75 * item.Miktar;
        r.IlacItems << item;
    }
    // Agrees with the sum of the line amounts, since the quantities add up to seriSayisi: 75 *
    // (997 + 3) = 75,000.
    r.Toplam = 75 * seriSayisi;
    return r;
}

// A card with aSatir ledger rows over the last years: half of them the
// movements of purchase invoices (their descriptions are built), half
// typed payments with their own text.
int Defter(kalmora::orm::ObjectManager &m, const QString &unvan, int aSatir)
{
    auto c = std::make_unique<TCari>();
    c->SetHesapUnvani(unvan);
    // The code is the first ten characters of the title, so titles given to this function should
    // differ within them, as "DEFTER 5K" and "DEFTER 50K" do.
    c->SetKod(unvan.left(10));
    const int cariId = m.Save(std::move(c)).Id();
    // One statement inserts the invoices and, from the ids it returns, a ledger row pointing at
    // each. Ids are drawn from the tables' own sequences, so later inserts using those sequences
    // do not meet them. With aSatir 0 or 1 the series is empty and nothing is inserted.
    kalmora::test::run(g_db, QStringLiteral(
        "WITH f AS (INSERT INTO STOK_FIS (ID, ROW_VERSION, FIS_TIPI, NO, TARIH, CARI_ID, TOPLAM) "
        "SELECT nextval(pg_get_serial_sequence('stok_fis', 'id')), 1, 1, 'DF' || g, now() - g * interval '1 hour', ?, 10 "
        "FROM generate_series(1, ?) g RETURNING ID, TARIH) "
        "INSERT INTO CKBHAREKET (ID, ROW_VERSION, CARI_ID, FIS_TIPI, HAREKET_TIPI, KAPALI, ISLEM_TARIHI, TUTAR, BORC, ALACAK, FARK, STOK_FIS_ID, ACIKLAMA) "
        "SELECT nextval(pg_get_serial_sequence('ckbhareket', 'id')), 1, ?, 2, 2, 'F', TARIH, 10, 0, 10, -10, ID, '' FROM f"),
        {cariId, aSatir / 2, cariId});
    // Payments lie 30 minutes before the invoice of the same g, so the two kinds alternate in date
    // order and a running balance changes direction at each row. The count is the rest after the
    // invoices: 7 rows would be 3 invoices and 4 payments.
    kalmora::test::run(g_db, QStringLiteral(
        "INSERT INTO CKBHAREKET (ID, ROW_VERSION, CARI_ID, FIS_TIPI, HAREKET_TIPI, KAPALI, ISLEM_TARIHI, VADE_TARIHI, TUTAR, BORC, ALACAK, FARK, ACIKLAMA) "
        "SELECT nextval(pg_get_serial_sequence('ckbhareket', 'id')), 1, ?, 6, 1, 'F', now() - g * interval '1 hour' - interval '30 minutes', "
        "now() + g * interval '1 hour', 9, 9, 0, 9, 'Çek ödemesi ' || g FROM generate_series(1, ?) g"),
        {cariId, aSatir - aSatir / 2});
    return cariId;
}

// Lists statement kinds sent more than twice in the measured run, which is where work repeated for
// each line shows, and then empties the map. Without --statements it does nothing, as Olc has then
// collected nothing.
void Turler()
{
    if (!g_turleriSay)
        return;
    for (auto it = g_turler.cbegin(); it != g_turler.cend(); ++it)
        if (it.value() > 2)
            std::printf("      %5d  %s\n", it.value(), qPrintable(it.key()));
    g_turler.clear();
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the application object is built, so this has to be set before
    // QApplication below.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared ahead of everything that uses the deployment, so the directory is removed only
    // after the rest of main has been destroyed.
    QTemporaryDir dir;
    if (!kalmora::bench::UseTemporaryDeployment(dir.path()))
        return 1;
    QApplication app(argc, argv);
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 1.0);
    g_turleriSay = kalmora::bench::OptionValue(argc, argv, "--statements", 0) > 0;
    try {
        const kalmora::bench::PharmacyVolume v = kalmora::bench::PharmacyVolume().scaled(scale);
        QElapsedTimer timer;
        timer.start();
        QString name;
        // The database name is kept because the window block at the end connects to the same
        // database a second time, through TDBConnection.
        g_db = kalmora::test::objectsDatabase(99, &name);
        kalmora::bench::GeneratePharmacyData(g_db, v, kalmora::bench::PrintedProgress());
        std::printf("generation: %.1f s\n", timer.nsecsElapsed() / 1e9);
        kalmora::orm::Connection connection(g_db);
        // Must exist before the first purchase is saved, as New and Save in the purchase blocks
        // work with this document type.
        kalmora::bench::AddNumberSeries(g_db, QStringLiteral("TFatura.sftAlisFaturasi"), QStringLiteral("FB-"), 10);
        kalmora::test::run(g_db, QStringLiteral("UPDATE STOK SET STOK_TIPI = 1, UTS = 'F'"));
        // At most 5,000 products, in id order, that have a barcode, since the e-invoice lines
        // carry barcodes and no product ids. A small --scale must still leave more than 150 of
        // them for the start calculations.
        QSqlQuery q = kalmora::test::run(g_db, QStringLiteral("SELECT ID, BARKOD_1 FROM STOK WHERE coalesce(BARKOD_1, '') <> '' "
                                                              "ORDER BY ID LIMIT 5000"));
        while (q.next()) {
            g_urunler.push_back(q.value(0).toInt());
            g_barkodlar.push_back(q.value(1).toString());
        }
        kalmora::orm::ObjectManager sabit(connection);
        auto depo = std::make_unique<TCari>();
        depo->SetHesapUnvani(QStringLiteral("BENCH DEPO"));
        depo->SetKod(QStringLiteral("BDEPO"));
        const int depoId = sabit.Save(std::move(depo)).Id();
        const int defter5k = Defter(sabit, QStringLiteral("DEFTER 5K"), 5000);
        const int defter50k = Defter(sabit, QStringLiteral("DEFTER 50K"), 50000);
        // 50,000 movements of this year for the monthly view.
        const int aylik = Defter(sabit, QStringLiteral("AYLIK 50K"), 0);
        // Even g are debits of 10 and odd g credits of 10, 25,000 of each. The day is g % 300
        // counted from 1 January, so the last possible date falls in late October and all rows
        // stay within the year whenever the bench runs. 300 being even, a given day holds either
        // debits only or credits only.
        kalmora::test::run(g_db, QStringLiteral(
            "INSERT INTO CKBHAREKET (ID, ROW_VERSION, CARI_ID, FIS_TIPI, HAREKET_TIPI, KAPALI, ISLEM_TARIHI, TUTAR, BORC, ALACAK, FARK, ACIKLAMA) "
            "SELECT nextval(pg_get_serial_sequence('ckbhareket', 'id')), 1, ?, 1 + g % 2, 1 + g % 2, 'F', "
            "date_trunc('year', now()) + (g % 300) * interval '1 day', 10, CASE WHEN g % 2 = 0 THEN 10 ELSE 0 END, "
            "CASE WHEN g % 2 = 1 THEN 10 ELSE 0 END, 0, '' FROM generate_series(1, 50000) g"),
            {aylik});
        // A settled database: the visibility map lets the sums read the index alone.
        kalmora::test::run(g_db, QStringLiteral("VACUUM ANALYZE"));

        std::printf("\n  %-52s %13s  %-10s %-6s %s\n", "figure", "median", "goal", "", "statements");

        // --- purchase, 150 lines / 1,000 packs, saved with posting ------------------
        {
            std::vector<double> t;
            int komut = 0;
            for (int i = 0; i < 5; ++i) {
                // A new manager and service for each run, so that no run profits from objects an
                // earlier one has loaded. The card is found through the same manager the service
                // works on.
                kalmora::orm::ObjectManager m(connection);
                TFaturaService s(m);
                Parametreler(s);
                AlisHazirla(s, m.Find<TCari>(depoId), 150, 1000);
                // Cleared for each run, so Turler after the loop lists the statements of the fifth
                // save alone.
                g_turler.clear();
                const TOlcum o = Olc(connection, [&] { s.Save(); });
                t.push_back(o.Ms);
                komut = o.Komut;
            }
            const double ms = kalmora::bench::MedianOf(t);
            // The statement count is that of the last run, not a median. Divided by the 150 lines,
            // 450 statements would print as 3.0 per line; a figure that grows with the lines
            // points to statements sent line by line.
            kalmora::bench::ReportFigure(QStringLiteral("purchase 150 lines / 1,000 packs, saved with posting"), ms, QStringLiteral("< 2000 ms"),
                   ms < 2000, QStringLiteral("%1 (%2 per line)").arg(komut).arg(komut / 150.0, 0, 'f', 1));
            Turler();
        }
        // --- one line changed in that purchase and the invoice saved again -------------
        {
            // Here one manager and one service serve all nine runs, because the case is a user who
            // keeps an invoice open and saves it again. The first save is preparation and stays
            // out of the figure.
            kalmora::orm::ObjectManager m(connection);
            TFaturaService s(m);
            Parametreler(s);
            AlisHazirla(s, m.Find<TCari>(depoId), 150, 1000);
            s.Save();
            std::vector<double> t;
            int komut = 0;
            for (int i = 0; i < 9; ++i) {
                // The lines are fetched again in each round, after the previous save. Index i * 13
                // % 150 gives 0, 13 ... 104, nine different lines, so no line is changed twice.
                auto satirlar = s.GetStokHareketleri();
                TStokHareketiDto dto = *satirlar.at(size_t(i * 13 % 150));
                // A copy is changed and handed back, which gives each save a real difference to
                // write.
                dto.MalFazlasi += 1;
                const TOlcum o = Olc(connection, [&] {
                    s.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, true);
                    s.Save();
                });
                t.push_back(o.Ms);
                komut = o.Komut;
            }
            const double ms = kalmora::bench::MedianOf(t);
            kalmora::bench::ReportFigure(QStringLiteral("a line changed, 150-line invoice saved again"), ms, QStringLiteral("< 150 ms"), ms < 150,
                   QString::number(komut));
        }
        // --- e-invoice import of the same size, and its repeat ------------------------
        {
            std::vector<double> ilk, tekrar;
            int ilkKomut = 0, tekrarKomut = 0;
            for (int i = 0; i < 3; ++i) {
                // Built outside the measurement, and used for both the import and its repeat so
                // that the serials are identical.
                const TEFaturaDto r = EFaturaHazirla(QStringLiteral("EFB-%1").arg(i), 150, 1000);
                kalmora::orm::ObjectManager m(connection);
                TFaturaService s(m);
                Parametreler(s);
                TEFaturaDepo efDepo(m.Find<TCari>(depoId));
                QString uyari;
                QStringList miad;
                TOlcum o = Olc(connection, [&] {
                    // A refused import is printed but its time still enters the median, so the
                    // figure means nothing when this message appears.
                    if (!s.SaveFatura(r, efDepo, false, uyari, miad))
                        std::printf("import failed: %s\n", qPrintable(s.SonHata()));
                });
                ilk.push_back(o.Ms);
                ilkKomut = o.Komut;
                // Only the third run is listed. The map is cleared after each import and each
                // repeat, also when nothing is printed, so the two listings do not mix.
                if (i == 2 && g_turleriSay) {
                    std::printf("    import:\n");
                    Turler();
                }
                g_turler.clear();
                // The repeat gets its own manager and service, so it has to find the stored
                // invoice in the database and cannot meet it among objects still held from the
                // import.
                kalmora::orm::ObjectManager m2(connection);
                TFaturaService s2(m2);
                Parametreler(s2);
                TEFaturaDepo efDepo2(m2.Find<TCari>(depoId));
                o = Olc(connection, [&] {
                    if (!s2.SaveFatura(r, efDepo2, false, uyari, miad))
                        std::printf("re-import failed: %s\n", qPrintable(s2.SonHata()));
                });
                tekrar.push_back(o.Ms);
                tekrarKomut = o.Komut;
                if (i == 2 && g_turleriSay) {
                    std::printf("    re-import:\n");
                    Turler();
                }
                g_turler.clear();
            }
            double ms = kalmora::bench::MedianOf(ilk);
            kalmora::bench::ReportFigure(QStringLiteral("e-invoice import, 150 lines / 1,000 packs"), ms, QStringLiteral("< 3000 ms"), ms < 3000,
                   QString::number(ilkKomut));
            ms = kalmora::bench::MedianOf(tekrar);
            kalmora::bench::ReportFigure(QStringLiteral("its re-import (nothing missing)"), ms, QStringLiteral("< 1500 ms"), ms < 1500,
                   QString::number(tekrarKomut));
        }
        // --- ledger with descriptions and running balance ----------------------------------
        for (const auto &[cariId, satir, hedef] :
             {std::tuple{defter5k, 5000, 300.0}, std::tuple{defter50k, 50000, 2000.0}}) {
            // Runs once for the 5,000-row card with a goal of 300 ms and once for the 50,000-row
            // card with 2,000 ms. The printed row count is the size of the returned list, so a
            // ledger that came back short is visible in the label.
            std::vector<double> t;
            int komut = 0;
            size_t adet = 0;
            for (int i = 0; i < 7; ++i) {
                kalmora::orm::ObjectManager m(connection);
                TCKBHareketService s(m);
                const TOlcum o = Olc(connection, [&] { adet = s.GetCariHareketleriByCariId(cariId).size(); });
                t.push_back(o.Ms);
                komut = o.Komut;
            }
            const double ms = kalmora::bench::MedianOf(t);
            kalmora::bench::ReportFigure(QStringLiteral("ledger with descriptions and balance, %1 rows").arg(adet), ms,
                   QStringLiteral("< %1 ms").arg(hedef), ms < hedef, QString::number(komut));
            (void)satir;
        }
        // --- debit and credit of the 50,000-row card -----------------------------------------
        {
            std::vector<double> t;
            int komut = 0;
            // One manager for all 21 runs, and the card is loaded before them, so the figure holds
            // only what GetBorcAlacak itself does. Its goal is small, hence the larger number of
            // runs.
            kalmora::orm::ObjectManager m(connection);
            TCariService s(m);
            const TCari *cari = m.Find<TCari>(defter50k);
            for (int i = 0; i < 21; ++i) {
                double borc = 0, alacak = 0;
                const TOlcum o = Olc(connection, [&] { s.GetBorcAlacak(cari, borc, alacak); });
                t.push_back(o.Ms);
                komut = o.Komut;
            }
            // The plan is asked for after the last measured run. EXPLAIN ANALYZE really executes
            // the sum, so running it earlier would warm the cache for the figures. The statement
            // is written out here and has to follow the one in the service by hand.
            if (g_turleriSay) {
                QSqlQuery plan(g_db);
                plan.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) SELECT coalesce(SUM(BORC), 0), "
                                         "coalesce(SUM(ALACAK), 0) FROM CKBHAREKET WHERE CARI_ID = %1")
                              .arg(defter50k));
                while (plan.next())
                    std::printf("      %s\n", qPrintable(plan.value(0).toString()));
            }
            const double ms = kalmora::bench::MedianOf(t);
            kalmora::bench::ReportFigure(QStringLiteral("GetBorcAlacak over 50,000 rows"), ms, QStringLiteral("< 10 ms"), ms < 10,
                   QString::number(komut));
        }
        // --- the ledger window and the monthly view ---------------------------------------
        {
            // The program's connection on the same database, as the windows use it.
            const auto &c = kalmora::test::cluster();
            // The connection settings go into the temporary directory, and they must be saved
            // before the first window is constructed.
            TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
            TDBConnection::SaveConnectionConfiguration(TConnectionConfiguration(
                QStringLiteral("SQL Server"), name, QStringLiteral("%1,%2").arg(c.socketDir).arg(c.port),
                QStringLiteral("postgres"), c.password));
            TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle({}, true, false);
            std::vector<double> ilk, tum, ay;
            int satir5k = 0, satir50k = 0;
            for (int i = 0; i < 5; ++i) {
                QElapsedTimer w;
                // Started before the constructor, so opening includes building the form, reading
                // the ledger and showing it. The inner braces destroy this window before the next
                // one is built.
                w.start();
                {
                    TFCariHareketIslemleri f;
                    f.setProperty("InitialCariId", defter5k);
                    f.resize(1024, 768);
                    f.show();
                    satir5k = f.Hareketler()->rowCount();
                    ilk.push_back(w.nsecsElapsed() / 1e6);
                }
                TFCariHareketIslemleri f;
                f.setProperty("InitialCariId", defter50k);
                f.resize(1024, 768);
                f.show();
                // The oldest row of the 50,000 lies about 25,000 hours back, nearly three years,
                // so the start date is moved to 2000 to take in all of them. The field is looked
                // up by its object name; a rename in the form has to be followed here.
                f.findChild<TNorvik_cxDateEdit *>(QStringLiteral("deBaslangicTarihi"))->SetDate(QDate(2000, 1, 1));
                // Restarted after the window is shown and the date set, so only LoadLedger is
                // timed.
                w.restart();
                f.LoadLedger();
                tum.push_back(w.nsecsElapsed() / 1e6);
                satir50k = f.Hareketler()->rowCount();
                TFCariAylik a;
                a.setProperty("InitialCariId", aylik);
                a.show();
                // The view is already on screen; only the calculation counts towards its 100 ms.
                w.restart();
                a.Hesapla();
                ay.push_back(w.nsecsElapsed() / 1e6);
            }
            double ms = kalmora::bench::MedianOf(ilk);
            kalmora::bench::ReportFigure(QStringLiteral("ledger window opened, %1 rows shown").arg(satir5k), ms, QStringLiteral("< 300 ms"), ms < 300,
                   QString());
            ms = kalmora::bench::MedianOf(tum);
            kalmora::bench::ReportFigure(QStringLiteral("ledger window, all %1 rows read").arg(satir50k), ms, QStringLiteral("< 2000 ms"), ms < 2000,
                   QString());
            ms = kalmora::bench::MedianOf(ay);
            kalmora::bench::ReportFigure(QStringLiteral("monthly view over 50,000 rows"), ms, QStringLiteral("< 100 ms"), ms < 100, QString());
            // Released after the loop, when the windows that use this connection have been
            // destroyed.
            TDBConnection::FreeInstance();
        }
    } catch (const std::exception &e) {
        // Only an exception ends with exit code 1. Missed goals and refused imports are printed
        // and still return 0.
        std::printf("bench failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
