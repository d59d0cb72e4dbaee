// The stock-voucher service on a real database: a purchase computed, numbered,
// saved with its stock, serial, account and price rows and deleted again;
// numbers and serials under two workstations at once; a failure half-way;
// the cash-register wait of a retail sale; line and serial edits.

#include "StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDocumentKinds.h"
#include "data/Cari.h"
#include "data/EczaneParametreleri.h"
#include "data/Fatura.h"
#include "data/ProgramParametreleri.h"
#include "data/Recete.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/YetkiManager.h"
#include "platform/orm/Connection.h"
#include "stock/StokFisService.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"

#include <QScopeGuard>

#include <atomic>
#include <barrier>
#include <cmath>
#include <thread>

using namespace stockfx;
using TFaturaService = TStokFisService<TFatura, TFaturaRepository>;

namespace {

// Expiry date given to most packs here. The expiry-only refusal text in
// devicesAndExpiryOnlyPacksSoldTwiceAreRefused_data spells it out as 30.06.2030, so a change here
// must be made there too.
const QDateTime kMiad = at(2030, 6, 30);
// Tables whose row counts are compared before a document is made and after it is deleted.
// STOK_FIYAT is not among them, because price rows outlive their document:
// failureHalfWayLeavesNothing counts two of them still there after the delete. Adding it here
// would make the clean-delete comparisons fail.
const QStringList kTablolar = {QStringLiteral("STOK_FIS"),          QStringLiteral("FATURA"),
                               QStringLiteral("STOK_HAREKET"),      QStringLiteral("SERI_MIAD"),
                               QStringLiteral("SERI_MIAD_HAREKET"), QStringLiteral("CKBHAREKET")};

// Absolute comparison for computed amounts. The margin is wide enough for binary rounding of
// values such as 36.67, but far narrower than a cent, so a line price left at 36.666667 instead of
// being rounded to 36.67 is 0.0033 off and fails.
bool Yakin(double a, double b) { return std::abs(a - b) < 1e-6; }

// One line of the purchase: the four kinds of the hand computation.
struct TSatirTuru {
    // 1 for a drug, 2 for a non-drug. It decides how Brut is read: a drug's gross price already
    // holds its VAT, while a non-drug's gets VAT added on top before the discounts.
    int StokTipi;
    double Kdv;
    double Brut;
    double EczaciKari;
    double Iskonto1;
    // Taken from what Iskonto1 leaves, not added to it: 60 less 10 % is 54, less 50 % is 27.
    // Adding the rates to 60 % would give 24.
    double Iskonto2;
    double Miktar;
    // Free units. They raise the stock and lower the unit price, but add nothing to the line's
    // amount or VAT.
    double MalFazlasi;
    // Worked out by hand (see purchaseComputedSavedAndDeleted).
    double Tutar;
    // VAT contained in Tutar for the whole line, not on top of it: 198 at 10 % holds 198 / 11 =
    // 18.
    double KdvTutari;
    // Tutar divided by paid and free units together, rounded to two decimals.
    double Fiyat;
    // Packs to attach to the line. For the drugs it equals Miktar + MalFazlasi, for the non-drugs
    // it is 0, so one round of the four kinds gives 2 + 6 = 8 packs.
    int SeriSayisi;
};

// Picked by i % 4 both when the lines are built and when they are checked, so the order of the
// rows does not matter but their number does: with another count the 20 lines would no longer hold
// five of each kind and the hand-made totals would be wrong.
const TSatirTuru kTurler[4] = {
    // drug, 10 %: 110 less 10 % = 99 a unit (VAT 9), 2 units
    {1, 10, 110, 0, 10, 0, 2, 0, 198, 18, 99, 2},
    // drug, 10 %, margin 20 %: 55 less 20 % = 44 (VAT 4), 5 units and 1 free: 220 / 6
    {1, 10, 55, 20, 0, 0, 5, 1, 220, 20, 36.67, 6},
    // non-drug, 20 % on top: 50 -> 60, less 10 % -> 54, less 50 % -> 27 (VAT 4.5), 4 units
    {2, 20, 50, 0, 10, 50, 4, 0, 108, 18, 27, 0},
    // non-drug, 1 %: 100 -> 101 (VAT 1), 1 unit and 1 free: 101 / 2
    {2, 1, 100, 0, 0, 0, 1, 1, 101, 1, 50.5, 0},
};

} // namespace

// The cases share one database and leave rows behind, so they keep apart by making their own
// products and counting by product or document id. The number series are shared as well, which is
// why a case reads the last number first and checks the advance rather than a fixed value. A new
// case should do the same, or it will depend on which ones ran before it.
class TestStokFisService : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    StockDb d;
    int grup = 0;
    // Count of products made so far. It makes each barcode and name differ, and lineRecordRules
    // relies on it still holding the number of the product just made, so another urun() call in
    // between would break its name check.
    int n = 0;
    // Only the id is kept, because the object itself is moved into the manager when it is saved.
    // Cases fetch the account again with Find.
    int cariId = 0;

    // Makes a product with a barcode of its own and returns its id. The running number is padded
    // to seven digits behind a six-digit prefix, so the first product gets 8693000000001. The
    // total of 13 digits matters to serialsFromTextLines, which puts one 0 in front to fill the
    // 14-digit product field of a data matrix.
    int urun(int stokTipi = 1, double kdv = 10)
    {
        ++n;
        return d.Urun(QStringLiteral("869300%1").arg(n, 7, 10, QLatin1Char('0')), QStringLiteral("ÜRÜN %1").arg(n),
                      grup, {{"STOK_TIPI", stokTipi}, {"KDV_ORANI", kdv}});
    }
    // Read back from the row rather than rebuilt from the counter, so it works for a product made
    // at any earlier point.
    QString barkod(int stokId) { return d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"), {stokId}).toString(); }
    // Table and condition are pasted into the SQL text, which lets a caller pass a whole join as
    // the table, as the pack-movement checks do. Values belong in p, which is bound to $1 and
    // onwards. Without a condition the whole table is counted.
    int sayi(const QString &tablo, const QString &kosul = QStringLiteral("TRUE"), const QVariantList &p = {})
    {
        return d.Value(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(tablo, kosul), p).toInt();
    }
    // Stock worked out from the movement lines themselves: receipts count up, issues down, so 5
    // received and 2 sold give 3. Temporary lines are left out, which is what lets
    // retailSaleWaitsForCashRegister see a sale that does not count yet. A product without lines
    // gives 0 through COALESCE, not null.
    double bakiye(int stokId)
    {
        return d.Value(QStringLiteral("SELECT COALESCE(SUM(FARK), 0) FROM STOK_HAREKET WHERE STOK_ID = $1 AND GECICI = 'F'"),
                       {stokId})
            .toDouble();
    }
    // Last number used up by a series. A number that is merely proposed does not show here; the
    // row moves when a save takes it.
    int sonNumara(const QString &anahtar)
    {
        return d.Value(QStringLiteral("SELECT SON_NUMARA FROM KAYIT_NUMARASI WHERE ANAHTAR = $1"), {anahtar}).toInt();
    }
    // Defines a series only when its key is missing. Several cases need the sale-return series,
    // and the data-driven ones ask for it again on each of their rows, so the call has to be
    // repeatable whatever ran before.
    void seriTanimla(const QString &anahtar, const QString &onEk)
    {
        if (sayi(QStringLiteral("KAYIT_NUMARASI"), QStringLiteral("ANAHTAR = $1"), {anahtar}) == 0)
            d.BelgeNumarasi(anahtar, onEk);
    }
    // Rows of the document tables; every one is empty after a clean delete.
    QMap<QString, int> tabloSayilari()
    {
        QMap<QString, int> m;
        for (const QString &t : kTablolar)
            m.insert(t, sayi(t));
        return m;
    }
    // A bare line with 10 % VAT; a caller with another rate overwrites it. AddUpdateStokHareketi
    // writes the line's transient id back into the record, so passing the same record again edits
    // that line, while a fresh one from here adds a new line.
    TStokHareketiDto satir(int stokId, TStokFisTipi tip, TStokHareketTipi yon, double miktar, double brut,
                           double malFazlasi = 0)
    {
        TStokHareketiDto dto;
        dto.FisTipi = tip;
        dto.HareketTipi = yon;
        dto.StokId = stokId;
        dto.Miktar = miktar;
        dto.MalFazlasi = malFazlasi;
        dto.BrutFiyat = brut;
        dto.KdvOrani = 10;
        return dto;
    }
    // A purchase of one pack of the product, saved; returns the document id.
    int seriliAlis(TFaturaService &s, int stokId, const QString &seriNo)
    {
        // With true the document gets the next number of its series proposed at once. Cases that
        // pass false and save set the number themselves.
        s.New(sftAlisFaturasi, true);
        // Dated a day back so that a sale or return made now comes later than the receipt.
        s.Entity()->SetTarih(QDateTime::currentDateTime().addDays(-1));
        TStokHareketiDto dto = satir(stokId, sftAlisFaturasi, shrtGiris, 1, 10);
        // With barcode, serial, lot and expiry given, one call makes both the line and its pack.
        // The cases that need several packs on a line leave these empty and attach the packs
        // afterwards through AddUpdateSeriMiadHareketi.
        s.AddUpdateStokHareketi(dto, barkod(stokId), seriNo, QStringLiteral("P1"), kMiad, false, 0, false);
        s.Save();
        return s.Entity()->Id();
    }
    // Settings with the cash register switched on for retail sales. They have to reach the service
    // before New, because New already sets the document's register state from them.
    std::shared_ptr<TProgramParametreleri> okcParametreleri()
    {
        auto p = std::make_shared<TProgramParametreleri>();
        p->UseOKCPerakende = true;
        return p;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The database must be open before anything connects to it by name, and the series must
        // exist before a case asks New for a number.
        shared.Open();
        TAppManager::GetInstance(); // made here, before any worker thread reads it
        // The user of these cases may change every price.
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        grup = d.Grup(QStringLiteral("Genel"), 10, 1, 25);
        seriTanimla(QStringLiteral("TFatura.sftAlisFaturasi"), QStringLiteral("AF-"));
        seriTanimla(QStringLiteral("TFatura.sftPerakendeSatis"), QStringLiteral("PF-"));
        auto cari = std::make_unique<TCari>();
        cari->SetKod(QStringLiteral("DEPO1"));
        cari->SetHesapUnvani(QStringLiteral("Ecza Deposu"));
        cariId = d.manager->Save(std::move(cari)).Id();
    }
    void cleanupTestCase()
    {
        // The fixture's connection goes first, as it is open on the database that is closed next.
        d.Close();
        shared.Close();
    }

    // A new purchase's save sends as many statements for 12 lines and 36
    // packs as for 2 lines and 6: its number drawn once, its rows written a
    // statement per table; the series advances by one each time.
    void saveStatementsIndependentOfLines()
    {
        const QString anahtar = QStringLiteral("TFatura.sftAlisFaturasi");
        // Builds and saves one purchase and returns how many statements the save sent. A failed
        // check comes back as a negative number, because the QtTest macros leave with a plain
        // return and so cannot be used in a lambda that returns a value: -1 a refused pack, -2 a
        // wrong number, -3 missing pack rows.
        const auto komutlar = [&](int satirSayisi) {
            TFaturaService s(*d.manager);
            s.New(sftAlisFaturasi, true);
            s.Entity()->SetTarih(at(2026, 3, 11));
            s.Entity()->SetCari(d.manager->Find<TCari>(cariId));
            for (int i = 0; i < satirSayisi; ++i) {
                // A product for each line, so that work repeated per product would show up in the
                // count just like work repeated per line.
                const int stokId = urun();
                TStokHareketiDto dto = satir(stokId, sftAlisFaturasi, shrtGiris, 3, 10);
                TStokHareket *h = s.AddUpdateStokHareketi(dto, QString(),
                                                          QString(), QString(), QDateTime(), false, 0, false);
                for (int k = 0; k < 3; ++k)
                    if (!s.AddUpdateSeriMiadHareketi(h->TransientId(), QString(), shrtGiris, barkod(stokId),
                                                     QStringLiteral("SAY%1-%2").arg(stokId).arg(k), QStringLiteral("LOT1"),
                                                     kMiad, false, QString(), 0, 0, true, QString(), false))
                        return -1;
            }
            // Read after New and before Save. That the saved number is this value plus one shows
            // that proposing a number does not use it up.
            const int numara = sonNumara(anahtar);
            int sayac = 0;
            // Attached around the save alone, so neither building the document nor the counting
            // queries of the checks are included. It holds a reference to sayac and therefore has
            // to be removed before the lambda returns.
            const int kanca = kalmora::orm::Connection::AddProgramStatementHook([&](const QString &, const QVariantList &) { ++sayac; });
            s.Save();
            kalmora::orm::Connection::RemoveProgramStatementHook(kanca);
            const int id = s.Entity()->Id();
            // The number is padded to five digits after the prefix, so a last number of 7 makes
            // the next document AF-00008.
            if (sonNumara(anahtar) != numara + 1 || s.Entity()->No() != QStringLiteral("AF-%1").arg(numara + 1, 5, 10, QLatin1Char('0')))
                return -2;
            if (sayi(QStringLiteral("SERI_MIAD_HAREKET smh JOIN STOK_HAREKET sh ON sh.ID = smh.STOK_HAREKET_ID"),
                     QStringLiteral("sh.STOK_FIS_ID = $1"), {id})
                != 3 * satirSayisi)
                return -3;
            return sayac;
        };
        // Run first and not compared: it takes the reads that happen only once, which would
        // otherwise make the two-line save look dearer than the twelve-line one.
        QVERIFY(komutlar(1) > 0); // what a manager reads once
        const int az = komutlar(2);
        QVERIFY(az > 0);
        // The two counts are compared with each other, not with a fixed figure. A save may gain a
        // statement without breaking this, as long as the statement is not repeated per line or
        // per pack.
        QCOMPARE(komutlar(12), az);
    }

    // Twenty lines of four kinds, five of each, with 40 packs; the values
    // below were worked out by hand:
    //   kind 1: 2 x 99 = 198, VAT 2 x 9 = 18, line discount 2 x 11 = 22
    //   kind 2: 5 x 44 = 220, VAT 5 x 4 = 20, price 220 / 6 = 36.67
    //   kind 3: 4 x 27 = 108, VAT 4 x 4.5 = 18, line discount 4 x 33 = 132
    //   kind 4: 1 x 101 = 101, VAT 1, price 101 / 2 = 50.5
    //   total 5 x 627 = 3135 less the document discount 35 = 3100;
    //   VAT 5 x 57 = 285; discounts 5 x 154 + 35 = 805.
    void purchaseComputedSavedAndDeleted()
    {
        // Taken before the document exists, so the comparison after the delete also holds with
        // rows left by earlier cases.
        const QMap<QString, int> once = tabloSayilari();
        const int numaraOnce = sonNumara(QStringLiteral("TFatura.sftAlisFaturasi"));
        TFaturaService s(*d.manager);
        s.New(sftAlisFaturasi, true);
        TFatura *fis = s.Entity();
        const QString no = fis->No();
        QCOMPARE(no, QStringLiteral("AF-%1").arg(numaraOnce + 1, 5, 10, QLatin1Char('0')));
        fis->SetTarih(at(2026, 3, 10));
        fis->SetCari(d.manager->Find<TCari>(cariId));
        // Discount on the whole document. It comes off the sum of the lines and is added to the
        // total of discounts, but no line's own amount changes.
        fis->SetIskontoTutar1(35);

        QList<int> urunler;
        int seri = 0;
        for (int i = 0; i < 20; ++i) {
            const TSatirTuru &t = kTurler[i % 4];
            const int stokId = urun(t.StokTipi, t.Kdv);
            urunler << stokId;
            TStokHareketiDto dto = satir(stokId, sftAlisFaturasi, shrtGiris, t.Miktar, t.Brut, t.MalFazlasi);
            dto.KdvOrani = t.Kdv;
            dto.EczaciKari = t.EczaciKari;
            dto.Iskonto1 = t.Iskonto1;
            dto.Iskonto2 = t.Iskonto2;
            // The line goes in without pack data; the packs then find it by its transient id,
            // since it has no database id before the save.
            TStokHareket *h = s.AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(), false, 0, false);
            // The serial counter runs on across the lines, giving S000001 to S000040. The later
            // count by 'S0%' finds exactly these, as serials of other cases start differently.
            for (int k = 0; k < t.SeriSayisi; ++k)
                QVERIFY(s.AddUpdateSeriMiadHareketi(h->TransientId(), QString(), shrtGiris, barkod(stokId),
                                                    QStringLiteral("S%1").arg(++seri, 6, 10, QLatin1Char('0')),
                                                    QStringLiteral("LOT1"), kMiad, false, QString(), 0, 0, true,
                                                    QString(), false));
        }
        QCOMPARE(seri, 40);
        s.AddUpdateNakitOdeme(fis->Cari(), 1000);

        // Computed here without saving, so the figures are checked in memory first and a wrong sum
        // can be told apart from a wrong write.
        s.FisiHesapla(false);
        for (int i = 0; i < 20; ++i) {
            // The lines keep the order they were added in, so line i still belongs to kind i % 4.
            const TStokHareket *h = fis->StokHareketleri().At(i);
            const TSatirTuru &t = kTurler[i % 4];
            QVERIFY2(Yakin(h->Tutar(), t.Tutar), qPrintable(QString::number(h->Tutar())));
            QVERIFY2(Yakin(h->KdvTutari(), t.KdvTutari), qPrintable(QString::number(h->KdvTutari())));
            QVERIFY2(Yakin(h->Fiyat(), t.Fiyat), qPrintable(QString::number(h->Fiyat())));
        }
        QVERIFY(Yakin(fis->Toplam(), 3100));
        QVERIFY(Yakin(fis->KdvToplam(), 285));
        QVERIFY(Yakin(fis->IskontoToplam(), 805));

        s.Save();
        const int id = fis->Id();
        QVERIFY(id > 0);
        // Nobody else drew a number in the meantime, so the proposed one is kept.
        // takenNumberIsReplacedAndTold covers the other outcome.
        QCOMPARE(s.Entity()->No(), no);
        QCOMPARE(sonNumara(QStringLiteral("TFatura.sftAlisFaturasi")), numaraOnce + 1);
        QCOMPARE(sayi(QStringLiteral("STOK_HAREKET"), QStringLiteral("STOK_FIS_ID = $1"), {id}), 20);
        QCOMPARE(sayi(QStringLiteral("SERI_MIAD_HAREKET smh JOIN STOK_HAREKET sh ON sh.ID = smh.STOK_HAREKET_ID"),
                      QStringLiteral("sh.STOK_FIS_ID = $1 AND smh.HAREKET_TIPI = 1 AND smh.HAREKET_FIS_TIPI = 1"), {id}),
                 40);
        // The pack's own row repeats the state its last movement left it in. Later scans and saves
        // depend on these columns, so they must be written together with the movement rows counted
        // above.
        QCOMPARE(sayi(QStringLiteral("SERI_MIAD"), QStringLiteral("SERI_NO LIKE 'S0%' AND SON_DURUMU = 1 AND "
                                                                  "SON_HAREKET_BOLUMU = 1 AND IS_GECICI = 'F'")),
                 40);
        // Account movement of the cash payment.
        QCOMPARE(sayi(QStringLiteral("CKBHAREKET"), QStringLiteral("STOK_FIS_ID = $1 AND FIS_TIPI = $2 AND TUTAR = 1000"),
                      {id, int(ckbNakitOdeme)}),
                 1);
        QCOMPARE(d.Value(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = $1"), {id}).toDouble(), 3100.0);
        for (int i = 0; i < 20; ++i) {
            const TSatirTuru &t = kTurler[i % 4];
            // Free units enter the stock like paid ones: the second kind brings 5 + 1 = 6.
            QCOMPARE(bakiye(urunler[i]), t.Miktar + t.MalFazlasi);
            // The purchase price per unit received, VAT taken out of a non-drug's.
            const double alis = t.StokTipi == 1 ? t.Tutar / (t.Miktar + t.MalFazlasi)
                                                : t.Tutar / (1 + t.Kdv / 100) / (t.Miktar + t.MalFazlasi);
            // For the four kinds the expected price is 99, 36.666667, 22.5 and 50. Unlike the
            // line's Fiyat it is not rounded to two decimals, so 36.67 in this table would fail.
            // The third comes from 108 / 1.2 = 90, over 4 units.
            const double kayitli = d.Value(QStringLiteral("SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = $1 AND FIYAT_TIPI = 1"),
                                           {urunler[i]})
                                       .toDouble();
            QVERIFY2(Yakin(kayitli, alis), qPrintable(QStringLiteral("%1 %2").arg(kayitli).arg(alis)));
            // The save also records one sale price for each product, next to the purchase price of
            // type 1.
            QCOMPARE(sayi(QStringLiteral("STOK_FIYAT"), QStringLiteral("STOK_ID = $1 AND FIYAT_TIPI = 2"), {urunler[i]}), 1);
        }
        QVERIFY(d.OzetDogru());

        s.Delete(s.Entity());
        // The delete takes the lines, packs, pack movements and account movement along. The price
        // rows and the used number stay.
        QCOMPARE(tabloSayilari(), once);
        for (int stokId : std::as_const(urunler))
            QCOMPARE(bakiye(stokId), 0.0);
        QVERIFY(d.OzetDogru());
    }

    // Two workstations draw the same proposed number and save at once: each
    // takes the series row in its save transaction, so the numbers differ.
    void numbersUnderTwoWorkstations()
    {
        const QString anahtar = QStringLiteral("TFatura.sftAlisFaturasi");
        const int once = sonNumara(anahtar);
        const int stokId = urun();
        constexpr int kIsci = 2;
        constexpr int kFis = 5;
        // Used again for each of the five rounds, so both workers must arrive every time. That is
        // why a failing save is caught inside the loop: a worker that left early would keep the
        // other waiting for good.
        std::barrier hazir(kIsci);
        std::atomic<int> hata{0};
        // One list for each worker, written by that worker alone and read after the join, so no
        // lock is needed.
        QStringList numaralar[kIsci];
        std::vector<std::thread> isciler;
        for (int w = 0; w < kIsci; ++w)
            isciler.emplace_back([&, w] {
                // Qt allows a database connection to be used only in the thread that made it, so
                // each worker opens its own, under a name of its own.
                const QString adi = QStringLiteral("isci%1").arg(w);
                {
                    kalmora::orm::Connection c(kalmora::test::connect(shared.name, adi));
                    kalmora::orm::ObjectManager m(c);
                    TFaturaService s(m);
                    for (int i = 0; i < kFis; ++i) {
                        s.New(sftAlisFaturasi, true);
                        s.Entity()->SetTarih(QDateTime::currentDateTime());
                        TStokHareketiDto dto = satir(stokId, sftAlisFaturasi, shrtGiris, 1, 10);
                        s.AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(), false, 0, false);
                        hazir.arrive_and_wait(); // both hold the same proposed number now
                        try {
                            s.Save();
                            numaralar[w] << s.Entity()->No();
                        } catch (const std::exception &) {
                            // Only counted here and checked on the main thread. An exception that
                            // got out of a thread function would end the whole program.
                            ++hata;
                        }
                    }
                }
                // Outside the inner block on purpose: Qt wants no object to use the connection any
                // more when its name is removed, so the service, manager and connection have to be
                // destroyed first.
                QSqlDatabase::removeDatabase(adi);
            });
        for (auto &t : isciler)
            t.join();
        QCOMPARE(hata.load(), 0);
        QStringList hepsi = numaralar[0] + numaralar[1];
        QCOMPARE(hepsi.size(), kIsci * kFis);
        hepsi.removeDuplicates();
        QCOMPARE(hepsi.size(), kIsci * kFis);
        // Ten distinct numbers and an advance of exactly ten together mean that no number was
        // given twice and none was skipped.
        QCOMPARE(sonNumara(anahtar), once + kIsci * kFis);
        // The numbers travel as one comma-joined parameter that the database splits again, which
        // works because no number contains a comma.
        QCOMPARE(sayi(QStringLiteral("STOK_FIS"), QStringLiteral("NO = ANY(string_to_array($1, ','))"),
                      {hepsi.join(QLatin1Char(','))}),
                 kIsci * kFis);
    }

    // Two workstations raise the quantities of the same products on two
    // stored documents whose lines stand in opposite orders, at the same
    // moment, again and again: every save waits for the other and goes
    // through, never a deadlock, and the summary stays right.
    void crossingSavesOfStoredDocumentsWait()
    {
        constexpr int kUrun = 20;
        constexpr int kTur = 20;
        seriTanimla(QStringLiteral("TFatura.sftSatisIade"), QStringLiteral("SI-"));
        QList<int> stoklar;
        for (int i = 0; i < kUrun; ++i)
            stoklar << urun();
        // Saves a return with one unit of each product, its lines in the order given, and returns
        // its id.
        const auto belge = [&](const QList<int> &sira) {
            TFaturaService s(*d.manager);
            // A sale return: its lines record no prices, only the quantities move.
            s.New(sftSatisIade, true);
            s.Entity()->SetTarih(QDateTime::currentDateTime());
            for (int stokId : sira) {
                TStokHareketiDto dto = satir(stokId, sftSatisIade, shrtGiris, 1, 10);
                s.AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(), false, 0, false);
            }
            s.Save();
            return s.Entity()->Id();
        };
        QList<int> ters = stoklar;
        std::reverse(ters.begin(), ters.end());
        // The same products stored first to last on one document and last to first on the other.
        // If a save locked the products in line order, one worker could hold the first and wait
        // for the last while the other did the reverse, and neither could go on.
        const int belgeler[2] = {belge(stoklar), belge(ters)};

        std::barrier hazir(2);
        std::atomic<int> basarili{0};
        QStringList hatalar[2];
        std::vector<std::thread> isciler;
        for (int w = 0; w < 2; ++w)
            isciler.emplace_back([&, w] {
                const QString adi = QStringLiteral("capraz%1").arg(w);
                {
                    kalmora::orm::Connection c(kalmora::test::connect(shared.name, adi));
                    for (int tur = 0; tur < kTur; ++tur) {
                        // A new manager for each round, so that the load starts from what the
                        // database holds and not from objects of the round before.
                        kalmora::orm::ObjectManager m(c);
                        TFaturaService s(m);
                        s.Load(belgeler[w]);
                        // The records carry their lines' ids, so handing one back raises the
                        // quantity of the stored line and does not add a second one.
                        for (const auto &dto : s.GetStokHareketleri()) {
                            dto->Miktar += 1;
                            s.AddUpdateStokHareketi(*dto, QString(), QString(), QString(), QDateTime(), false, 0, false);
                        }
                        hazir.arrive_and_wait(); // both hold their changes now
                        try {
                            s.Save();
                            ++basarili;
                        } catch (const std::exception &e) {
                            // The text is kept so that a deadlock shows up in the failure message,
                            // and the loop goes on so that the other worker is not left at the
                            // barrier.
                            hatalar[w] << QString::fromUtf8(e.what());
                        }
                    }
                }
                QSqlDatabase::removeDatabase(adi);
            });
        for (auto &t : isciler)
            t.join();
        QVERIFY2(hatalar[0].isEmpty() && hatalar[1].isEmpty(), qPrintable((hatalar[0] + hatalar[1]).join(u'\n')));
        QCOMPARE(basarili.load(), 2 * kTur);
        for (int stokId : stoklar) {
            // Each document starts with 1 unit and gains 1 in each of 20 rounds: 21 on each of the
            // two, 42 together. A lost update would show as a smaller figure.
            QCOMPARE(bakiye(stokId), 2.0 * (kTur + 1));
            // STOK_BAKIYE keeps running totals beside the lines. Both workers change the same
            // rows, so the totals must come to the same 42 as the sum over the lines.
            QCOMPARE(d.Value(QStringLiteral("SELECT GIREN - CIKAN FROM STOK_BAKIYE WHERE STOK_ID = $1"), {stokId}).toDouble(),
                     2.0 * (kTur + 1));
        }
    }

    // The proposed number taken meanwhile: the save takes the next one and says so.
    void takenNumberIsReplacedAndTold()
    {
        const int stokId = urun();
        TFaturaService a(*d.manager), b(*d.manager);
        a.New(sftAlisFaturasi, true);
        // Both documents are started before either is saved, and since a proposal uses nothing up,
        // they hold the same number.
        b.New(sftAlisFaturasi, true);
        QCOMPARE(a.Entity()->No(), b.Entity()->No());
        for (TFaturaService *s : {&b, &a}) {
            s->Entity()->SetTarih(QDateTime::currentDateTime());
            TStokHareketiDto dto = satir(stokId, sftAlisFaturasi, shrtGiris, 1, 10);
            s->AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(), false, 0, false);
        }
        const QString onerilen = a.Entity()->No();
        b.Save();
        // Made after the first save, so only what the second one tells the user is recorded.
        kalmora::test::TRecordedInteraction kayit;
        a.Save();
        QVERIFY(a.Entity()->No() != onerilen);
        QCOMPARE(b.Entity()->No(), onerilen);
        const QStringList mesajlar = kayit.Record->Texts(QStringLiteral("message"));
        QCOMPARE(mesajlar.size(), 1);
        // The message has to name both numbers, the one the user saw on the screen and the one the
        // document really got.
        QVERIFY(mesajlar[0].contains(onerilen) && mesajlar[0].contains(a.Entity()->No()));
    }

    // A user without the price right is not asked whether the card takes
    // the invoice's sale price, and the card keeps its own; the purchase
    // price is recorded all the same.
    void salePriceNeedsThePriceRight()
    {
        const int stokId = urun();
        // A price on the card that differs from what the invoice works out to. Without a
        // difference there would be nothing to ask about, and a count of zero would prove nothing.
        d.Fiyat(stokId, 2, at(2020, 1, 1), 99);
        fixture::SetRights(fixture::SectionRights({QStringLiteral("alışlar.alışfaturası")}));
        // Gives the full rights back however the case ends. A failed QCOMPARE returns from the
        // function at once, and the cases after this one would otherwise run without the price
        // right.
        const auto geriAl = qScopeGuard([] {
            TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        });
        TFaturaService s(*d.manager);
        int soru = 0;
        // Answers yes, so if the question were asked after all, the card's price would be open to
        // change and the checks on the 99 could notice it.
        s.FuncOfFarkliFiyatOnay = [&](TStok *, double, double) {
            ++soru;
            return int(mrYes);
        };
        s.New(sftAlisFaturasi, true);
        s.Entity()->SetTarih(QDateTime::currentDateTime());
        TStokHareketiDto dto = satir(stokId, sftAlisFaturasi, shrtGiris, 2, 10);
        s.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, false);
        s.Save();
        QCOMPARE(soru, 0);
        QCOMPARE(sayi(QStringLiteral("STOK_FIYAT"), QStringLiteral("STOK_ID = $1 AND FIYAT_TIPI = 2"), {stokId}), 1);
        QCOMPARE(sayi(QStringLiteral("STOK_FIYAT"), QStringLiteral("STOK_ID = $1 AND FIYAT_TIPI = 2 AND FIYAT = 99"),
                      {stokId}),
                 1);
        QCOMPARE(sayi(QStringLiteral("STOK_FIYAT"), QStringLiteral("STOK_ID = $1 AND FIYAT_TIPI = 1"), {stokId}), 1);
    }

    // A stored purchase line records its prices again only when its amount
    // or quantities changed; the sale-price question comes with them.
    void purchasePricesOnlyForChangedLines()
    {
        const int stokId = urun();
        d.Fiyat(stokId, 2, at(2020, 1, 1), 99);
        TFaturaService s(*d.manager);
        int soru = 0;
        // Refuses the new price whenever it differs. The card stays at 99, the difference stays as
        // well, and so the question can come up again when the line changes later.
        s.FuncOfFarkliFiyatOnay = [&](TStok *, double mevcut, double yeni) {
            ++soru;
            return mevcut != yeni ? int(mrNo) : int(mrYes);
        };
        s.New(sftAlisFaturasi, true);
        s.Entity()->SetTarih(QDateTime::currentDateTime());
        TStokHareketiDto dto = satir(stokId, sftAlisFaturasi, shrtGiris, 2, 10);
        s.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, false);
        s.Save();
        QCOMPARE(soru, 1);
        QCOMPARE(sayi(QStringLiteral("STOK_FIYAT"), QStringLiteral("STOK_ID = $1 AND FIYAT_TIPI = 2"), {stokId}), 1);
        // The record now carries the line's transient id, so this edits the stored line. Only the
        // note differs, and the save must not ask again.
        dto.Aciklama = QStringLiteral("yalnız not");
        s.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, false);
        s.Save();
        QCOMPARE(soru, 1);
        dto.Miktar = 3;
        s.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, false);
        s.Save();
        QCOMPARE(soru, 2);
        // The line went from 2 to 3 units. A result of 5 would mean the edit had added a second
        // line.
        QCOMPARE(bakiye(stokId), 3.0);
    }

    // Swaps and owed drugs keep each line's date; other documents align it
    // to theirs; a quick stock entry is stored as it is, without computing.
    void lineDatesAtSave_data()
    {
        // kendiTarihi says whether the line's own date survives the save or gives way to the
        // document's.
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("kendiTarihi");
        QTest::newRow("purchase") << int(sftAlisFaturasi) << false;
        QTest::newRow("swap") << int(sftTakas) << true;
        QTest::newRow("owed drug") << int(sftBorcIlac) << true;
        QTest::newRow("quick entry") << int(sftHizliStokGirisi) << true;
    }
    void lineDatesAtSave()
    {
        QFETCH(int, tip);
        QFETCH(bool, kendiTarihi);
        const TStokFisTipi fisTipi = TStokFisTipi(tip);
        const int stokId = urun();
        TStokFisGenelService s(*d.manager);
        s.New(fisTipi, false);
        // New was called with false, so no number is proposed. The type in the text keeps the rows
        // of the table apart.
        s.Entity()->SetNo(QStringLiteral("TARIH-%1").arg(tip));
        s.Entity()->SetTarih(at(2026, 4, 1));
        // The direction follows from the document type; a type that is not an issue is entered as
        // a receipt.
        TStokHareketiDto dto = satir(stokId, fisTipi, Tools::StokFisTipiToStokHareketTipi(fisTipi) == shrtCikis ? shrtCikis : shrtGiris,
                                     2, 10);
        // Earlier than the document's 1 April, so the stored date shows which of the two won.
        dto.IslemTarihi = at(2026, 3, 15);
        dto.Tutar = 1; // a quick entry keeps it, every other type computes it
        s.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, false);
        s.Save();
        const int id = s.Entity()->Id();
        QVERIFY(id > 0);
        const QDateTime tarih =
            d.Value(QStringLiteral("SELECT ISLEM_TARIHI FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {id}).toDateTime();
        QCOMPARE(tarih, kendiTarihi ? at(2026, 3, 15) : at(2026, 4, 1));
        const double tutar = d.Value(QStringLiteral("SELECT TUTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {id}).toDouble();
        // Two units at 10 cannot come to 1, so the value survives only where the save does not
        // compute.
        QCOMPARE(tutar == 1.0, fisTipi == sftHizliStokGirisi);
    }

    // One pack sold on two workstations at once: the second save is refused
    // under the pack's lock and stores nothing.
    void packSoldTwiceIsRefused()
    {
        const int stokId = urun();
        {
            // The purchase is stored and its service gone before the workers start, so both find
            // the pack in stock.
            TFaturaService alis(*d.manager);
            seriliAlis(alis, stokId, QStringLiteral("CIFT1"));
        }
        constexpr int kIsci = 2;
        std::barrier hazir(kIsci);
        std::atomic<int> basarili{0};
        QString reddedilen;
        // Guards the refusal text, which either worker may write. Which of the two is refused is
        // left open.
        std::mutex kilit;
        std::vector<std::thread> isciler;
        for (int w = 0; w < kIsci; ++w)
            isciler.emplace_back([&, w] {
                const QString adi = QStringLiteral("satis%1").arg(w);
                {
                    kalmora::orm::Connection c(kalmora::test::connect(shared.name, adi));
                    kalmora::orm::ObjectManager m(c);
                    TFaturaService s(m);
                    s.New(sftPerakendeSatis, true);
                    s.Entity()->SetTarih(QDateTime::currentDateTime());
                    TStokHareketiDto dto = satir(stokId, sftPerakendeSatis, shrtCikis, 1, 10);
                    // The barcode is left empty here; the line names the product, and the serial
                    // is enough to find the pack.
                    s.AddUpdateStokHareketi(dto, QString(), QStringLiteral("CIFT1"), QStringLiteral("P1"), kMiad, false,
                                            0, false);
                    hazir.arrive_and_wait(); // both passed the in-memory rules
                    try {
                        s.Save();
                        ++basarili;
                    } catch (const Exception &e) {
                        std::lock_guard<std::mutex> g(kilit);
                        reddedilen = e.Message();
                    }
                }
                QSqlDatabase::removeDatabase(adi);
            });
        for (auto &t : isciler)
            t.join();
        // Exactly one must get through. Two would mean the pack's state was not checked again once
        // its lock was held, none that the two saves blocked each other.
        QCOMPARE(basarili.load(), 1);
        QVERIFY2(reddedilen.contains(QStringLiteral("[CIFT1] Nolu Seri Daha Önceden Çıkışı Yapılmıştır!")),
                 qPrintable(reddedilen));
        QCOMPARE(sayi(QStringLiteral("SERI_MIAD"), QStringLiteral("STOK_ID = $1"), {stokId}), 1);
        QCOMPARE(sayi(QStringLiteral("SERI_MIAD_HAREKET h JOIN SERI_MIAD sm ON sm.ID = h.SERI_MIAD_ID"),
                      QStringLiteral("sm.STOK_ID = $1 AND h.HAREKET_TIPI = 2"), {stokId}),
                 1);
        // The refused sale may not leave its line behind either: one issue is stored, and the
        // balance is 1 - 1 = 0.
        QCOMPARE(sayi(QStringLiteral("STOK_HAREKET"), QStringLiteral("STOK_ID = $1 AND HAREKET_TIPI = 2"), {stokId}), 1);
        QCOMPARE(bakiye(stokId), 0.0);
    }

    // A new pack received on two documents before either was saved: the
    // second save finds it stored under the pack's lock and stores nothing.
    void newPackReceivedTwiceIsRefused()
    {
        const int stokId = urun();
        // Two managers on one connection act as two workstations without any threads. Each keeps
        // its own objects, so the second document knows nothing of the first one's save until its
        // own save looks in the database.
        kalmora::orm::ObjectManager m1(*d.connection), m2(*d.connection);
        TFaturaService a(m1), b(m2);
        for (TFaturaService *s : {&a, &b}) {
            s->New(sftAlisFaturasi, true);
            s->Entity()->SetTarih(QDateTime::currentDateTime());
            TStokHareketiDto dto = satir(stokId, sftAlisFaturasi, shrtGiris, 1, 10);
            // Both scans pass, because the serial is not stored yet. The conflict can therefore
            // only be found during the save.
            s->AddUpdateStokHareketi(dto, barkod(stokId), QStringLiteral("YENIPAKET"), QStringLiteral("P1"), kMiad,
                                     false, 0, false);
        }
        a.Save();
        try {
            b.Save();
            // QFAIL records the failure and returns; it throws nothing, so the catch below sees
            // only what the save raised.
            QFAIL("the pack is stored already");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(QStringLiteral("[YENIPAKET] Nolu Seri Başka Bir Kullanıcı Tarafından Kaydedildi!")),
                     qPrintable(e.Message()));
        }
        QCOMPARE(sayi(QStringLiteral("SERI_MIAD"), QStringLiteral("STOK_ID = $1"), {stokId}), 1);
        QCOMPARE(bakiye(stokId), 1.0);
    }

    // A sold pack taken back on two returns before either was saved: the
    // second save finds the pack back in stock under its lock and stores nothing.
    void soldPackReturnedTwiceIsRefused()
    {
        // The history is dated in order: bought a day ago, sold a minute ago, returned now.
        seriTanimla(QStringLiteral("TFatura.sftSatisIade"), QStringLiteral("SI-"));
        const int stokId = urun();
        {
            TFaturaService alis(*d.manager);
            seriliAlis(alis, stokId, QStringLiteral("IADE1"));
            TFaturaService satis(*d.manager);
            satis.New(sftPerakendeSatis, true);
            satis.Entity()->SetTarih(QDateTime::currentDateTime().addSecs(-60));
            TStokHareketiDto dto = satir(stokId, sftPerakendeSatis, shrtCikis, 1, 10);
            satis.AddUpdateStokHareketi(dto, QString(), QStringLiteral("IADE1"), QStringLiteral("P1"), kMiad, false, 0,
                                        false);
            satis.Save();
        }
        QCOMPARE(bakiye(stokId), 0.0);
        kalmora::orm::ObjectManager m1(*d.connection), m2(*d.connection);
        TFaturaService a(m1), b(m2);
        for (TFaturaService *s : {&a, &b}) {
            s->New(sftSatisIade, true);
            s->Entity()->SetTarih(QDateTime::currentDateTime());
            TStokHareketiDto dto = satir(stokId, sftSatisIade, shrtGiris, 1, 10);
            s->AddUpdateStokHareketi(dto, barkod(stokId), QStringLiteral("IADE1"), QStringLiteral("P1"), kMiad, false, 0,
                                     false);
        }
        a.Save();
        try {
            b.Save();
            QFAIL("the pack is back in stock already");
        } catch (const Exception &e) {
            // A return is accepted for a pack that went out by retail sale. After the first return
            // the pack's last movement is that return, so the second one no longer meets the
            // condition.
            QVERIFY2(e.Message().contains(QStringLiteral("[IADE1] Nolu Seri Perakende Satıştan satılmadığı için iadesi "
                                                         "gerçekleştirilememektedir!")),
                     qPrintable(e.Message()));
        }
        QCOMPARE(bakiye(stokId), 1.0);
        // The two receipts are the purchase and the first return. A third would be the refused
        // one.
        QCOMPARE(sayi(QStringLiteral("SERI_MIAD_HAREKET h JOIN SERI_MIAD sm ON sm.ID = h.SERI_MIAD_ID"),
                      QStringLiteral("sm.STOK_ID = $1 AND h.HAREKET_TIPI = 1"), {stokId}),
                 2);
    }

    // A device's pack and the one unit of an expiry-only row, each sold on
    // two documents before either was saved, and a device's pack sold again
    // after its sale: the second save is refused under the lock and stores
    // nothing; a device's pack sold and then taken back twice likewise.
    void devicesAndExpiryOnlyPacksSoldTwiceAreRefused_data()
    {
        // The expected error is a fragment, as the full message may go on behind it. Packs with a
        // serial are named by it in brackets; the expiry-only unit has none and is named by its
        // date and the two quantities.
        QTest::addColumn<bool>("cihaz");
        QTest::addColumn<QString>("seriNo");
        QTest::addColumn<int>("fisTipi");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<bool>("sonra"); // the second document is made after the first was saved
        const QString cikmis = QStringLiteral("Nolu Seri Daha Önceden Çıkışı Yapılmıştır!");
        const QString miad = QStringLiteral("30.06.2030 miadlı paketlerinden stokta 0 adet var, bu belge 1 adet çıkıyor");
        QTest::newRow("device sold twice") << true << "CIHAZ1" << int(sftPerakendeSatis) << "[CIHAZ1] " + cikmis << false;
        QTest::newRow("device sold again") << true << "CIHAZ3" << int(sftPerakendeSatis) << "[CIHAZ3] " + cikmis << true;
        QTest::newRow("expiry-only unit sold twice") << false << "" << int(sftPerakendeSatis) << miad << false;
        // The only row that needs a sale in the history: the pack has to be out before it can be
        // taken back.
        QTest::newRow("device returned twice") << true << "CIHAZ2" << int(sftSatisIade)
                                               << "[CIHAZ2] Nolu Seri Perakende Satıştan satılmadığı için iadesi" << false;
    }
    void devicesAndExpiryOnlyPacksSoldTwiceAreRefused()
    {
        QFETCH(bool, cihaz);
        QFETCH(QString, seriNo);
        QFETCH(int, fisTipi);
        QFETCH(QString, hata);
        QFETCH(bool, sonra);
        seriTanimla(QStringLiteral("TFatura.sftSatisIade"), QStringLiteral("SI-"));
        const int stokId = urun();
        // Set directly on the product row before any document is made, so that all of them see the
        // product as a device.
        if (cihaz)
            d.Exec(QStringLiteral("UPDATE STOK SET UTS = 'T' WHERE ID = $1"), {stokId});
        // An expiry-only unit has neither serial nor lot; a lot is given only together with a
        // serial.
        const QString parti = seriNo.isEmpty() ? QString() : QStringLiteral("P1");
        // Fills a document but does not save it. The caller decides when that happens, which lets
        // both documents pass the scan before the first one is stored.
        const auto satirEkle = [&](TFaturaService &s, TStokFisTipi tip, const QDateTime &tarih) {
            s.New(tip, true);
            s.Entity()->SetTarih(tarih);
            const TStokHareketTipi yon = Tools::StokFisTipiToStokHareketTipi(tip);
            TStokHareketiDto dto = satir(stokId, tip, yon, 1, 10);
            s.AddUpdateStokHareketi(dto, barkod(stokId), seriNo, parti, kMiad, false, 0, false);
        };
        {
            TFaturaService alis(*d.manager);
            satirEkle(alis, sftAlisFaturasi, QDateTime::currentDateTime().addDays(-1));
            alis.Save();
            if (fisTipi == sftSatisIade) {
                TFaturaService satis(*d.manager);
                satirEkle(satis, sftPerakendeSatis, QDateTime::currentDateTime().addSecs(-60));
                satis.Save();
            }
        }
        // 1 for the rows that sell, 0 for the row that returns, since its history holds a sale
        // already.
        const double once = bakiye(stokId);
        kalmora::orm::ObjectManager m1(*d.connection), m2(*d.connection);
        TFaturaService a(m1), b(m2);
        satirEkle(a, TStokFisTipi(fisTipi), QDateTime::currentDateTime());
        // Prepared before the first save, the second document is refused only by its own save.
        // With sonra set it is prepared afterwards, when the first sale is already stored.
        if (!sonra)
            satirEkle(b, TStokFisTipi(fisTipi), QDateTime::currentDateTime());
        a.Save();
        const double kayitli = bakiye(stokId);
        // A sale takes the balance from 1 to 0, a return from 0 to 1. This makes sure the first
        // document really moved the pack before the second is tried.
        QCOMPARE(kayitli, once + (fisTipi == sftSatisIade ? 1 : -1));
        // Dated a second later, so this sale stands behind the stored one in time.
        if (sonra)
            satirEkle(b, TStokFisTipi(fisTipi), QDateTime::currentDateTime().addSecs(1));
        try {
            b.Save();
            QFAIL("the pack moved already");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(hata), qPrintable(e.Message()));
        }
        // Compared with the balance after the first save, so whatever the refused document might
        // have written would show.
        QCOMPARE(bakiye(stokId), kayitli);
        QCOMPARE(sayi(QStringLiteral("SERI_MIAD"), QStringLiteral("STOK_ID = $1"), {stokId}), 1);
    }

    // A failure half-way through the writes, and one in the per-line pass,
    // leave nothing behind; the second is raised with its reason.
    void failureHalfWayLeavesNothing()
    {
        const QMap<QString, int> once = tabloSayilari();
        // Counted apart from the other tables, because the later delete leaves price rows in
        // place.
        const int fiyatOnce = sayi(QStringLiteral("STOK_FIYAT"));
        const QString anahtar = QStringLiteral("TFatura.sftAlisFaturasi");
        const int numaraOnce = sonNumara(anahtar);
        const int stokId = urun();
        // Fills a document with one line of three packs and a cash payment, so that a save has
        // rows to write in each of the watched tables. Only the gross price varies, to make the
        // sale price differ in the second part.
        auto hazirla = [&](TFaturaService &s, double brut) {
            s.New(sftAlisFaturasi, true);
            s.Entity()->SetTarih(QDateTime::currentDateTime());
            s.Entity()->SetCari(d.manager->Find<TCari>(cariId));
            TStokHareketiDto dto = satir(stokId, sftAlisFaturasi, shrtGiris, 3, brut);
            TStokHareket *h = s.AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(), false, 0, false);
            for (int k = 0; k < 3; ++k)
                s.AddUpdateSeriMiadHareketi(h->TransientId(), QString(), shrtGiris, barkod(stokId),
                                            QStringLiteral("YARIM%1").arg(k), QStringLiteral("L"), kMiad, false,
                                            QString(), 0, 0, true, QString(), false);
            s.AddUpdateNakitOdeme(s.Entity()->Cari(), 30);
        };
        {
            // The database refuses the serial movements, after the document,
            // its line, the serial rows and the prices were written.
            TFaturaService s(*d.manager);
            hazirla(s, 10);
            int yazilan = 0;
            // Throws on the first matching insert only. yazilan goes on counting, so the check for
            // 1 shows that the save gave up at that point and did not try again by itself.
            const int hook = d.connection->AddStatementHook([&](const QString &sql, const QVariantList &) {
                if (sql.contains(QStringLiteral("INSERT INTO SERI_MIAD_HAREKET"), Qt::CaseInsensitive) && ++yazilan == 1)
                    throw kalmora::orm::SqlError(QStringLiteral("yapay hata"), QString(), sql);
            });
            kalmora::test::TRecordedInteraction kayit;
            // Told once, and the caller learns that nothing was stored. The
            // user reads why in Turkish; the database's own text goes to the log.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Veritabanı hatası: yapay hata \\| INSERT INTO")));
            QVERIFY_THROWS_EXCEPTION(EAbort, s.Save());
            // Removed before the retry. It also refers to a local variable, so it may not outlive
            // this block.
            d.connection->RemoveStatementHook(hook);
            QCOMPARE(kayit.Record->Texts(QStringLiteral("message")).size(), 1);
            QCOMPARE(yazilan, 1);
            QCOMPARE(kayit.Record->Texts(QStringLiteral("message")).join(QString()),
                     QStringLiteral("Hata|Kayıt Kaydedilemedi!\r\nVeritabanı işlemi tamamlanamadı."));
            QCOMPARE(tabloSayilari(), once);
            QCOMPARE(sayi(QStringLiteral("STOK_FIYAT")), fiyatOnce);
            // The number was drawn inside the same transaction and goes back with it. The retry
            // can use it, and the series shows no gap.
            QCOMPARE(sonNumara(anahtar), numaraOnce);
            QCOMPARE(bakiye(stokId), 0.0);
            // Nothing the user typed is lost: the same document saves once the database takes it.
            QCOMPARE(s.Entity()->Id(), 0);
            // The object in memory must look as if no save had been tried: no id, and still its
            // line and three packs. With an id left over, the retry would treat the document as
            // stored already.
            QCOMPARE(s.Entity()->StokHareketleri().Count(), 1);
            QCOMPARE(s.Entity()->StokHareketleri().At(0)->SeriMiadHareketleri().Count(), 3);
            s.Save();
            QVERIFY(s.Entity()->Id() > 0);
            QCOMPARE(sayi(QStringLiteral("SERI_MIAD"), QStringLiteral("STOK_ID = $1"), {stokId}), 3);
            QCOMPARE(bakiye(stokId), 3.0);
            s.Delete(s.Entity());
        }
        QCOMPARE(tabloSayilari(), once);
        QCOMPARE(sayi(QStringLiteral("STOK_FIYAT")), fiyatOnce + 2); // the purchase and sale price of the retried save
        // Only the retried save used a number, and deleting the document does not give it back.
        QCOMPARE(sonNumara(anahtar), numaraOnce + 1);
        {
            // The price question fails during the per-line pass.
            TFaturaService s(*d.manager);
            // This row is put in by the case itself and is the third one in the later count: two
            // from the retried save and this one.
            d.Fiyat(stokId, 2, at(2020, 1, 1), 99);
            s.FuncOfFarkliFiyatOnay = [](TStok *, double, double) -> int { throw Exception(QStringLiteral("soru hatası")); };
            // The serials of the first part can be used again because that document and its packs
            // were deleted.
            hazirla(s, 12); // a sale price other than the one in force
            try {
                s.Save();
                QFAIL("the save must raise");
            } catch (const Exception &e) {
                // The reason from the callback is kept in brackets inside the general message, so
                // the user learns why the save stopped.
                QCOMPARE(e.Message(), QStringLiteral("Stok Fişi Saklanırken Sorun Oluştu![soru hatası]"));
            }
        }
        QCOMPARE(tabloSayilari(), once);
        QCOMPARE(sayi(QStringLiteral("STOK_FIYAT")), fiyatOnce + 3);
        QCOMPARE(sonNumara(anahtar), numaraOnce + 1);
        QCOMPARE(bakiye(stokId), 0.0);
    }

    // A retail sale waits for the cash register with temporary lines; the
    // receipt's outcome makes them count.
    void retailSaleWaitsForCashRegister()
    {
        const int stokId = urun();
        {
            TFaturaService alis(*d.manager);
            alis.New(sftAlisFaturasi, true);
            alis.Entity()->SetTarih(QDateTime::currentDateTime().addDays(-1));
            TStokHareketiDto dto = satir(stokId, sftAlisFaturasi, shrtGiris, 5, 10);
            alis.AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(), false, 0, false);
            alis.Save();
        }
        TFaturaService s(*d.manager);
        // Given before New, which reads them to decide whether the sale starts out waiting.
        s.SetProgramParametreleri(okcParametreleri());
        s.New(sftPerakendeSatis, true);
        QCOMPARE(s.Entity()->OkcState(), okcBeklemede);
        s.Entity()->SetTarih(QDateTime::currentDateTime());
        TStokHareketiDto dto = satir(stokId, sftPerakendeSatis, shrtCikis, 2, 10);
        // The line is temporary from the moment it is added, not only once saved.
        QVERIFY(s.AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(), false, 0, false)->Gecici());
        s.Save();
        const int id = s.Entity()->Id();
        // The sale is stored but its line is temporary, so the five received units still count in
        // full.
        QCOMPARE(bakiye(stokId), 5.0);
        QCOMPARE(sayi(QStringLiteral("STOK_HAREKET"), QStringLiteral("STOK_FIS_ID = $1 AND GECICI = 'T'"), {id}), 1);
        // A printing error is no final outcome; the line stays temporary and can still follow a
        // later receipt.
        s.UpdateOkcStateById(id, okcYazdirmaHatasi);
        QCOMPARE(bakiye(stokId), 5.0);
        // A printed receipt makes the line final: 5 - 2 = 3. The service does this by document id.
        s.UpdateOkcStateById(id, okcYazdirildi);
        QCOMPARE(bakiye(stokId), 3.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT OKC_STATE FROM STOK_FIS WHERE ID = $1"), {id}).toInt(), int(okcYazdirildi));
        QVERIFY(d.OzetDogru());

        // Without the cash register a sale is final at once.
        TFaturaService t(*d.manager);
        // Default settings leave the register off, and the document then never enters the waiting
        // state.
        t.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
        t.New(sftPerakendeSatis, true);
        QCOMPARE(t.Entity()->OkcState(), okcDurduruldu);
    }

    // A prescription with the cash register decides once for all its lines
    // whether they wait for the receipt.
    void prescriptionCashRegisterDecision_data()
    {
        // hastaPayi is what is left to collect. durum and gecici belong together: a document that
        // waits has temporary lines, one that needs no receipt has final ones.
        QTest::addColumn<bool>("sgk");
        QTest::addColumn<bool>("cetas");
        QTest::addColumn<double>("hastaPayi");
        QTest::addColumn<bool>("gecici");
        QTest::addColumn<int>("durum");
        QTest::newRow("social security, nothing to pay") << true << false << 0.0 << false << int(okcYazdirmaGerekmiyor);
        QTest::newRow("social security, patient pays") << true << false << 4.5 << true << int(okcBeklemede);
        // There is an amount to pay here too, yet no receipt is awaited: for this kind the amount
        // plays no part in the decision.
        QTest::newRow("Cetas") << false << true << 4.5 << false << int(okcYazdirmaGerekmiyor);
        QTest::newRow("other, pharmacy is paid") << false << false << 12.0 << true << int(okcBeklemede);
        QTest::newRow("other, nothing to pay") << false << false << 0.0 << false << int(okcYazdirmaGerekmiyor);
    }
    void prescriptionCashRegisterDecision()
    {
        QFETCH(bool, sgk);
        QFETCH(bool, cetas);
        QFETCH(double, hastaPayi);
        QFETCH(bool, gecici);
        QFETCH(int, durum);
        const int stokId = urun();
        auto p = std::make_shared<TProgramParametreleri>();
        p->UseOKCRecete = true;
        TStokFisService<TRecete, TReceteRepository> s(*d.manager);
        s.SetProgramParametreleri(p);
        s.New(sftReceteliSatis, false);
        // The document starts out waiting whatever its kind. The amounts are not known yet, so the
        // real decision falls in the save.
        QCOMPARE(s.Entity()->OkcState(), okcBeklemede);
        TRecete *r = s.Entity();
        r->SetNo(QStringLiteral("R%1").arg(stokId));
        r->SetIslemNo(QStringLiteral("IS%1").arg(stokId));
        r->SetTarih(QDateTime::currentDateTime());
        r->SetSgkRecetesi(sgk);
        r->SetCetasRecetesi(cetas);
        // The same amount goes into both fields, the share and the sum to be paid, so each kind of
        // prescription finds it where it looks.
        r->SetIlacKatPayiToplam(hastaPayi);
        r->SetEczOdenecekTutar(hastaPayi);
        // Two lines of one product, kept apart because merging is off. With a single line, a
        // decision made line by line would go unnoticed.
        for (int i = 0; i < 2; ++i) {
            TStokHareketiDto dto = satir(stokId, sftReceteliSatis, shrtCikis, 1, 10);
            QVERIFY(s.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, false)->Gecici());
        }
        s.Save();
        const int id = s.Entity()->Id();
        QCOMPARE(d.Value(QStringLiteral("SELECT OKC_STATE FROM STOK_FIS WHERE ID = $1"), {id}).toInt(), durum);
        // Both lines must carry the same flag. One temporary and one final line would take only
        // half of the prescription out of stock.
        QCOMPARE(sayi(QStringLiteral("STOK_HAREKET"), QStringLiteral("STOK_FIS_ID = $1 AND GECICI = $2"),
                      {id, gecici ? QStringLiteral("T") : QStringLiteral("F")}),
                 2);
    }

    // Removing a line whose pack moved on a later document is refused by id
    // as by transient id, and the line stays.
    void lineWithLaterPackMovementStays_data()
    {
        QTest::addColumn<bool>("byId");
        QTest::newRow("transient id") << false;
        QTest::newRow("id") << true;
    }
    void lineWithLaterPackMovementStays()
    {
        QFETCH(bool, byId);
        const int stokId = urun();
        // The rows of the table run on the same database, so each needs a serial of its own.
        const QString seriNo = byId ? QStringLiteral("SONRA_ID") : QStringLiteral("SONRA_TID");
        TFaturaService alis(*d.manager);
        seriliAlis(alis, stokId, seriNo);
        // This service stays alive with its saved sale, just as an open window would, while the
        // return below is stored by another one.
        TFaturaService satis(*d.manager);
        satis.New(sftPerakendeSatis, true);
        satis.Entity()->SetTarih(QDateTime::currentDateTime());
        TStokHareketiDto dto = satir(stokId, sftPerakendeSatis, shrtCikis, 1, 10);
        satis.AddUpdateStokHareketi(dto, QString(), seriNo, QStringLiteral("P1"), kMiad, false, 0, false);
        satis.Save();
        const int satisId = satis.Entity()->Id();

        // The sale is taken up again: its line's pack came back on a return meanwhile.
        TFaturaService iade(*d.manager);
        // Saved under a number set by hand, so the case does not depend on the sale-return series
        // being defined.
        iade.New(sftSatisIade, false);
        iade.Entity()->SetNo(QStringLiteral("IADE-%1").arg(seriNo));
        iade.Entity()->SetTarih(QDateTime::currentDateTime());
        TStokHareketiDto geri = satir(stokId, sftSatisIade, shrtGiris, 1, 10);
        iade.AddUpdateStokHareketi(geri, QString(), seriNo, QStringLiteral("P1"), kMiad, false, 0, false);
        iade.Save();

        TStokHareket *h = satis.Entity()->StokHareketleri().At(0);
        try {
            // Both ways of removing a line must go through the same check; the id works here
            // because the sale has been saved.
            if (byId)
                satis.DeleteStokHareketiById(h->Id());
            else
                satis.DeleteStokHareketiByTransientId(h->TransientId());
            QFAIL("the line must stay");
        } catch (const ESeriAlreadyOutOfStock &e) {
            QVERIFY(e.Message().startsWith(QLatin1Char('[') + seriNo + QStringLiteral("] Nolu Serinin başka hareketi mevcuttur")));
            // The exception carries the type and id of the document that stands in the way, so a
            // caller can lead the user to it.
            QCOMPARE(e.FisTipi, sftSatisIade);
            QCOMPARE(e.StokFisId, iade.Entity()->Id());
        }
        QCOMPARE(satis.Entity()->StokHareketleri().Count(), 1);
        // The refusal has to come before the pack is noted for deletion. Otherwise the next save
        // would remove the pack's movement although its line is still there.
        QVERIFY(satis.DeletedSeriMiadIdList().isEmpty());
        // Nor can the whole sale go.
        try {
            // Deleting the whole document runs its own check with its own message, so it is tested
            // apart from the line.
            satis.Delete(satis.Entity());
            QFAIL("the sale must stay");
        } catch (const Exception &e) {
            QVERIFY(e.Message().startsWith(QLatin1Char('[') + seriNo + QStringLiteral("] Seri/Miad bilgilerinin başka hareketi mevcuttur")));
        }
        QCOMPARE(sayi(QStringLiteral("STOK_HAREKET"), QStringLiteral("STOK_FIS_ID = $1"), {satisId}), 1);
    }

    // Two workstations change one stored document: the later save says so,
    // raises, and shows the stored state again.
    void documentChangedByAnotherWorkstation()
    {
        const int stokId = urun();
        int id = 0;
        {
            TFaturaService s(*d.manager);
            s.New(sftAlisFaturasi, true);
            s.Entity()->SetTarih(QDateTime::currentDateTime());
            TStokHareketiDto dto = satir(stokId, sftAlisFaturasi, shrtGiris, 1, 10);
            s.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, false);
            s.Save();
            id = s.Entity()->Id();
        }
        // A manager for each side, so the two hold separate copies of the document; with one
        // manager they might share a single object and no conflict would arise.
        kalmora::orm::ObjectManager m1(*d.connection), m2(*d.connection);
        TFaturaService a(m1), b(m2);
        a.Load(id);
        // Loaded before the other side saves, so this copy is out of date by the time it is
        // written.
        b.Load(id);
        a.Entity()->SetAciklama(QStringLiteral("önce"));
        a.Save();
        b.Entity()->SetAciklama(QStringLiteral("sonra"));
        kalmora::test::TRecordedInteraction kayit;
        try {
            b.Save();
            QFAIL("the later save must raise");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Stok Fişi Saklanırken Sorun Oluştu![Belge Sizden Önce Başkası Tarafından Değiştirilmiş]"));
        }
        QVERIFY(kayit.Record->Texts(QStringLiteral("message")).join(QString()).contains(ExceptionMessages::ChangedByOthersSave));
        // The entity shows the stored text again, so the user goes on from the present state. The
        // refused note is gone and has to be typed again.
        QCOMPARE(b.Entity()->Aciklama(), QStringLiteral("önce"));
        QCOMPARE(d.Value(QStringLiteral("SELECT ACIKLAMA FROM STOK_FIS WHERE ID = $1"), {id}).toString(), QStringLiteral("önce"));
    }

    // A stock-level callback that stops the edit leaves no empty line.
    void stoppedStockLevelCheckAddsNoLine()
    {
        const int stokId = urun();
        auto p = std::make_shared<TProgramParametreleri>();
        p->StkYokUyarisi = true;
        TFaturaService s(*d.manager);
        s.SetProgramParametreleri(p);
        int uyari = 0;
        // The callback answers through devam, which it gets by reference. Setting it to false
        // makes the service stop the edit with EAbort.
        s.ProcOfStokSeviyeKontrol = [&](TStok *, int tip, bool &devam, double, double) {
            uyari = tip;
            devam = false;
        };
        s.New(sftPerakendeSatis, true);
        s.Entity()->SetTarih(QDateTime::currentDateTime());
        TStokHareketiDto dto = satir(stokId, sftPerakendeSatis, shrtCikis, 1, 10);
        // The last argument is true here, where the other cases pass false and leave this check
        // out.
        QVERIFY_THROWS_EXCEPTION(EAbort, s.AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(),
                                                                 false, 0, true));
        QCOMPARE(uyari, 3);
        // The check must come before the line is added. Otherwise the user who says no would be
        // left with a line he never filled.
        QCOMPARE(s.Entity()->StokHareketleri().Count(), 0);
        // Without a callback nobody can stop the edit, and the same record is accepted although
        // nothing is in stock: the level check warns and does not forbid by itself.
        s.ProcOfStokSeviyeKontrol = {};
        s.AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(), false, 0, true);
        QCOMPARE(s.Entity()->StokHareketleri().Count(), 1);
    }

    // Line records: refused input, merge, quantities and direction.
    // A stored document loaded into line records, with and without the
    // quick load: each record carries its own line's product, in line order.
    void loadedLinesCarryTheirProducts_data()
    {
        // The quick load is a different way of fetching the same data, so both must give the same
        // records.
        QTest::addColumn<bool>("hizli");
        QTest::newRow("plain load") << false;
        QTest::newRow("quick load") << true;
    }
    void loadedLinesCarryTheirProducts()
    {
        QFETCH(bool, hizli);
        // Products added in reverse, so their ids run against the lines'.
        const QList<int> urunler{urun(3, 20), urun(1, 10), urun(2, 1)};
        // A margin on the middle product alone. Together with the different product types it gives
        // away a record filled from another line's product.
        d.Exec(QStringLiteral("UPDATE STOK SET KAR_ORANI = 25 WHERE ID = $1"), {urunler.at(1)});
        int id = 0;
        {
            TFaturaService s(*d.manager);
            s.New(sftAlisFaturasi, true);
            s.Entity()->SetTarih(QDateTime::currentDateTime());
            s.Entity()->SetCari(d.manager->Find<TCari>(cariId));
            // Runs 2, 1, 0; the test comes before the step down, so the last pass has index 0. The
            // quantities become 3, 2, 1 in line order.
            for (qsizetype i = urunler.size(); i-- > 0;) {
                TStokHareketiDto dto = satir(urunler.at(i), sftAlisFaturasi, shrtGiris, double(i + 1), 10);
                s.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, false);
            }
            s.Save();
            id = s.Entity()->Id();
        }
        // A new manager has none of the objects saved above, so the load has to fetch the lines
        // and products itself.
        kalmora::orm::ObjectManager m(d.manager->GetConnection());
        TFaturaService s(m);
        // Has to be set before the load, as that is the step it changes.
        s.TurboBoostModeOnLoad = hizli;
        s.Load(id);
        const TOwningList<TStokHareketiDto> kayitlar = s.GetStokHareketleri();
        QCOMPARE(kayitlar.size(), size_t(3));
        for (size_t k = 0; k < kayitlar.size(); ++k) {
            const TStokHareketiDto &r = *kayitlar[k];
            // Record k belongs to the product added k places from the end: record 0 is the third
            // product with quantity 3. Products handed out in id order would swap the first and
            // last record.
            const int stokId = urunler.at(qsizetype(urunler.size() - 1 - k));
            QCOMPARE(r.StokId, stokId);
            QCOMPARE(r.Barkod, barkod(stokId));
            QCOMPARE(r.UrunAdi, d.Value(QStringLiteral("SELECT URUN_ADI FROM STOK WHERE ID = $1"), {stokId}).toString());
            QCOMPARE(int(r.StokTipi), d.Value(QStringLiteral("SELECT STOK_TIPI FROM STOK WHERE ID = $1"), {stokId}).toInt());
            QCOMPARE(r.KarOrani, stokId == urunler.at(1) ? 25.0 : 0.0);
            QCOMPARE(r.Miktar, double(urunler.size() - k));
        }
    }

    void lineRecordRules()
    {
        const int stokId = urun();
        TFaturaService s(*d.manager);
        s.New(sftAlisFaturasi, true);
        s.Entity()->SetTarih(QDateTime::currentDateTime());
        // Three refusals in turn: no product, no quantity, no price. Each must come before a line
        // is made, which the count of 0 afterwards confirms.
        TStokHareketiDto sifir = satir(0, sftAlisFaturasi, shrtGiris, 1, 10);
        QVERIFY_THROWS_EXCEPTION(Exception, s.AddUpdateStokHareketi(sifir, {}, {}, {}, {}, false, 0, false));
        TStokHareketiDto bos = satir(stokId, sftAlisFaturasi, shrtGiris, 0, 10);
        QVERIFY_THROWS_EXCEPTION(Exception, s.AddUpdateStokHareketi(bos, {}, {}, {}, {}, false, 0, false));
        TStokHareketiDto fiyatsiz = satir(stokId, sftAlisFaturasi, shrtGiris, 1, 0);
        QVERIFY_THROWS_EXCEPTION(Exception, s.AddUpdateStokHareketi(fiyatsiz, {}, {}, {}, {}, false, 0, false));
        QCOMPARE(s.Entity()->StokHareketleri().Count(), 0);

        TStokHareketiDto a = satir(stokId, sftAlisFaturasi, shrtGiris, 2, 10, 1);
        TStokHareket *h = s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        // The record is taken by reference and filled in: it comes back with the line's transient
        // id and the product's name. The edit further down relies on that id.
        QCOMPARE(a.TransientId, h->TransientId());
        QCOMPARE(a.UrunAdi, QStringLiteral("ÜRÜN %1").arg(n));
        // Received units are paid plus free: 2 + 1 = 3. For a receipt the difference has the same
        // value.
        QCOMPARE(h->Giren(), 3.0);
        QCOMPARE(h->Fark(), 3.0);
        TStokHareketiDto b = satir(stokId, sftAlisFaturasi, shrtGiris, 4, 10);
        // With merging on, a record for the same product joins the existing line, and the very
        // same object comes back. Paid units become 2 + 4 = 6, and with the free one 7 are
        // received.
        QCOMPARE(s.AddUpdateStokHareketi(b, {}, {}, {}, {}, true, 0, false), h);
        QCOMPARE(h->Miktar(), 6.0);
        QCOMPARE(h->Giren(), 7.0);
        // The direction of a line with a pack cannot change.
        s.AddUpdateSeriMiadHareketi(h->TransientId(), {}, shrtGiris, barkod(stokId), QStringLiteral("YON1"),
                                    QStringLiteral("L"), kMiad, false, {}, 0, 0, true, {}, false);
        // This record still carries the transient id, so it addresses the line that now has a
        // pack. Turning the line round would leave the pack's movement pointing the other way.
        a.HareketTipi = shrtCikis;
        QVERIFY_THROWS_EXCEPTION(Exception, s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false));
        QCOMPARE(h->HareketTipi(), shrtGiris);
    }

    // Serial rules on one document and against stored rows.
    void serialRules()
    {
        const int stokId = urun();
        TFaturaService alis(*d.manager);
        // Stored by another service, so the refusal below can come only from the database and not
        // from this document's own packs.
        seriliAlis(alis, stokId, QStringLiteral("KURAL1"));
        TFaturaService s(*d.manager);
        s.New(sftAlisFaturasi, true);
        s.Entity()->SetTarih(QDateTime::currentDateTime());
        TStokHareketiDto dto = satir(stokId, sftAlisFaturasi, shrtGiris, 2, 10);
        TStokHareket *h = s.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, false);
        const QString tid = h->TransientId();
        const QString bk = barkod(stokId);
        // Each refusal has an exception type of its own, so a caller can tell a missing lot, a
        // pack in stock and a repeated scan apart without reading the text.
        try {
            s.AddUpdateSeriMiadHareketi(tid, {}, shrtGiris, bk, QStringLiteral("X"), QString(), kMiad, false, {}, 0, 0,
                                        true, {}, false);
            QFAIL("a lot is needed");
        } catch (const EEntityFieldCannotBeEmpty &e) {
            QCOMPARE(e.Message(), QStringLiteral("Parti No Boş Olamaz!"));
        }
        try {
            s.AddUpdateSeriMiadHareketi(tid, {}, shrtGiris, bk, QStringLiteral("KURAL1"), QStringLiteral("P1"), kMiad,
                                        false, {}, 0, 0, true, {}, false);
            QFAIL("the pack is in stock");
        } catch (const ESeriAlreadyInStock &e) {
            QVERIFY(e.Message().startsWith(QStringLiteral("[KURAL1] Nolu Seri Stokda Mevcut!")));
        }
        s.AddUpdateSeriMiadHareketi(tid, {}, shrtGiris, bk, QStringLiteral("YENI1"), QStringLiteral("P1"), kMiad, false,
                                    {}, 0, 0, true, {}, false);
        try {
            s.AddUpdateSeriMiadHareketi(tid, {}, shrtGiris, bk, QStringLiteral("YENI1"), QStringLiteral("P1"), kMiad,
                                        false, {}, 0, 0, true, {}, false);
            QFAIL("twice on one document");
        } catch (const ESeriAlreadyInEntity &e) {
            QCOMPARE(e.Message(), QStringLiteral("Bu Seri Fişte Zaten Var! (YENI1)"));
        }
        // An expiry-only pack needs no serial.
        QVERIFY(s.AddUpdateSeriMiadHareketi(tid, {}, shrtGiris, bk, QString(), QString(), kMiad, false, {}, 0, 0, true,
                                            {}, false));
        // The new pack and the expiry-only one. The three refused scans have left nothing on the
        // line.
        QCOMPARE(h->SeriMiadHareketleri().Count(), 2);
        // Without an expiry nothing is tracked.
        QVERIFY(!s.AddUpdateSeriMiadHareketi(tid, {}, shrtGiris, bk, QString(), QString(), QDateTime(), false, {}, 0, 0,
                                             true, {}, false));
    }

    // Packs tracked by expiry only share one row: received, it is in stock;
    // sold, the same row goes out.
    void expiryOnlyRowIsShared()
    {
        const int stokId = urun();
        const QDateTime miad = at(2031, 1, 31);
        // The order matters: the purchase has to be saved first, or the sale would find no unit of
        // that expiry to take out.
        for (TStokFisTipi tip : {sftAlisFaturasi, sftPerakendeSatis}) {
            TFaturaService s(*d.manager);
            s.New(tip, true);
            s.Entity()->SetTarih(QDateTime::currentDateTime());
            TStokHareketiDto dto = satir(stokId, tip, tip == sftAlisFaturasi ? shrtGiris : shrtCikis, 1, 10);
            s.AddUpdateStokHareketi(dto, barkod(stokId), QString(), QString(), miad, false, 0, false);
            s.Save();
            // Still one row after the sale. Without a serial the units of a product with the same
            // expiry cannot be told apart, so the history is kept in the movements and the row
            // only shows the last state.
            QCOMPARE(sayi(QStringLiteral("SERI_MIAD"), QStringLiteral("STOK_ID = $1"), {stokId}), 1);
            QCOMPARE(d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE STOK_ID = $1"), {stokId}).toInt(),
                     tip == sftAlisFaturasi ? int(smdtStokta) : int(smdtCikmis));
        }
        QCOMPARE(sayi(QStringLiteral("SERI_MIAD_HAREKET h JOIN SERI_MIAD sm ON sm.ID = h.SERI_MIAD_ID"),
                      QStringLiteral("sm.STOK_ID = $1"), {stokId}),
                 2);
    }

    // An expiry-only unit goes out only from stock: the product's units of
    // that expiry (received, less sold, plus taken back) must cover the
    // document's issues. With none, after the last was sold, or one more on
    // the document than there are, the scan is refused with the save's
    // message and nothing is made or stored; a unit left on a row whose last
    // movement was a sale, or one taken back, goes out of that row.
    void expiryOnlyUnitLeavesOnlyFromStock_data()
    {
        QTest::addColumn<int>("alinan");  // units received, each scanned
        QTest::addColumn<int>("satilan"); // units sold on an earlier sale
        QTest::addColumn<int>("iade");    // of those, units taken back
        QTest::addColumn<int>("satis");   // units scanned on the sale checked
        QTest::addColumn<QString>("hata"); // the refusal, empty when it sells
        QTest::addColumn<bool>("aktarim"); // a document moved over from the old program
        // First the units in stock, then the units this document issues. For two scans against one
        // unit it reads 1 and 2.
        const QString yok = QStringLiteral("31.01.2031 miadlı paketlerinden stokta %1 adet var, bu belge %2 adet çıkıyor");
        QTest::newRow("in stock") << 1 << 0 << 0 << 1 << QString() << false;
        QTest::newRow("none ever received") << 0 << 0 << 0 << 1 << yok.arg(0).arg(1) << false;
        QTest::newRow("after the last unit sold") << 1 << 1 << 0 << 1 << yok.arg(0).arg(1) << false;
        QTest::newRow("the second of two, after the first sold") << 2 << 1 << 0 << 1 << QString() << false;
        // Two were received and one sold, so one scan fits and the second does not. Looking only
        // at the row's last state could not tell these apart.
        QTest::newRow("one more on the sale than in stock") << 2 << 1 << 0 << 2 << yok.arg(1).arg(2) << false;
        QTest::newRow("a sold unit taken back") << 1 << 1 << 1 << 1 << QString() << false;
        QTest::newRow("a sold unit taken back, sold twice") << 1 << 1 << 1 << 2 << yok.arg(1).arg(2) << false;
        // the old program's sale keeps its unit on a temporary row of its own
        QTest::newRow("none in stock, moved over") << 0 << 0 << 0 << 1 << QString() << true;
    }
    void expiryOnlyUnitLeavesOnlyFromStock()
    {
        QFETCH(int, alinan);
        QFETCH(int, satilan);
        QFETCH(int, iade);
        QFETCH(int, satis);
        QFETCH(QString, hata);
        QFETCH(bool, aktarim);
        seriTanimla(QStringLiteral("TFatura.sftSatisIade"), QStringLiteral("SI-"));
        const int stokId = urun();
        const QDateTime miad = at(2031, 1, 31);
        const QString bk = barkod(stokId);
        // adet units of the product on one line, each scanned with its expiry alone
        const auto satirlar = [&](TFaturaService &s, TStokFisTipi tip, int adet) {
            // The first unit comes with the line itself, so the loop starts at 1 and adds the
            // other adet - 1 units.
            const TStokHareketTipi yon = Tools::StokFisTipiToStokHareketTipi(tip);
            TStokHareketiDto dto = satir(stokId, tip, yon, adet, 10);
            TStokHareket *h = s.AddUpdateStokHareketi(dto, bk, QString(), QString(), miad, false, 0, false);
            QVERIFY(h);
            for (int i = 1; i < adet; ++i)
                s.AddUpdateSeriMiadHareketi(h->TransientId(), {}, yon, bk, QString(), QString(), miad, false, {}, 0, 0,
                                            true, {}, false);
        };
        const auto belge = [&](TStokFisTipi tip, int adet, int saniye) {
            // The rows without purchase, sale or return pass 0, and no empty document is made for
            // them.
            if (adet == 0)
                return;
            TFaturaService s(*d.manager);
            s.New(tip, true);
            s.Entity()->SetTarih(QDateTime::currentDateTime().addSecs(saniye));
            satirlar(s, tip, adet);
            s.Save();
        };
        // The offsets put purchase, sale and return in order of time, all before the sale under
        // test, which is dated now.
        belge(sftAlisFaturasi, alinan, -300);
        belge(sftPerakendeSatis, satilan, -200);
        belge(sftSatisIade, iade, -100);
        const double once = bakiye(stokId);
        const int satirSayisi = sayi(QStringLiteral("SERI_MIAD"), QStringLiteral("STOK_ID = $1"), {stokId});
        // Units by pack movement, a receipt as 1 and any other movement as -1. It is kept apart
        // from the balance over the lines, so a line saved without its scanned units would show as
        // a difference between the two.
        const QString birimler = QStringLiteral(
            "SELECT coalesce(sum(CASE h.HAREKET_TIPI WHEN 1 THEN 1 ELSE -1 END), 0) FROM SERI_MIAD_HAREKET h "
            "JOIN SERI_MIAD sm ON sm.ID = h.SERI_MIAD_ID WHERE sm.STOK_ID = $1");
        const int stokta = d.Value(birimler, {stokId}).toInt();
        QCOMPARE(stokta, alinan - satilan + iade);

        TFaturaService s(*d.manager);
        // Set before any unit is scanned, as the scan is where the stock is first checked.
        s.SkipMiadStokException = aktarim;
        s.New(sftPerakendeSatis, true);
        s.Entity()->SetTarih(QDateTime::currentDateTime());
        // Scan and save stand in one block, because the refusal may come from either and both give
        // the same message.
        try {
            satirlar(s, sftPerakendeSatis, satis);
            s.Save();
            QVERIFY2(hata.isEmpty(), "the unit went out with no stock left");
        } catch (const Exception &e) {
            QVERIFY2(!hata.isEmpty() && e.Message().contains(hata), qPrintable(e.Message()));
        }
        // A refused sale takes nothing out, not even the units that would still have fitted: with
        // one in stock and two scanned, that one stays.
        const int cikan = hata.isEmpty() ? satis : 0;
        QCOMPARE(bakiye(stokId), once - cikan);
        QCOMPARE(d.Value(birimler, {stokId}).toInt(), stokta - cikan);
        // no temporary row of its own, sold or refused, but on a moved-over document
        const int gecici = aktarim ? 1 : 0;
        // A normal sale uses the row that is already there. The moved-over one finds no stock and
        // makes a temporary row instead, so its product goes from 0 rows to 1.
        QCOMPARE(sayi(QStringLiteral("SERI_MIAD"), QStringLiteral("STOK_ID = $1"), {stokId}), satirSayisi + gecici);
        QCOMPARE(sayi(QStringLiteral("SERI_MIAD"), QStringLiteral("STOK_ID = $1 AND IS_GECICI = 'T'"), {stokId}), gecici);
    }

    // A pack last issued by a quick stock entry gives way to a sale, but the
    // quick entry's exit is removed by the sale's save, not before.
    void quickEntryExitRemovedInsideTheSave()
    {
        const int stokId = urun();
        TFaturaService alis(*d.manager);
        seriliAlis(alis, stokId, QStringLiteral("HIZLI1"));
        const int seriId = d.Value(QStringLiteral("SELECT ID FROM SERI_MIAD WHERE STOK_ID = $1"), {stokId}).toInt();
        // The quick entry is put together by hand: document, line, pack movement and the pack
        // row's last state. All of them are needed for the pack to look as if it had left on it.
        const int hsgFis = d.Fis(sftHizliStokGirisi, QDateTime::currentDateTime());
        const int hsgSatir = d.Hareket(hsgFis, stokId, sftHizliStokGirisi, shrtCikis, 1, QDateTime::currentDateTime());
        const int hsgSeri = d.SeriHareket(seriId, hsgSatir, sftHizliStokGirisi, shrtCikis);
        d.Exec(QStringLiteral("UPDATE SERI_MIAD SET SON_DURUMU = 2, SON_HAREKET_BOLUMU = 11 WHERE ID = $1"), {seriId});

        TFaturaService s(*d.manager);
        s.New(sftPerakendeSatis, true);
        s.Entity()->SetTarih(QDateTime::currentDateTime());
        TStokHareketiDto dto = satir(stokId, sftPerakendeSatis, shrtCikis, 1, 10);
        s.AddUpdateStokHareketi(dto, barkod(stokId), QStringLiteral("HIZLI1"), QStringLiteral("P1"), kMiad, false, 0,
                                false);
        // Scanning must not touch the stored movement yet: if the user gives up the sale, the
        // quick entry still has its exit.
        QCOMPARE(sayi(QStringLiteral("SERI_MIAD_HAREKET"), QStringLiteral("ID = $1"), {hsgSeri}), 1);
        s.Save();
        QCOMPARE(sayi(QStringLiteral("SERI_MIAD_HAREKET"), QStringLiteral("ID = $1"), {hsgSeri}), 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = $1"), {seriId}).toInt(), 2);
        // The state is "issued" before and after, so it cannot show the change by itself. This
        // column tells that the sale is now what took the pack out.
        QCOMPARE(d.Value(QStringLiteral("SELECT SON_HAREKET_BOLUMU FROM SERI_MIAD WHERE ID = $1"), {seriId}).toInt(),
                 int(sftPerakendeSatis));
    }

    // Serials read from text lines: the ones that fail come back with why.
    void serialsFromTextLines()
    {
        const int stokId = urun();
        const QString bk = barkod(stokId);
        TFaturaService s(*d.manager);
        s.New(sftAlisFaturasi, true);
        s.Entity()->SetTarih(QDateTime::currentDateTime());
        // Two units on the line, which leaves room for two packs and makes the fifth text line
        // below one too many.
        TStokHareketiDto dto = satir(stokId, sftAlisFaturasi, shrtGiris, 2, 10);
        s.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, false);
        // The group separator ends a field of variable length. The serial needs it, or the reader
        // would take the digits of the expiry for part of it; the lot stands last and needs none.
        const QChar gs(0x1D);
        // A data matrix text in GS1 form: 01 with the 14-digit product number, 21 with the serial,
        // 17 with the expiry as year, month and day, here 31 December 2030, and 10 with the lot.
        auto karekod = [&](const QString &barkodu, const QString &seriNo) {
            return QStringLiteral("010") + barkodu + QStringLiteral("21") + seriNo + gs + QStringLiteral("17301231")
                   + QStringLiteral("10LOTX");
        };
        // In order: a good pack, the same one again, an unknown product, a second good pack, and a
        // third for which the line has no room. A failing line must not stop the ones after it.
        const QStringList satirlar = {karekod(bk, QStringLiteral("DOSYA1")), karekod(bk, QStringLiteral("DOSYA1")),
                                      karekod(QStringLiteral("8690000000000"), QStringLiteral("YOK1")),
                                      karekod(bk, QStringLiteral("DOSYA2")), karekod(bk, QStringLiteral("DOSYA3"))};
        const QList<TSeriOkumaHatasi> hatalar = s.SerileriDosyadanAl(satirlar);
        QCOMPARE(hatalar.size(), 3);
        QVERIFY(hatalar[0].Sebep.contains(QStringLiteral("Bu Seri Fişte Zaten Var! (DOSYA1)")));
        QVERIFY(hatalar[1].Sebep.contains(QStringLiteral("Bulunamadı")));
        // The text comes back exactly as it was read, so the user can find the line in the file.
        QCOMPARE(hatalar[2].Satir, satirlar[4]);
        // No save is called in this case: taking in the serials stores the document itself.
        QVERIFY(s.Entity()->Id() > 0);
        QCOMPARE(sayi(QStringLiteral("SERI_MIAD"), QStringLiteral("STOK_ID = $1"), {stokId}), 2);
    }

    // Payments of a document and the e-archive total.
    void paymentsAndEArchiveTotal()
    {
        TFaturaService s(*d.manager);
        s.New(sftPerakendeSatis, false);
        s.Entity()->SetTarih(QDateTime::currentDateTime());
        TCariBase *cari = d.manager->Find<TCari>(cariId);
        s.AddUpdateKrediKartiylaTahsilat(cari, 300, 1, 2, 0, false);
        // A second card payment to the same account replaces the first. The three movements are
        // its instalments, and the total is 300, not 600; had the first stayed, there would be
        // five.
        s.AddUpdateKrediKartiylaTahsilat(cari, 300, 1, 3, 0, false);
        QCOMPARE(s.Entity()->CKBHareketleri().Count(), 3);
        QVERIFY(Yakin(s.GetKrediKartiylaTahsilatTutari(), 300));
        QCOMPARE(s.GetBorcTutari(), 0.0);
        // Money is taken in on a sale; a cash payment going out is refused on it.
        QVERIFY_THROWS_EXCEPTION(Exception, s.AddUpdateNakitOdeme(cari, 10));

        // Purchase returns to one wholesaler on one day: 5000 makes the portal case.
        auto p = std::make_shared<TProgramParametreleri>();
        p->EFaturaKullanimTipi = efktKullanilmayacak;
        const QDateTime gun = at(2026, 5, 5);
        // 2000 + 2999.99 = 4999.99, one cent below the limit, so the first question must be
        // answered with no.
        for (double toplam : {2000.0, 2999.99})
            d.w->insert(QStringLiteral("STOK_FIS"), {{"ID", ++d.nextId}, {"ROW_VERSION", 1}, {"FIS_TIPI", int(sftAlisIadeFaturasi)},
                                                     {"TARIH", gun}, {"NO", QStringLiteral("AIF%1").arg(d.nextId)},
                                                     {"CARI_ID", cariId}, {"TOPLAM", toplam}});
        TStokFisGenelService g(*d.manager);
        g.SetProgramParametreleri(p);
        g.New(sftAlisIadeFaturasi, false);
        g.Entity()->SetCari(cari);
        QVERIFY(!g.isEArsivPortal(gun));
        // One more cent makes exactly 5000, which shows that the limit itself already counts. The
        // row is dated an hour later, so the sum must cover the whole day and not one moment.
        d.w->insert(QStringLiteral("STOK_FIS"), {{"ID", ++d.nextId}, {"ROW_VERSION", 1}, {"FIS_TIPI", int(sftAlisIadeFaturasi)},
                                                 {"TARIH", gun.addSecs(3600)}, {"NO", QStringLiteral("AIF%1").arg(d.nextId)},
                                                 {"CARI_ID", cariId}, {"TOPLAM", 0.01}});
        QVERIFY(g.isEArsivPortal(gun));
        // The next day has no returns of its own, and those of the day before may not be carried
        // over.
        QVERIFY(!g.isEArsivPortal(gun.addDays(1)));
    }
};

// Runs the cases without a graphical environment, so no display is needed. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestStokFisService)
#include "tst_stokfisservice.moc"
