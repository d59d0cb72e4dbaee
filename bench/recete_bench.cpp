// The prescription service on the generated pharmacy (PharmacyDataGenerator:
// 200,000 prescriptions, 30,000 patients at full scale): a new prescription
// of 10 lines and 15 packs priced and saved with its ledger number, a cash
// collection, stock and serial movements; its re-save after one more line
// was posted; a family head's balance over a family of 10; the import of a
// social-security record of the same size and its repeat; one month's
// browse list (the busiest month), its first page and all of it. Each figure is
// printed next to its goal with the number of statements sent; nothing is
// asserted.
//
//   recete_bench [--scale f] [--statements 1]
//   (f < 1 generates a smaller pharmacy; --statements 1 lists the
//   statements of the first import by kind)

#include "bench/PharmacyDataGenerator.h"
#include "common/ToolsDates.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/StokHareket.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/HastaService.h"
#include "prescription/ReceteDokum.h"
#include "prescription/ReceteService.h"
#include "tests/db/ObjectsDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QSqlDatabase g_db;

// Ms is wall-clock time in milliseconds, Komut the number of statements the hook saw during the
// same run.
struct TOlcum {
    double Ms;
    int Komut;
};

QMap<QString, int> g_turler;
// Set by --statements; the institution summary switches it on for its first run whatever the
// option says, and off afterwards.
bool g_turleriSay = false;
// The statements of one measured run, kept to be explained afterwards.
std::vector<std::pair<QString, QVariantList>> g_kayit;
bool g_kaydet = false;

// The updates of pack rows and of lines in the last measured run.
int g_seriGuncelleme = 0;
// Olc sets both counters to zero at its start, so they have to be read before the next
// measurement.
int g_satirGuncelleme = 0;

// Puts a statement hook on the connection, times aWork and takes the hook off again. The hook
// writes to the local komut, so it must be gone before the function returns. Its own work, such as
// copying statements while g_kaydet is set, falls into the measured time.
TOlcum Olc(kalmora::orm::Connection &c, const std::function<void()> &aWork)
{
    int komut = 0;
    g_seriGuncelleme = 0;
    g_satirGuncelleme = 0;
    const int hook = c.AddStatementHook([&](const QString &sql, const QVariantList &params) {
        ++komut;
        // The blank after the table name matters: an update of SERI_MIAD_HAREKET does not start
        // with "UPDATE SERI_MIAD " and is not counted as an update of a pack row.
        if (sql.startsWith(QLatin1String("UPDATE SERI_MIAD ")))
            ++g_seriGuncelleme;
        else if (sql.startsWith(QLatin1String("UPDATE STOK_HAREKET ")))
            ++g_satirGuncelleme;
        if (g_kaydet)
            g_kayit.emplace_back(sql, params);
        if (g_turleriSay)
        {
            // Selects are grouped by the text from FROM on, other statements by their first 90
            // characters. SELECT ID FROM STOK WHERE ID = ? and SELECT ADI FROM STOK WHERE ID = ?
            // thus fall under one key, since the column list does not count.
            const QString t = sql.simplified();
            const qsizetype from = t.indexOf(QStringLiteral(" FROM "));
            ++g_turler[from > 0 && t.startsWith(QStringLiteral("SELECT")) ? t.mid(from, 110) : t.left(90)];
        }
    });
    QElapsedTimer t;
    t.start();
    aWork();
    const double ms = t.nsecsElapsed() / 1e6;
    c.RemoveStatementHook(hook);
    return {ms, komut};
}

// A pack on hand.
struct TPaket {
    int StokId;
    int SeriId;
    QString Barkod, SeriNo, PartiNo;
    QDateTime Miad;
};

// Ten products with packs on hand: five of them with two packs (15 packs).
std::vector<std::vector<TPaket>> g_urunPaketleri;

// Takes products with at least two packs in state 1 and keeps the first two packs of each by id.
// With two rows per product the limit of 3,000 rows gives up to 1,500 products, none of them cut
// in half. The result is appended to g_urunPaketleri, so one call is enough and a second would
// double the products.
void PaketleriOku()
{
    QSqlQuery q = kalmora::test::run(g_db, QStringLiteral(
        "SELECT STOK_ID, ID, BARKOD, SERI_NO, PARTI_NO, MIAD_TARIHI FROM (SELECT sm.*, row_number() OVER "
        "(PARTITION BY STOK_ID ORDER BY ID) n FROM SERI_MIAD sm WHERE SON_DURUMU = 1) x WHERE n <= 2 "
        "AND STOK_ID IN (SELECT STOK_ID FROM SERI_MIAD WHERE SON_DURUMU = 1 GROUP BY STOK_ID HAVING count(*) >= 2) "
        "ORDER BY STOK_ID, ID LIMIT 3000"));
    // Rows come ordered by product, so a change of id starts a new group. -1 is meant to match no
    // product, which makes the first row open a group before back() is used.
    int son = -1;
    while (q.next()) {
        const int stok = q.value(0).toInt();
        if (stok != son) {
            g_urunPaketleri.emplace_back();
            son = stok;
        }
        g_urunPaketleri.back().push_back({stok, q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                                          q.value(4).toString(), q.value(5).toDateTime()});
    }
}

std::shared_ptr<const TProgramParametreleri> g_program = std::make_shared<TProgramParametreleri>();
std::shared_ptr<const TEczaneParametreleri> g_eczane = std::make_shared<TEczaneParametreleri>();

// Prescription i: products 10·i … 10·i+9, the first five with two packs.
void ReceteHazirla(TReceteService &s, THasta *aHasta, TKurum *aKurum, int i)
{
    s.SetProgramParametreleri(g_program);
    s.SetEczaneParametreleri(g_eczane);
    // New comes before Entity(), which hands out the prescription just begun. Nothing is stored
    // here: the caller runs Save() in the same measured block.
    s.New(sftReceteliSatis, false);
    TRecete *r = s.Entity();
    r->SetHasta(aHasta);
    r->SetHastaTCNo(aHasta->TcKimlikNo());
    r->SetKurum(aKurum);
    r->SetNo(QStringLiteral("RB%1").arg(i));
    for (int k = 0; k < 10; ++k) {
        // Run i = 2 with k = 3 takes product 23. No two runs share a product, so a pack is not
        // sold twice; the caller limits i so that the index stays inside the list.
        const std::vector<TPaket> &paketler = g_urunPaketleri[size_t(i * 10 + k)];
        // 5 x 2 + 5 x 1 = 15 packs. The same number is the line's quantity, so quantity and packs
        // agree.
        const int adet = k < 5 ? 2 : 1;
        TStokHareketiDto dto;
        dto.FisTipi = sftReceteliSatis;
        dto.HareketTipi = shrtCikis;
        dto.StokId = paketler[0].StokId;
        dto.StokTipi = stIlac;
        dto.Miktar = adet;
        dto.BrutFiyat = 40;
        dto.KdvOrani = 10;
        TStokHareket *h = s.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, false);
        for (int p = 0; p < adet; ++p) {
            const TPaket &pk = paketler[size_t(p)];
            // The line is not stored yet, so its packs are tied to it by the transient id.
            s.AddUpdateSeriMiadHareketi(h->TransientId(), {}, shrtCikis, pk.Barkod, pk.SeriNo, pk.PartiNo, pk.Miad,
                                        false, {}, 0, pk.SeriId, true, {}, false);
        }
    }
    // The amounts are calculated before the collection, which is entered over the total that
    // GetReceteTutar returns.
    s.FisiHesapla(false);
    s.AddUpdateNakitTahsilat(s.GetReceteTutar(r), true);
}

} // namespace

int main(int argc, char **argv)
{
    // As the program's process: local times without a look at the zone file each time.
    Tools::SaatDiliminiSabitle();
    QCoreApplication app(argc, argv);
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 1.0);
    g_turleriSay = kalmora::bench::OptionValue(argc, argv, "--statements", 0) > 0;
    try {
        const kalmora::bench::PharmacyVolume v = kalmora::bench::PharmacyVolume().scaled(scale);
        QElapsedTimer timer;
        timer.start();
        g_db = kalmora::test::objectsDatabase();
        kalmora::bench::GeneratePharmacyData(g_db, v, kalmora::bench::PrintedProgress());
        std::printf("generation: %.1f s (%d prescriptions, %d patients)\n", timer.nsecsElapsed() / 1e9, v.prescriptions,
                    v.patients);
        // Product type and the UTS flag are made equal for the generated products, so the runs do
        // not differ by which products they pick.
        kalmora::test::run(g_db, QStringLiteral("UPDATE STOK SET STOK_TIPI = 1, UTS = 'F'"));
        PaketleriOku();
        kalmora::orm::Connection connection(g_db);
        kalmora::orm::ObjectManager sabit(connection);

        // A family of 10: the head and nine members, the head's ledger from the generator's patients.
        const int kurumId =
            kalmora::test::scalar(g_db, QStringLiteral("SELECT min(CARI_ID) FROM KURUM WHERE CARI_ID > 1")).toInt();
        // The ten patients with the most ledger movements, the longest ledger first. The head is
        // therefore the heaviest case for the balance.
        QSqlQuery q = kalmora::test::run(g_db, QStringLiteral("SELECT h.CARI_ID FROM HASTA h JOIN CKBHAREKET c ON c.CARI_ID = h.CARI_ID "
                                                              "GROUP BY h.CARI_ID ORDER BY count(*) DESC LIMIT 10"));
        std::vector<int> aile;
        while (q.next())
            aile.push_back(q.value(0).toInt());
        for (size_t k = 1; k < aile.size(); ++k)
            kalmora::test::run(g_db, QStringLiteral("UPDATE HASTA SET AILE_REISI_CARI_ID = ? WHERE CARI_ID = ?"),
                               {aile[0], aile[k]});
        // Fresh statistics and vacuumed tables after the generator's inserts and the updates
        // above, so the figures depend less on when autovacuum happens to run. VACUUM cannot run
        // inside a transaction block.
        kalmora::test::run(g_db, QStringLiteral("VACUUM ANALYZE"));

        std::printf("\n  %-56s %13s  %-10s %-6s %s\n", "figure", "median", "goal", "", "statements");
        // Each run uses up ten products, and seven runs are the upper limit: 45 products give 4
        // runs, fewer than ten give none.
        const int tekrar = std::min<int>(7, int(g_urunPaketleri.size() / 10));
        std::vector<double> yeni, tekrarKayit;
        int yeniKomut = 0, tekrarKomut = 0;
        // Per-pack and per-line updates: the goal is one statement each, whatever the lines.
        QString yeniGuncelleme, tekrarGuncelleme;
        const auto guncellemeler = [] {
            return QStringLiteral("UPDATE SERI_MIAD %1, UPDATE STOK_HAREKET %2 (goal <= 1 each)")
                .arg(g_seriGuncelleme)
                .arg(g_satirGuncelleme);
        };
        for (int i = 0; i < tekrar; ++i) {
            // Manager and service are new for each run, so nothing loaded by the run before is
            // reused.
            kalmora::orm::ObjectManager m(connection);
            TReceteService s(m);
            // Member and institution are loaded before the clock starts; their statements are not
            // part of the new prescription's figure.
            THasta *uye = m.Find<THasta>(aile.back());
            TKurum *kurum = m.Find<TKurum>(kurumId);
            TOlcum o = Olc(connection, [&] {
                ReceteHazirla(s, uye, kurum, i);
                s.Save();
            });
            yeni.push_back(o.Ms);
            yeniKomut = o.Komut;
            // Taken at once, because the re-save below resets the counters. After the loop the
            // text and the statement numbers are those of the last run, while the times of the
            // runs are collected.
            yeniGuncelleme = guncellemeler();
            // One more line posted, then the whole prescription stored again.
            TStokHareketiDto dto;
            dto.FisTipi = sftReceteliSatis;
            dto.HareketTipi = shrtCikis;
            // The added line repeats the product of the tenth line and has no pack attached. It is
            // posted outside Olc, so the second figure is Save() alone.
            dto.StokId = g_urunPaketleri[size_t(i * 10 + 9)][1].StokId;
            dto.StokTipi = stIlac;
            dto.Miktar = 1;
            dto.BrutFiyat = 15;
            dto.KdvOrani = 10;
            s.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, false);
            o = Olc(connection, [&] { s.Save(); });
            tekrarKayit.push_back(o.Ms);
            tekrarKomut = o.Komut;
            tekrarGuncelleme = guncellemeler();
        }
        kalmora::bench::ReportRuns(QStringLiteral("new prescription 10 lines / 15 packs, priced and saved"), yeni,
                                   QStringLiteral("< 100 ms"), 100,
                                   QStringLiteral("%1 statements; %2").arg(yeniKomut).arg(yeniGuncelleme));
        kalmora::bench::ReportRuns(QStringLiteral("re-save after a posted line"), tekrarKayit, QStringLiteral("< 50 ms"), 50,
                                   QStringLiteral("%1 statements; %2").arg(tekrarKomut).arg(tekrarGuncelleme));
        double ms = 0;

        {
            std::vector<double> t;
            int komut = 0;
            for (int i = 0; i < 7; ++i) {
                kalmora::orm::ObjectManager m(connection);
                TReceteService s(m);
                const TOlcum o = Olc(connection, [&] {
                    THasta *uye = m.Find<THasta>(aile.back());
                    // A member without a head counts as the head. volatile keeps the compiler from
                    // dropping results that nothing reads.
                    volatile double b = s.HastaService().GetBakiye(uye->AileReisi() ? uye->AileReisi() : uye);
                    volatile bool borc = s.HastaBorcIlacVarmiKontrol(uye, 0, QString());
                    (void)b;
                    (void)borc;
                });
                t.push_back(o.Ms);
                komut = o.Komut;
            }
            ms = kalmora::bench::MedianOf(t);
            kalmora::bench::ReportFigure(QStringLiteral("family of 10: the head's balance and owed-drug check"), ms, QStringLiteral("< 30 ms"), ms < 30,
                   QString::number(komut));
        }
        // --- SGK record import and its repeat: 10 lines, 15 packs --------------------
        {
            const int sgkId = kalmora::test::scalar(g_db, QStringLiteral("SELECT min(CARI_ID) FROM KURUM")).toInt();
            // The records below carry the same text in Saymanlik, which ties them to this
            // institution.
            kalmora::test::run(g_db, QStringLiteral("UPDATE KURUM SET SAYMANLIK = 'BENCHSGK' WHERE CARI_ID = ?"), {sgkId});
            kalmora::bench::AddNumberSeries(g_db, QStringLiteral("TRecete.sftReceteliSatis"), QStringLiteral("RB-"), 10);
            kalmora::bench::AddNumberSeries(g_db, QStringLiteral("THasta"), QStringLiteral("HB-"), 10);
            kalmora::bench::AddNumberSeries(g_db, QStringLiteral("TDoktor"), QStringLiteral("DB-"), 10);
            std::vector<double> ilk, tekrarlar;
            int ilkKomut = 0, tekrarKomut = 0;
            const int ilkGrup = tekrar; // product groups the new-prescription runs did not use
            // A record of aSatir lines from the products from aIlk on, the first
            // half of its lines with two packs.
            const auto kayitHazirla = [](const QString &aNo, int aHasta, size_t aIlk, int aSatir) {
                TReceteDto r;
                r.ReceteAktarimTipi = raktipSGK;
                r.IslemNo = aNo;
                r.Saymanlik = QStringLiteral("BENCHSGK");
                // 123456 and five digits make eleven: patient 3 gets 12345678903. A different
                // aHasta gives a different person, surname included.
                r.TCKimlikNo = QStringLiteral("123456%1").arg(78900 + aHasta);
                r.HastaAdi = QStringLiteral("MEDULA");
                r.HastaSoyadi = QStringLiteral("HASTA %1").arg(aHasta);
                r.DrAdi = QStringLiteral("BENCH");
                r.DrSoyadi = QStringLiteral("HEKİM");
                r.DrDiplomaNo = QStringLiteral("BD1");
                r.ReceteTarihi = QDateTime(QDate::currentDate(), QTime(0, 0));
                r.IlacVerTar = r.ReceteTarihi;
                r.EczOdenecekTutar = 12;
                for (int k = 0; k < aSatir; ++k) {
                    const std::vector<TPaket> &paketler = g_urunPaketleri[aIlk + size_t(k)];
                    TReceteIlacItemDto item;
                    item.Barkod = paketler[0].Barkod;
                    item.Adi = QStringLiteral("BENCH");
                    // Half the lines count double: 10 lines give 5 x 2 + 5 = 15 packs, 100 lines
                    // give 50 x 2 + 50 = 150.
                    item.Miktar = k < aSatir / 2 ? 2 : 1;
                    item.KurumFiyat = 40;
                    item.Periyot = QStringLiteral("Günde");
                    r.IlacItems << item;
                    // The packs form one flat list beside the lines, as many per product as its
                    // line's quantity.
                    for (int p = 0; p < int(item.Miktar); ++p)
                        r.SeriItems << TReceteSeriNoItemDto{paketler[size_t(p)].Barkod, paketler[size_t(p)].SeriNo,
                                                            paketler[size_t(p)].PartiNo, paketler[size_t(p)].Miad, true};
                }
                return r;
            };
            // Runs of records of aSatir lines from product aIlk on, aSatir products a run.
            const auto olc = [&](int aSatir, size_t aIlk, int aHasta, const QString &aOnEk, std::vector<double> &ilk,
                                 int &ilkKomut, std::vector<double> &tekrarlar, int &tekrarKomut) {
            // A run starts when its products are all there. With 400 products and 100-line records
            // from product 140 on, the runs would need products up to 240, 340 and 440, so two of
            // them take place.
            for (int i = 0; i < 7 && aIlk + size_t((i + 1) * aSatir) <= g_urunPaketleri.size(); ++i) {
                TReceteDto r = kayitHazirla(aOnEk + QString::number(i), aHasta + i, aIlk + size_t(i * aSatir), aSatir);
                kalmora::orm::ObjectManager m(connection);
                TReceteService s(m);
                s.SetProgramParametreleri(g_program);
                s.SetEczaneParametreleri(g_eczane);
                // The first import gets a copy, so whatever SaveRecete does to its argument, the
                // repeat below starts from the record as it was prepared.
                TReceteDto kopya = r;
                g_turler.clear();
                TOlcum o = Olc(connection, [&] { s.SaveRecete(kopya); });
                if (g_turleriSay && i == 0)
                    for (auto it = g_turler.cbegin(); it != g_turler.cend(); ++it)
                        std::printf("      %5d  %s\n", it.value(), qPrintable(it.key()));
                ilk.push_back(o.Ms);
                ilkKomut = o.Komut;
                // A second manager, holding nothing from the first import, has to read the stored
                // prescription from the database, as a later session would.
                kalmora::orm::ObjectManager m2(connection);
                TReceteService s2(m2);
                s2.SetProgramParametreleri(g_program);
                s2.SetEczaneParametreleri(g_eczane);
                r.SeriItems.clear(); // the packs come back from their backups
                g_turler.clear();
                o = Olc(connection, [&] { s2.SaveRecete(r); });
                if (g_turleriSay && i == 0) {
                    std::printf("    re-import:\n");
                    for (auto it = g_turler.cbegin(); it != g_turler.cend(); ++it)
                        std::printf("      %5d  %s\n", it.value(), qPrintable(it.key()));
                }
                tekrarlar.push_back(o.Ms);
                tekrarKomut = o.Komut;
            }
            };
            olc(10, size_t(ilkGrup * 10), 0, QStringLiteral("BSGK"), ilk, ilkKomut, tekrarlar, tekrarKomut);
            std::vector<double> ilk100, tekrar100;
            int ilk100Komut = 0, tekrar100Komut = 0;
            // Skips the 70 products of the 10-line runs and starts at patient 100, so packs and
            // patients of the two series do not overlap.
            olc(100, size_t((ilkGrup + 7) * 10), 100, QStringLiteral("BSGC"), ilk100, ilk100Komut, tekrar100, tekrar100Komut);
            const auto enYavas = [](const std::vector<double> &v) {
                return QStringLiteral("; %1 runs, slowest %2 ms").arg(v.size()).arg(*std::max_element(v.begin(), v.end()), 0, 'f', 1);
            };
            ms = kalmora::bench::MedianOf(ilk);
            kalmora::bench::ReportFigure(QStringLiteral("SGK record import, 10 lines / 15 packs"), ms, QStringLiteral("< 150 ms"), ms < 150,
                   QString::number(ilkKomut) + QStringLiteral(" statements (goal <= 20)") + enYavas(ilk));
            ms = kalmora::bench::MedianOf(tekrarlar);
            kalmora::bench::ReportFigure(QStringLiteral("SGK record re-import"), ms, QStringLiteral("< 250 ms"), ms < 250,
                   QString::number(tekrarKomut) + QStringLiteral(" statements (goal <= 20)") + enYavas(tekrarlar));
            // The same with ten times the lines: the statements stay the same
            // whatever the size.
            if (!ilk100.empty()) {
                ms = kalmora::bench::MedianOf(ilk100);
                // The goal here is the number of statements; the time is printed but not judged.
                kalmora::bench::ReportFigure(QStringLiteral("SGK record import, 100 lines / 150 packs"), ms, QStringLiteral("<= 20 statements"),
                       ilk100Komut <= 20, QString::number(ilk100Komut) + enYavas(ilk100));
                ms = kalmora::bench::MedianOf(tekrar100);
                kalmora::bench::ReportFigure(QStringLiteral("SGK record re-import, 100 lines"), ms, QStringLiteral("<= 20 statements"),
                       tekrar100Komut <= 20, QString::number(tekrar100Komut) + enYavas(tekrar100));
            } else {
                std::printf("  SGK record import of 100 lines: too few products with two packs at this scale\n");
            }
        }
        // --- one month's browse (the busiest month) ----------------------------------------
        {
            const QDateTime ay = kalmora::test::scalar(g_db, QStringLiteral(
                "SELECT date_trunc('month', RECETE_TARIHI) FROM RECETE GROUP BY 1 ORDER BY count(*) DESC LIMIT 1")).toDateTime();
            TReceteListeFiltresi f;
            f.BaslangicTarihi = ay;
            // The end is the last day of the month: 1 March plus a month minus a day is 31 March,
            // and a short February comes out right too.
            f.BitisTarihi = ay.addMonths(1).addDays(-1);
            kalmora::orm::ObjectManager m(connection);
            TReceteService s(m);
            const TBrowseSorgu q = s.GetBrowseListSorgusu(f);
            std::vector<double> ilkSayfa, hepsi;
            int satir = 0;
            for (int i = 0; i < 5; ++i) {
                TOlcum o = Olc(connection, [&] {
                    // The rows are thrown away, but they are fetched, so the time covers reading
                    // the page and not just sending the query.
                    QSqlQuery r = connection.Select(q.Sql + QStringLiteral(" LIMIT 100"), q.Params);
                    while (r.next()) {
                    }
                });
                ilkSayfa.push_back(o.Ms);
                o = Olc(connection, [&] { satir = int(s.GetBrowseListAsCursor(f).size()); });
                hepsi.push_back(o.Ms);
            }
            ms = kalmora::bench::MedianOf(ilkSayfa);
            kalmora::bench::ReportFigure(QStringLiteral("one month's browse, first page (100 rows)"), ms, QStringLiteral("< 200 ms"), ms < 200,
                   QStringLiteral("1"));
            ms = kalmora::bench::MedianOf(hepsi);
            kalmora::bench::ReportFigure(QStringLiteral("one month's browse, all %1 rows").arg(satir), ms, QStringLiteral("< 1000 ms"),
                   ms < 1000, QStringLiteral("1"));
        }
        // --- an institution's calculated summary: the records of up to 12,000 prescriptions ----
        {
            // The institution with the most prescriptions. Rows without one are left out, or their
            // group could win and give no id.
            const int kurum = kalmora::test::scalar(g_db, QStringLiteral(
                "SELECT KURUM_CARI_ID FROM RECETE WHERE KURUM_CARI_ID IS NOT NULL GROUP BY 1 ORDER BY count(*) DESC LIMIT 1")).toInt();
            std::vector<double> sureler;
            int adet = 0, komut = 0;
            for (int i = 0; i < 7; ++i) {
                kalmora::orm::ObjectManager m(connection);
                TReceteService s(m);
                double okuma = 0, onYukleme = 0;
                // Only the first run counts kinds and records statements; the other runs are timed
                // without that extra work. Both switches go off after the run, before Olc is
                // called again.
                g_turleriSay = i == 0;
                g_kaydet = i == 0;
                g_turler.clear();
                const TOlcum o = Olc(connection, [&] {
                    QElapsedTimer adim;
                    adim.start();
                    // The order by id makes Take(12000) pick the same prescriptions in each run.
                    QList<TRecete *> receteler = s.GetAll()
                                                     .Where(kalmora::orm::Prop(QStringLiteral("Kurum.Id")) == kurum)
                                                     .OrderBy(QStringLiteral("Id"))
                                                     .Take(12000)
                                                     .List();
                    okuma = adim.nsecsElapsed() / 1e6;
                    std::vector<THRD_ReceteHareketItemDto> satirlar;
                    std::vector<THRD_ReceteKDVItemDto> kdv;
                    THRD_ReceteAltBilgiItemDto alt;
                    // Loads lines and cards for the whole list before the loop, which then works
                    // through up to 12,000 prescriptions. Loading inside the loop would make the
                    // number of statements grow with the list, against the goal of 10.
                    RecDokumTools::HesapliReceteDokumOnYukle(s, receteler);
                    onYukleme = adim.nsecsElapsed() / 1e6 - okuma;
                    for (TRecete *r : receteler)
                        RecDokumTools::HesapliReceteDokum_AltBilgi(s, r, satirlar, alt, &kdv);
                    adet = int(receteler.size());
                });
                g_turleriSay = false;
                g_kaydet = false;
                // The third part is what is left over: 900 ms in all with 400 ms reading and 300
                // ms loading ahead gives 200 ms for the records.
                if (i == 0) {
                    std::printf("      first run: prescriptions read %.0f ms, lines and cards read %.0f ms, records %.0f ms\n",
                                okuma, onYukleme, o.Ms - okuma - onYukleme);
                    for (auto it = g_turler.cbegin(); it != g_turler.cend(); ++it)
                        std::printf("      %5d  %s\n", it.value(), qPrintable(it.key()));
                }
                sureler.push_back(o.Ms);
                komut = o.Komut;
            }
            kalmora::bench::ReportRuns(QStringLiteral("institution summary records of %1 prescriptions").arg(adet), sureler,
                                       QStringLiteral("< 5000 ms"), 5000,
                                       QStringLiteral("%1 statements (goal <= 10)").arg(komut));
            // The server's share: each statement of the first run explained
            // with its values (plan head, rows, execution time).
            for (const auto &[sql, params] : g_kayit) {
                // EXPLAIN ANALYZE really executes the statement, so what is recorded under
                // g_kaydet should be queries: a recorded write would be carried out a second time.
                QSqlQuery e = connection.Select(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + sql, params);
                QStringList plan;
                while (e.next())
                    plan << e.value(0).toString();
                const QString t = sql.simplified();
                const qsizetype from = t.indexOf(QStringLiteral(" FROM "));
                // value(0) gives an empty text for an empty plan, but last() needs at least one
                // element, hence the test before it.
                std::printf("      %s\n        %s\n        %s\n", qPrintable(from > 0 ? t.mid(from, 100) : t.left(100)),
                            qPrintable(plan.value(0).left(150)), qPrintable(plan.isEmpty() ? QString() : plan.last()));
            }
        }
    } catch (const std::exception &e) {
        std::printf("failed: %s\n", e.what());
        // An exception gives exit code 1; a missed goal leaves it at 0.
        return 1;
    }
    return 0;
}
