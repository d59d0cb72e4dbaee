// The stock count on a real database: the serial rules of a scan, the packs
// of the stock taken as counted, the matching of counted packs with the
// stock, a scanner file of a few hundred products applied into one
// quick-entry document of the user's day, a failure half-way that keeps the
// count, two workstations counting one product, "Tümünü Sil" of one user,
// and quantities on hand without temporary rows.

#include "StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/Kullanici.h"
#include "data/StokSayim.h"
#include "data/StokSayimSeriMiad.h"
#include "data/StokUrunGrubu.h"
#include "stock/HizliStokGirisiService.h"
#include "stock/StokSayimService.h"
#include "tests/data/KullaniciTestFixture.h"

#include <atomic>
#include <barrier>
#include <thread>

using namespace stockfx;

namespace {

// Ends the serial inside the data-matrix text. A serial has no fixed length, so without this
// character a reader could not tell where it stops and the expiry field begins.
const QChar GS(0x1d);
// The one expiry date shared by the serials put in stock and the packs scanned against them.
// Matching compares the expiry as well, so a different date on either side would turn a found pack
// into one missing and one new.
const QDateTime kMiad = at(2029, 1, 31);

// Pads the number to nine digits behind a four-digit prefix, which gives the 13 digits karekod()
// counts on: 7 becomes 8697000000007.
QString barkodu(int n)
{
    return QStringLiteral("8697%1").arg(n, 9, 10, QLatin1Char('0'));
}

// The data-matrix text of a pack, as a scanner writes it.
QString karekod(const QString &barkod, const QString &seri, const QString &parti = QStringLiteral("L1"))
{
    // The extra 0 after 01 widens the 13-digit barcode to the 14 digits of that field. The lot
    // comes last and so needs no terminator. Product 1 with serial A gives 01 08697000000001 21 A,
    // the separator, 17 290131 10 L1, without the blanks.
    return QStringLiteral("010") + barkod + QStringLiteral("21") + seri + GS + QStringLiteral("17")
        + kMiad.date().toString(QStringLiteral("yyMMdd")) + QStringLiteral("10") + parti;
}

} // namespace

// Runs its slots against one shared database. Products, stock lines and documents pile up from
// test to test and only the count tables are emptied in between, so a test makes its own products
// and filters by their ids, or uses a date or serial pattern of its own where it counts across
// products.
class TestStokSayim : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    // Holds the connection and the object manager that the services of the main thread work
    // through. The two threads of twoWorkstations() open their own.
    StockDb d;
    int grup = 0;
    // Number of the product made last by urun(), so barkodu(n) is the barcode of that product. A
    // test that makes two products in a row reaches the first one as barkodu(n - 1).
    int n = 0;
    // The two users own counts in turn. Their names also appear in the refusal messages the tests
    // compare, so renaming one breaks those texts.
    TKullanici *ali = nullptr;
    TKullanici *ayse = nullptr;

    int sayi(const QString &sql, const QVariantList &p = {}) { return d.Value(sql, p).toInt(); }
    // Reads the quantity straight from the stock lines, independent of the service's own figures.
    // Temporary lines are left out, and a product without lines gives 0 instead of a null.
    double bakiye(int stok)
    {
        return d.Value(QStringLiteral("SELECT COALESCE(SUM(FARK), 0) FROM STOK_HAREKET WHERE STOK_ID = $1 AND GECICI = 'F'"),
                       {stok})
            .toDouble();
    }
    // The active user is held by one application-wide object, so a switch also reaches services
    // that already exist. deleteAll() relies on this when it changes user under a single service.
    void oturum(TKullanici *k) { TAppManager::GetInstance().SetAktifKullanici(k); }

    // A product with a price, aElde units on hand and those serials in stock.
    int urun(double aElde = 0, const QStringList &aSeriler = {})
    {
        // Raised before anything else, so barkodu(n) already names this product here and in the
        // caller afterwards. Arguments of the call are still evaluated with the old value.
        ++n;
        const int stok = d.Urun(barkodu(n), QStringLiteral("SAYIM %1").arg(n), grup);
        d.Fiyat(stok, 2, at(2025, 1, 1), 12.5);
        // With 0 on hand no line is written, and the product starts without any movement. A
        // negative quantity becomes an outgoing line (direction 2) with its absolute value.
        if (aElde != 0) {
            const int fis = d.Fis(sftHizliStokGirisi, at(2025, 6, 1));
            d.Hareket(fis, stok, sftHizliStokGirisi, aElde > 0 ? 1 : 2, std::abs(aElde), at(2025, 6, 1));
        }
        // The serials do not raise the quantity on hand. A caller that wants both to agree passes
        // them in step, for example 3 with A, B and C.
        for (const QString &s : aSeriler)
            d.Seri(stok, s, 1, sftHizliStokGirisi, kMiad, QStringLiteral("L1"),
                   {{"BARKOD", barkodu(n)}, {"IS_MIAD", "F"}, {"IS_GECICI", "F"}, {"ITSBILDIRIM", "F"}});
        return stok;
    }
    // Needs the product as well as the serial, because many tests reuse serials such as A and B on
    // different products.
    int seriDurumu(int stok, const QString &seri)
    {
        return sayi(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE STOK_ID = $1 AND SERI_NO = $2"), {stok, seri});
    }
    // The serials of a product's lines of the count, by direction.
    QStringList sayimSerileri(int stok, int yon)
    {
        QStringList l;
        // The description 'Stok Sayım' separates the lines written by the application from the
        // opening stock of urun() and from sales. The sort makes the list comparable with the
        // expected ones, which are written in alphabetical order.
        QSqlQuery q = kalmora::test::run(
            d.db,
            QStringLiteral("SELECT SM.SERI_NO FROM STOK_HAREKET SH JOIN SERI_MIAD_HAREKET SMH ON SMH.STOK_HAREKET_ID = SH.ID "
                           "JOIN SERI_MIAD SM ON SM.ID = SMH.SERI_MIAD_ID WHERE SH.STOK_ID = $1 AND SH.HAREKET_TIPI = $2 "
                           "AND SH.ACIKLAMA = 'Stok Sayım' ORDER BY SM.SERI_NO"),
            {stok, yon});
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
    // Sums instead of reading one line, so the result does not depend on how many lines the
    // quantity is spread over. It is 0 when no line exists, which is what an unchanged count is
    // checked against.
    double satirMiktari(int stok, int yon)
    {
        return d.Value(QStringLiteral("SELECT COALESCE(SUM(MIKTAR), 0) FROM STOK_HAREKET WHERE STOK_ID = $1 "
                                      "AND HAREKET_TIPI = $2 AND ACIKLAMA = 'Stok Sayım'"),
                       {stok, yon})
            .toDouble();
    }
    // A typed count of the product through the object manager, saved.
    void say(TStokSayimService &s, int stok, double sayilan)
    {
        TStokSayimDto dto;
        dto.StokId = stok;
        dto.Miktar = s.GetStokBakiye(stok);
        dto.Fiyat = s.GetStokFiyat(stok);
        dto.SayimMiktar = sayilan;
        // Negative when fewer were counted than are on hand: 5 counted of 8 gives -3. The
        // application later works with this difference, as the row with a sale after counting
        // shows.
        dto.FarkMiktar = sayilan - dto.Miktar;
        // Empty barcode, serial and lot and a null expiry make this a typed count: a quantity
        // without any pack behind it.
        s.AddUpdateStokSayim(dto, false, QString(), QString(), QString(), QDateTime());
        s.Save();
    }
    int sayimSatiri(int stok) { return sayi(QStringLiteral("SELECT count(*) FROM STOK_SAYIM WHERE STOK_ID = $1"), {stok}); }

private Q_SLOTS:
    // The shared database has to be open before the connection is made, since the connection goes
    // to it by name. Group, number series and users are created once and serve all the tests.
    void initTestCase()
    {
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        grup = d.Grup(QStringLiteral("İlaç"));
        d.BelgeNumarasi(QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HG"));
        TRol *rol = fixture::NewRol(*d.manager, QStringLiteral("Eczacı"), QStringLiteral("ECZ"), 0);
        ali = fixture::NewKullanici(*d.manager, QStringLiteral("ALI"), QStringLiteral("x"), rol);
        ayse = fixture::NewKullanici(*d.manager, QStringLiteral("AYSE"), QStringLiteral("x"), rol);
    }
    // Runs before each test and each data row, so a test that ended as the other user does not
    // influence the next one.
    void init() { oturum(ali); }
    // Runs after each data row, even a failed one. Without it a leftover count would be applied by
    // the next test, because the application without a product id takes the whole count.
    void cleanup()
    {
        oturum(nullptr);
        // Pack rows go first, since they point to their count row through STOK_SAYIM_ID.
        d.Exec(QStringLiteral("DELETE FROM STOK_SAYIM_SERI_MIAD"));
        d.Exec(QStringLiteral("DELETE FROM STOK_SAYIM"));
    }
    void cleanupTestCase()
    {
        // The connection is given up before the database it uses.
        d.Close();
        shared.Close();
    }

    // The rules of a scanned pack, through the object manager.
    void scanRules_data()
    {
        QTest::addColumn<QString>("seri");
        QTest::addColumn<QString>("parti");
        QTest::addColumn<bool>("miadli");
        QTest::addColumn<int>("sonBolum"); // the serial's last section when it left stock, 0: unknown serial
        QTest::addColumn<QString>("hata");
        QTest::addColumn<int>("seriSatiri");
        // A pack with an expiry date needs serial and lot together. This row and the next leave
        // out one of them and expect the message that names the missing one.
        QTest::newRow("serial without lot") << "S1" << "" << true << 0 << "Parti No Boş Olamaz!" << 0;
        QTest::newRow("lot without serial") << "" << "L1" << true << 0 << "Seri No Boş Olamaz!" << 0;
        // Without an expiry date the missing lot is no error: the scan is accepted, but the serial
        // is not kept.
        QTest::newRow("no expiry: no serial row") << "S1" << "" << false << 0 << "" << 0;
        QTest::newRow("a pack") << "S1" << "L1" << true << 0 << "" << 1;
        // This row and the next differ only in the section through which the serial left. An owed
        // drug blocks the pack and the message names that section, while a pack sold at retail may
        // be counted again.
        QTest::newRow("left by an owed drug") << "S1" << "L1" << true << int(sftBorcIlac)
                                              << "[S1] Nolu Seri Daha Önceden Çıkışı Yapılmıştır!\r\n\r\n"
                                                 "En Son Hareket Yapıldığı Bölüm = Borç İlaç"
                                              << 0;
        QTest::newRow("left by a retail sale") << "S1" << "L1" << true << int(sftPerakendeSatis) << "" << 1;
    }
    void scanRules()
    {
        QFETCH(QString, seri);
        QFETCH(QString, parti);
        QFETCH(bool, miadli);
        QFETCH(int, sonBolum);
        QFETCH(QString, hata);
        QFETCH(int, seriSatiri);
        // A new product for each row, so S1 from an earlier row is not found in this one.
        const int stok = urun();
        // Direction 2 records the serial as gone from stock through the given section. With 0 the
        // serial stays unknown to the stock.
        if (sonBolum)
            d.Seri(stok, seri, 2, sonBolum, kMiad, parti);
        TStokSayimService s(*d.manager);
        TStokSayimDto dto;
        dto.StokId = stok;
        // Stays empty when nothing is thrown, so one comparison below covers both the accepted and
        // the refused scans.
        QString mesaj;
        try {
            s.AddUpdateStokSayim(dto, false, barkodu(n), seri, parti, miadli ? kMiad : QDateTime());
            s.Save();
        } catch (const Exception &e) {
            mesaj = e.Message();
        }
        QCOMPARE(mesaj, hata);
        // After a refusal this must be 0: the message alone would not show that no pack row was
        // left behind.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_SAYIM_SERI_MIAD WHERE STOK_ID = $1"), {stok}), seriSatiri);
    }

    // The same serial twice in one product's count; the packs in stock taken
    // as counted for a new row.
    void packsOfTheStock()
    {
        const int stok = urun(3, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        TStokSayimService s(*d.manager);
        TStokSayimDto dto;
        dto.StokId = stok;
        dto.Miktar = 3;
        // The flag true takes the packs in stock as counted when the row is new. A, B and C come
        // from the stock and D from the scan, which makes 4 packs, a count of 4 and a difference
        // of 4 - 3 = 1.
        s.AddUpdateStokSayim(dto, true, barkodu(n), QStringLiteral("D"), QStringLiteral("L1"), kMiad);
        s.Save();
        QCOMPARE(s.Entity()->SeriMiadHareketleri().Count(), 4);
        QCOMPARE(s.Entity()->SayimMiktar(), 4.0);
        QCOMPARE(s.Entity()->FarkMiktar(), 1.0);
        QCOMPARE(s.Entity()->Tutar(), 0.0); // the record's price: none given

        TStokSayimDto ikinci;
        ikinci.StokId = stok;
        // The id makes this a scan into the existing row. B is already there because it was taken
        // from the stock, not because it was scanned.
        ikinci.Id = s.Entity()->Id();
        try {
            s.AddUpdateStokSayim(ikinci, true, barkodu(n), QStringLiteral("B"), QStringLiteral("L1"), kMiad);
            // Reached only when the second B was accepted, since the expected path leaves the
            // block by the exception.
            QFAIL("a serial twice in the count");
        } catch (const ESeriAlreadyInEntity &e) {
            QCOMPARE(e.Message(), QStringLiteral("[B]  Nolu Seri Fişte Zaten Var!"));
        }
        // The refused scan left nothing behind: still four packs, and the running number, which
        // starts at 1, ends at 4.
        QCOMPARE(s.GetSeriMiadListById(ikinci.Id).size(), size_t(4));
        QCOMPARE(s.GetSeriMiadListById(ikinci.Id).back()->SiraNo, 4);

        // From a file: a serial once, scanned again or taken from the stock.
        const int dosyali = urun(2, {QStringLiteral("A"), QStringLiteral("B")});
        // The first line opens a new row and so brings in the stock's A and B as well. Together
        // with the new C the product ends at 3 packs, not at the 6 that two stock packs plus four
        // lines would give.
        const TSayimDosyaSonucu r =
            s.DosyadanAl({karekod(barkodu(n), QStringLiteral("A")), karekod(barkodu(n), QStringLiteral("B")),
                          karekod(barkodu(n), QStringLiteral("A")), karekod(barkodu(n), QStringLiteral("C"))},
                         true);
        QCOMPARE(r.Okunan, 4);
        // In a file a repeated serial is counted here and reading goes on, whereas the single scan
        // above throws.
        QCOMPARE(r.Tekrarlanan, 2);
        // Ordered by ID to show the order in which the packs were stored, not just which ones
        // there are.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(SERI_NO, ',' ORDER BY ID) FROM STOK_SAYIM_SERI_MIAD "
                                        "WHERE STOK_ID = $1"),
                         {dosyali})
                     .toString(),
                 QStringLiteral("A,B,C"));
        QCOMPARE(d.Value(QStringLiteral("SELECT SAYIM_MIKTAR FROM STOK_SAYIM WHERE STOK_ID = $1"), {dosyali}).toDouble(), 3.0);
    }

    // An expiry-only pack scanned again stays one serial row; a second
    // expiry date of the product does not add one either.
    void expiryOnlyPackOnce()
    {
        const int stok = urun();
        TStokSayimService s(*d.manager);
        TStokSayimDto dto;
        dto.StokId = stok;
        // Three scans without serial or lot: the same expiry twice, then one six months later.
        // With no serial to tell packs apart, they share one row marked IS_MIAD = 'T'.
        for (const QDateTime &miad : {kMiad, kMiad, kMiad.addMonths(6)}) {
            s.AddUpdateStokSayim(dto, false, barkodu(n), QString(), QString(), miad);
            s.Save();
            // Hands the row's id to the next scan, so that it adds to this count instead of
            // opening another for the same product.
            dto.Id = s.Entity()->Id();
        }
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_SAYIM_SERI_MIAD WHERE STOK_ID = $1 AND IS_MIAD = 'T'"),
                      {stok}),
                 1);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_SAYIM WHERE STOK_ID = $1"), {stok}), 1);
    }

    // Counted packs against the packs in stock.
    void matching_data()
    {
        QTest::addColumn<QStringList>("sayilan");
        QTest::addColumn<QStringList>("eldekiler");
        // Incoming and outgoing quantity before the matching; the last two columns hold them
        // afterwards. Each found pack takes one off both, so their difference stays the same.
        QTest::addColumn<double>("giren");
        QTest::addColumn<double>("cikan");
        QTest::addColumn<QStringList>("kalanSayilan");
        QTest::addColumn<QStringList>("eksik");
        QTest::addColumn<double>("sonGiren");
        QTest::addColumn<double>("sonCikan");
        // With no counted pack there is nothing to match, so the quantities pass through unchanged
        // and the whole stock is listed as missing.
        QTest::newRow("nothing counted: all go out") << QStringList{} << QStringList{"A", "B", "C"} << 0.0 << 3.0
                                                     << QStringList{} << QStringList{"A", "B", "C"} << 0.0 << 3.0;
        // A and B are on both sides, so 3 and 3 drop by two to 1 and 1. D is left to come in and C
        // to go out.
        QTest::newRow("two found, one new, one missing")
            << QStringList{"A", "B", "D"} << QStringList{"A", "B", "C"} << 3.0 << 3.0 << QStringList{"D"}
            << QStringList{"C"} << 1.0 << 1.0;
        // Matching stops when the incoming quantity reaches 0. A uses up the single unit, so B
        // stays on both lists although it was found, and the outgoing quantity ends at 2 - 1 = 1.
        QTest::newRow("counted quantity used up") << QStringList{"A", "B"} << QStringList{"A", "B"} << 1.0 << 2.0
                                                  << QStringList{"B"} << QStringList{"B"} << 0.0 << 1.0;
        // The serial alone does not make a match. A with another expiry date counts as a different
        // pack: one comes in, one goes out.
        QTest::newRow("same serial, other expiry") << QStringList{"A@2030"} << QStringList{"A"} << 1.0 << 1.0
                                                   << QStringList{"A@2030"} << QStringList{"A"} << 1.0 << 1.0;
    }
    void matching()
    {
        QFETCH(QStringList, sayilan);
        QFETCH(QStringList, eldekiler);
        QFETCH(double, giren);
        QFETCH(double, cikan);
        QFETCH(QStringList, kalanSayilan);
        QFETCH(QStringList, eksik);
        QFETCH(double, sonGiren);
        QFETCH(double, sonCikan);
        // Turns the short text of the data rows into a pack: "A" has the common expiry date,
        // "A@2030" expires on 1 January 2030. The lot is the same for both sides.
        auto paket = [](const QString &t) {
            const QStringList p = t.split(QLatin1Char('@'));
            return TSayimPaketi{QString(), p[0], QStringLiteral("L1"), p.size() > 1 ? at(p[1].toInt(), 1, 1) : kMiad};
        };
        // The way back from pack to text. The year is written only for an expiry other than the
        // common one, so a pack that went through unchanged gives the text it was made from.
        auto metin = [](const QList<TSayimPaketi> &l) {
            QStringList r;
            for (const TSayimPaketi &p : l)
                r << p.SeriNo + (p.MiadTarihi == kMiad ? QString() : QStringLiteral("@%1").arg(p.MiadTarihi.date().year()));
            return r;
        };
        QList<TSayimPaketi> s, e;
        for (const QString &t : sayilan)
            s << paket(t);
        for (const QString &t : eldekiler)
            e << paket(t);
        // Works on plain lists and quantities, without a database. The row in entityMatching()
        // runs the same case through a stored count.
        const TSayimEslesmesi r = SayimSeriEslestir(s, e, giren, cikan);
        QCOMPARE(metin(r.Sayilan), kalanSayilan);
        QCOMPARE(metin(r.Eksik), eksik);
        QCOMPARE(r.GirenMiktar, sonGiren);
        QCOMPARE(r.CikanMiktar, sonCikan);
    }

    // The same matching on a count row held by the service: the found packs
    // leave the row, the missing pack is listed, both quantities drop.
    void entityMatching()
    {
        const int stok = urun(3, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        TStokSayimService s(*d.manager);
        TStokSayimDto dto;
        dto.StokId = stok;
        dto.Miktar = 3;
        // A and B are in stock and D is new, while C is deliberately not scanned. The flag is
        // false, so the stock's packs are not added and C can turn up as missing.
        for (const QString &seri : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D")}) {
            s.AddUpdateStokSayim(dto, false, barkodu(n), seri, QStringLiteral("L1"), kMiad);
            dto.Id = s.Entity()->Id();
            s.Save();
            // After the save the row has its stored id; the next scan needs it to land in the same
            // row.
            dto.Id = s.Entity()->Id();
        }
        QCOMPARE(s.Entity()->SayimMiktar(), 3.0);
        // Reads the row back, so the matching works on the stored count.
        s.Load(dto.Id);
        // Both are changed by the call below. They go in as 3 counted and 3 on hand, and A and B
        // take two off each, which leaves 1 and 1.
        double giren = 3, cikan = 3;
        TOwningList<TSeriMiadDto> eksik;
        s.SeriGirisCikisDuzenle(giren, cikan, eksik);
        // The matching changes the row held by the service. The query at the end of the test reads
        // the table, so the removal of A and B has to be saved first.
        s.Save();
        QCOMPARE(giren, 1.0);
        QCOMPARE(cikan, 1.0);
        QCOMPARE(eksik.size(), size_t(1));
        QCOMPARE(eksik.front()->SeriNo, QStringLiteral("C"));
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(SERI_NO, ',') FROM STOK_SAYIM_SERI_MIAD WHERE STOK_ID = $1"),
                         {stok})
                     .toString(),
                 QStringLiteral("D"));
    }

    // One product's count applied: the outgoing and incoming lines, their
    // packs and the quantity on hand afterwards.
    void applyProduct_data()
    {
        QTest::addColumn<double>("elde");
        QTest::addColumn<QStringList>("stoktakiler");
        QTest::addColumn<double>("sayilan");        // typed; -1: the scanned packs
        QTest::addColumn<QStringList>("okutulanlar"); // scanned packs
        QTest::addColumn<double>("sonraSatilan");   // sold between counting and applying
        QTest::addColumn<double>("cikan");
        QTest::addColumn<double>("giren");
        QTest::addColumn<QStringList>("cikanSeriler");
        QTest::addColumn<QStringList>("girenSeriler");
        QTest::addColumn<double>("sonBakiye");
        // Without packs nothing cancels out: the full 8 go out and the 5 counted come in, instead
        // of one line for the difference of 3.
        QTest::newRow("5 counted of 8") << 8.0 << QStringList{} << 5.0 << QStringList{} << 0.0 << 8.0 << 5.0
                                        << QStringList{} << QStringList{} << 5.0;
        // The difference found while counting is kept, not the counted figure. It was 5 - 8 = -3;
        // after the sale 6 are on hand, so 6 go out, 6 - 3 = 3 come in and 3 remain.
        QTest::newRow("2 sold after counting") << 8.0 << QStringList{} << 5.0 << QStringList{} << 2.0 << 6.0 << 3.0
                                               << QStringList{} << QStringList{} << 3.0;
        // The full quantities would be 3 out and 3 in. A and B are found and cancel two of each,
        // so only C goes out and D comes in.
        QTest::newRow("packs: one missing, one new")
            << 3.0 << QStringList{"A", "B", "C"} << -1.0 << QStringList{"A", "B", "D"} << 0.0 << 1.0 << 1.0
            << QStringList{"C"} << QStringList{"D"} << 3.0;
        // A typed 0 is a real count, not a missing one: the stock is emptied and all three serials
        // leave.
        QTest::newRow("nothing counted: everything out")
            << 3.0 << QStringList{"A", "B", "C"} << 0.0 << QStringList{} << 0.0 << 3.0 << 0.0
            << QStringList{"A", "B", "C"} << QStringList{} << 0.0;
        // The second scan of A adds nothing. One counted equals one on hand and the pack is found,
        // so no line is written in either direction.
        QTest::newRow("the same pack scanned twice")
            << 1.0 << QStringList{"A"} << -1.0 << QStringList{"A", "A"} << 0.0 << 0.0 << 0.0 << QStringList{}
            << QStringList{} << 1.0;
    }
    void applyProduct()
    {
        QFETCH(double, elde);
        QFETCH(QStringList, stoktakiler);
        QFETCH(double, sayilan);
        QFETCH(QStringList, okutulanlar);
        QFETCH(double, sonraSatilan);
        QFETCH(double, cikan);
        QFETCH(double, giren);
        QFETCH(QStringList, cikanSeriler);
        QFETCH(QStringList, girenSeriler);
        QFETCH(double, sonBakiye);
        const int stok = urun(elde, stoktakiler);
        TStokSayimService s(*d.manager);
        // 0 is still a typed count; only the negative marker sends the row through the scanner
        // file.
        if (sayilan >= 0) {
            say(s, stok, sayilan);
        } else {
            QStringList dosya;
            for (const QString &seri : okutulanlar)
                dosya << karekod(barkodu(n), seri);
            const TSayimDosyaSonucu r = s.DosyadanAl(dosya, false);
            // Okunan counts lines, not packs: for A scanned twice it is 2, although the count
            // holds one pack.
            QCOMPARE(r.Okunan, int(okutulanlar.size()));
        }
        // Entered after the count was saved, so the count row still carries the older quantity on
        // hand and the application has to deal with the change.
        if (sonraSatilan > 0)
            d.Hareket(d.Fis(sftPerakendeSatis, at(2026, 2, 1)), stok, sftPerakendeSatis, 2, sonraSatilan, at(2026, 2, 1));

        // Without a product id the whole count is applied. cleanup() empties the count after each
        // row, so that is just this product.
        const TSayimUygulamaSonucu r = s.StoklariSayimaGoreKaydet(at(2026, 2, 3, 15, 0));
        QCOMPARE(satirMiktari(stok, 2), cikan);
        QCOMPARE(satirMiktari(stok, 1), giren);
        QCOMPARE(sayimSerileri(stok, 2), cikanSeriler);
        QCOMPARE(sayimSerileri(stok, 1), girenSeriler);
        QCOMPARE(bakiye(stok), sonBakiye);
        // An applied count is used up. If its row stayed, the next application would write the
        // lines again.
        QCOMPARE(sayimSatiri(stok), 0);
        for (const QString &seri : cikanSeriler)
            QCOMPARE(seriDurumu(stok, seri), int(smdtCikmis));
        for (const QString &seri : girenSeriler)
            QCOMPARE(seriDurumu(stok, seri), int(smdtStokta));
        // The lines carry the count date and the document is the user's of that day.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = $1 AND ACIKLAMA = 'Stok Sayım' "
                                     "AND (ISLEM_TARIHI <> $2 OR STOK_FIS_ID <> $3)"),
                      {stok, at(2026, 2, 3, 15, 0), r.StokFisId}),
                 0);
        QCOMPARE(sayi(QStringLiteral("SELECT CREATOR_USER_ID FROM STOK_FIS WHERE ID = $1"), {r.StokFisId}), ali->Id());
        QVERIFY(r.HataliSeriler.isEmpty());
        QVERIFY(d.OzetDogru());
    }

    // A scanner file of a few hundred products with serials, barcode lines,
    // blank lines and codes of no product, applied into one quick-entry
    // document of the user's day.
    void scannerFileApplied()
    {
        // Keeps what was counted per product, so that count rows and final quantities can be
        // checked against figures not taken from the service.
        struct TUrun {
            int Id;
            QString Barkod;
            double Sayilan;
        };
        QList<TUrun> urunler;
        QStringList dosya;
        for (int i = 0; i < 300; ++i) {
            // Gives 0 to 3 on hand. Odd products have 1 or 3, so the serialised ones have at least
            // the one pack that goes missing.
            const int elde = i % 4;
            QStringList stoktakiler;
            for (int k = 0; k < elde; ++k)
                stoktakiler << QStringLiteral("P%1S%2").arg(i).arg(k);
            const int stok = urun(elde, i % 2 ? stoktakiler : QStringList{});
            TUrun u{stok, barkodu(n), 0};
            // For i = 3 the stock holds P3S0, P3S1 and P3S2. The file has P3S1, P3S2 and P3YENI,
            // so 3 are counted, P3S0 goes out and P3YENI comes in. For i = 5 the only stock pack
            // is missing and the file has just the new one.
            if (i % 2) { // serialised: the first pack missing, a new one found
                for (int k = 1; k < elde; ++k)
                    dosya << karekod(u.Barkod, stoktakiler[k]);
                dosya << karekod(u.Barkod, QStringLiteral("P%1YENI").arg(i));
                u.Sayilan = elde; // elde - 1 found + 1 new
            } else { // plain barcodes, one line per unit counted
                // Writes 1 to 3 lines regardless of the stock, so the count may be above, below or
                // equal to it: i = 4 has 0 on hand and 2 counted.
                for (int k = 0; k < i % 3 + 1; ++k)
                    dosya << u.Barkod;
                u.Sayilan = i % 3 + 1;
            }
            // Blank lines, one with spaces and one empty, must show up neither as unknown codes
            // nor as errors below.
            if (i % 50 == 0)
                dosya << QStringLiteral("   ") << QString();
            urunler << u;
        }
        // One plain barcode and one full data-matrix text of no product. Both are to come back
        // exactly as read and in file order.
        dosya << QStringLiteral("8690000000000") << karekod(QStringLiteral("8690000000017"), QStringLiteral("X"));

        TStokSayimService s(*d.manager);
        const TSayimDosyaSonucu okunan = s.DosyadanAl(dosya, false);
        QCOMPARE(okunan.Bulunamayanlar,
                 (QStringList{QStringLiteral("8690000000000"), karekod(QStringLiteral("8690000000017"), QStringLiteral("X"))}));
        QVERIFY(okunan.Hatalar.isEmpty());
        QCOMPARE(s.GetStokSayimList().size(), size_t(300));
        for (const TUrun &u : std::as_const(urunler))
            QCOMPARE(d.Value(QStringLiteral("SELECT SAYIM_MIKTAR FROM STOK_SAYIM WHERE STOK_ID = $1"), {u.Id}).toDouble(),
                     u.Sayilan);

        // This moment is used by no other test, so the checks below can pick out the lines of this
        // run by date.
        const TSayimUygulamaSonucu r = s.StoklariSayimaGoreKaydet(at(2026, 3, 9, 18, 0));
        QVERIFY(r.HataliSeriler.isEmpty());
        QCOMPARE(r.UygulananSayim, 300);
        QCOMPARE(sayi(QStringLiteral("SELECT count(DISTINCT STOK_FIS_ID) FROM STOK_HAREKET WHERE ACIKLAMA = 'Stok Sayım' "
                                     "AND ISLEM_TARIHI = $1"),
                      {at(2026, 3, 9, 18, 0)}),
                 1);
        // The check before this one looks at lines. This one counts documents of the day, so a
        // second document without lines would be noticed too.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = 11 AND TARIH::date = '2026-03-09'")), 1);
        for (const TUrun &u : std::as_const(urunler))
            QCOMPARE(bakiye(u.Id), u.Sayilan);
        // Half of the 300 products are serialised. Each lost its first pack, so no serial ending
        // in S0 may still be in stock, and each gained one new pack, which makes 150.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE SERI_NO LIKE 'P%S0' AND SON_DURUMU = 1")), 0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE SERI_NO LIKE 'P%YENI' AND SON_DURUMU = 1")), 150);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_SAYIM")), 0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_SAYIM_SERI_MIAD")), 0);
        QVERIFY(d.OzetDogru());
    }

    // A failure half-way through the application (the lines written, the
    // serial movements or the removal of the count not yet) leaves the count
    // as it was and writes no line.
    void failureKeepsCount_data()
    {
        // The table on which a statement is made to fail, and with it the point at which the
        // application breaks off.
        QTest::addColumn<QString>("tablo");
        QTest::newRow("writing the serial movements") << "SERI_MIAD_HAREKET";
        QTest::newRow("removing the count rows") << "STOK_SAYIM";
    }
    void failureKeepsCount()
    {
        QFETCH(QString, tablo);
        TStokSayimService s(*d.manager);
        QList<int> stoklar;
        QStringList dosya;
        for (int i = 0; i < 5; ++i) {
            // The serials are built before urun() raises the counter, hence n + 1 here and n in
            // the next line. With n at 40 the product gets F41A and F41B, and the file then has
            // F41A and F41C.
            stoklar << urun(2, {QStringLiteral("F%1A").arg(n + 1), QStringLiteral("F%1B").arg(n + 1)});
            dosya << karekod(barkodu(n), QStringLiteral("F%1A").arg(n)) << karekod(barkodu(n), QStringLiteral("F%1C").arg(n));
        }
        s.DosyadanAl(dosya, false);
        // Figures from just before the failure. The stock lines of earlier tests are still in the
        // table, so only a comparison with this moment is meaningful.
        const int satirlar = sayi(QStringLiteral("SELECT count(*) FROM STOK_SAYIM"));
        const int seriler = sayi(QStringLiteral("SELECT count(*) FROM STOK_SAYIM_SERI_MIAD"));
        const int hareketler = sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET"));
        QCOMPARE(satirlar, 5);

        // The count rows fail when they are deleted, the serial movements when they are inserted.
        const QString olay = tablo == QLatin1String("STOK_SAYIM") ? QStringLiteral("DELETE") : QStringLiteral("INSERT");
        // The function body is itself a quoted string, so the quotes around the error text are
        // doubled.
        d.Exec(QStringLiteral("CREATE FUNCTION test_ariza() RETURNS trigger LANGUAGE plpgsql AS "
                              "'BEGIN RAISE EXCEPTION ''arıza''; END'"));
        // Fires before the row is touched and raises an error, so the statement fails inside the
        // database and not in the service.
        d.Exec(QStringLiteral("CREATE TRIGGER test_ariza BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION test_ariza()")
                   .arg(olay, tablo));
        QVERIFY_THROWS_EXCEPTION(std::exception, s.StoklariSayimaGoreKaydet(at(2026, 4, 2)));
        // The trigger goes before the function it depends on. Both must be gone before the second
        // application, and before the next data row creates them under the same names.
        d.Exec(QStringLiteral("DROP TRIGGER test_ariza ON %1").arg(tablo));
        d.Exec(QStringLiteral("DROP FUNCTION test_ariza()"));

        // Count rows, pack rows and stock lines are all back at their earlier numbers, so lines
        // written before the failing statement were undone with the rest.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_SAYIM")), satirlar);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_SAYIM_SERI_MIAD")), seriler);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET")), hareketler);
        for (int stok : std::as_const(stoklar))
            QCOMPARE(bakiye(stok), 2.0);

        // Applied again once the fault is gone: each product as counted.
        s.StoklariSayimaGoreKaydet(at(2026, 4, 2));
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_SAYIM")), 0);
        for (int stok : std::as_const(stoklar)) {
            // The quantity is 2 before and after, because one pack leaves and one arrives. The
            // serial lists are what show that the count was really applied: B out and C in.
            QCOMPARE(bakiye(stok), 2.0);
            QCOMPARE(sayimSerileri(stok, 2).size(), 1);
            QCOMPARE(sayimSerileri(stok, 1).size(), 1);
        }
    }

    // Applying at once product by product keeps the product being counted;
    // a pack that cannot come in (a serial counted twice by an older
    // program's rows, still in stock) refuses that whole application, and is
    // listed by the application of the whole count.
    void instantApplication()
    {
        TStokSayimService s(*d.manager);
        const int a = urun(4), c = urun(0);
        say(s, a, 2);
        say(s, c, 1);
        // The second argument names the product still being counted. Its row stays and the rest is
        // applied: the first product goes from 4 to 2, while the other keeps 0 on hand and its
        // count of 1.
        TSayimUygulamaSonucu r = s.StoklariSayimaGoreKaydet(at(2026, 5, 5), c);
        QCOMPARE(r.UygulananSayim, 1);
        QCOMPARE(bakiye(a), 2.0);
        QCOMPARE(bakiye(c), 0.0);
        QCOMPARE(sayimSatiri(c), 1);

        const int b = urun(1, {QStringLiteral("IB1")});
        s.DosyadanAl({karekod(barkodu(n), QStringLiteral("IB1"))}, false);
        // Copies the pack row with SQL, because the service refuses a serial that is already in
        // the count.
        d.Exec(QStringLiteral("INSERT INTO STOK_SAYIM_SERI_MIAD (ROW_VERSION, STOK_ID, BARKOD, SERI_NO, PARTI_NO, MIAD_TARIHI, "
                              "IS_MIAD, ADET, STOK_SAYIM_ID) SELECT 1, STOK_ID, BARKOD, SERI_NO, PARTI_NO, MIAD_TARIHI, "
                              "IS_MIAD, ADET, STOK_SAYIM_ID FROM STOK_SAYIM_SERI_MIAD WHERE STOK_ID = $1"),
               {b});
        // Keeps the counted quantity in step with the two pack rows. Two come in against one on
        // hand; one copy of IB1 is found and cancels out, and the other is left to come in while
        // that serial is still in stock.
        d.Exec(QStringLiteral("UPDATE STOK_SAYIM SET SAYIM_MIKTAR = 2 WHERE STOK_ID = $1"), {b});
        say(s, a, 3);
        // Applied with a product still being counted, the call throws instead of listing the pack.
        QVERIFY_THROWS_EXCEPTION(ESeriAlreadyInStock, s.StoklariSayimaGoreKaydet(at(2026, 5, 5), c));
        // No count row is gone and the first product keeps its 2, although nothing was wrong with
        // its own count of 3: the refusal covers the whole application.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_SAYIM")), 3);
        QCOMPARE(bakiye(a), 2.0);

        // Without a product id the same pack is reported in HataliSeriler and the application goes
        // through, this time including the product that was held back.
        r = s.StoklariSayimaGoreKaydet(at(2026, 5, 5));
        QCOMPARE(r.UygulananSayim, 3);
        QCOMPARE(r.HataliSeriler.size(), 1);
        QVERIFY(r.HataliSeriler.first().contains(QLatin1String("IB1")));
        QCOMPARE(bakiye(a), 3.0);
        // The quantity follows the count of 2 even though the second copy of the serial was not
        // taken in. The serial itself stays in stock.
        QCOMPARE(bakiye(b), 2.0);
        QCOMPARE(bakiye(c), 1.0);
        QCOMPARE(seriDurumu(b, QStringLiteral("IB1")), int(smdtStokta));
    }

    // Two workstations of two users count one product at once: one row, the
    // second refused with the owner's name.
    void twoWorkstations()
    {
        const int stok = urun(3);
        constexpr int kIsci = 2;
        // Holds each thread until both have looked for an existing row, so that neither can be
        // refused before the saves compete.
        std::barrier hazir(kIsci);
        std::atomic<int> basarili{0};
        // One list per thread, so the messages need no lock. They are read after both threads are
        // joined.
        QStringList mesajlar[kIsci];
        // The ids are read before the threads start, so the threads do not touch user objects that
        // belong to the main thread's manager.
        const int kullanicilar[kIsci] = {ali->Id(), ayse->Id()};
        std::vector<std::thread> isciler;
        for (int w = 0; w < kIsci; ++w)
            isciler.emplace_back([&, w] {
                // A Qt database connection belongs to the thread that opened it, so each worker
                // makes its own under its own name.
                const QString adi = QStringLiteral("sayim%1").arg(w);
                {
                    kalmora::orm::Connection c(kalmora::test::connect(shared.name, adi));
                    kalmora::orm::ObjectManager m(c);
                    TStokSayimService s(m);
                    TStokSayimDto dto;
                    dto.StokId = stok;
                    dto.Miktar = 3;
                    dto.SayimMiktar = 1 + w;
                    try {
                        // Both look first and find nobody's row.
                        s.AddUpdateStokSayim(dto, false, QString(), QString(), QString(), QDateTime());
                        // The active user is shared by the whole process and cannot differ between
                        // threads. The owner is therefore set on the row itself.
                        s.Entity()->SetCreatorUserId(kullanicilar[w]);
                        hazir.arrive_and_wait();
                        s.Save();
                        ++basarili;
                    } catch (const Exception &e) {
                        mesajlar[w] << e.Message();
                    }
                }
                // The inner block has ended by now, so service, manager and connection are gone.
                // Qt expects a connection to be out of use before its name is removed.
                QSqlDatabase::removeDatabase(adi);
            });
        for (auto &t : isciler)
            t.join();
        QCOMPARE(basarili.load(), 1);
        QCOMPARE(sayimSatiri(stok), 1);
        // Which thread wins is open, so the owner is read from the table. Worker 0 saves as ALI
        // and worker 1 as AYSE; if ALI owns the row, the loser is worker 1, and its message must
        // name ALI.
        const int sahibi = sayi(QStringLiteral("SELECT CREATOR_USER_ID FROM STOK_SAYIM WHERE STOK_ID = $1"), {stok});
        const int kaybeden = sahibi == ali->Id() ? 1 : 0;
        QCOMPARE(mesajlar[kaybeden],
                 QStringList{QStringLiteral("[%1] kullancısında ürün zaten kayıtlı!").arg(sahibi == ali->Id() ? "ALI" : "AYSE")});
    }

    // Another user's product is refused on every path; the owner adds to it.
    void otherUsersProduct()
    {
        const int stok = urun(2);
        TStokSayimService s(*d.manager);
        say(s, stok, 1);
        const int id = s.Entity()->Id();
        // With 0 as id the user's own row is found. With the row's own id the search looks for
        // another row of the product and returns null.
        QVERIFY(s.GetByStokId(0, stok));
        QCOMPARE(s.GetByStokId(id, stok), nullptr);

        oturum(ayse);
        TStokSayimService b(*d.manager);
        const QString mesaj = QStringLiteral("[ALI] kullancısında ürün zaten kayıtlı!");
        // The same search that found the row for its owner throws for another user, both here and
        // in the native variant below.
        QVERIFY_THROWS_EXCEPTION(Exception, b.GetByStokId(0, stok));
        try {
            b.GetByStokIdNative(0, stok);
            QFAIL("accepted");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), mesaj);
        }
        // Reading a file does not throw for such a product: the message goes into Hatalar and the
        // line is not counted as read.
        const TSayimDosyaSonucu r = b.DosyadanAl({barkodu(n)}, false);
        QCOMPARE(r.Hatalar, QStringList{mesaj});
        QCOMPARE(r.Okunan, 0);
        // The list shows the active user's count, so the other user's row does not appear in it.
        QVERIFY(b.GetStokSayimList().empty());
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_SAYIM_SERI_MIAD")), 0);

        oturum(ali);
        s.DosyadanAl({barkodu(n), barkodu(n)}, false);
        QCOMPARE(sayimSatiri(stok), 1);
        QCOMPARE(d.Value(QStringLiteral("SELECT SAYIM_MIKTAR FROM STOK_SAYIM WHERE STOK_ID = $1"), {stok}).toDouble(), 2.0);
    }

    // "Tümünü Sil" takes the active user's count only; the reset's AllDelete
    // takes everybody's.
    void deleteAll()
    {
        TStokSayimService s(*d.manager);
        const int a = urun(1), b = urun(1);
        // The first product is counted by one user, the second by the other, through the same
        // service object.
        s.DosyadanAl({barkodu(n - 1)}, false);
        oturum(ayse);
        s.DosyadanAl({barkodu(n)}, false);
        oturum(ali);
        s.TumunuSil();
        QCOMPARE(sayimSatiri(a), 0);
        QCOMPARE(sayimSatiri(b), 1);
        // The pack row that remains belongs to the other user's product, so packs are removed
        // along with the count of their owner.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_SAYIM_SERI_MIAD")), 1);
        s.AllDelete();
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_SAYIM")), 0);
    }

    // Temporary rows (a sale waiting for the cash register) are not on hand.
    void temporaryRowsNotOnHand()
    {
        const int stok = urun(5);
        // The last argument marks the line as temporary. If it counted, 3 would be on hand instead
        // of 5.
        d.Hareket(d.Fis(sftPerakendeSatis, at(2026, 1, 2)), stok, sftPerakendeSatis, 2, 2, at(2026, 1, 2), true);
        TStokSayimService s(*d.manager);
        QCOMPARE(s.GetStokBakiye(stok), 5.0);
        QCOMPARE(s.GetStokBakiyeNative(stok), 5.0);
        const auto bilgi = s.GetStokByBarkodNative(barkodu(n));
        QVERIFY(bilgi);
        QCOMPARE(bilgi->Bakiye, 5.0);
        QCOMPARE(bilgi->Fiyat, 12.5);
        s.DosyadanAl({barkodu(n), barkodu(n)}, false);
        // The count row stores the quantity on hand without the temporary sale. Applying it takes
        // out 5 and brings in 2, which leaves 2.
        QCOMPARE(d.Value(QStringLiteral("SELECT MIKTAR FROM STOK_SAYIM WHERE STOK_ID = $1"), {stok}).toDouble(), 5.0);
        s.StoklariSayimaGoreKaydet(at(2026, 1, 3));
        QCOMPARE(bakiye(stok), 2.0);
    }

    // Products of a group not counted in a period (no period when a date is
    // empty), with their final quantities on hand.
    void notCountedInPeriod_data()
    {
        QTest::addColumn<QDateTime>("bas");
        QTest::addColumn<QDateTime>("son");
        QTest::addColumn<QStringList>("urunler");
        // Product A had a quick entry on 10 June, which counts as a count in the period. Product B
        // had a purchase and a temporary sale, and neither takes it off the list.
        QTest::newRow("period") << at(2026, 6, 1) << at(2026, 6, 30) << QStringList{"SIFIR B"};
        QTest::newRow("period before the entry") << at(2026, 5, 1) << at(2026, 5, 31)
                                                 << QStringList{"SIFIR A", "SIFIR B"};
        // One empty date switches the period off, so A is listed although its entry lies before
        // the end date.
        QTest::newRow("no start date") << QDateTime() << at(2026, 6, 30) << QStringList{"SIFIR A", "SIFIR B"};
    }
    void notCountedInPeriod()
    {
        QFETCH(QDateTime, bas);
        QFETCH(QDateTime, son);
        QFETCH(QStringList, urunler);
        // Static, because the function runs once per data row while the two products and their
        // lines must be created just once; a second run would double the quantities.
        static int sifirGrup = 0, b = 0;
        if (!sifirGrup) {
            sifirGrup = d.Grup(QStringLiteral("Sıfırlanacak"));
            const int a = d.Urun(QStringLiteral("8697999000001"), QStringLiteral("SIFIR A"), sifirGrup);
            b = d.Urun(QStringLiteral("8697999000002"), QStringLiteral("SIFIR B"), sifirGrup);
            d.Hareket(d.Fis(sftHizliStokGirisi, at(2026, 6, 10)), a, sftHizliStokGirisi, 1, 2, at(2026, 6, 10));
            d.Hareket(d.Fis(sftAlisFaturasi, at(2026, 6, 10)), b, sftAlisFaturasi, 1, 4, at(2026, 6, 10));
            // A temporary sale of 1 against the purchase of 4. The list is to show 4 on hand, not
            // 3.
            d.Hareket(d.Fis(sftPerakendeSatis, at(2026, 6, 11)), b, sftPerakendeSatis, 2, 1, at(2026, 6, 11), true);
        }
        TStokSayimService s(*d.manager);
        TStokUrunGrubu *g = d.manager->Find<TStokUrunGrubu>(sifirGrup);
        QVERIFY(g);
        QStringList adlar;
        for (const kalmora::orm::ResultRow &r : s.GetStokSifirlamaList(g, bas, son)) {
            adlar << r.Value(QStringLiteral("UrunAdi")).toString();
            if (r.Value(QStringLiteral("Id")).toInt() == b)
                QCOMPARE(r.Value(QStringLiteral("Bakiye")).toDouble(), 4.0);
        }
        // Sorted here, so the test does not depend on the order in which the list arrives.
        adlar.sort();
        QCOMPARE(adlar, urunler);
    }

    // The highest running number of a lot's generated serials in the count.
    void lotNumbers()
    {
        const int stok = urun();
        TStokSayimService s(*d.manager);
        // Two serials of the lot asked for and one of another lot with a higher number. If the lot
        // were ignored, the answer would be 40 instead of 12.
        s.DosyadanAl({karekod(barkodu(n), QStringLiteral("LT5.1"), QStringLiteral("LT5")),
                      karekod(barkodu(n), QStringLiteral("LT5.12"), QStringLiteral("LT5")),
                      karekod(barkodu(n), QStringLiteral("X.40"), QStringLiteral("X"))},
                     false);
        TStokSayimSeriMiadService seriler(*d.manager);
        QCOMPARE(seriler.GetSonSeriNumarasi(stok, QStringLiteral("LT5"), QStringLiteral(".")), 12);
        // A lot without serials in the count gives 0, not an error.
        QCOMPARE(seriler.GetSonSeriNumarasi(stok, QStringLiteral("YOK"), QStringLiteral(".")), 0);
    }

    // A card merge onto a counted product: one user's two counts become one;
    // another user's count refuses the merge.
    void mergeOntoCountedProduct()
    {
        const int kaynak = urun(1), hedef = urun(2);
        TStokSayimService s(*d.manager);
        // The source product is barkodu(n - 1) and the target barkodu(n), as they were made in
        // that order. Each gets one pack.
        s.DosyadanAl({karekod(barkodu(n - 1), QStringLiteral("MK1")), karekod(barkodu(n), QStringLiteral("MH1"))}, false);
        TStokSayimService::StokSayimHareketleriniDegistir(*d.manager, kaynak, hedef, QString());
        QCOMPARE(sayimSatiri(kaynak), 0);
        QCOMPARE(sayimSatiri(hedef), 1);
        // Quantity on hand and counted quantity are both added up: 1 + 2 = 3 and 1 + 1 = 2.
        QCOMPARE(d.Value(QStringLiteral("SELECT MIKTAR || '/' || SAYIM_MIKTAR FROM STOK_SAYIM WHERE STOK_ID = $1"), {hedef})
                     .toString(),
                 QStringLiteral("3/2"));
        // The source's pack has moved to the target along with its quantity.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_SAYIM_SERI_MIAD WHERE STOK_ID = $1"), {hedef}), 2);

        // The target still carries the first user's count. This third product is counted by the
        // other user, so merging it there would mix the counts of two owners.
        const int baska = urun(1);
        oturum(ayse);
        s.DosyadanAl({barkodu(n)}, false);
        QVERIFY_THROWS_EXCEPTION(Exception,
                                 TStokSayimService::StokSayimHareketleriniDegistir(*d.manager, baska, hedef, QString()));
    }
};

// Runs the tests with a core application object and no graphical part, so no display is needed.
QTEST_GUILESS_MAIN(TestStokSayim)
#include "tst_stoksayim.moc"
