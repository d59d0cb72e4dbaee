// The stock-voucher service on the generated pharmacy (PharmacyDataGenerator):
// saving new purchases of 20 lines / 40 packs and 150 lines / 1,000 packs,
// deleting the large one, and loading a 500-line document into line records
// beside one hand-written query of the same records. Each figure is printed
// next to its goal with the number of statements sent per saved line;
// nothing is asserted.
//
//   stokfis_bench [--scale f]   (f < 1 generates a smaller pharmacy)

#include "bench/PharmacyDataGenerator.h"
#include "data/Fatura.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokFisService.h"
#include "tests/db/ObjectsDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using TFaturaService = TStokFisService<TFatura, TFaturaRepository>;

// The database, the product pool and the serial counter are shared by the whole run. main fills
// g_db and g_urunler before the first call of AlisHazirla, which picks from the pool by index and
// so needs at least one product in it.
QSqlDatabase g_db;
std::vector<int> g_urunler;
// Counts on across documents, so no two packs of one run get the same serial: the nine small
// purchases use 1 to 360, and the first large one starts at BNC00000361.
int g_seri = 0;

// A new purchase in the service's buffer: lines of random products with a
// discount, free goods on every third and the packs spread over the lines.
void AlisHazirla(TFaturaService &s, int satirSayisi, int seriSayisi, QRandomGenerator &rnd)
{
    // The document is only built here; the caller decides when to call Save, which keeps this
    // preparation out of the measured time. satirSayisi must be above zero, since it divides the
    // pack count below.
    s.New(sftAlisFaturasi, true);
    s.Entity()->SetTarih(QDateTime::currentDateTime());
    // Borrowed pointers to the lines the service hands back, kept so that the packs can be
    // attached to them afterwards.
    std::vector<TStokHareket *> satirlar;
    for (int i = 0; i < satirSayisi; ++i) {
        TStokHareketiDto dto;
        dto.FisTipi = sftAlisFaturasi;
        dto.HareketTipi = shrtGiris;
        dto.StokId = g_urunler[rnd.bounded(int(g_urunler.size()))];
        // The packs per line rounded up, plus one, so a line's quantity always exceeds its packs.
        // 40 packs on 20 lines give 1 + 59 / 20 = 3; 1,000 on 150 give 1 + 1149 / 150 = 8; no
        // packs on 500 lines give 1.
        dto.Miktar = 1 + (seriSayisi + satirSayisi - 1) / satirSayisi;
        dto.MalFazlasi = i % 3 == 0 ? 1 : 0;
        // Whole prices from 10 to 209, as bounded excludes its upper limit.
        dto.BrutFiyat = 10 + rnd.bounded(200);
        dto.KdvOrani = i % 2 ? 10 : 20;
        // Every fourth line, starting with the first, goes without a discount; the others get 5.
        dto.Iskonto1 = i % 4 ? 5 : 0;
        satirlar.push_back(s.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, false));
    }
    const QDateTime miad = QDateTime::currentDateTime().addYears(2);
    // Deals the packs out in turn. With 1,000 packs on 150 lines the first 100 lines get seven and
    // the other 50 get six. With no packs the loop does not run and the document has lines only.
    for (int k = 0; k < seriSayisi; ++k) {
        TStokHareket *h = satirlar[k % satirlar.size()];
        // The lines have not been saved yet, so a pack is tied to its line by the transient id and
        // not by a database id.
        s.AddUpdateSeriMiadHareketi(h->TransientId(), {}, shrtGiris, QStringLiteral("8690000000000"),
                                    QStringLiteral("BNC%1").arg(++g_seri, 8, 10, QLatin1Char('0')),
                                    QStringLiteral("LOT%1").arg(k % 7), miad, false, {}, 0, 0, true, {}, false);
    }
}

// One measured piece of work: its duration in milliseconds and the number of statements that went
// through the connection meanwhile.
struct TOlcum {
    double Ms;
    int Komut;
};

// Times the work on a fresh manager; counts the statements it sent.
TOlcum Olc(kalmora::orm::Connection &c, const std::function<void()> &aWork)
{
    // The hook holds a reference to this local counter, so it has to be removed before the
    // function returns. Only statements sent through the given connection are counted, which is
    // why the measured service must use a manager built on that same connection.
    int komut = 0;
    const int hook = c.AddStatementHook([&](const QString &, const QVariantList &) { ++komut; });
    QElapsedTimer t;
    t.start();
    aWork();
    // Read before the hook is taken off, so that removing it is not part of the time.
    const double ms = t.nsecsElapsed() / 1e6;
    c.RemoveStatementHook(hook);
    return {ms, komut};
}

} // namespace

// Prepares the database once, then runs three sections in a fixed order: small saves, large saves
// with their deletion, and loading. They share one connection and one random generator, so moving
// or resizing a section changes the random products and prices of those after it. The exit code is
// 1 only when an exception ends the run; a missed goal still gives 0.
int main(int argc, char **argv)
{
    // Qt's SQL drivers need an application object, so it has to exist before the first database is
    // opened.
    QCoreApplication app(argc, argv);
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 1.0);
    try {
        const kalmora::bench::PharmacyVolume v = kalmora::bench::PharmacyVolume().scaled(scale);
        QElapsedTimer timer;
        timer.start();
        g_db = kalmora::test::objectsDatabase();
        kalmora::bench::GeneratePharmacyData(g_db, v, kalmora::bench::PrintedProgress());
        std::printf("generation: %.1f s\n", timer.nsecsElapsed() / 1e9);
        kalmora::orm::Connection connection(g_db);
        kalmora::bench::AddNumberSeries(g_db, QStringLiteral("TFatura.sftAlisFaturasi"), QStringLiteral("BN-"), 10);
        // What the generator leaves out: the product kind (drugs, every fifth a non-drug).
        kalmora::test::run(g_db, QStringLiteral("UPDATE STOK SET STOK_TIPI = CASE WHEN ID % 5 = 0 THEN 2 ELSE 1 END"));
        // At most 5,000 products, in ID order so that the same data gives the same pool. Rows
        // whose UTS is NULL are left out too, because the comparison is then not true.
        QSqlQuery q = kalmora::test::run(g_db, QStringLiteral("SELECT ID FROM STOK WHERE UTS <> 'T' ORDER BY ID LIMIT 5000"));
        while (q.next())
            g_urunler.push_back(q.value(0).toInt());
        // Refreshes the planner's statistics after the bulk changes, so that the measured
        // statements are not planned on outdated row counts.
        kalmora::test::run(g_db, QStringLiteral("ANALYZE"));
        // The fixed seed repeats the same sequence of products and prices in every run with the
        // same pool, which keeps figures of different runs comparable.
        QRandomGenerator rnd(23);

        std::printf("\n  %-48s %13s  %-10s %-6s %s\n", "figure", "median", "goal", "", "statements");

        // --- save: 20 lines, 40 packs ------------------------------------------------
        // Two runs to warm the connection's prepared statements, then seven
        // measured; every statement is a round trip to the server.
        {
            std::vector<double> t;
            int komut = 0;
            for (int i = 0; i < 9; ++i) {
                // A new manager and service for each round, so that no objects of the previous
                // document are carried along. The service is declared after its manager and is
                // therefore destroyed before it.
                kalmora::orm::ObjectManager m(connection);
                TFaturaService s(m);
                AlisHazirla(s, 20, 40, rnd);
                const TOlcum o = Olc(connection, [&] { s.Save(); });
                // Rounds 0 and 1 are the warm-up; 2 to 8 give the seven measured values.
                if (i >= 2)
                    t.push_back(o.Ms);
                // Overwritten each round, so the printed count is that of the last save and not a
                // sum or a median.
                komut = o.Komut;
            }
            // Dividing by 20.0 keeps the fraction: 15 statements are 0.75 per line, where an
            // integer division would give 0.
            kalmora::bench::ReportRuns(QStringLiteral("save new purchase, 20 lines / 40 packs"), t, QStringLiteral("< 100 ms"), 100,
                                       QStringLiteral("%1 round trips (goal <= 15, %2 per line)").arg(komut).arg(komut / 20.0, 0, 'f', 2));
        }
        // --- save and delete: 150 lines, 1,000 packs --------------------------------
        {
            std::vector<double> kayit, silme;
            int kayitKomut = 0, silmeKomut = 0;
            // Each round saves a document and deletes the same one, so a round does not leave its
            // 150 lines behind to burden the next. All five rounds count here, with no warm-up
            // left out.
            for (int i = 0; i < 5; ++i) {
                // Carries the saved document from the first block to the second. The first block's
                // service and manager are gone by then, so the deletion starts from a document
                // read back from the database.
                int id = 0;
                {
                    kalmora::orm::ObjectManager m(connection);
                    TFaturaService s(m);
                    AlisHazirla(s, 150, 1000, rnd);
                    const TOlcum o = Olc(connection, [&] { s.Save(); });
                    kayit.push_back(o.Ms);
                    kayitKomut = o.Komut;
                    // Taken after Save and while the service still holds the document.
                    id = s.Entity()->Id();
                }
                {
                    // The document as the user opens it, then deleted.
                    kalmora::orm::ObjectManager m(connection);
                    TFaturaService s(m);
                    s.Load(id);
                    // The counts themselves are thrown away. The calls ask for each line's packs
                    // before the clock starts, so that reading them is not charged to the
                    // deletion.
                    for (TStokHareket *h : s.Entity()->StokHareketleri().Items())
                        h->SeriMiadHareketleri().Count();
                    const TOlcum o = Olc(connection, [&] { s.Delete(s.Entity()); });
                    silme.push_back(o.Ms);
                    silmeKomut = o.Komut;
                }
            }
            const double ms = kalmora::bench::MedianOf(kayit);
            // Statements per line are taken over the 150 lines, not over the packs: 300 statements
            // would print as 2.0 per line.
            kalmora::bench::ReportFigure(QStringLiteral("save new purchase, 150 lines / 1,000 packs"), ms, QStringLiteral("< 1000 ms"), ms < 1000,
                   QStringLiteral("%1 (%2 per line)").arg(kayitKomut).arg(kayitKomut / 150.0, 0, 'f', 1));
            const double sm = kalmora::bench::MedianOf(silme);
            kalmora::bench::ReportFigure(QStringLiteral("delete it"), sm, QStringLiteral("< 500 ms"), sm < 500,
                   QStringLiteral("%1 (%2 per line)").arg(silmeKomut).arg(silmeKomut / 150.0, 0, 'f', 1));
        }
        // --- load a 500-line document -------------------------------------------------
        {
            int id = 0;
            {
                kalmora::orm::ObjectManager m(connection);
                TFaturaService s(m);
                // 500 lines without packs. Building and saving this document is not measured; only
                // its id is used afterwards.
                AlisHazirla(s, 500, 0, rnd);
                s.Save();
                id = s.Entity()->Id();
            }
            std::vector<double> servis, el, yukleme;
            int yuklemeKomut = 0;
            // Declared outside the loop because the records of the last round, from both ways of
            // loading, are compared after it.
            TOwningList<TStokHareketiDto> servis_kayitlar, el_kayitlar;
            // Service and hand-written query take turns, so that a slow spell of the machine or a
            // filling cache weighs on both. All eleven rounds enter the medians.
            for (int i = 0; i < 11; ++i) {
                {
                    kalmora::orm::ObjectManager m(connection);
                    TFaturaService s(m);
                    s.TurboBoostModeOnLoad = true;
                    // Olc is not used here because one clock has to give two readings: after the
                    // document is loaded and after the records are built from it.
                    const int hook =
                        connection.AddStatementHook([&](const QString &, const QVariantList &) { ++yuklemeKomut; });
                    // Reset in each round, so the printed number covers one round, the last. The
                    // hook stays on until both readings are taken, so statements sent by
                    // GetStokHareketleri are counted as well.
                    yuklemeKomut = 0;
                    QElapsedTimer t;
                    t.start();
                    s.Load(id);
                    const double yuklendi = t.nsecsElapsed() / 1e6;
                    servis_kayitlar = s.GetStokHareketleri();
                    // The total from the start, so it contains the load time stored separately in
                    // yukleme.
                    servis.push_back(t.nsecsElapsed() / 1e6);
                    yukleme.push_back(yuklendi);
                    connection.RemoveStatementHook(hook);
                }
                {
                    // The same records with one query of the lines and their products.
                    QElapsedTimer t;
                    t.start();
                    // Freeing the previous round's records falls inside the measured time, as it
                    // does on the service's side when its list is assigned anew.
                    el_kayitlar.clear();
                    // Lines are joined to their products, so a line without a product would be
                    // missing here. The order by line ID matters because the two lists are later
                    // compared position by position.
                    QSqlQuery r = kalmora::test::run(
                        g_db,
                        QStringLiteral(
                            "SELECT sh.ID, sh.FIS_TIPI, sh.HAREKET_TIPI, s.ID, s.STOK_TIPI, s.BARKOD_1, s.URUN_ADI, s.KAR_ORANI, "
                            "sh.MIKTAR, sh.FIYAT, sh.BRUT_FIYAT, sh.DEPOCU_FIYAT, sh.KURUM_FIYAT, sh.INDIRIMLI_FIYAT, "
                            "sh.MAL_FAZLASI, sh.KDV_ORANI, sh.KDV_TUTARI, sh.ECZACI_KARI, sh.TUTAR, sh.ISLEM_TARIHI, "
                            "sh.FIS_ISKONTO_TUTAR_1, sh.FIS_ISKONTO_TUTAR_2, sh.KULLANIM_MIKTAR, sh.KULLANIM_DOZU, "
                            "sh.PERIYOT_SAYISI, sh.PERIYOT, sh.MAJ_KULLANIM_DOZU, sh.FIYAT_FARKI, sh.RAPORLU_ILAC, "
                            "sh.RAPOR_KODU, sh.ILAC_BITIM_TARIHI, sh.ECZ_ISKONTO_ORANI, sh.ILAC_KAT_PAYI_ORANI, "
                            "sh.ECZ_ISKONTO_TOPLAM, sh.ILAC_KAT_PAYI_TOPLAM, sh.REC_YAZILAN_MIKTAR, sh.ACIKLAMA, "
                            "sh.STOK_SERI_NO, sh.ISKONTO_1, sh.ISKONTO_TUTAR_1, sh.ISKONTO_2, sh.ISKONTO_TUTAR_2, "
                            "sh.ISKONTO_3, sh.ISKONTO_TUTAR_3, sh.ISKONTO_4, sh.ISKONTO_TUTAR_4, sh.ISKONTO_5, "
                            "sh.ISKONTO_TUTAR_5, sh.ISKONTO_6, sh.ISKONTO_TUTAR_6, sh.ISKONTO_7, sh.ISKONTO_TUTAR_7, "
                            "sh.ISKONTO_8, sh.ISKONTO_TUTAR_8, sh.ISKONTO_9, sh.ISKONTO_TUTAR_9, sh.ISKONTO_10, "
                            "sh.ISKONTO_TUTAR_10, sh.ISKONTO_11, sh.ISKONTO_TUTAR_11, sh.ISKONTO_12, sh.ISKONTO_TUTAR_12, "
                            "sh.ISKONTO_13, sh.ISKONTO_TUTAR_13, sh.ISKONTO_14, sh.ISKONTO_TUTAR_14, sh.ISKONTO_15, "
                            "sh.ISKONTO_TUTAR_15 FROM STOK_HAREKET sh JOIN STOK s ON s.ID = sh.STOK_ID "
                            "WHERE sh.STOK_FIS_ID = ? ORDER BY sh.ID"),
                        {id});
                    while (r.next()) {
                        auto dto = std::make_unique<TStokHareketiDto>();
                        // Running column index. Each read below takes the next column, so the
                        // reads must stay in exactly the order of the SELECT list; a column added
                        // or moved in one place only shifts everything after it. KarOrani, for
                        // example, is column 7.
                        int k = 0;
                        // Takes the next column as a number and advances the index; a NULL becomes
                        // 0.
                        auto sayi = [&] { return r.value(k++).toDouble(); };
                        dto->Id = r.value(k++).toInt();
                        dto->FisTipi = TStokFisTipi(r.value(k++).toInt());
                        dto->HareketTipi = TStokHareketTipi(r.value(k++).toInt());
                        dto->StokId = r.value(k++).toInt();
                        dto->StokTipi = TStokTipi(r.value(k++).toInt());
                        dto->Barkod = r.value(k++).toString();
                        dto->UrunAdi = r.value(k++).toString();
                        dto->KarOrani = sayi();
                        dto->Miktar = sayi();
                        dto->Fiyat = sayi();
                        dto->BrutFiyat = sayi();
                        dto->DepocuFiyat = sayi();
                        dto->KurumFiyat = sayi();
                        dto->IndirimliFiyat = sayi();
                        dto->MalFazlasi = sayi();
                        dto->KdvOrani = sayi();
                        dto->KdvTutari = sayi();
                        dto->EczaciKari = sayi();
                        dto->Tutar = sayi();
                        dto->IslemTarihi = r.value(k++).toDateTime();
                        dto->FisIskontoTutar1 = sayi();
                        dto->FisIskontoTutar2 = sayi();
                        dto->KullanimMiktar = sayi();
                        dto->KullanimDozu = sayi();
                        dto->PeriyotSayisi = sayi();
                        dto->Periyot = TPeriyot(r.value(k++).toInt());
                        dto->MajKullanimDozu = r.value(k++).toString();
                        dto->FiyatFarki = sayi();
                        dto->RaporluIlac = r.value(k++).toString() == QLatin1String("T");
                        dto->RaporKodu = r.value(k++).toString();
                        dto->IlacBitimTarihi = r.value(k++).toDateTime();
                        dto->EczIskontoOrani = sayi();
                        dto->IlacKatPayiOrani = sayi();
                        dto->EczIskontoTutari = sayi();
                        dto->IlacKatPayiTutari = sayi();
                        dto->RecYazilanMiktar = sayi();
                        dto->Aciklama = r.value(k++).toString();
                        dto->StokSeriNo = r.value(k++).toString();
                        // The last 30 of the 68 columns are pairs of rate and amount: columns 38
                        // and 39 for n = 1, up to 66 and 67 for n = 15. Two separate statements
                        // fix the order in which a pair is read.
                        for (int n = 1; n <= 15; ++n) {
                            dto->Iskonto(n) = sayi();
                            dto->IskontoTutar(n) = sayi();
                        }
                        el_kayitlar.push_back(std::move(dto));
                    }
                    el.push_back(t.nsecsElapsed() / 1e6);
                }
            }
            // The whole answers agree, record by record.
            int fark = int(servis_kayitlar.size() != el_kayitlar.size());
            // Only the common length is walked, so lists of different size are not read past their
            // end. The size difference has already counted as one: 500 records against 499 give at
            // least 1.
            for (size_t i = 0; i < std::min(servis_kayitlar.size(), el_kayitlar.size()); ++i) {
                const TStokHareketiDto &x = *servis_kayitlar[i];
                const TStokHareketiDto &y = *el_kayitlar[i];
                // Numbers are compared exactly, without a tolerance, since both sides come from
                // the same stored columns. Fields not named here or in the loop below do not
                // affect the result.
                bool ayni = x.Id == y.Id && x.StokId == y.StokId && x.Barkod == y.Barkod && x.UrunAdi == y.UrunAdi
                            && x.Miktar == y.Miktar && x.Fiyat == y.Fiyat && x.Tutar == y.Tutar && x.KdvTutari == y.KdvTutari
                            && x.MalFazlasi == y.MalFazlasi && x.IslemTarihi == y.IslemTarihi && x.StokTipi == y.StokTipi;
                for (int n = 1; n <= 15; ++n)
                    ayni = ayni && x.Iskonto(n) == y.Iskonto(n) && x.IskontoTutar(n) == y.IskontoTutar(n);
                // A record counts once, however many of its fields differ.
                fark += ayni ? 0 : 1;
            }
            const double ms = kalmora::bench::MedianOf(servis), elMs = kalmora::bench::MedianOf(el);
            // Both limits must hold. If the hand-written query takes 40 ms, the service has to
            // stay within 80 ms; if it takes 90 ms, the 150 ms limit decides. The ratio is printed
            // as 0 when the query's time is 0, which avoids a division by zero.
            kalmora::bench::ReportFigure(QStringLiteral("load a 500-line document into line records"), ms,
                   QStringLiteral("< 150 ms and <= 2x hand"), ms < 150 && ms <= 2 * elMs,
                   QStringLiteral("slowest %1 ms; hand-written query %2 ms, slowest %3 ms; ratio %4; the document "
                                  "loaded in %5 ms, %6 statements; %7 records, %8 differ")
                       .arg(*std::max_element(servis.begin(), servis.end()), 0, 'f', 1)
                       .arg(elMs, 0, 'f', 1)
                       .arg(*std::max_element(el.begin(), el.end()), 0, 'f', 1)
                       .arg(elMs > 0 ? ms / elMs : 0, 0, 'f', 2)
                       .arg(kalmora::bench::MedianOf(yukleme), 0, 'f', 1)
                       .arg(yuklemeKomut)
                       .arg(servis_kayitlar.size())
                       .arg(fark));
        }
    } catch (const std::exception &e) {
        // Any failure in preparation or measurement ends the whole run here; sections already
        // reported stay printed.
        std::fprintf(stderr, "stokfis_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
