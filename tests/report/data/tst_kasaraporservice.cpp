// The cash-desk totals, summary, day table and lists on a small pharmacy.
// 10 March 2026 is the day under test, with rows at its first and last
// second and on the days around it: an open retail sale and a discounted
// one, a return, prescriptions of an institution that takes the price
// difference, of one that does not (GLN "8680001001774"), without an
// institution and a private one, a prescription credit partly collected,
// cash and card collections and payments (payments above collections), a
// "Devir İşlemi" debit note and an ordinary one.

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "report/data/KasaRaporService.h"
#include "tests/stock/StockFixture.h"

#include <QtTest>
#include <algorithm>
#include <functional>

using namespace ApplicationConsts;

namespace {

// Moments in March 2026; with the day alone the time is 10:00, so an(11) is 11 March 10:00, well
// inside its day, while an(10, 23, 59, 59) sits on the day's last second.
QDateTime an(int g, int saat = 10, int dk = 0, int sn = 0)
{
    return QDateTime(QDate(2026, 3, g), QTime(saat, dk, sn));
}

// Position of a column by its name, ignoring case. The rows are value lists in the same order as
// Alanlar, so the result indexes straight into a row; -1 means the report has no such column.
int alan(const TRaporVeriSeti &v, const QString &ad)
{
    for (int i = 0; i < v.Alanlar.size(); ++i)
        if (v.Alanlar.at(i).Adi.compare(ad, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

using TToplamFn = std::function<double(TKasaRaporService &, const QDate &, const QDate &)>;

} // namespace

// Lets the type pass through QVariant, which QTest::addColumn and QFETCH need for the data tables.
// The macro must stand at global scope, hence after the unnamed namespace closes.
Q_DECLARE_METATYPE(TToplamFn)
Q_DECLARE_METATYPE(TRaporSorgu)

class TestKasaRaporService : public QObject {
    Q_OBJECT

    stockfx::StockDb d;
    // Built on d.manager, so it may exist only between d.Open() and d.Close().
    std::unique_ptr<TKasaRaporService> s;
    // Account and product ids filled by initTestCase and read by the later tests; 0 until then.
    int ayse = 0, can = 0, kurumAl = 0, kurumNakit = 0, urun = 0;

    // Inserts an active account and returns its id. The counter is the one Ckb also draws on, and
    // the code is made from the id (7 gives "K7"), so two accounts never share a code.
    int Kart()
    {
        const int id = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("K%1").arg(id)},
                                                  {"DURUM", "T"}});
        return id;
    }
    // A patient is an account row plus a HASTA row under the same id, so the result serves both as
    // a slip's account and as a prescription's patient.
    int Hasta(const QString &adi, const QString &soyadi)
    {
        const int id = Kart();
        d.w->insert(QStringLiteral("HASTA"), {{"CARI_ID", id}, {"ADI", adi}, {"SOYADI", soyadi}});
        return id;
    }
    // Same scheme as Hasta, for an institution. Without a GLN the column gets an empty text,
    // because a null QString would be bound as NULL.
    int Kurum(const QString &adi, bool ffKurumdanAl, const QString &gln = QString())
    {
        const int id = Kart();
        d.w->insert(QStringLiteral("KURUM"), {{"CARI_ID", id}, {"ADI", adi}, {"FFKURUMDAN_AL", ffKurumdanAl ? "T" : "F"},
                                              {"GLNNO", gln.isNull() ? QStringLiteral("") : gln}});
        return id;
    }
    // Adds a slip and then writes its totals. For a retail sale toplam is the amount after the
    // discount: 50 with a discount of 10 is a gross sale of 60, and with 20 collected it leaves 30
    // open.
    int Fis(int tip, const QDateTime &t, const QVariant &cari, double toplam, double iskonto, double tahsilat)
    {
        const int id = d.Fis(tip, t, cari);
        d.Exec(QStringLiteral("UPDATE STOK_FIS SET TOPLAM = ?, ISKONTO_TOPLAM = ?, TAHSILAT_TOPLAM = ? WHERE ID = ?"),
               {toplam, iskonto, tahsilat, id});
        return id;
    }
    // The inputs of Recete. The defaults describe an SGK prescription of type 1 with no amounts,
    // so a test sets only what it checks; a patient or institution left as an invalid QVariant is
    // not written at all.
    struct TRec {
        QDateTime tarih;
        QVariant hasta, kurum;
        bool hkpHastadan = true, sgk = true;
        int tur = 1;
        double brut = 0, ff = 0, hkp = 0, odenecek = 0, ecz = 0, iskonto = 0, tahsilat = 0, muayene = 0, katilim = 0;
    };
    // Writes the slip first, since the RECETE row is keyed by its id, and returns that slip id.
    // The gross goes to both the slip total and REC_BRUT_TOPLAM, and collections are kept on the
    // slip only.
    int Recete(const TRec &r)
    {
        const int fis = Fis(sftReceteliSatis, r.tarih, r.hasta, r.brut, r.iskonto, r.tahsilat);
        QVariantMap row{{"STOK_FIS_ID", fis}, {"ALIS_TARIHI", r.tarih}, {"RECETE_TARIHI", r.tarih},
                        {"ISLEM_NO", QStringLiteral("IS%1").arg(fis)}, {"RAPORLU", "F"},
                        {"HKP_HASTADAN", r.hkpHastadan ? "T" : "F"}, {"SGK_RECETESI", r.sgk ? "T" : "F"},
                        {"RECETE_TURU", r.tur}, {"REC_BRUT_TOPLAM", r.brut}, {"FIYAT_FARKI_TOPLAM", r.ff},
                        {"ILAC_KAT_PAYI_TOPLAM", r.hkp}, {"ODENECEK_TUTAR", r.odenecek}, {"ECZ_ODENECEK_TUTAR", r.ecz},
                        {"ECZ_ISKONTO_TOPLAM", 0.0}, {"MUAYENE_KATILIM_ELDEN", r.muayene},
                        {"REC_KATILIM_ELDEN", r.katilim}};
        // Left out of the insert when unset, so that "no patient" and "no institution" are missing
        // values and not an account with id 0.
        if (r.hasta.isValid())
            row.insert("HASTA_CARI_ID", r.hasta);
        if (r.kurum.isValid())
            row.insert("KURUM_CARI_ID", r.kurum);
        d.w->insert(QStringLiteral("RECETE"), row);
        return fis;
    }
    // One account movement. The owner type tells what it belongs to: sftPerakendeSatis or
    // sftReceteliSatis for money taken on a sale, sftHepsi for a movement on the account alone,
    // which the "on accounts" totals pick out.
    void Ckb(int tip, int owner, const QDateTime &t, double tutar, const QVariant &cari, const QVariant &fis = {},
             const QString &aciklama = QStringLiteral(""))
    {
        QVariantMap row{{"ID", ++d.nextId}, {"ROW_VERSION", 1}, {"FIS_TIPI", tip}, {"OWNER_STOK_FIS_TIPI", owner},
                        {"ISLEM_TARIHI", t}, {"TUTAR", tutar}, {"ACIKLAMA", aciklama}, {"CARI_ID", cari}};
        if (fis.isValid())
            row.insert("STOK_FIS_ID", fis);
        d.w->insert(QStringLiteral("CKBHAREKET"), row);
    }

    // Day bounds for the report calls. Both ends are inclusive, so gun(10) to gun(10) covers the
    // whole of the 10th.
    static QDate gun(int g) { return QDate(2026, 3, g); }

private slots:
    // Runs once; the tests below share these rows and count on their exact number and sums. A row
    // added here on 9 to 11 March changes expected values in several data tables.
    void initTestCase()
    {
        // Must come first: the service is built from the manager, and the helpers write through
        // the open database.
        d.Open();
        s = std::make_unique<TKasaRaporService>(*d.manager);
        ayse = Hasta(QStringLiteral("AYŞE"), QStringLiteral("O'NEİL"));
        can = Hasta(QStringLiteral("CAN"), QStringLiteral("KAYA"));
        kurumAl = Kurum(QStringLiteral("SGK"), true);
        kurumNakit = Kurum(QStringLiteral("NAKİT KURUM"), false, QStringLiteral("8680001001774"));
        urun = d.Urun(QStringLiteral("8690000100011"), QStringLiteral("AĞRI KESİCİ"));

        // Retail: an open sale at the day's first second, a discounted open
        // one at its last second, a paid one the day after; a return.
        const int f1 = Fis(sftPerakendeSatis, an(10, 0, 0, 0), ayse, 100, 0, 60);
        // Two at 50 make up the slip's 100. The discounted sale below gets no stock line, which is
        // why the retail line list shows one row for two sales.
        d.Hareket(f1, urun, sftPerakendeSatis, 2, 2, an(10, 0, 0, 0), false, 0, 50);
        // Gross 50 + 10 = 60, net 50, still open 50 − 20 = 30. The general credit total includes
        // the 30, the retail credit total does not.
        Fis(sftPerakendeSatis, an(10, 23, 59, 59), can, 50, 10, 20);
        // Fully collected, so it raises the open-range gross from 160 to 360 but leaves the credit
        // at 40.
        Fis(sftPerakendeSatis, an(11), ayse, 200, 0, 200);
        const int iade = Fis(sftSatisIade, an(10, 12), ayse, 15, 0, 0);
        d.Hareket(iade, urun, sftSatisIade, 1, 1, an(10, 12), false, 0, 15);

        // Prescriptions on the 10th.
        TRec r1; // patient share and difference taken; credit 10 − 2 − 3
        // Patient share 5 is taken and the difference of 3 is left to the institution, so the
        // patient pays 5. The gross with difference is 80 + 3 = 83.
        r1.tarih = an(10, 9); r1.hasta = ayse; r1.kurum = kurumAl; r1.brut = 80; r1.ff = 3; r1.hkp = 5;
        r1.odenecek = 70; r1.ecz = 10; r1.iskonto = 2; r1.tahsilat = 3; r1.muayene = 4; r1.katilim = 1;
        const int rf1 = Recete(r1);
        // The only stock line among the prescriptions made here, so in the prescription list only
        // this one has a profit.
        d.Hareket(rf1, urun, sftReceteliSatis, 2, 1, an(10, 9), false, 0, 30);
        TRec r2 = r1; // share not taken, the institution pays the difference: nothing from the patient
        // 5 owed and 5 collected leave no credit, so r1 remains the one prescription of the day
        // with an open amount.
        r2.hkpHastadan = false; r2.ecz = 5; r2.iskonto = 0; r2.tahsilat = 5; r2.muayene = 0; r2.katilim = 0;
        Recete(r2);
        TRec r3 = r1; // no institution: nothing from the patient; private prescription; not SGK
        // hkpHastadan stays true from r1 and the share is still 5: what makes the patient's amount
        // 0 here is the missing institution.
        r3.kurum = {}; r3.tur = 6; r3.sgk = false; r3.ecz = 0; r3.iskonto = 0; r3.tahsilat = 0; r3.muayene = 0;
        r3.katilim = 0;
        Recete(r3);
        TRec r4 = r2; // the patient pays the difference only
        // Copied from r2, so the share is not taken; kurumNakit does not take over the difference,
        // and the patient pays 7. With r1 that gives the day's 5 + 7 = 12.
        r4.kurum = kurumNakit; r4.ff = 7;
        Recete(r4);
        TRec r5 = r1; // the day before
        // Identical to r1 except for the day, so it adds r1's amounts once more to the totals
        // without bounds and nothing to the 10th.
        r5.tarih = an(9);
        Recete(r5);

        // Account movements on the 10th.
        Ckb(ckbNakitTahsilat, sftPerakendeSatis, an(10, 0, 0, 0), 60, ayse, f1);
        // No slip behind it: the 25 that remains of the day's 60 + 25 = 85 when only collections
        // on accounts are asked for.
        Ckb(ckbNakitTahsilat, sftHepsi, an(10, 11), 25, can);
        // More than the 85 collected, so the day's cash is negative, 85 − 100 = −15, and a sign
        // error would show.
        Ckb(ckbNakitOdeme, sftHepsi, an(10, 11), 100, can);
        Ckb(ckbKrediKartiylaTahsilat, sftReceteliSatis, an(10, 12), 12, ayse, rf1);
        Ckb(ckbKrediKartiylaTahsilat, sftHepsi, an(10, 12), 8, can);
        Ckb(ckbKrediKartiylaOdeme, sftHepsi, an(10, 12), 7, can);
        // The description alone sets this note apart from the next one: the credit total skips it,
        // the credit list still shows it.
        Ckb(ckbBorcDekontu, sftHepsi, an(10, 13), 1000, can, {}, QStringLiteral("Devir İşlemi"));
        Ckb(ckbBorcDekontu, sftHepsi, an(10, 13), 33, can, {}, QStringLiteral("Borç"));
        // The day after: a cash collection only.
        Ckb(ckbNakitTahsilat, sftHepsi, an(11), 5, can);
        // Goes last so that it reaches the lines inserted above; lines added later by
        // receteKariSatirMaliyeti do not get it.
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET BRUT_FIYAT = FIYAT"));
    }
    // The service is released before the database it works on is closed.
    void cleanupTestCase()
    {
        s.reset();
        d.Close();
    }

    // Two expected values per total: gunluk for the 10th alone, acik without any bounds. They
    // differ by what the 9th (r5) and the 11th (a sale of 200, a collection of 5) add.
    void toplamlar_data()
    {
        QTest::addColumn<TToplamFn>("toplam");
        QTest::addColumn<double>("gunluk");
        QTest::addColumn<double>("acik");
        // Wraps a member function of the service in the common signature, so one column can hold
        // all the totals.
        const auto f = [](double (TKasaRaporService::*m)(const QDate &, const QDate &)) {
            return TToplamFn([m](TKasaRaporService &k, const QDate &b, const QDate &e) { return (k.*m)(b, e); });
        };
        // The same for the counts, which return int; the cast lets them share the double columns.
        const auto sayi = [](int (TKasaRaporService::*m)(const QDate &, const QDate &)) {
            return TToplamFn([m](TKasaRaporService &k, const QDate &b, const QDate &e) { return double((k.*m)(b, e)); });
        };
        using K = TKasaRaporService;
        // 100 + (50 + 10) = 160, the discount added back to the net total; the sale of the 11th
        // makes it 360.
        QTest::newRow("retail gross, first and last second inside") << f(&K::GetPerakendeBrutSatisToplam) << 160.0 << 360.0;
        QTest::newRow("retail discount") << f(&K::GetPerakendeIskontoToplam) << 10.0 << 10.0;
        QTest::newRow("retail net") << f(&K::GetPerakendeNetSatisToplam) << 150.0 << 350.0;
        QTest::newRow("retail count") << sayi(&K::GetPerakendeToplamSatisSayisi) << 2.0 << 3.0;
        // Only 100 − 60 = 40 counts; the 30 open on the discounted sale is left out.
        QTest::newRow("retail credit leaves the discounted sale out") << f(&K::GetPerakendeVeresiyeToplam) << 40.0 << 40.0;
        QTest::newRow("retail cash collections") << f(&K::GetPerakendeNakitTahsilatToplam) << 60.0 << 60.0;
        QTest::newRow("prescription card collections") << f(&K::GetReceteKrediliSatisToplam) << 12.0 << 12.0;
        // r1 gives 10 − 2 − 3 = 5, r2 and r4 give 5 − 5 = 0 and r3 has nothing owed; r5 adds
        // another 5.
        QTest::newRow("prescription credit less collections") << f(&K::GetReceteVeresiyeToplam) << 5.0 << 10.0;
        QTest::newRow("prescription discount") << f(&K::GetReceteIskontoToplam) << 2.0 << 4.0;
        QTest::newRow("prescription count") << sayi(&K::GetToplamReceteSayisi) << 4.0 << 5.0;
        // Goes by the prescription type, so r3 alone counts. The prescription list also marks r4
        // as "Nakit", because of its institution's GLN.
        QTest::newRow("private prescriptions") << sayi(&K::GetToplamNakitReceteSayisi) << 1.0 << 1.0;
        QTest::newRow("private prescription total") << f(&K::GetNakitReceteToplam) << 80.0 << 80.0;
        // 70 on each of the day's four prescriptions, r3 without an institution included: 4 × 70 =
        // 280.
        QTest::newRow("institutions pay") << f(&K::GetReceteKurumKarsiladigiToplam) << 280.0 << 350.0;
        // 4 × 80 for the gross plus differences of 3 + 3 + 3 + 7 gives 336; r5 adds 83.
        QTest::newRow("prescription gross with differences") << f(&K::GetReceteBrutToplam) << 336.0 << 419.0;
        // Two fees collected by hand on r1, examination 4 and prescription 1.
        QTest::newRow("examination fees") << f(&K::GetMuayeneUcretiToplam) << 5.0 << 10.0;
        QTest::newRow("cash payments") << f(&K::GetNakitOdemeToplam) << 100.0 << 100.0;
        QTest::newRow("card payments") << f(&K::GetKrediKartiOdemeToplam) << 7.0 << 7.0;
        QTest::newRow("returns") << f(&K::GetSatisIadeToplam) << 15.0 << 15.0;
        // 5 (share, institution takes the difference) + 7 (difference only);
        // none from the share left to the pension or without institution.
        QTest::newRow("taken from patients, HkpHastadan x FFKurumdanAl") << f(&K::GetHastadanAlinanToplam) << 12.0 << 17.0;
        // 40 + 30 (discounted sale) + 5 (prescription) + 33; "Devir İşlemi" out.
        QTest::newRow("credit: discounted retail in, Devir out") << f(&K::GetVeresiyeToplam) << 108.0 << 113.0;
        // These methods take a third argument, so they need a lambda of their own: false counts
        // all collections of the kind, true only those not tied to a sale.
        QTest::newRow("cash collections") << TToplamFn([](K &k, const QDate &b, const QDate &e) {
            return k.GetNakitTahsilatToplam(b, e, false);
        }) << 85.0 << 90.0;
        QTest::newRow("cash collections on accounts") << TToplamFn([](K &k, const QDate &b, const QDate &e) {
            return k.GetNakitTahsilatToplam(b, e, true);
        }) << 25.0 << 30.0;
        // 12 on the prescription and 8 on an account.
        QTest::newRow("card collections") << TToplamFn([](K &k, const QDate &b, const QDate &e) {
            return k.GetKrediKartiTahsilatToplam(b, e, false);
        }) << 20.0 << 20.0;
    }
    // Runs one total over four ranges: the single day, no bounds, an open start, and days without
    // rows, where a sum over nothing must come back as 0.
    void toplamlar()
    {
        QFETCH(TToplamFn, toplam);
        QFETCH(double, gunluk);
        QFETCH(double, acik);
        try {
            QCOMPARE(toplam(*s, gun(10), gun(10)), gunluk);
            // An invalid QDate stands for no bound on that side.
            QCOMPARE(toplam(*s, QDate(), QDate()), acik);
            // Open start: everything up to the end day.
            QVERIFY(toplam(*s, QDate(), gun(10)) >= gunluk);
            // No rows: 0.
            QCOMPARE(toplam(*s, gun(20), gun(21)), 0.0);
        } catch (const std::exception &e) {
            // Turns a database or service error into a failure of this row; an exception leaving
            // the slot would end the whole run.
            QFAIL(e.what());
        }
    }

    // The summary delivers in one call what the single totals give one by one, so the numbers here
    // must stay the same as the gunluk column of toplamlar_data.
    void ozetTekTablodaToplamlarla()
    {
        try {
            const TOzetBilgiDto o = s->GetOzetBilgi(gun(10), gun(10));
            QCOMPARE(o.PerakendeBrutToplam, 160.0);
            QCOMPARE(o.PerakendeVeresiyeToplam, 40.0);
            QCOMPARE(o.ReceteVeresiyeToplam, 5.0);
            QCOMPARE(o.HastadanAlinanToplam, 12.0);
            QCOMPARE(o.VeresiyeToplam, 108.0);
            QCOMPARE(o.NakitTahsilatToplam, 85.0);
            QCOMPARE(o.CariHareketNakitTahsilatToplam, 25.0);
            // Only the 8 on an account; the 12 taken on the prescription is left out.
            QCOMPARE(o.CariHareketKrediKartiTahsilatToplam, 8.0);
            QCOMPARE(o.ToplamReceteSayisi, 4);
            QCOMPARE(o.PerakendeToplamSatisSayisi, 2);
            // Cash only, 85 − 100; the card amounts 20 and 7 do not enter.
            QCOMPARE(o.KasaMevcut, -15.0);
            // 10 from retail and 2 from the prescriptions.
            QCOMPARE(o.IskontoToplam, 12.0);
            const TOzetBilgiDto bos = s->GetOzetBilgi(gun(20), gun(21));
            QCOMPARE(bos.VeresiyeToplam, 0.0);
            QCOMPARE(bos.ToplamReceteSayisi, 0);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    // The day table must agree, day by day, with the totals for the same day.
    void gunTablosu()
    {
        try {
            const TDetayBilgiListesi l = s->GetDetayBilgiListesi(gun(9), gun(11));
            // One entry for each day that has rows, in date order; the 9th appears on the strength
            // of r5 alone.
            QCOMPARE(l.Gunler.size(), 3);
            QCOMPARE(l.Gunler.at(0).IslemTarihi, gun(9));
            QCOMPARE(l.Gunler.at(1).IslemTarihi, gun(10));
            QCOMPARE(l.Gunler.at(1).PerakendeToplam, 160.0);
            QCOMPARE(l.Gunler.at(1).VeresiyeSatis, 108.0);
            QCOMPARE(l.Gunler.at(1).IskontoToplam, 12.0);
            // Card collections of both kinds, 12 + 8, although the name speaks of sales.
            QCOMPARE(l.Gunler.at(1).KrediliSatis, 20.0);
            QCOMPARE(l.Gunler.at(1).NakitOdeme, 100.0);
            // The 11th: the paid sale and a cash collection.
            QCOMPARE(l.Gunler.at(2).NakitTahsilat, 5.0);
            // The whole range, not its last day: −15 from the 10th and 5 from the 11th. The 3
            // collected on r5 has no cash movement behind it and does not count.
            QCOMPARE(l.KasaMevcudu, -15.0 + 5.0);
            // One day, one row; no rows after; an empty range has no days.
            QCOMPARE(s->GetDetayBilgiListesi(gun(10), gun(10)).Gunler.size(), 1);
            QCOMPARE(s->GetDetayBilgiListesi(gun(20), gun(25)).Gunler.size(), 0);
            QCOMPARE(s->GetDetayBilgiListesi(gun(11), gun(9)).Gunler.size(), 0);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    // Checks the prescription list row by row. Rows are told apart by institution name, and
    // columns are looked up by name so that their order may change.
    void receteListesi()
    {
        try {
            const TRaporVeriSeti v = s->GetKasaRapor(gun(10), gun(10), {}, {}, krltReceteliSatis, false);
            // r1 to r4; r5 belongs to the 9th.
            QCOMPARE(v.Satirlar.size(), 4);
            const int tip = alan(v, "ReceteTipi"), sgk = alan(v, "SgkToplamTutar"), top = alan(v, "ToplamTutar"),
                      kurum = alan(v, "KurumAdi"), alinan = alan(v, "HastadanAlinan");
            // Checked before the loop, as at() with -1 would stop the run instead of failing the
            // test.
            QVERIFY(tip >= 0 && sgk >= 0 && top >= 0 && kurum >= 0 && alinan >= 0);
            double alinanToplam = 0;
            for (const QVariantList &r : v.Satirlar) {
                // Empty for r3, which has no institution. The expected type below is empty for the
                // SGK rows; QString compares a null and an empty text as equal.
                const QString k = r.at(kurum).toString();
                // Private or GLN "8680001001774": "Nakit".
                QCOMPARE(r.at(tip).toString(),
                         k == QStringLiteral("NAKİT KURUM") || k.isEmpty() ? QStringLiteral("Nakit") : QString());
                // SGK: the gross under SgkToplamTutar, 0 under ToplamTutar; the others the reverse.
                if (k.isEmpty()) {
                    QCOMPARE(r.at(sgk).toDouble(), 0.0);
                    QCOMPARE(r.at(top).toDouble(), 80.0);
                } else {
                    QCOMPARE(r.at(top).toDouble(), 0.0);
                    QCOMPARE(r.at(sgk).toDouble(), 80.0);
                }
                // The patients' total takes nothing from a prescription without an institution, so
                // that row is kept out of the sum: 5 + 0 + 7 = 12.
                if (!k.isEmpty())
                    alinanToplam += r.at(alinan).toDouble();
            }
            QCOMPARE(alinanToplam, s->GetHastadanAlinanToplam(gun(10), gun(10)));
            // The profit column of the whole list in one pass: each row as its prescription's own.
            const int kar = alan(v, "KarTutariKdvsiz"), fis = alan(v, "StokFisId");
            // Counts the rows that have a profit at all; without it the comparison would also pass
            // if the column and the function were both empty throughout.
            int karli = 0;
            for (const QVariantList &r : v.Satirlar) {
                const QVariant beklenen = d.Value(
                    QStringLiteral("SELECT round(dbo.GetToplamKarTutariFromRecete(?)::numeric, 2)::double precision"), {r.at(fis)});
                QCOMPARE(r.at(kar).isNull(), beklenen.isNull());
                QCOMPARE(r.at(kar).toDouble(), beklenen.toDouble());
                karli += r.at(kar).isNull() ? 0 : 1;
            }
            QCOMPARE(karli, 1);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    // The profit column of the prescription list costs each line by the last
    // purchase invoice of its product up to the end of the line's day (the
    // later id at the same moment), and by the cost function where no
    // purchase gives one; an institution's price less its discount and the
    // price difference are the income. Golden values, and the same as the
    // per-line statement the list used before (each line's purchase looked
    // up alone), on a day of its own per case. VAT 10 %, two packs.
    void receteKariSatirMaliyeti_data()
    {
        // Without an institution the income is 0 and the profit is minus the cost with VAT. First
        // case: 22 / 1.10 = 20 net, times 1.10 and two packs gives −44. The purchase at 23:00
        // counts although the sale was at 10:00.
        QTest::addColumn<int>("gun");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<double>("kar");
        QTest::newRow("purchases earlier and later that day") << 1 << "ayni-gun" << -44.0;
        QTest::newRow("a purchase at the next midnight does not count") << 2 << "gece-yarisi" << -22.0;
        QTest::newRow("two purchases at one moment: the later id") << 3 << "ayni-an" << -66.0;
        QTest::newRow("no purchase: the quick entry less the margin") << 4 << "alis-yok" << -220.0;
        // 50 less 10 % is 45, for two packs 90, plus the difference of 3 taken once per line makes
        // 93; less the cost of 2 × 11 that is 71.
        QTest::newRow("institution price less its discount, price difference") << 5 << "kurumlu" << 71.0;
    }
    // Adds prescriptions that stay in the database. Qt Test runs the slots in order of
    // declaration, and toplamlar counts without date bounds, so this test has to stay after it.
    void receteKariSatirMaliyeti()
    {
        // Hides the helper gun() inside this method; it is only the number of the case.
        QFETCH(int, gun);
        QFETCH(QString, durum);
        QFETCH(double, kar);
        try {
            // 11 to 15 April 2025, one day per case, so that the list for the day holds a single
            // prescription.
            const QDate g(2025, 4, 10 + gun);
            const QDateTime satis(g, QTime(10, 0));
            // A product of its own keeps the purchases of one case out of the next. The number is
            // padded to two digits, so case 1 becomes 8690000300001. The margin of 0 leaves the
            // quick entry's price undiminished.
            const int u = d.Urun(QStringLiteral("86900003000%1").arg(gun, 2, 10, QLatin1Char('0')),
                                 QStringLiteral("MALİYET %1").arg(gun), 0, {{"KDV_ORANI", 10.0}, {"KAR_ORANI", 0.0}});
            // One purchase slip with one line of one piece; the price includes VAT, as the
            // calculation divides it by 1 + rate.
            const auto alis = [&](int tip, const QDateTime &t, double fiyat) {
                d.Hareket(d.Fis(tip, t), u, tip, 1, 1, t, false, 0, fiyat);
            };
            if (durum == QLatin1String("ayni-gun")) {
                alis(sftAlisFaturasi, QDateTime(g, QTime(8, 0)), 11);
                alis(sftAlisFaturasi, QDateTime(g, QTime(23, 0)), 22);
            } else if (durum == QLatin1String("gece-yarisi") || durum == QLatin1String("kurumlu")) {
                // The bound is the next midnight, exclusive: 11 from the day before is used, 22 at
                // exactly 00:00 is not.
                alis(sftAlisFaturasi, QDateTime(g.addDays(-1), QTime(12, 0)), 11);
                alis(sftAlisFaturasi, QDateTime(g.addDays(1), QTime(0, 0)), 22);
            } else if (durum == QLatin1String("ayni-an")) {
                // Only the order of insertion separates the two; the second has the higher id, so
                // 33 is the cost.
                alis(sftAlisFaturasi, QDateTime(g.addDays(-2), QTime(10, 0)), 11);
                alis(sftAlisFaturasi, QDateTime(g.addDays(-2), QTime(10, 0)), 33);
            } else {
                // A quick entry is not a purchase invoice, so the search for the last purchase
                // finds nothing and the cost function steps in: 100 net, 110 with VAT, 220 for two
                // packs.
                alis(sftHizliStokGirisi, QDateTime(g.addDays(-1), QTime(9, 0)), 110);
            }
            TRec r;
            r.tarih = satis;
            r.hasta = can;
            if (durum == QLatin1String("kurumlu")) {
                r.kurum = Kurum(QStringLiteral("İNDİRİMLİ KURUM"), true);
                d.Exec(QStringLiteral("UPDATE KURUM SET ILAC_KURUMA_INDIRIM = 10 WHERE CARI_ID = ?"), {r.kurum});
            }
            const int fis = Recete(r);
            const int satir = d.Hareket(fis, u, sftReceteliSatis, 2, 2, satis, false, 0, 60);
            // Covers the purchase lines as well as the sale, since the rate is read from both:
            // once to take VAT off the purchase price, once to add it to the cost. It therefore
            // has to follow the last inserted line.
            d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET KDV_ORANI = 10 WHERE STOK_ID = ?"), {u});
            // Set on the sale line alone, by its id. The line's own price of 60 plays no part in
            // the profit.
            if (durum == QLatin1String("kurumlu"))
                d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET KURUM_FIYAT = 50, FIYAT_FARKI = 3 WHERE ID = ?"), {satir});

            const TRaporVeriSeti v = s->GetKasaRapor(g, g, {}, {}, krltReceteliSatis, false);
            QCOMPARE(v.Satirlar.size(), 1);
            QCOMPARE(v.Satirlar.at(0).at(alan(v, "KarTutariKdvsiz")).toDouble(), kar);
            // Recomputes the profit with one lookup per line. LATERAL lets the subquery use the
            // line's product and day; LIMIT 1 after sorting by time and id picks the last
            // purchase, and a missing or zero price falls back to the cost function.
            const QVariant once = d.Value(QStringLiteral(R"SQL(
                SELECT round((sum(round(h.FIYAT_FARKI::numeric, 2)::double precision)
                  + sum(h.MIKTAR * round(CASE WHEN k.CARI_ID IS NULL THEN 0 ELSE coalesce(h.KURUM_FIYAT - h.KURUM_FIYAT
                        * coalesce(k.ILAC_KURUMA_INDIRIM, 0) / 100, 0) END::numeric, 2)::double precision)
                  - sum(h.MIKTAR * CASE WHEN coalesce(c.M, 0) <> 0 THEN round(c.M::numeric, 2)::double precision
                        ELSE dbo.GetStokSonAlisFiyatinaGoreMaliyet(h.STOK_ID, h.ISLEM_TARIHI) END
                        * (1 + h.KDV_ORANI / 100)))::numeric, 2)::double precision
                FROM STOK_HAREKET h LEFT JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID
                LEFT JOIN KURUM k ON k.CARI_ID = r.KURUM_CARI_ID
                LEFT JOIN LATERAL (SELECT p.FIYAT / (1 + p.KDV_ORANI / 100) AS M FROM STOK_HAREKET p
                  WHERE p.STOK_ID = h.STOK_ID AND p.HAREKET_TIPI = 1 AND p.FIS_TIPI = 1
                    AND p.ISLEM_TARIHI < date_trunc('day', h.ISLEM_TARIHI) + interval '1 day'
                  ORDER BY p.ISLEM_TARIHI DESC, p.ID DESC LIMIT 1) c ON true
                WHERE h.STOK_FIS_ID = ?)SQL"), {fis});
            // Holds the statement to the same golden value as the list, so the two cannot drift
            // apart unnoticed.
            QCOMPARE(once.toDouble(), kar);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    // Expected number of rows and sum for each list kind; the column to sum is named because the
    // discount list keeps its amount in IskontoTutar, not in Tutar.
    void listeler_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("veresiyeNakit");
        QTest::addColumn<int>("satir");
        QTest::addColumn<double>("toplam");
        QTest::addColumn<QString>("toplamAlani");
        QTest::newRow("retail lines") << int(krltPerakendeSatis) << false << 1 << 100.0 << "Tutar";
        QTest::newRow("cash collections") << int(krltNakitTahsilat) << false << 2 << 85.0 << "Tutar";
        QTest::newRow("cash collections on accounts") << int(krltNakitTahsilat) << true << 1 << 25.0 << "Tutar";
        QTest::newRow("cash payments") << int(krltNakitOdeme) << false << 1 << 100.0 << "Tutar";
        // One retail slip with 10 and one prescription with 2; slips without a discount are not
        // listed.
        QTest::newRow("discounts") << int(krltIskontoGiris) << false << 2 << 12.0 << "IskontoTutar";
        QTest::newRow("return lines") << int(krltSatisIade) << false << 1 << 15.0 << "Tutar";
        QTest::newRow("card collections") << int(krltKrediliTahsilat) << false << 2 << 20.0 << "Tutar";
        QTest::newRow("card payments") << int(krltKrediliOdeme) << false << 1 << 7.0 << "Tutar";
    }
    // Adds up the named column and compares it with the total known from toplamlar_data, so that a
    // list and its total cannot disagree.
    void listeler()
    {
        QFETCH(int, tip);
        QFETCH(bool, veresiyeNakit);
        QFETCH(int, satir);
        QFETCH(double, toplam);
        QFETCH(QString, toplamAlani);
        try {
            const TRaporVeriSeti v = s->GetKasaRapor(gun(10), gun(10), {}, {}, tip, veresiyeNakit);
            QCOMPARE(v.Satirlar.size(), satir);
            const int i = alan(v, toplamAlani);
            QVERIFY(i >= 0);
            double t = 0;
            for (const QVariantList &r : v.Satirlar)
                t += r.at(i).toDouble();
            QCOMPARE(t, toplam);
            // A user list naming nobody empties the lists that filter by user.
            if (tip == krltPerakendeSatis || tip == krltIskontoGiris || tip == krltSatisIade)
                QCOMPARE(s->GetKasaRapor(gun(10), gun(10), {987654}, {}, tip, veresiyeNakit).Satirlar.size(), 0);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    // The list is read by position: debit notes first, then retail sales, then prescriptions.
    void veresiyeListesi()
    {
        try {
            const QList<TKasaVeresiyeRapor> l = s->GetKasaVeresiyeRapor(gun(10), gun(10));
            // The two debit notes ("Devir İşlemi" listed), two retail sales, one prescription.
            QCOMPARE(l.size(), 5);
            // Both notes carry the same time, so their order is not fixed and only their sum of
            // 1000 + 33 is checked.
            QCOMPARE(l.at(0).Tutar + l.at(1).Tutar, 1033.0);
            QCOMPARE(l.at(2).Tutar, 40.0);
            // For a sale the text is the patient's first and last name; the apostrophe must come
            // through unchanged.
            QCOMPARE(l.at(2).Aciklama, QStringLiteral("AYŞE O'NEİL"));
            QCOMPARE(l.at(2).CariGrubuId, 1);
            QCOMPARE(l.at(3).Tutar, 30.0);
            // Only r1 still has something open; the settled prescriptions are not listed.
            QCOMPARE(l.at(4).Tutar, 5.0);
            QCOMPARE(l.at(4).CariId, ayse);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    // The dates are valid throughout, so the list kind is the only reason for the error.
    void kotuGirdiler_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QDate>("bas");
        QTest::addColumn<QDate>("bit");
        QTest::newRow("list kind 0") << 0 << gun(10) << gun(10);
        QTest::newRow("list kind 5") << 5 << gun(10) << gun(10);
        QTest::newRow("list kind 6") << 6 << gun(10) << gun(10);
    }
    // The call has to throw the application's own Exception with a text in it; returning normally
    // reaches QFAIL.
    void kotuGirdiler()
    {
        QFETCH(int, tip);
        QFETCH(QDate, bas);
        QFETCH(QDate, bit);
        try {
            s->GetKasaRapor(bas, bit, {}, {}, tip, false);
            QFAIL("no message");
        } catch (const Exception &e) {
            QVERIFY(!QString::fromUtf8(e.what()).isEmpty());
        }
    }

    // A start after the end (the screen has warned): no rows, no error.
    void baslangicBitistenSonraBos()
    {
        try {
            // The kind goes into the failure message, as the loop would otherwise not tell which
            // list returned rows.
            for (int tip : {int(krltPerakendeSatis), int(krltReceteliSatis), int(krltNakitTahsilat), int(krltNakitOdeme),
                            int(krltKrediliTahsilat), int(krltKrediliOdeme), int(krltIskontoGiris), int(krltSatisIade)})
                QVERIFY2(s->GetKasaRapor(gun(11), gun(10), {}, {}, tip, false).Satirlar.isEmpty(), qPrintable(QString::number(tip)));
            QVERIFY(s->GetKasaVeresiyeRapor(gun(11), gun(10)).isEmpty());
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    // The queries come from static builders, so their plans can be examined without running the
    // report.
    void donemAraligiIndekstenOkunur_data()
    {
        QTest::addColumn<TRaporSorgu>("sorgu");
        QTest::addColumn<QStringList>("indeksler");
        QTest::newRow("summary") << TKasaRaporService::OzetBilgiSorgusu(gun(10), gun(10))
                                 << QStringList{"idx_ckbhareket_tip_tarih", "idx_stok_fis_01|idx_stok_fis_tarih"};
        QTest::newRow("day table") << TKasaRaporService::DetayBilgiSorgusu(gun(1), gun(31))
                                   << QStringList{"idx_ckbhareket_tip_tarih", "idx_stok_fis_01|idx_stok_fis_tarih"};
        QTest::newRow("cash collections") << TKasaRaporService::GetKasaRaporSorgusu(gun(1), gun(31), {}, {}, krltNakitTahsilat, false)
                                          << QStringList{"idx_ckbhareket_tip_tarih"};
    }
    // Replaces the placeholders with literal timestamps, asks PostgreSQL for the plan and looks
    // for the index names in its text.
    void donemAraligiIndekstenOkunur()
    {
        // The period bounds are ranges the date indexes serve (the planner
        // is kept off whole-table reads, the fixture being tiny).
        QFETCH(TRaporSorgu, sorgu);
        QFETCH(QStringList, indeksler);
        QString sql = sorgu.Sql;
        // Fills the placeholders from left to right; a formatted timestamp holds no question mark,
        // so the next search finds the next placeholder. All parameters must be date-times, which
        // holds for the three queries used.
        for (const QVariant &v : sorgu.Params) {
            const int i = sql.indexOf(QLatin1Char('?'));
            QVERIFY(i >= 0);
            sql.replace(i, 1, QStringLiteral("'%1'::timestamp").arg(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        }
        d.Exec(QStringLiteral("SET enable_seqscan = off"));
        QString plan;
        {
            // EXPLAIN returns the plan one line per row. The block ends the query before the next
            // statement runs on the connection.
            QSqlQuery q = kalmora::test::run(d.db, QStringLiteral("EXPLAIN ") + sql);
            while (q.next())
                plan += q.value(0).toString() + QLatin1Char('\n');
        }
        // Switched back before the checks, because a failing check leaves the method at once and
        // the setting would stay on for the session.
        d.Exec(QStringLiteral("SET enable_seqscan = on"));
        // "a|b": either of two indexes that serve the same range
        for (const QString &ix : indeksler) {
            const QStringList birisi = ix.split(QLatin1Char('|'));
            if (std::none_of(birisi.cbegin(), birisi.cend(),
                             [&](const QString &one) { return plan.contains(one, Qt::CaseInsensitive); })) {
                // Printed without quoting so the line breaks of the plan stay readable in the log.
                qWarning().noquote() << plan;
                QFAIL(qPrintable(ix));
            }
        }
        // With the setting off the planner still reads the whole table when no index fits, so this
        // line in the plan would mean the bounds cannot use one.
        QVERIFY(!plan.contains(QStringLiteral("Seq Scan on ckbhareket"), Qt::CaseInsensitive));
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestKasaRaporService)
#include "tst_kasaraporservice.moc"
