// The prescription service on a real database: the line and document
// pricing with every institution option (the worked figures as golden
// rows), the patient type from the contribution share, the save that books
// the patient's amount on the family head, the ledger numbers (also drawn
// by two connections at once), the checks, the look-ups and the delete that
// gives an owed unit back (and keeps it when the delete is rolled back).

#include "tests/data/KullaniciTestFixture.h"
#include "tests/stock/StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "data/AppManager.h"
#include "db/connection/DBConnection.h"
#include "data/CKBHareket.h"
#include "data/Kullanici.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Doktor.h"
#include "data/Kurum.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/TaniService.h"
#include "stock/ITSIslemleriDto.h"
#include "data/GrupBase.h"
#include "prescription/BorcIlacService.h"
#include "stock/ZayiatService.h"
#include "prescription/HastaSecimSorgusu.h"
#include "prescription/HastaService.h"
#include "prescription/ReceteDokum.h"
#include "prescription/ReceteOranHesaplama.h"
#include "prescription/CetasIstemcisi.h"
#include "prescription/ReceteService.h"
#include "platform/orm/Connection.h"
#include "tests/harness/RecordingInteraction.h"

#include <QMutex>
#include <QThread>
#include <atomic>
#include <cmath>

using kalmora::test::at;

namespace {

// Adds the cards and lines of a prescription to the stock database. The database is opened under a
// name, so further connections can reach it; the test with two workstations depends on that.
struct ReceteDb : stockfx::StockDb {
    fixture::SharedDatabase shared;
    // The product group of the drugs made here. The import test also passes it as the group for
    // the cards it creates.
    int grup = 0;
    // One running number for every kind of card and for the prescription numbers, so no code
    // repeats however many tests run on the same database.
    int n = 0;

    // The database has to exist before a connection to its name is made, and the group and the
    // number series need that connection.
    void OpenShared()
    {
        shared.Open();
        OpenOn(kalmora::test::connect(shared.name, QStringLiteral("recetefx")));
        grup = Grup(QStringLiteral("İlaç"));
        // The series of the cards and documents an import makes.
        int id = 0;
        // Five series with the prefixes S1 to S5, all starting at 0. A card made during an import
        // takes its code from here, and the different prefixes keep the codes of the five kinds
        // apart.
        for (const char *key : {"THasta", "TDoktor", "TKurum", "TRecete.sftReceteliSatis", "TBorcIlac.sftBorcIlac"})
            w->insert(QStringLiteral("KAYIT_NUMARASI"),
                      {{"ID", ++id}, {"ANAHTAR", QString::fromLatin1(key)}, {"ON_EK", QStringLiteral("S%1").arg(id)},
                       {"TOPLAM_UZUNLUK", 8}, {"SON_NUMARA", 0}, {"SIFIRLA_DOLDUR", "T"}, {"ROW_VERSION", 1}});
    }
    void CloseShared()
    {
        // The reverse of the opening: first the connection, then the database under it.
        Close();
        shared.Close();
    }
    // The institution of the worked example: discount 11, contribution 20
    // for the working, 10 for the retired, 0 for others; special drugs 5/10.
    TKurum *Kurum(const QString &adi, bool defter = true, const QString &gln = QStringLiteral("8680000000001"))
    {
        auto k = std::make_unique<TKurum>(QStringLiteral("K%1").arg(++n), adi);
        k->SetGLNNo(gln);
        k->SetIlacKurumaIndirim(11);
        k->SetIlacCalisanHKP(20);
        k->SetIlacEmekliHKP(10);
        k->SetIlacDigerHKP(0);
        k->SetOzelKurumaIndirim(5);
        k->SetOzelCalisanHKP(10);
        k->SetOzelEmekliHKP(5);
        k->SetOzelDigerHKP(0);
        k->SetHKPHesTipi(hkphKurumIndSonra);
        k->SetKrmFiyYuvTipi(ytNormal);
        k->SetRecKayitDefteri(defter);
        return &manager->Save(std::move(k));
    }
    THasta *Hasta(const QString &adi, THasta *reis = nullptr)
    {
        auto h = std::make_unique<THasta>(QStringLiteral("H%1").arg(++n), adi, QStringLiteral("HASTA"));
        // A leading 1 and the running number padded to ten digits make an eleven-digit identity
        // number: with n = 7 it is 10000000007.
        h->SetTcKimlikNo(QStringLiteral("1%1").arg(n, 10, 10, QLatin1Char('0')));
        h->SetAileReisi(reis);
        return &manager->Save(std::move(h));
    }
    // The barcode is eight fixed digits and the running number padded to five, thirteen in all:
    // with n = 12 it is 8699000000012. hesapTipi decides who pays for the drug, kamu is its public
    // discount in percent.
    int Ilac(int hesapTipi = rhtIlac, double kamu = 0)
    {
        ++n;
        return Urun(QStringLiteral("86990000%1").arg(n, 5, 10, QLatin1Char('0')), QStringLiteral("REÇETE İLACI %1").arg(n),
                    grup, {{"RECETE_HESAP_TIPI", hesapTipi}, {"KAMU_INDIRIMI", kamu}});
    }
    // A line of a prescription sale going out of stock, with its price per pack and a VAT rate of
    // 8 unless told otherwise. The pricing results are left for the service to fill in.
    static TStokHareketiDto Satir(int stokId, double miktar, double brut, double kdv = 8)
    {
        TStokHareketiDto h;
        h.FisTipi = sftReceteliSatis;
        h.HareketTipi = shrtCikis;
        h.StokId = stokId;
        h.StokTipi = stIlac;
        h.Miktar = miktar;
        h.BrutFiyat = brut;
        h.KdvOrani = kdv;
        return h;
    }
    // For counts and sums. A NULL from the database turns into 0 here, so a sum over no rows and a
    // sum of 0 look the same.
    double Sayi(const QString &sql, const QVariantList &params = {}) { return Value(sql, params).toDouble(); }
};

// A new parameter object for each call, so a test can change a field of it, as the import tests
// do, without touching the others.
std::shared_ptr<TEczaneParametreleri> eczane(bool krmIskUrunden = false)
{
    auto p = std::make_shared<TEczaneParametreleri>();
    p->KrmIskUrunden = krmIskUrunden;
    return p;
}

// A double column of the current data row.
double veri(const char *aAd)
{
    // Reads the column straight from the current row, so the many expected amounts need no local
    // variable each. The name and the type must be those given to addColumn.
    return *static_cast<double *>(QTest::qData(aAd, QMetaType::Double));
}

// False when the database refuses the statement.
bool dene(QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    try {
        kalmora::test::exec(db, sql, params);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// A fixed tolerance of a millionth. QCOMPARE compares doubles by relative difference, which is of
// no use when one side is 0 and the other a tiny remainder of a subtraction, and several rows
// expect exactly 0.
bool yakin(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

} // namespace

// All tests share one database that is filled by the first and never emptied, so they keep apart
// by names and by dates. The ledger series is tried in 2024, the browse list in January 2025, the
// distribution in June 2025, the two workstations in 2027 and the list by date in 2031. A new test
// that writes prescriptions in one of those periods changes the counts there.
class TestReceteService : public QObject {
    Q_OBJECT

    ReceteDb d;

    // A new prescription of the patient at the institution, dated 2026-04-10.
    void Yeni(TReceteService &s, THasta *hasta, TKurum *kurum)
    {
        s.SetEczaneParametreleri(eczane());
        s.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
        s.New(sftReceteliSatis, false);
        s.Entity()->SetHasta(hasta);
        s.Entity()->SetHastaTCNo(hasta ? hasta->TcKimlikNo() : QString());
        s.Entity()->SetKurum(kurum);
        s.Entity()->SetAlisTarihi(at(2026, 4, 10));
        s.Entity()->SetReceteTarihi(at(2026, 4, 10));
        s.Entity()->SetNo(QStringLiteral("R%1").arg(++d.n));
    }

private slots:
    void initTestCase() { d.OpenShared(); }
    void cleanupTestCase() { d.CloseShared(); }

    // --- line pricing --------------------------------------------------------------------

    void satirHesapla_data()
    {
        QTest::addColumn<int>("hesapTipi");
        QTest::addColumn<QString>("secenek");
        QTest::addColumn<double>("kurumFiyat");
        QTest::addColumn<double>("fiyatFarki");
        QTest::addColumn<double>("brutTutar");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<double>("iskonto");
        QTest::addColumn<double>("katPayi");
        QTest::addColumn<double>("net");
        // 2 packs at 12.50, VAT 8, discount 11, contribution 20 (working).
        QTest::newRow("worked example, share after discount") << int(rhtIlac) << "" << 0.0 << 0.0 << 25.0 << 25.0 << 2.75 << 4.45 << 17.80;
        // Here the share is taken from the full 25.00, which gives 5.00. The discount is
        // unchanged, so 25.00 - 2.75 - 5.00 = 17.25 is left.
        QTest::newRow("share before discount") << int(rhtIlac) << "once" << 0.0 << 0.0 << 25.0 << 25.0 << 2.75 << 5.00 << 17.25;
        // 10 percent of 22.25 is 2.225. A line keeps the third decimal; rounding happens later, on
        // the document.
        QTest::newRow("retired") << int(rhtIlac) << "emekli" << 0.0 << 0.0 << 25.0 << 25.0 << 2.75 << 2.225 << 20.025;
        QTest::newRow("other patient") << int(rhtIlac) << "diger" << 0.0 << 0.0 << 25.0 << 25.0 << 2.75 << 0.0 << 22.25;
        // The special rates of the institution replace the ordinary ones: 5 percent discount is
        // 1.25, and 10 percent of the remaining 23.75 is 2.375.
        QTest::newRow("special contribution") << int(rhtOzelKatilimPayli) << "" << 0.0 << 0.0 << 25.0 << 25.0 << 1.25 << 2.375 << 21.375;
        QTest::newRow("institution pays all") << int(rhtBedeliniKurumOdeyecek) << "" << 0.0 << 0.0 << 25.0 << 25.0 << 2.75 << 0.0 << 22.25;
        // A line the patient pays in full gets no discount and no share. Its net stays at 25.00,
        // unlike the special prescription below, where the full amount is booked as the share.
        QTest::newRow("patient pays all") << int(rhtBedeliniHastaOdeyecek) << "" << 0.0 << 0.0 << 25.0 << 25.0 << 0.0 << 0.0 << 25.0;
        QTest::newRow("reported line") << int(rhtIlac) << "raporlu" << 0.0 << 0.0 << 25.0 << 25.0 << 2.75 << 0.0 << 22.25;
        QTest::newRow("in-patient") << int(rhtIlac) << "yatan" << 0.0 << 0.0 << 25.0 << 25.0 << 2.75 << 0.0 << 22.25;
        // Three cases with one outcome: a special prescription, no institution and a provisionless
        // one. The whole 25.00 becomes the patient's share, no discount is given and the net is 0.
        QTest::newRow("special prescription") << int(rhtIlac) << "ozel" << 0.0 << 0.0 << 25.0 << 25.0 << 0.0 << 25.0 << 0.0;
        QTest::newRow("no institution") << int(rhtIlac) << "kurumsuz" << 0.0 << 0.0 << 25.0 << 25.0 << 0.0 << 25.0 << 0.0;
        // An institution price of 11 is passed along to show that it is ignored here: the gross is
        // still 2 × 12.50.
        QTest::newRow("provisionless institution") << int(rhtIlac) << "provizyonsuz" << 11.0 << 0.0 << 25.0 << 25.0 << 0.0 << 25.0 << 0.0;
        // The difference of 3 is added to the base for discount and share, though not to Tutar: 11
        // percent of 28 is 3.08, and 20 percent of 24.92 is 4.984. The next row has the same
        // difference and an institution that does not take it, and equals the first row.
        QTest::newRow("institution takes the price difference") << int(rhtIlac) << "ff" << 0.0 << 3.0 << 25.0 << 25.0 << 3.08 << 4.984 << 19.936;
        QTest::newRow("patient pays the price difference") << int(rhtIlac) << "" << 0.0 << 3.0 << 25.0 << 25.0 << 2.75 << 4.45 << 17.80;
        // The institution's price replaces the pack price: 2 × 11 = 22, discount 2.42, share 20
        // percent of 19.58 = 3.916.
        QTest::newRow("institution price") << int(rhtIlac) << "" << 11.0 << 0.0 << 22.0 << 22.0 << 2.42 << 3.916 << 15.664;
        // On a print-out the card can say that the institution price is not to be shown. The line
        // is then priced from 12.50 although 11 is stored on it.
        QTest::newRow("institution price not printed") << int(rhtIlac) << "dokum" << 11.0 << 0.0 << 25.0 << 25.0 << 2.75 << 4.45 << 17.80;
        // Public discount 20 off the product price: 10.00 a pack.
        QTest::newRow("public discount deducted") << int(rhtIlac) << "kamu" << 0.0 << 0.0 << 25.0 << 20.0 << 2.2 << 3.56 << 14.24;
    }
    void satirHesapla()
    {
        QFETCH(int, hesapTipi);
        QFETCH(QString, secenek);
        QFETCH(double, kurumFiyat);
        QFETCH(double, fiyatFarki);
        // Each row gets an institution of its own, because the options below are set on the object
        // and would otherwise carry over to the next row. They are not flushed: the pricing reads
        // the card in memory.
        TKurum *kurum = d.Kurum(QStringLiteral("FİYAT KURUMU %1").arg(QTest::currentDataTag()), true,
                                secenek == QLatin1String("provizyonsuz") ? TKurumService::ProvizyonsuzKurumGLN()
                                                                          : QStringLiteral("8680000000001"));
        if (secenek == QLatin1String("once"))
            kurum->SetHKPHesTipi(hkphKurumIndOnce);
        if (secenek == QLatin1String("ff"))
            kurum->SetFFKurumdanAl(true);
        if (secenek == QLatin1String("dokum"))
            kurum->SetDokKurumFiyat(false);
        TReceteService s;
        Yeni(s, nullptr, secenek == QLatin1String("kurumsuz") ? nullptr : kurum);
        // The public discount is switched on in two places, the pharmacy's parameters and the
        // prescription itself.
        if (secenek == QLatin1String("kamu")) {
            s.SetEczaneParametreleri(eczane(true));
            s.Entity()->SetIskUrunden(true);
        }
        s.Entity()->SetRecHastaTipi(secenek == QLatin1String("emekli") ? htipEmekli
                                    : secenek == QLatin1String("diger") ? htipDiger
                                                                         : htipCalisan);
        if (secenek == QLatin1String("yatan"))
            s.Entity()->SetReceteAltTuru(raltturYatan);
        if (secenek == QLatin1String("ozel"))
            s.Entity()->SetReceteTuru(rturOzel);
        // The product is passed by pointer and is not in the database, so the line can carry the
        // product id 0.
        TStok stok;
        stok.SetReceteHesapTipi(TReceteHesapTipi(hesapTipi));
        stok.SetKamuIndirimi(secenek == QLatin1String("kamu") ? 20 : 0);
        TStokHareketiDto h = ReceteDb::Satir(0, 2, 12.5);
        h.KurumFiyat = kurumFiyat;
        h.FiyatFarki = fiyatFarki;
        h.RaporluIlac = secenek == QLatin1String("raporlu");
        h.IlacKatPayiOrani = 33; // a reported line keeps it
        // Print mode reads the stored rate snapshot.
        if (secenek == QLatin1String("dokum")) {
            // The stored rates are set to the card's own 11 and 20, so this row ends with the same
            // amounts as the worked example and differs in the price rule alone.
            s.Entity()->SetIlacKurumaIndirim(11);
            s.Entity()->SetIlacHastaKatilimPayi(20);
        }
        s.SatirHesapla(h, &stok, secenek == QLatin1String("dokum"));
        QVERIFY2(yakin(h.BrutTutar, veri("brutTutar")), qPrintable(QString::number(h.BrutTutar)));
        QVERIFY2(yakin(h.Tutar, veri("tutar")), qPrintable(QString::number(h.Tutar)));
        QVERIFY2(yakin(h.EczIskontoTutari, veri("iskonto")), qPrintable(QString::number(h.EczIskontoTutari)));
        QVERIFY2(yakin(h.IlacKatPayiTutari, veri("katPayi")), qPrintable(QString::number(h.IlacKatPayiTutari)));
        QVERIFY2(yakin(h.KdvMatrahi + h.KdvTutari, veri("net")), qPrintable(QString::number(h.KdvMatrahi + h.KdvTutari)));
        // KdvMatrahi and KdvTutari together are the net including VAT. With 8 percent the base is
        // that net divided by 1.08: 17.80 gives a base of about 16.48 and a VAT of about 1.32.
        QVERIFY(yakin(h.KdvMatrahi, (h.KdvMatrahi + h.KdvTutari) / 1.08));
        if (h.RaporluIlac)
            QCOMPARE(h.IlacKatPayiOrani, 33.0);
    }

    // --- document pricing and the patient's amount -------------------------------------------

    void fisiHesapla_data()
    {
        QTest::addColumn<QString>("secenek");
        QTest::addColumn<double>("recBrut");
        QTest::addColumn<double>("fiyatFarkiToplam");
        QTest::addColumn<double>("iskonto");
        QTest::addColumn<double>("katPayi");
        QTest::addColumn<double>("odenecek");
        QTest::addColumn<double>("eczOdenecek");
        QTest::addColumn<double>("receteTutar");
        // Lines: 2 × 12.50 ordinary (FiyatFarki 1), 1 × 10.00 paid by the patient;
        // 5.00 prescription and 3.00 examination contributions in cash.
        QTest::newRow("share at the counter") << "" << 25.0 << 11.0 << 2.75 << 4.45 << 17.80 << 23.45 << 23.45;
        // The share is withheld from the salary, so the counter amount is lower by 4.45. What the
        // institution pays does not change.
        QTest::newRow("share from the salary") << "maas" << 25.0 << 11.0 << 2.75 << 4.45 << 17.80 << 19.0 << 19.0;
        // The difference of 1 enters the base: 11 percent of 26 is 2.86, and 20 percent of 23.14
        // is 4.628, rounded to 4.63. The institution's amount is 25 - 2.86 - 4.63 = 17.51. The
        // patient's is 4.63 + 5 + 3 = 12.63, without the total of differences.
        QTest::newRow("institution takes the difference") << "ff" << 25.0 << 11.0 << 2.86 << 4.63 << 17.51 << 12.63 << 12.63;
        // The document discount of 2 lowers what GetReceteTutar answers, 21.45. The stored counter
        // amount stays at 23.45.
        QTest::newRow("document discount") << "iskonto" << 25.0 << 11.0 << 2.75 << 4.45 << 17.80 << 23.45 << 21.45;
        // Both lines count in the gross here, 35.00, and all of it is the patient's share. With
        // the difference of 1 and the 8 in cash that makes 44.00.
        QTest::newRow("special prescription") << "ozel" << 35.0 << 1.0 << 0.0 << 35.0 << 0.0 << 44.0 << 44.0;
        // Without provision every line's base is the patient's share, the
        // line the patient pays in full too; without an institution the
        // institution's amount still follows the general formula.
        QTest::newRow("provisionless") << "provizyonsuz" << 25.0 << 11.0 << 0.0 << 35.0 << 0.0 << 54.0 << 54.0;
        // The institution's amount is gross less discount less share, 25 - 0 - 35, hence -10.
        QTest::newRow("no institution") << "kurumsuz" << 25.0 << 11.0 << 0.0 << 35.0 << -10.0 << 54.0 << 54.0;
    }
    void fisiHesapla()
    {
        QFETCH(QString, secenek);
        TKurum *kurum = d.Kurum(QStringLiteral("TOPLAM KURUMU %1").arg(QTest::currentDataTag()), true,
                                secenek == QLatin1String("provizyonsuz") ? TKurumService::ProvizyonsuzKurumGLN()
                                                                          : QStringLiteral("8680000000001"));
        kurum->SetFFKurumdanAl(secenek == QLatin1String("ff"));
        TReceteService s;
        Yeni(s, d.Hasta(QStringLiteral("TOPLAM")), secenek == QLatin1String("kurumsuz") ? nullptr : kurum);
        s.Entity()->SetHkpHastadan(secenek != QLatin1String("maas"));
        if (secenek == QLatin1String("ozel"))
            s.Entity()->SetReceteTuru(rturOzel);
        if (secenek == QLatin1String("iskonto"))
            s.Entity()->SetIskontoToplam(2);
        // Without the share at the counter, ozel and provisionless still charge it.
        s.Entity()->SetRecKatilimElden(5);
        s.Entity()->SetMuayeneKatilimElden(3);
        TStokHareketiDto a = ReceteDb::Satir(d.Ilac(), 2, 12.5);
        a.FiyatFarki = 1;
        s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        TStokHareketiDto b = ReceteDb::Satir(d.Ilac(rhtBedeliniHastaOdeyecek), 1, 10);
        s.AddUpdateStokHareketi(b, {}, {}, {}, {}, false, 0, false);
        // The difference is put on the booked line itself, found by its product, so the totals are
        // worked out from 1 whatever became of the value in the DTO. A line may have no product,
        // which is why the pointer is tested first.
        for (TStokHareket *h : s.Entity()->StokHareketleri().Items())
            if (h->Stok() && h->Stok()->Id() == a.StokId)
                h->SetFiyatFarki(1);
        // The line was changed behind the service's back, so the totals have to be worked out
        // again before they are read.
        s.FisiHesapla(false);
        const TRecete *r = s.Entity();
        QVERIFY2(yakin(r->RecBrutToplam(), veri("recBrut")), qPrintable(QString::number(r->RecBrutToplam())));
        QVERIFY(yakin(r->Toplam(), r->RecBrutToplam()));
        QVERIFY2(yakin(r->FiyatFarkiToplam(), veri("fiyatFarkiToplam")),
                 qPrintable(QString::number(r->FiyatFarkiToplam())));
        QVERIFY2(yakin(r->EczIskontoToplam(), veri("iskonto")), qPrintable(QString::number(r->EczIskontoToplam())));
        QVERIFY2(yakin(r->IlacKatPayiToplam(), veri("katPayi")), qPrintable(QString::number(r->IlacKatPayiToplam())));
        QVERIFY2(yakin(r->OdenecekTutar(), veri("odenecek")), qPrintable(QString::number(r->OdenecekTutar())));
        QVERIFY2(yakin(r->EczOdenecekTutar(), veri("eczOdenecek")), qPrintable(QString::number(r->EczOdenecekTutar())));
        const double tutar = s.GetReceteTutar(s.Entity());
        QVERIFY2(yakin(tutar, veri("receteTutar")), qPrintable(QString::number(tutar)));
    }

    // Social-security and Cetas amounts come from outside and stay.
    void fisiHesaplaLeavesChannelAmounts()
    {
        TReceteService s;
        Yeni(s, d.Hasta(QStringLiteral("SGK")), d.Kurum(QStringLiteral("SGK KURUMU")));
        TStokHareketiDto a = ReceteDb::Satir(d.Ilac(), 2, 12.5);
        s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        // The flag is set after the line was added. 99 and 7 are far from the 25.00 and 4.45 the
        // general formula gives for this line, so a recalculation would show at once.
        s.Entity()->SetSgkRecetesi(true);
        s.Entity()->SetRecBrutToplam(99);
        s.Entity()->SetIlacKatPayiToplam(7);
        s.FisiHesapla(false);
        QCOMPARE(s.Entity()->RecBrutToplam(), 99.0);
        QCOMPARE(s.Entity()->IlacKatPayiToplam(), 7.0);
    }

    // The institution card's recomputation reaches the unbilled
    // prescriptions through the installed hook.
    void institutionRatesRecomputed()
    {
        // The registration is kept in a local for the length of the test. It links the
        // institution's side, ReceteOranHesaplama, with the prescription service, and Var()
        // confirms that the link is there.
        const THookRegistration kayit = TReceteService::OranHesaplamaKur();
        QVERIFY(ReceteOranHesaplama::Var());
        TKurum *kurum = d.Kurum(QStringLiteral("ORAN KURUMU"));
        TReceteService s;
        Yeni(s, d.Hasta(QStringLiteral("ORAN")), kurum);
        TStokHareketiDto a = ReceteDb::Satir(d.Ilac(), 2, 12.5);
        s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        s.Save();
        const int id = s.Entity()->Id();
        QCOMPARE(d.Sayi(QStringLiteral("SELECT ILAC_KAT_PAYI_TOPLAM FROM RECETE WHERE STOK_FIS_ID = $1"), {id}), 4.45);
        // The rate is changed by SQL and not on the card object, so the recomputation has to take
        // it from the database. The result of 1 below counts the prescriptions recomputed.
        d.Exec(QStringLiteral("UPDATE KURUM SET ILAC_CALISAN_HKP = 10 WHERE CARI_ID = $1"), {kurum->Id()});
        kalmora::test::TRecordedInteraction etkilesim;
        QCOMPARE(ReceteOranHesaplama::Hesapla(kurum->Id(), ReceteOranHesaplama::sHepsi), 1);
        // 10 percent of 22.25 is 2.225, stored as 2.23.
        QVERIFY(yakin(d.Sayi(QStringLiteral("SELECT ILAC_KAT_PAYI_TOPLAM FROM RECETE WHERE STOK_FIS_ID = $1"), {id}), 2.23));
    }

    // --- patient type from the share --------------------------------------------------------------

    void hastaTipi_data()
    {
        QTest::addColumn<double>("katPayi");
        QTest::addColumn<double>("brut");
        QTest::addColumn<bool>("kurumVar");
        QTest::addColumn<int>("beklenen");
        // Retired 10, working 20.
        QTest::newRow("retired share") << 10.0 << 100.0 << true << int(htipEmekli);
        QTest::newRow("two points above retired") << 12.0 << 100.0 << true << int(htipEmekli);
        QTest::newRow("working share") << 19.0 << 100.0 << true << int(htipCalisan);
        QTest::newRow("neither") << 15.0 << 100.0 << true << int(htipDiger);
        QTest::newRow("no institution") << 20.0 << 100.0 << false << int(htipDiger);
        // A gross of 0 allows no percentage, so the answer is the other type, as it is without an
        // institution. The division must not be reached.
        QTest::newRow("gross of 0") << 5.0 << 0.0 << true << int(htipDiger);
    }
    void hastaTipi()
    {
        QFETCH(double, katPayi);
        QFETCH(double, brut);
        QFETCH(bool, kurumVar);
        QFETCH(int, beklenen);
        TKurum kurum;
        kurum.SetIlacEmekliHKP(10);
        kurum.SetIlacCalisanHKP(20);
        QCOMPARE(int(TReceteService::ReceteHastaTipHKPOran(katPayi, brut, kurumVar ? &kurum : nullptr)), beklenen);
    }

    // --- save -------------------------------------------------------------------------------------------

    // The patient's amount is a debit of the family head; collections go
    // there too and close it; the institution's rates are kept.
    void saveBooksOnFamilyHead()
    {
        THasta *reis = d.Hasta(QStringLiteral("AİLE REİSİ"));
        THasta *uye = d.Hasta(QStringLiteral("AİLE ÜYESİ"), reis);
        TKurum *kurum = d.Kurum(QStringLiteral("AİLE KURUMU"));
        TReceteService s;
        // The prescription is in the member's name, yet the debit of 4.45 lands on the head's
        // account and none on the member's. Both sides are checked, since a debit on each would
        // otherwise pass unnoticed.
        Yeni(s, uye, kurum);
        TStokHareketiDto a = ReceteDb::Satir(d.Ilac(), 2, 12.5);
        s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        s.Save();
        const int id = s.Entity()->Id();
        QVERIFY(id > 0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT coalesce(sum(BORC), 0) FROM CKBHAREKET WHERE CARI_ID = $1"), {reis->Id()}),
                 4.45);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE CARI_ID = $1"), {uye->Id()}), 0.0);
        // The rates of 20 and 11 are copied onto the prescription row. A later change of the
        // institution card then leaves this prescription's figures explainable.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT ILAC_HASTA_KATILIM_PAYI FROM RECETE WHERE STOK_FIS_ID = $1"), {id}), 20.0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT ILAC_KURUMA_INDIRIM FROM RECETE WHERE STOK_FIS_ID = $1"), {id}), 11.0);

        // The payment goes through the same service and is written by the next Save. It covers the
        // debit exactly, so the debit row is marked closed.
        s.AddUpdateNakitTahsilat(4.45, true);
        s.Save();
        QCOMPARE(d.Sayi(QStringLiteral("SELECT coalesce(sum(ALACAK), 0) FROM CKBHAREKET WHERE CARI_ID = $1"), {reis->Id()}),
                 4.45);
        QCOMPARE(d.Value(QStringLiteral("SELECT KAPALI FROM CKBHAREKET WHERE CARI_ID = $1 AND BORC > 0"), {reis->Id()})
                     .toString(),
                 QStringLiteral("T"));
        QCOMPARE(s.Entity()->TahsilatToplam(), 4.45);
        // The debit stands before its payment.
        QVERIFY(d.Value(QStringLiteral("SELECT min(ISLEM_TARIHI) FROM CKBHAREKET WHERE CARI_ID = $1 AND BORC > 0"),
                        {reis->Id()})
                    .toDateTime()
                < d.Value(QStringLiteral("SELECT min(ISLEM_TARIHI) FROM CKBHAREKET WHERE CARI_ID = $1 AND ALACAK > 0"),
                          {reis->Id()})
                      .toDateTime());
        // Money goes to the head, but the drugs stay in the history of the person who got them.
        QCOMPARE(s.HastaService().GetHastaninAldigiIlaclar(uye->Id()).size(), size_t(1));
        // The line's profit: no purchase, no cost.
        const TOwningList<TStokHareketiDto> satirlar = s.GetStokHareketleriForRecete();
        QCOMPARE(satirlar.size(), size_t(1));
        QCOMPARE(satirlar[0]->KendisiMuadilStr, QStringLiteral("K"));
        QCOMPARE(satirlar[0]->Periyot, pryGunde);
        // The profit of the line is gross less the institution's discount less the cost of two
        // packs: 22.25 when the cost is 0. The patient's share is income as well and is not taken
        // off.
        QVERIFY(yakin(satirlar[0]->KarTutar, 25.0 - 2.75 - satirlar[0]->Maliyet * 2));
    }

    // The save of a prescription writes the rows of its packs and of its
    // lines a statement per kind, however many lines it has: 2 lines send
    // as many updates as 8, and every pack has left the stock.
    void updatesIndependentOfLines()
    {
        TKurum *kurum = d.Kurum(QStringLiteral("TOPLU KAYIT"));
        THasta *hasta = d.Hasta(QStringLiteral("TOPLU HASTA"));
        const int alis = d.Fis(sftAlisFaturasi, at(2026, 3, 1));
        // Saves one prescription with the given number of lines and returns the update counts as a
        // text. If a pack is still in stock afterwards the text names that pack instead, so one
        // comparison of texts covers both conditions.
        const auto guncellemeler = [&](int satirSayisi) {
            TReceteService s;
            Yeni(s, hasta, kurum);
            QList<int> seriler;
            for (int i = 0; i < satirSayisi; ++i) {
                const int stokId = d.Ilac();
                const QString barkod = d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"), {stokId}).toString();
                // Each line gets a product of its own, bought two at a time, and two packs that
                // came in on that purchase. Distinct products and packs make sure that a save
                // working row by row would need more updates for 8 lines than for 2.
                const int giris = d.Hareket(alis, stokId, sftAlisFaturasi, shrtGiris, 2, at(2026, 3, 1));
                TStokHareketiDto dto = ReceteDb::Satir(stokId, 2, 10);
                TStokHareket *h = s.AddUpdateStokHareketi(dto, {}, {}, {}, {}, false, 0, false);
                for (int k = 0; k < 2; ++k) {
                    const QString seriNo = QStringLiteral("TOPLU%1-%2").arg(stokId).arg(k);
                    const int seri = d.Seri(stokId, seriNo, smdtStokta, sftAlisFaturasi, at(2028, 1, 1), QStringLiteral("P1"),
                                            {{"BARKOD", barkod}});
                    d.SeriHareket(seri, giris, sftAlisFaturasi, shrtGiris);
                    // The pack is tied to its line by the transient id, because the line is not
                    // saved yet.
                    s.AddUpdateSeriMiadHareketi(h->TransientId(), {}, shrtCikis, barkod, seriNo, QStringLiteral("P1"),
                                                at(2028, 1, 1), false, {}, 0, seri, true, {}, false);
                    seriler << seri;
                }
            }
            QMap<QString, int> sayac;
            // Whitespace is collapsed first, and the blank behind the table name matters: without
            // it an update of SERI_MIAD_HAREKET would be counted as one of SERI_MIAD.
            const int kanca = kalmora::orm::Connection::AddProgramStatementHook([&](const QString &sql, const QVariantList &) {
                const QString t = sql.simplified();
                for (const char *tablo : {"SERI_MIAD", "STOK_HAREKET"})
                    if (t.startsWith(QStringLiteral("UPDATE %1 ").arg(QLatin1String(tablo))))
                        ++sayac[QLatin1String(tablo)];
            });
            s.Save();
            // The hook writes into a local map, so it is taken out as soon as the save is done.
            kalmora::orm::Connection::RemoveProgramStatementHook(kanca);
            for (int seri : std::as_const(seriler))
                if (d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = $1"), {seri}).toInt() != smdtCikmis)
                    return QStringLiteral("paket %1 stokta kaldı").arg(seri);
            return QStringLiteral("SERI_MIAD %1, STOK_HAREKET %2")
                .arg(sayac.value(QStringLiteral("SERI_MIAD")))
                .arg(sayac.value(QStringLiteral("STOK_HAREKET")));
        };
        const QString iki = guncellemeler(2);
        // For the packs the number is fixed: one update for all. For the lines it is enough that 8
        // of them need as many as 2.
        QVERIFY2(iki.startsWith(QLatin1String("SERI_MIAD 1,")), qPrintable(iki));
        QCOMPARE(guncellemeler(8), iki);
    }

    // Nothing to pay: no debit note at all.
    void zeroAmountHasNoDebit()
    {
        THasta *h = d.Hasta(QStringLiteral("SIFIR"));
        TReceteService s;
        Yeni(s, h, d.Kurum(QStringLiteral("SIFIR KURUMU")));
        // The other patient type has a share of 0 percent and the line has no price difference, so
        // there is nothing to pay. The save must still go through; it just leaves the account
        // without a row.
        s.Entity()->SetRecHastaTipi(htipDiger);
        TStokHareketiDto a = ReceteDb::Satir(d.Ilac(), 1, 10);
        s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        s.Save();
        QVERIFY(s.Entity()->Id() > 0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE CARI_ID = $1"), {h->Id()}), 0.0);
    }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no patient") << "hastasiz" << "Hasta Adı Boş Geçilemez";
        QTest::newRow("receiver himself, other number")
            << "teslim" << "Teslim Alan kendisi seçildiğinde [Teslim T.C No], [TC. Kimlik No] farklı olamaz!";
    }
    void saveChecks()
    {
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        TReceteService s;
        Yeni(s, durum == QLatin1String("hastasiz") ? nullptr : d.Hasta(QStringLiteral("KONTROL")), nullptr);
        // The receiver's number differs from the patient's in both rows. The row without a patient
        // thus shows as well that the patient is checked before the receiver.
        s.Entity()->SetTeslimTCNo(QStringLiteral("99999999999"));
        try {
            s.Save();
            // Reached when the save was not refused. Without this line a missing check would let
            // the row pass, since the comparison stands in the catch block.
            QFAIL("saved");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), mesaj);
        }
    }

    // A receipt before the writing date is refused with the dialog.
    void receiptBeforeWriting()
    {
        // The recorder is set up before the save and takes the dialog that would otherwise wait
        // for a user. The refusal then comes as EAbort, which carries no text of its own to
        // compare; the text is in the recorded message.
        kalmora::test::TRecordedInteraction kayit;
        TReceteService s;
        Yeni(s, d.Hasta(QStringLiteral("TARİH")), d.Kurum(QStringLiteral("TARİH KURUMU")));
        s.Entity()->SetReceteTarihi(at(2026, 4, 12));
        QVERIFY_THROWS_EXCEPTION(EAbort, s.Save());
        QVERIFY(kayit.Record->Texts(QStringLiteral("message")).join(QLatin1Char('\n')).contains(QStringLiteral("Reçete tarihi alınış tarihinden büyük olamaz!")));
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM RECETE WHERE RECETE_TARIHI = $1"), {at(2026, 4, 12)}), 0.0);
    }

    // --- checks ---------------------------------------------------------------------------------------------

    void tarihKontrol_data()
    {
        QTest::addColumn<QDateTime>("recete");
        QTest::addColumn<QDateTime>("alis");
        QTest::addColumn<bool>("sonuc");
        QTest::addColumn<bool>("uyari");
        // One day allowed; 2026-04-04 is a Saturday, 2026-04-06 a Monday, 2026-04-07 a Tuesday.
        QTest::newRow("deadline on a Sunday: 3 days allowed") << at(2026, 4, 4) << at(2026, 4, 7) << true << false;
        // The deadline is Tuesday the 7th and the receipt is on the 9th. Being late warns the user
        // and still answers true, whereas a receipt before the writing date answers false.
        QTest::newRow("deadline on a Tuesday: 1 day allowed") << at(2026, 4, 6) << at(2026, 4, 9) << true << true;
        QTest::newRow("receipt before writing") << at(2026, 4, 9) << at(2026, 4, 8) << false << true;
    }
    void tarihKontrol()
    {
        QFETCH(QDateTime, recete);
        QFETCH(QDateTime, alis);
        QFETCH(bool, sonuc);
        QFETCH(bool, uyari);
        kalmora::test::TRecordedInteraction kayit;
        TKurum kurum;
        kurum.SetRecKayitGunu(1);
        TReceteService s;
        // The institution gives only the number of days allowed, so a card in memory is enough.
        QCOMPARE(s.ReceteTarihKontrol(recete, alis, &kurum), sonuc);
        QCOMPARE(!kayit.Record->Texts(QStringLiteral("message")).isEmpty(), uyari);
    }

    void stokTuruKontrol_data()
    {
        QTest::addColumn<int>("receteTipi");
        QTest::addColumn<int>("receteTuru");
        QTest::addColumn<bool>("kontrol");
        QTest::addColumn<bool>("sonuc");
        QTest::addColumn<bool>("uyari");
        // A controlled drug on the wrong colour is refused with a message. A freely sold drug on a
        // coloured prescription is accepted in any case; the last argument merely decides whether
        // the user is told.
        QTest::newRow("green drug on a red prescription") << int(rtYesilReceteKapsaminda) << int(rturKirmizi) << true << false << true;
        QTest::newRow("green drug on a green prescription") << int(rtYesilReceteKapsaminda) << int(rturYesil) << true << true << false;
        QTest::newRow("free sale on green, not checked") << int(rtSatisiSerbest) << int(rturYesil) << false << true << false;
        QTest::newRow("free sale on green, checked") << int(rtSatisiSerbest) << int(rturYesil) << true << true << true;
    }
    void stokTuruKontrol()
    {
        QFETCH(int, receteTipi);
        QFETCH(int, receteTuru);
        QFETCH(bool, kontrol);
        QFETCH(bool, sonuc);
        QFETCH(bool, uyari);
        kalmora::test::TRecordedInteraction kayit;
        TStok stok;
        stok.SetUrunAdi(QStringLiteral("RENKLİ İLAÇ"));
        stok.SetReceteTipi(TReceteTipi(receteTipi));
        TReceteService s;
        QCOMPARE(s.ReceteStokTuruKontrol(TReceteTuru(receteTuru), &stok, kontrol), sonuc);
        QCOMPARE(!kayit.Record->Texts(QStringLiteral("message")).isEmpty(), uyari);
    }

    // --- ledger numbers -----------------------------------------------------------------------------------------

    void ledgerSeries()
    {
        TKurum *defterli = d.Kurum(QStringLiteral("DEFTERLİ"), true);
        TKurum *deftersiz = d.Kurum(QStringLiteral("DEFTERSİZ"), false);
        THasta *h = d.Hasta(QStringLiteral("DEFTER"));
        QStringList sonuc;
        // Two prescriptions without the register book come first and one with it last. The last
        // gets number 1 and not 3, so the series "2024!" and "2024" count separately. The control
        // number is the series and the number joined by a dash.
        for (TKurum *k : {deftersiz, deftersiz, defterli}) {
            TReceteService s;
            Yeni(s, h, k);
            s.Entity()->SetAlisTarihi(at(2024, 6, 1));
            s.Entity()->SetReceteTarihi(at(2024, 6, 1));
            s.Entity()->SetReceteTuru(rturYesil);
            TStokHareketiDto a = ReceteDb::Satir(d.Ilac(), 1, 10);
            s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
            s.Save();
            sonuc << s.Entity()->DefterYili() + QLatin1Char('/') + QString::number(s.Entity()->DefterNo()) + QLatin1Char('/')
                         + s.Entity()->KontrolNo();
        }
        QCOMPARE(sonuc, (QStringList{QStringLiteral("2024!/1/2024!-1"), QStringLiteral("2024!/2/2024!-2"),
                                     QStringLiteral("2024/1/2024-1")}));
    }

    // Two workstations saving at once never get one ledger number.
    void ledgerNumbersOfTwoConnections()
    {
        // Only ids go to the threads. The card objects belong to the manager of the main thread
        // and must not be shared, so each thread finds them again through its own.
        const int kurumId = d.Kurum(QStringLiteral("İKİ İSTASYON KURUMU"))->Id();
        const int hastaId = d.Hasta(QStringLiteral("İKİ İSTASYON"))->Id();
        const int stokId = d.Ilac();
        constexpr int kAdet = 8;
        // Both threads may fail at once, hence the atomic counter and the mutex around the list of
        // messages.
        std::atomic<int> hata{0};
        QStringList hatalar;
        QMutex kilit;
        // The work of one station: a connection, a manager and a service of its own, then eight
        // prescriptions in a row. The connection is made inside the thread because a Qt SQL
        // connection may be used only in the thread that made it. Exceptions are caught here since
        // one that left the thread would end the whole program.
        auto istasyon = [&](int no) {
            try {
                kalmora::orm::Connection c(kalmora::test::connect(d.shared.name, QStringLiteral("istasyon%1").arg(no)));
                kalmora::orm::ObjectManager m(c);
                TReceteService s(m);
                for (int i = 0; i < kAdet; ++i) {
                    s.SetEczaneParametreleri(eczane());
                    s.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
                    s.New(sftReceteliSatis, false);
                    s.Entity()->SetHasta(m.Find<THasta>(hastaId));
                    s.Entity()->SetKurum(m.Find<TKurum>(kurumId));
                    s.Entity()->SetAlisTarihi(at(2027, 2, 1));
                    s.Entity()->SetReceteTarihi(at(2027, 2, 1));
                    s.Entity()->SetNo(QStringLiteral("IST%1-%2").arg(no).arg(i));
                    TStokHareketiDto a = ReceteDb::Satir(stokId, 1, 10);
                    s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
                    s.Save();
                }
            } catch (const std::exception &e) {
                ++hata;
                QMutexLocker l(&kilit);
                hatalar << QString::fromUtf8(e.what());
            }
        };
        std::unique_ptr<QThread> a(QThread::create(istasyon, 1));
        std::unique_ptr<QThread> b(QThread::create(istasyon, 2));
        a->start();
        b->start();
        // The wait has a limit, so two saves that block each other end as a failed test and not as
        // a run that hangs.
        QVERIFY(a->wait(120000));
        QVERIFY(b->wait(120000));
        QVERIFY2(hata == 0, qPrintable(hatalar.join(QLatin1Char('\n'))));
        // Sixteen different numbers with 1 as the lowest and 16 as the highest mean that none was
        // given twice and none was skipped.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(DISTINCT DEFTER_NO) || '|' || min(DEFTER_NO) || '|' || max(DEFTER_NO) "
                                        "FROM RECETE WHERE DEFTER_YILI = '2027'"))
                     .toString(),
                 QStringLiteral("%1|1|%1").arg(2 * kAdet));
    }

    // --- numbers and look-ups -----------------------------------------------------------------------------------

    void transactionNumbers()
    {
        TKurum *kurum = d.Kurum(QStringLiteral("İŞLEM NO KURUMU"));
        THasta *h = d.Hasta(QStringLiteral("İŞLEM NO"));
        TReceteService s;
        Yeni(s, h, kurum);
        s.Entity()->SetIslemNo(QStringLiteral("1A2B3C"));
        TStokHareketiDto a = ReceteDb::Satir(d.Ilac(), 1, 10);
        s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        s.Save();
        // A number already in use gives an empty answer. For "0" a number is made up, and two
        // calls in a row give two different ones although nothing was saved in between.
        QCOMPARE(s.ReceteIslemNoOlustur(QStringLiteral("1A2B3C")), QString());
        const QString bir = s.ReceteIslemNoOlustur(QStringLiteral("0"));
        const QString iki = s.ReceteIslemNoOlustur(QStringLiteral("0"));
        QVERIFY(!bir.isEmpty() && !bir.startsWith(QLatin1Char('-')));
        QVERIFY(bir != iki);
        // The second argument is a prescription to leave out. With its own id the prescription
        // does not find itself, so saving it again does not count as a duplicate.
        QVERIFY(s.GetReceteIDByIslemNo(QStringLiteral("1A2B3C"), 0));
        QVERIFY(!s.GetReceteIDByIslemNo(QStringLiteral("1A2B3C"), s.Entity()->Id()));
        QVERIFY(s.GetReceteByIslemNoKurum(QStringLiteral("1A2B3C"), kurum));
        QVERIFY(!s.GetReceteIDByIslemNo(QString(), 0));
        QCOMPARE(s.DeleteReceteByIslemNo(QString(), nullptr), false);
        // The database refuses the number twice for one institution, whoever writes.
        QVERIFY(!dene(
            d.db, QStringLiteral("UPDATE RECETE SET ISLEM_NO = '1A2B3C', KURUM_CARI_ID = $1 WHERE STOK_FIS_ID <> $2 AND "
                                 "STOK_FIS_ID = (SELECT max(STOK_FIS_ID) FROM RECETE WHERE STOK_FIS_ID <> $2)"),
            {kurum->Id(), s.Entity()->Id()}));
        // Deleting by number works with the institution given; with an empty number the call above
        // answered false and touched nothing.
        QVERIFY(s.DeleteReceteByIslemNo(QStringLiteral("1A2B3C"), kurum));
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = '1A2B3C'")), 0.0);
    }

    // A provisionless institution's numbers: the first free one, and the
    // counter kept past the one just stored.
    void provisionlessNumbers()
    {
        TKurum *kurum = d.Kurum(QStringLiteral("PROVİZYONSUZ"), true, TKurumService::ProvizyonsuzKurumGLN());
        TReceteService s;
        Yeni(s, d.Hasta(QStringLiteral("PROVİZYONSUZ")), kurum);
        // Asking for a number does not use it up: the prescription is given it by hand and saved.
        // The next one asked for is then one higher.
        const int no = s.ProvizyonsuzKurumIslemNoGetir(kurum);
        s.Entity()->SetIslemNo(QString::number(no));
        TStokHareketiDto a = ReceteDb::Satir(d.Ilac(), 1, 10);
        s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        s.Save();
        QCOMPARE(s.ProvizyonsuzKurumIslemNoGetir(kurum), no + 1);
        // This call also stores the counter, so the parameters are loaded anew by another service
        // to see it in the table.
        QCOMPARE(s.ProvizyonsuzKurumIslemNoKaydet(), QString::number(no + 1));
        TEczaneParametreleriService p(*d.manager);
        QCOMPARE(p.LoadParametre()->ProvizyonsuzKurumNo, no + 1);
    }

    // The Cetas answer's amounts stay through the save.
    void cetasAnswerKept()
    {
        TReceteService s;
        Yeni(s, d.Hasta(QStringLiteral("CETAS")), d.Kurum(QStringLiteral("CEZAEVİ")));
        TStokHareketiDto a = ReceteDb::Satir(d.Ilac(), 1, 10);
        s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        s.Save();
        TRespReceteDto cetas;
        // Four different amounts are sent, and one query adds up their columns: 80 + 70 + 10 + 5 =
        // 165. The line itself is worth 10, so amounts worked out from the line would give another
        // sum.
        cetas.ReceteId = 4711;
        cetas.ToplamKamuOdenen = 80;
        cetas.ToplamIskontoDusmus = 70;
        cetas.ToplamIskonto = 10;
        cetas.ToplamFiyatFarki = 5;
        s.UpdateCetasRecete(s.Entity(), cetas);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT REC_BRUT_TOPLAM + ODENECEK_TUTAR + ECZ_ISKONTO_TOPLAM + FIYAT_FARKI_TOPLAM "
                                       "FROM RECETE WHERE CETAS_RECETE_ID = 4711")),
                 165.0);
        QVERIFY(s.GetReceteByCetasId(4711));
    }

    void continuationNumbers_data()
    {
        QTest::addColumn<QString>("son");
        QTest::addColumn<QString>("sonraki");
        // The number is padded to six digits, so 41 is followed by 000042. Past 999999 it grows by
        // a digit and does not start over.
        QTest::newRow("after 41") << "RAPOR000041" << "RAPOR000042";
        QTest::newRow("past six digits") << "RAPOR999999" << "RAPOR1000000";
    }
    void continuationNumbers()
    {
        QFETCH(QString, son);
        QFETCH(QString, sonraki);
        // The rows of the data table share the database. Taking the mark off the earlier numbers
        // leaves this row's own as the last one marked, otherwise RAPOR999999 could still count in
        // a later run.
        d.Exec(QStringLiteral("UPDATE RECETE SET CETAS_RECETESI = 'F' WHERE ISLEM_NO LIKE 'RAPOR%'"));
        TReceteService s;
        Yeni(s, d.Hasta(QStringLiteral("DEVAM")), nullptr);
        s.Entity()->SetIslemNo(son);
        TStokHareketiDto a = ReceteDb::Satir(d.Ilac(), 1, 10);
        s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        s.Save();
        d.Exec(QStringLiteral("UPDATE RECETE SET CETAS_RECETESI = 'T' WHERE STOK_FIS_ID = $1"), {s.Entity()->Id()});
        QCOMPARE(s.GetLastDevamRecetesiIslemNo(), sonraki);
    }

    // The look-ups by an earlier program's id or a Cetas id answer the
    // first card of several with the same key, none for an unknown key.
    void lookUpsTakeTheFirst_data()
    {
        QTest::addColumn<QString>("neye");
        QTest::addColumn<int>("anahtar");
        QTest::addColumn<bool>("bulunur");
        QTest::newRow("institution by Cetas id") << "KurumCetas" << 7701 << true;
        QTest::newRow("institution by unknown Cetas id") << "KurumCetas" << 7709 << false;
        QTest::newRow("institution by earlier id") << "KurumFB" << 8801 << true;
        QTest::newRow("institution by unknown earlier id") << "KurumFB" << 8809 << false;
        QTest::newRow("doctor by earlier id") << "DoktorFB" << 8802 << true;
        QTest::newRow("doctor by unknown earlier id") << "DoktorFB" << 8808 << false;
        QTest::newRow("product by earlier id") << "StokFB" << 8803 << true;
        QTest::newRow("product by unknown earlier id") << "StokFB" << 8807 << false;
    }
    void lookUpsTakeTheFirst()
    {
        QFETCH(QString, neye);
        QFETCH(int, anahtar);
        QFETCH(bool, bulunur);
        // Two cards of each kind share every key; the first written is the answer.
        static QMap<QString, int> ilk;
        if (ilk.isEmpty()) {
            for (int i = 0; i < 2; ++i) {
                TKurum *k = d.Kurum(QStringLiteral("ESKİ KURUM %1").arg(i));
                k->SetCetasId(7701);
                k->SetFbId(8801);
                // The two foreign ids are set after the card was saved, so they have to be flushed
                // before a query can find them.
                d.manager->Flush(k);
                auto dr = std::make_unique<TDoktor>(QStringLiteral("D%1").arg(++d.n), QStringLiteral("ESKİ"),
                                                    QStringLiteral("DOKTOR %1").arg(i));
                dr->SetFbId(8802);
                const int doktor = d.manager->Save(std::move(dr)).Id();
                const int stok = d.Ilac();
                d.Exec(QStringLiteral("UPDATE STOK SET FB_ID = 8803 WHERE ID = $1"), {stok});
                if (i == 0) {
                    ilk.insert(QStringLiteral("KurumCetas"), k->Id());
                    ilk.insert(QStringLiteral("KurumFB"), k->Id());
                    ilk.insert(QStringLiteral("DoktorFB"), doktor);
                    ilk.insert(QStringLiteral("StokFB"), stok);
                }
            }
        }
        TReceteService s(*d.manager);
        // Stays 0 when the look-up answers null, and 0 is also what an unknown key expects.
        int bulunan = 0;
        if (neye == QLatin1String("KurumCetas")) {
            if (const TKurum *k = s.GetKurumByCetasID(anahtar))
                bulunan = k->Id();
        } else if (neye == QLatin1String("KurumFB")) {
            if (const TKurum *k = s.GetKurumByFBID(anahtar))
                bulunan = k->Id();
        } else if (neye == QLatin1String("DoktorFB")) {
            if (const TDoktor *dr = s.GetDoktorByFBID(anahtar))
                bulunan = dr->Id();
        } else if (const TStok *st = s.GetStokByFBID(anahtar)) {
            bulunan = st->Id();
        }
        QCOMPARE(bulunan, bulunur ? ilk.value(neye) : 0);
    }

    // The patient picker's rows: identity number or a collector's identity
    // number by its beginning, the age as text only where there is one.
    void patientPickerRows_data()
    {
        QTest::addColumn<bool>("teslim");
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("beklenen"); // "TcKimlikNo Adi Soyadi Yasi" per row
        // The age is the difference of the years alone, so the expected text follows the current
        // year and the day of birth plays no part.
        const int yil = QDate::currentDate().year();
        const QString yas = QString::number(yil - 1980);
        QTest::newRow("identity number begins")
            << false << "77300" << QStringList{"77300000001 AYŞE YAŞLI " + yas, "77300000002 AYŞE YENİ ", "77300000003 AYŞE YOK "};
        QTest::newRow("one identity number") << false << "77300000001" << QStringList{"77300000001 AYŞE YAŞLI " + yas};
        QTest::newRow("no identity number matches") << false << "77399" << QStringList{};
        QTest::newRow("collector's identity number")
            << true << "77400" << QStringList{"77300000002 AYŞE YENİ "};
        QTest::newRow("no collector matches") << true << "77499" << QStringList{};
    }
    void patientPickerRows()
    {
        QFETCH(bool, teslim);
        QFETCH(QString, aranan);
        QFETCH(QStringList, beklenen);
        // The patients are written once, by the first row that runs, and used by all of them.
        static bool hazir = false;
        if (!hazir) {
            hazir = true;
            const QDate bugun = QDate::currentDate();
            const struct {
                const char *tc, *soyadi;
                QDate dogum;
            } hastalar[] = {{"77300000001", "YAŞLI", QDate(1980, 6, 1)},
                            {"77300000002", "YENİ", QDate(bugun.year(), 1, 1)},
                            {"77300000003", "YOK", QDate()}};
            THastaService hs(*d.manager);
            for (const auto &h : hastalar) {
                auto p = std::make_unique<THasta>(QStringLiteral("H%1").arg(++d.n), QStringLiteral("AYŞE"),
                                                  QString::fromUtf8(h.soyadi));
                p->SetTcKimlikNo(QString::fromLatin1(h.tc));
                if (h.dogum.isValid())
                    p->SetDogumTarihi(h.dogum.startOfDay());
                THasta &kayitli = d.manager->Save(std::move(p));
                // Only the patient born this year gets a collector. A search by the collector's
                // number must bring the patient's row and not one for the collector.
                if (h.dogum == QDate(bugun.year(), 1, 1)) {
                    hs.HastaTeslimEkleDuzelt(&kayitli, QStringLiteral("77400000009"), QStringLiteral("01.01.2026"));
                    d.manager->Flush(&kayitli);
                }
            }
        }
        TReceteService s(*d.manager);
        const QList<TSGKHastaSecDto> rows =
            teslim ? s.SearchByTeslimTCNoGetAll(aranan) : s.SearchByTCNoGetAll(aranan);
        QStringList bulunan;
        for (const TSGKHastaSecDto &r : rows) {
            QVERIFY(r.Id > 0);
            bulunan << QStringLiteral("%1 %2 %3 %4").arg(r.TcKimlikNo, r.Adi, r.Soyadi, r.Yasi);
        }
        QCOMPARE(bulunan, beklenen);
    }

    // The picker reads only its columns; its rows are those of the whole
    // records, in the same order: equal names, missing names, Turkish letters,
    // the beginning's last digit 9, LIKE's own characters taken as written.
    void patientPickerRowsAreTheRecords_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<int>("enAz");
        // Six numbers begin with 8810 and two with 8819, eight in all. enAz is a lower limit,
        // because other tests add patients to the same table.
        QTest::newRow("three digits, many") << "881" << 8;
        // A search by beginning can be turned into a range up to the next possible text. With a 9
        // at the end, raising the last digit is not possible in the plain way, so this case is
        // tried on its own.
        QTest::newRow("last digit 9") << "8819" << 2;
        // As a wildcard, _ would bring 88312 and all the others of that length or more. Taken as a
        // character it brings the one number that contains it.
        QTest::newRow("underscore taken as written") << "88_" << 1;
        QTest::newRow("percent taken as written") << "88%" << 1;
        QTest::newRow("non-ASCII beginning") << "88İ" << 1;
        QTest::newRow("none") << "8818" << 0;
        QTest::newRow("empty: every patient") << "" << 10;
    }
    void patientPickerRowsAreTheRecords()
    {
        QFETCH(QString, aranan);
        QFETCH(int, enAz);
        static bool hazir = false;
        if (!hazir) {
            hazir = true;
            const struct {
                const char *tc, *adi, *soyadi;
                // A year of 0 means no date of birth. Two patients are both called ALİ VELİ, one
                // has no name at all, and ALI differs from ALİ by the dot. Those are the places
                // where two queries could sort differently.
                int yil;
            } hastalar[] = {{"88100000005", "ŞÜKRÜ", "ÇELİK", 1970}, {"88100000001", "ALİ", "VELİ", 0},
                            {"88100000003", "ALİ", "VELİ", 1990},     {"88100000002", "ALI", "VELİ", 2001},
                            {"88100000004", "", "", 0},                {"88100000006", "İSMAİL", "İNCE", 1960},
                            {"88190000001", "ZEKİ", "SON", 1985},      {"8819", "KISA", "NO", 0},
                            {"88200000000", "DIŞARDA", "KALAN", 1980}, {"88_12", "ALT", "ÇİZGİ", 0},
                            {"88312", "ALT", "DEĞİL", 0},              {"88%9", "YÜZDE", "İŞARETİ", 0},
                            {"88İ1", "TÜRKÇE", "HARF", 0},             {"88I1", "LATİN", "HARF", 0},
                            {"88000000000", "önce", "küçük", 1999}};
            for (const auto &h : hastalar) {
                auto p = std::make_unique<THasta>(QStringLiteral("HS%1").arg(++d.n), QString::fromUtf8(h.adi),
                                                  QString::fromUtf8(h.soyadi));
                p->SetTcKimlikNo(QString::fromUtf8(h.tc));
                if (h.yil)
                    p->SetDogumTarihi(QDate(h.yil, 3, 4).startOfDay());
                d.manager->Save(std::move(p));
            }
        }
        TReceteService s(*d.manager);
        THastaService hs(*d.manager);
        const int buYil = QDate::currentDate().year();
        QStringList kayitlar;
        // The whole records are the yardstick. Each is turned into a line of text with the age
        // worked out here, and the picker has to give the same lines in the same order.
        for (const THasta *h : hs.SearchByTCNoGetAll(aranan)) {
            const bool dogumVar = h->DogumTarihi().isValid() && !Tools::IsNullDate(h->DogumTarihi());
            const int yas = dogumVar ? buYil - h->DogumTarihi().date().year() : 0;
            // The texts go in through a single arg call. Chained calls would look for place
            // markers in what was already put in, and the number 88%9 contains one.
            kayitlar << QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(h->Id())
                            .arg(h->TcKimlikNo(), h->Adi(), h->Soyadi(), yas ? QString::number(yas) : QString());
        }
        QStringList secici;
        for (const TSGKHastaSecDto &r : s.SearchByTCNoGetAll(aranan))
            secici << QStringLiteral("%1|%2|%3|%4|%5").arg(r.Id).arg(r.TcKimlikNo, r.Adi, r.Soyadi, r.Yasi);
        QCOMPARE(secici, kayitlar);
        QVERIFY2(secici.size() >= enAz, qPrintable(secici.join(u';')));
        // Read a page at a time, as the picker scrolls: the same rows, none twice.
        for (const int adet : {1, 3, 100}) {
            QStringList sayfalar;
            for (int bas = 0;; bas += adet) {
                const QList<TSGKHastaSecDto> sayfa = HastaSecimSorgusu::Satirlar(*d.manager, aranan, bas, adet);
                QVERIFY(sayfa.size() <= adet);
                for (const TSGKHastaSecDto &r : sayfa)
                    sayfalar << QStringLiteral("%1|%2|%3|%4|%5").arg(r.Id).arg(r.TcKimlikNo, r.Adi, r.Soyadi, r.Yasi);
                // A page shorter than asked for is the last. When the rows divide evenly, one more
                // empty page is read, and it ends the loop as well.
                if (sayfa.size() < adet)
                    break;
            }
            QCOMPARE(sayfalar, kayitlar);
        }
        // Checks the rule without the database: the identity number begins with exactly the
        // characters typed.
        for (const QString &r : std::as_const(secici))
            QVERIFY2(r.section(u'|', 1, 1).startsWith(aranan), qPrintable(r));
    }

    // Prescriptions from a date on, by prescription date whatever the order
    // they were written in; all of them without a date. FindRecete and the
    // active ingredient answer nothing.
    void prescriptionsFromADate_data()
    {
        QTest::addColumn<QDateTime>("tarih");
        QTest::addColumn<QList<int>>("beklenen"); // indexes of the written prescriptions
        // The indexes point into the order of writing: 0 is 5 March, 1 is 20 March and 2 is 1
        // March. By date they come as 2, 0, 1.
        QTest::newRow("from the first day") << at(2031, 3, 1) << QList<int>{2, 0, 1};
        QTest::newRow("the day itself is included") << at(2031, 3, 5) << QList<int>{0, 1};
        QTest::newRow("after the last") << at(2031, 3, 21) << QList<int>{};
        // -1 stands for "all prescriptions of the table", whose number depends on the tests that
        // ran before.
        QTest::newRow("no date: all") << QDateTime() << QList<int>{-1};
    }
    void prescriptionsFromADate()
    {
        QFETCH(QDateTime, tarih);
        QFETCH(QList<int>, beklenen);
        static QList<int> yazilan;
        if (yazilan.isEmpty()) {
            THasta *h = d.Hasta(QStringLiteral("TARİHTEN"));
            // Written out of date order, so a list sorted by id would be wrong. The year 2031 lies
            // after the dates of the other prescriptions here, so a search from March 2031 on
            // finds just these three.
            for (const QDateTime &t : {at(2031, 3, 5), at(2031, 3, 20), at(2031, 3, 1)}) {
                TReceteService s;
                Yeni(s, h, nullptr);
                s.Entity()->SetReceteTarihi(t);
                s.Entity()->SetAlisTarihi(t);
                TStokHareketiDto a = ReceteDb::Satir(d.Ilac(), 1, 10);
                s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
                s.Save();
                yazilan << s.Entity()->Id();
            }
        }
        TReceteService s(*d.manager);
        QList<int> bulunan;
        QDateTime onceki;
        for (const TRecete *r : s.GetReceteListByTarih(tarih)) {
            // Checked for every row, also in the run without a date, where the full list is too
            // long to spell out. The first round has no earlier date to compare with.
            QVERIFY(!onceki.isValid() || onceki <= r->ReceteTarihi());
            onceki = r->ReceteTarihi();
            bulunan << r->Id();
        }
        if (beklenen == QList<int>{-1}) {
            QCOMPARE(bulunan.size(), int(d.Sayi(QStringLiteral("SELECT count(*) FROM RECETE"))));
            for (int id : yazilan)
                QVERIFY(bulunan.contains(id));
        } else {
            QList<int> ids;
            for (int i : beklenen)
                ids << yazilan.at(i);
            QCOMPARE(bulunan, ids);
        }
        QVERIFY(!s.FindRecete(nullptr, QStringLiteral("R1"), tarih));
        QVERIFY(!s.StokEtkenMaddesi(s.GetStokByFBID(8803)));
    }

    // The same code and name are saved twice, and both saves are accepted. The look-ups by name
    // and by code then have to agree on one object, and an unknown code answers null.
    void diagnosesTakeTheFirst()
    {
        TTaniService t(*d.manager);
        for (const char *adi : {"ORTAK TANI", "ORTAK TANI"}) {
            t.New();
            t.Entity()->SetKod(QStringLiteral("T01"));
            t.Entity()->SetAciklama(QString::fromUtf8(adi));
            t.Save();
        }
        TTani *ilk = t.GetByAdi(QStringLiteral("ORTAK TANI"));
        QVERIFY(ilk);
        QCOMPARE(t.GetByKod(QStringLiteral("T01")), ilk);
        QVERIFY(!t.GetByKod(QStringLiteral("YOK")));
    }

    // --- import ---------------------------------------------------------------------------------------------------

    // A social-security record imported twice: one prescription, its pack
    // backed up when the lines are replaced and attached again.
    void sgkImportTwice()
    {
        TKurum *sgk = d.Kurum(QStringLiteral("SGK AKTARIM"));
        // The imported record names its institution by this accounting-office code and not by an
        // id, so the code must be in the table before the import.
        sgk->SetSaymanlik(QStringLiteral("SAY01"));
        d.manager->Flush(sgk);
        const int stokId = d.Ilac();
        const QString barkod = d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"), {stokId}).toString();
        // The pack is known and in stock before the import. The prescription has to take this one
        // and not make a second pack with the same number.
        const int seriId = d.Seri(stokId, QStringLiteral("SNSGK1"), smdtStokta, sftAlisFaturasi, at(2029, 1, 1),
                                  QStringLiteral("L1"), {{"BARKOD", barkod}});
        // The pack came in on a purchase.
        const int alis = d.Fis(sftAlisFaturasi, at(2026, 3, 1));
        d.SeriHareket(seriId, d.Hareket(alis, stokId, sftAlisFaturasi, shrtGiris, 1, at(2026, 3, 1)), sftAlisFaturasi,
                      shrtGiris);
        // Builds the record from scratch for each import, so nothing the first import changed in
        // the DTO reaches the second. paketli decides whether the record names the pack.
        const auto kayit = [&](bool paketli) {
            TReceteDto r;
            r.ReceteAktarimTipi = raktipSGK;
            r.IslemNo = QStringLiteral("SGK7X1");
            r.Saymanlik = QStringLiteral("SAY01");
            r.TCKimlikNo = QStringLiteral("12345678950");
            r.HastaAdi = QStringLiteral("MEDULA");
            r.HastaSoyadi = QStringLiteral("HASTASI");
            r.DrAdi = QStringLiteral("AHMET");
            r.DrSoyadi = QStringLiteral("HEKİM");
            r.DrDiplomaNo = QStringLiteral("D123");
            r.ReceteTarihi = at(2026, 4, 9);
            r.IlacVerTar = at(2026, 4, 10);
            r.RecBrutToplam = 40;
            r.IlacKatPayiToplam = 8;
            r.EczOdenecekTutar = 8;
            TReceteIlacItemDto i;
            i.Barkod = barkod;
            i.Adi = QStringLiteral("SGK İLACI");
            i.Miktar = 1;
            i.KurumFiyat = 40;
            i.Periyot = QStringLiteral("Yılda");
            r.IlacItems << i;
            r.TaniItems << TReceteTaniItemDto{QStringLiteral("J01"), QStringLiteral("SOĞUK ALGINLIĞI")};
            if (paketli)
                r.SeriItems << TReceteSeriNoItemDto{barkod, QStringLiteral("SNSGK1"), QStringLiteral("L1"), at(2029, 1, 1), true};
            return r;
        };
        int id = 0;
        // The first round names the pack, the second does not. The lines are replaced in the
        // second round, so the pack can only come back from the backup made under the transaction
        // number.
        for (bool paketli : {true, false}) {
            TReceteService s;
            s.SetEczaneParametreleri(eczane());
            s.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
            TReceteDto r = kayit(paketli);
            TRecete *recete = nullptr;
            try {
                recete = s.SaveRecete(r);
            } catch (const Exception &e) {
                QFAIL(qPrintable(e.Message()));
            }
            QVERIFY(recete);
            // id is 0 in the first round. In the second the import has to end on the same
            // prescription.
            QVERIFY(id == 0 || recete->Id() == id);
            id = recete->Id();
            QVERIFY(recete->SgkRecetesi());
            QCOMPARE(recete->ItsBildirim(), QStringLiteral("999"));
            // One diagnosis per line, code and text separated by a bar, with a line end behind the
            // last one too.
            QCOMPARE(QString::fromUtf8(recete->Tanilar()), QStringLiteral("J01 | SOĞUK ALGINLIĞI\r\n"));
        }
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = 'SGK7X1'")), 1.0);
        // The new patient may buy on account.
        QCOMPARE(d.Value(QStringLiteral("SELECT VERESIYE FROM HASTA WHERE TC_KIMLIK_NO = '12345678950'")).toString(),
                 QStringLiteral("T"));
        // One line after two imports: the old line was replaced and not joined by a second. The
        // word "Yılda" of the record has become the yearly period.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {id}), 1.0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT PERIYOT FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {id}), double(pryYilda));
        // Joins pack number and id, so the result proves three things at once: a pack is attached,
        // it is the one bought, and there is no second.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(smh.SERI_MIAD_ID::text || ':' || sm.SERI_NO, ',') FROM "
                                        "SERI_MIAD_HAREKET smh JOIN STOK_HAREKET sh ON sh.ID = smh.STOK_HAREKET_ID "
                                        "JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID WHERE sh.STOK_FIS_ID = $1"),
                         {id})
                     .toString(),
                 QStringLiteral("%1:SNSGK1").arg(seriId));
        // The backup is emptied once the packs are attached again.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_YEDEK WHERE ISLEM_NO = 'SGK7X1'")), 0.0);
        // The patient pays the channel's figure, booked once.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT sum(BORC) FROM CKBHAREKET WHERE STOK_FIS_ID = $1"), {id}), 8.0);
    }

    // A record imported again by the same service takes the product cards as
    // they are now, though it holds them from the first import: a card
    // another workstation changed meanwhile gives its new rate.
    void sgkReimportTakesChangedCard()
    {
        TKurum *sgk = d.Kurum(QStringLiteral("SGK KART DEĞİŞTİ"));
        sgk->SetSaymanlik(QStringLiteral("SAY05"));
        d.manager->Flush(sgk);
        const int stokId = d.Ilac();
        const QString barkod = d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"), {stokId}).toString();
        d.Exec(QStringLiteral("UPDATE STOK SET KDV_ORANI = 10 WHERE ID = $1"), {stokId});
        // One service for both imports, on purpose: its manager still holds the product card from
        // the first one. A new service would read the card afresh and prove nothing.
        TReceteService s;
        s.SetEczaneParametreleri(eczane());
        s.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
        const auto kayit = [&] {
            TReceteDto r;
            r.ReceteAktarimTipi = raktipSGK;
            r.IslemNo = QStringLiteral("SGKKART1");
            r.Saymanlik = QStringLiteral("SAY05");
            r.TCKimlikNo = QStringLiteral("12345678984");
            r.HastaAdi = QStringLiteral("KART");
            r.HastaSoyadi = QStringLiteral("DEĞİŞEN");
            r.ReceteTarihi = at(2026, 4, 9);
            r.IlacVerTar = at(2026, 4, 10);
            r.EczOdenecekTutar = 4;
            TReceteIlacItemDto i;
            i.Barkod = barkod;
            i.Adi = QStringLiteral("SGK İLACI");
            i.Miktar = 1;
            i.KurumFiyat = 40;
            i.Periyot = QStringLiteral("Günde");
            r.IlacItems << i;
            return r;
        };
        const auto satirKdv = [&](int receteId) {
            return d.Sayi(QStringLiteral("SELECT KDV_ORANI FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {receteId});
        };
        TReceteDto ilk = kayit();
        TRecete *recete = s.SaveRecete(ilk);
        QVERIFY(recete);
        const int id = recete->Id();
        QCOMPARE(satirKdv(id), 10.0);
        // Raising ROW_VERSION imitates a save from another workstation. The import has to see the
        // 20 now and not the 10 it holds in memory.
        d.Exec(QStringLiteral("UPDATE STOK SET KDV_ORANI = 20, ROW_VERSION = ROW_VERSION + 1 WHERE ID = $1"), {stokId});
        TReceteDto tekrar = kayit();
        recete = s.SaveRecete(tekrar);
        QVERIFY(recete);
        QCOMPARE(recete->Id(), id);
        QCOMPARE(satirKdv(id), 20.0);
    }

    // A record of several lines: a product found by its second barcode and
    // priced at the record's day, an unknown barcode on two lines made into
    // one card that both lines take.
    void sgkImportOfManyLines()
    {
        TKurum *sgk = d.Kurum(QStringLiteral("SGK ÇOK SATIR"));
        sgk->SetSaymanlik(QStringLiteral("SAY02"));
        d.manager->Flush(sgk);
        const int bilinen = d.Ilac();
        // The record uses this second barcode, so a search by the first barcode alone would take
        // the product for unknown and make a new card.
        d.Exec(QStringLiteral("UPDATE STOK SET BARKOD_2 = '8699000077002' WHERE ID = $1"), {bilinen});
        // The price is 10 from January and 12 from May. The record is of 30 April, the last day of
        // the old price, so the line must be priced at 10 and not at the latest price.
        d.Fiyat(bilinen, sfytSatis, at(2026, 1, 1), 10);
        d.Fiyat(bilinen, sfytSatis, at(2026, 5, 1), 12);
        TReceteService s;
        auto parametreler = eczane();
        // The group into which cards made by the import go.
        parametreler->AktarUrunGrubuID = d.grup;
        s.SetEczaneParametreleri(parametreler);
        s.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
        TReceteDto r;
        r.ReceteAktarimTipi = raktipSGK;
        r.IslemNo = QStringLiteral("SGKCOK1");
        r.Saymanlik = QStringLiteral("SAY02");
        r.TCKimlikNo = QStringLiteral("12345678972");
        r.HastaAdi = QStringLiteral("ÇOK");
        r.HastaSoyadi = QStringLiteral("SATIRLI");
        r.ReceteTarihi = at(2026, 4, 30);
        r.IlacVerTar = at(2026, 4, 30);
        r.EczOdenecekTutar = 5;
        const auto satir = [](const QString &barkod, double miktar) {
            TReceteIlacItemDto i;
            i.Barkod = barkod;
            i.Adi = QStringLiteral("YENİ KART İLACI");
            i.Miktar = miktar;
            i.KurumFiyat = 30;
            i.Periyot = QStringLiteral("Günde");
            return i;
        };
        // Three lines, two of them with the same unknown barcode in quantities of 1 and 2. The
        // card made for the first has to serve the second too.
        r.IlacItems << satir(QStringLiteral("8699000077002"), 1) << satir(QStringLiteral("8699000077999"), 1)
                    << satir(QStringLiteral("8699000077999"), 2);
        TRecete *recete = nullptr;
        QList<QPair<QString, QVariantList>> denetimler;
        // Collects the statements that count rows by an upper-cased value, with their parameters,
        // while the import runs. The hook writes into a local list, so it is removed on the
        // failing path as well as on the good one.
        const int hook = TDBConnection::GetInstance().Connection()->AddStatementHook(
            [&](const QString &sql, const QVariantList &params) {
                if (sql.startsWith(QLatin1String("SELECT COUNT(*)")) && sql.contains(QLatin1String("upper(")))
                    denetimler << qMakePair(sql, params);
            });
        try {
            recete = s.SaveRecete(r);
        } catch (const Exception &e) {
            TDBConnection::GetInstance().Connection()->RemoveStatementHook(hook);
            QFAIL(qPrintable(e.Message()));
        }
        TDBConnection::GetInstance().Connection()->RemoveStatementHook(hook);
        QVERIFY(recete);
        // Every "is this code or number taken" check of the save is an index
        // probe on tables of a real size (rows made for the plan, rolled back).
        QVERIFY(!denetimler.isEmpty());
        // On a nearly empty table the planner reads all rows even when an index fits, so 20000
        // rows are put into each table and ANALYZE updates its figures. All of that happens in one
        // transaction. The ids start above 5000000 to stay clear of the real ones.
        d.Exec(QStringLiteral("BEGIN"));
        d.Exec(QStringLiteral("INSERT INTO STOK_FIS (ID, ROW_VERSION, FIS_TIPI, TARIH, NO) "
                              "SELECT 5000000 + g, 1, 3, localtimestamp, 'Y' || g FROM generate_series(1, 20000) g"));
        d.Exec(QStringLiteral("INSERT INTO RECETE (STOK_FIS_ID, ISLEM_NO) SELECT 5000000 + g, 'Y' || g FROM generate_series(1, 20000) g"));
        d.Exec(QStringLiteral("INSERT INTO CARIBASE (ID, ROW_VERSION, KOD, DURUM) "
                              "SELECT 5000000 + g, 1, 'Y' || g, 'T' FROM generate_series(1, 20000) g"));
        d.Exec(QStringLiteral("INSERT INTO HASTA (CARI_ID, ADI, SOYADI) SELECT 5000000 + g, 'A', 'B' FROM generate_series(1, 20000) g"));
        d.Exec(QStringLiteral("ANALYZE STOK_FIS, RECETE, CARIBASE, HASTA"));
        QStringList planlar;
        for (const auto &[sql, params] : std::as_const(denetimler)) {
            QSqlQuery plan(d.db);
            // The parameters are written into the statement so that the plan is made for the real
            // values. If EXPLAIN fails, its error text takes the place of the plan and ends up in
            // the failure message.
            QString metin = plan.exec(QStringLiteral("EXPLAIN ") + d.connection->Inline(sql, params)) ? QString()
                                                                                                    : plan.lastError().text();
            while (plan.next())
                metin += plan.value(0).toString() + QLatin1Char('\n');
            planlar << sql + QLatin1Char('\n') + metin;
        }
        // The rollback comes before the checks. A failing QVERIFY leaves the function at once and
        // would otherwise leave the transaction and its 60000 and more rows to the following
        // tests.
        d.Exec(QStringLiteral("ROLLBACK"));
        for (const QString &p : std::as_const(planlar))
            QVERIFY2(p.contains(QLatin1String("Index Cond: (upper(")), qPrintable(p));
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 = '8699000077999'")), 1.0);
        const int yeni = d.Value(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8699000077999'")).toInt();
        // Product, quantity and price of the three lines in the order of their ids: the known
        // product once at 10, and the new card with 1 and 2 packs at 0, since it has no price.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(STOK_ID::text || ':' || MIKTAR::text || ':' || BRUT_FIYAT::text, ',' "
                                        "ORDER BY ID) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"),
                         {recete->Id()})
                     .toString(),
                 QStringLiteral("%1:1:10,%2:1:0,%2:2:0").arg(bilinen).arg(yeni));
    }

    // An imported pack that the patient took on credit is taken over
    // from the owed drug.
    void importTakesOwedPack()
    {
        TKurum *kurum = d.Kurum(QStringLiteral("BORÇ AKTARIM"));
        THasta *h = d.Hasta(QStringLiteral("BORÇLU AKTARILAN"));
        const int stokId = d.Ilac();
        const QString barkod = d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"), {stokId}).toString();
        const int alis = d.Fis(sftAlisFaturasi, at(2026, 3, 1));
        const int alisSatir = d.Hareket(alis, stokId, sftAlisFaturasi, shrtGiris, 2, at(2026, 3, 1));
        // The patient holds two packs on credit: an owed-drug document with one line of 2. Both
        // packs came in on the purchase and went out on that line.
        const int borcFis = d.Fis(sftBorcIlac, at(2026, 4, 1), h->Id());
        d.Exec(QStringLiteral("INSERT INTO BORC_ILAC (STOK_FIS_ID) VALUES ($1)"), {borcFis});
        const int borcSatir = d.Hareket(borcFis, stokId, sftBorcIlac, shrtCikis, 2, at(2026, 4, 1));
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET BRUT_FIYAT = 10, KDV_ORANI = 8 WHERE ID = $1"), {borcSatir});
        for (const char *no : {"SNIMP1", "SNIMP2"}) {
            const int seri = d.Seri(stokId, QString::fromLatin1(no), smdtCikmis, sftBorcIlac, at(2028, 1, 1), QStringLiteral("P1"),
                                    {{"BARKOD", barkod}});
            d.SeriHareket(seri, alisSatir, sftAlisFaturasi, shrtGiris);
            d.SeriHareket(seri, borcSatir, sftBorcIlac, shrtCikis);
        }
        TReceteService s;
        s.SetEczaneParametreleri(eczane());
        s.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
        TReceteDto r;
        r.ReceteAktarimTipi = raktipOzelSigorta;
        r.KurumId = kurum->Id();
        r.IslemNo = QStringLiteral("BORCAKT1");
        // The record carries the number of the existing patient, which is how the import gets to
        // the patient's owed drugs.
        r.TCKimlikNo = h->TcKimlikNo();
        r.HastaAdi = h->Adi();
        r.HastaSoyadi = h->Soyadi();
        r.ReceteTarihi = at(2026, 4, 9);
        r.IlacVerTar = at(2026, 4, 10);
        TReceteIlacItemDto i;
        i.Barkod = barkod;
        i.Miktar = 1;
        i.Fiyat = 10;
        r.IlacItems << i;
        // The second of the two packs is named, so taking over simply the first owed one would be
        // noticed at the end.
        r.SeriItems << TReceteSeriNoItemDto{barkod, QStringLiteral("SNIMP2"), QStringLiteral("P1"), at(2028, 1, 1), false};
        TRecete *recete = s.SaveRecete(r);
        QVERIFY(recete);
        // The owed line goes from 2 to 1. TEMP_BORC_ILAC keeps a note of the pack taken, under the
        // prescription's id written into ISLEM_NO, and the pack itself now hangs on the
        // prescription.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE ID = $1"), {borcSatir}), 1.0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM TEMP_BORC_ILAC WHERE ISLEM_NO = $1 AND SERI_NO = 'SNIMP2'"),
                        {QString::number(recete->Id())}),
                 1.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT sm.SERI_NO FROM SERI_MIAD_HAREKET smh JOIN STOK_HAREKET sh ON sh.ID = "
                                        "smh.STOK_HAREKET_ID JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID WHERE sh.STOK_FIS_ID = $1"),
                         {recete->Id()})
                     .toString(),
                 QStringLiteral("SNIMP2"));
    }

    // A failing import leaves nothing, and the acting user is the one
    // before it again.
    void failedImportLeavesNothing()
    {
        d.w->insert(QStringLiteral("KULLANICI"), {{"ID", 7701}, {"ADI", QStringLiteral("AKTARAN")}, {"ROW_VERSION", 1}});
        TKurum *kurum = d.Kurum(QStringLiteral("HATALI AKTARIM"));
        // Nobody is signed in before the import, so "the one before" is null here. The service has
        // to switch to user 7701 for the import and back afterwards, also when it fails.
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
        TReceteService s;
        auto p = eczane();
        // With this parameter the import asks the callback about a product it cannot find. The
        // callback raises, which stops the import in the middle.
        p->KontrolluAktarim = true;
        s.SetEczaneParametreleri(p);
        TReceteDto r;
        r.ReceteAktarimTipi = raktipOzelSigorta;
        r.KurumId = kurum->Id();
        r.IslemNo = QStringLiteral("HATA01");
        r.TCKimlikNo = QStringLiteral("12345678960");
        r.HastaAdi = QStringLiteral("YARIM");
        r.HastaSoyadi = QStringLiteral("KALAN");
        r.UserID = 7701;
        r.IlacVerTar = at(2026, 4, 10);
        r.ReceteTarihi = at(2026, 4, 10);
        TReceteIlacItemDto i;
        i.Barkod = QStringLiteral("8690000099999");
        i.Adi = QStringLiteral("BİLİNMEYEN");
        i.Miktar = 1;
        r.IlacItems << i;
        int aktarimdaki = 0;
        QVERIFY_THROWS_EXCEPTION(Exception, s.SaveRecete(r, [&](const QVariantList &, bool &) -> int {
            // The acting user is noted inside the callback, the only place of this test that runs
            // while the import is under way.
            aktarimdaki = TAppManager::GetInstance().AktifKullanici() ? TAppManager::GetInstance().AktifKullanici()->Id() : 0;
            throw Exception(QStringLiteral("ürün tanımlanamadı"));
        }));
        QCOMPARE(aktarimdaki, 7701);
        QVERIFY(!TAppManager::GetInstance().AktifKullanici());
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = 'HATA01'")), 0.0);
        // The record's patient was unknown. That no card is left shows that the patient is rolled
        // back together with the prescription.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM HASTA WHERE TC_KIMLIK_NO = '12345678960'")), 0.0);
    }

    // No institution for the record: nothing is written.
    void importWithoutInstitution()
    {
        TReceteService s;
        s.SetEczaneParametreleri(eczane());
        TReceteDto r;
        r.ReceteAktarimTipi = raktipSGK;
        r.IslemNo = QStringLiteral("KURUMSUZ1");
        // No institution card has this accounting-office code. The answer is null and not an
        // exception, so a caller has to test the pointer.
        r.Saymanlik = QStringLiteral("YOK");
        r.TCKimlikNo = QStringLiteral("12345678950");
        QVERIFY(!s.SaveRecete(r));
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = 'KURUMSUZ1'")), 0.0);
    }

    // --- drug tracking ------------------------------------------------------------------------------------------------

    void trackingNotice()
    {
        kalmora::test::TRecordedInteraction kayit;
        TReceteService s;
        Yeni(s, d.Hasta(QStringLiteral("İTS")), d.Kurum(QStringLiteral("İTS KURUMU")));
        // An unsaved prescription cannot be notified: the answer is null and the user is told to
        // save first.
        QVERIFY(!s.ReceteITSBildir(false, false));
        QVERIFY(kayit.Record->Texts(QStringLiteral("message")).join(QLatin1Char('\n')).contains(QStringLiteral("Önce reçeteyi kaydediniz.")));
        // Only medical devices on it: nothing to notify.
        const int cihaz = d.Ilac();
        // UTS marks the product as a medical device. The line carries a serial number all the
        // same, so it is the mark that keeps it out of the notice.
        d.Exec(QStringLiteral("UPDATE STOK SET UTS = 'T' WHERE ID = $1"), {cihaz});
        TStokHareketiDto a = ReceteDb::Satir(cihaz, 1, 10);
        s.AddUpdateStokHareketi(a, {}, QStringLiteral("UTS1"), QStringLiteral("P"), at(2029, 1, 1), false, 0, false);
        s.Save();
        const std::unique_ptr<TITSIslemleriDto> r = s.ReceteITSBildir(false, false);
        // Here an object does come back, with the failure and its text inside. Null and a failed
        // result are thus two different answers.
        QVERIFY(r);
        QVERIFY(r->OperationFailed);
        QCOMPARE(r->ExceptionMsg, QStringLiteral("Bildirim Yapılacak Ürün Bulunamadı!"));
        QCOMPARE(s.GetSGKReceteByIslemNo(QString(), false, {}), -1);
    }

    // The distribution list: the ordered distribution's and the trial
    // prescriptions, never one without a transaction number.
    void distributionAndCetasLists()
    {
        THasta *h = d.Hasta(QStringLiteral("TEVZİ"));
        TKurum *kurum = d.Kurum(QStringLiteral("TEVZİ KURUMU"));
        // TV1 is in the ordered distribution and has a number, the second is in it without a
        // number, and TV3 has a number but is not in it. With the last argument false just TV1 may
        // appear.
        for (const char *no : {"TV1", "", "TV3"}) {
            TReceteService s;
            Yeni(s, h, kurum);
            s.Entity()->SetIslemNo(QString::fromLatin1(no));
            s.Entity()->SetSiraliDagitim(QLatin1String(no) != QLatin1String("TV3"));
            s.Entity()->SetHastaTCNo(QStringLiteral("12345678901"));
            s.Entity()->SetReceteTarihi(at(2025, 6, 2));
            s.Entity()->SetAlisTarihi(at(2025, 6, 2));
            TStokHareketiDto a = ReceteDb::Satir(d.Ilac(), 1, 10);
            s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
            s.Save();
        }
        TReceteService s;
        QStringList nolar;
        try {
            for (const TReceteDto &r : s.GetTevziReceteList(at(2025, 6, 1), at(2025, 6, 30), {}, false))
                nolar << r.IslemNo;
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        QCOMPARE(nolar, QStringList{QStringLiteral("TV1")});
        // None of the three was sent to Cetas, so that list is empty for the same institution and
        // month, while the list of unbilled prescriptions is not.
        QVERIFY(s.GetCetasReceteByKurumWithDates(kurum, at(2025, 6, 1), at(2025, 6, 30)).isEmpty());
        QVERIFY(!s.GetReceteByFaturasiz().isEmpty());
        QVERIFY(s.GetReceteHastaListByResmiFaturaId(999999).isEmpty());
    }

    // --- print-outs ---------------------------------------------------------------------------------------------------

    // Two working patients' prescriptions add up in the working group and
    // its ordinary-drug part; a reported line counts as reported; one VAT row
    // per rate; the back print lists reported lines first.
    void printRecords()
    {
        TKurum *kurum = d.Kurum(QStringLiteral("DÖKÜM KURUMU"));
        THasta *h = d.Hasta(QStringLiteral("DÖKÜM"));
        // The card says retired, yet the sums below are found in the working group. The print-out
        // goes by the prescription and not by what the card says.
        h->SetHastaTipi(htipEmekli);
        d.manager->Flush(h);
        std::vector<THRD_ReceteHareketItemDto> satirlar;
        std::vector<THRD_ReceteKDVItemDto> kdv;
        THRD_ReceteAltBilgiItemDto alt;
        TReceteService s;
        QList<int> idler;
        for (int i = 0; i < 2; ++i) {
            Yeni(s, h, kurum);
            TStokHareketiDto a = ReceteDb::Satir(d.Ilac(), 2, 12.5);
            s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
            if (i == 1) {
                // A reported line with VAT 18 on the second prescription only. It opens the second
                // VAT row and the reported group.
                TStokHareketiDto b = ReceteDb::Satir(d.Ilac(), 1, 10, 18);
                b.RaporluIlac = true;
                const QString barkod = d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"), {b.StokId}).toString();
                s.AddUpdateStokHareketi(b, barkod, QStringLiteral("SNDOKUM"), QStringLiteral("P9"), at(2029, 2, 1), false, 0, false);
            }
            s.Save();
            idler << s.Entity()->Id();
        }
        for (int id : std::as_const(idler)) {
            s.Load(id);
            // The same three containers are passed for both prescriptions, so lines, VAT and
            // totals add up across them.
            RecDokumTools::HesapliReceteDokum_AltBilgi(s, s.Entity(), satirlar, alt, &kdv);
        }
        QCOMPARE(satirlar.size(), size_t(3));
        // Two ordinary lines of 25.00 make 50.00, their discounts 2 × 2.75 = 5.50 and their shares
        // 2 × 4.45 = 8.90. The reported 10.00 stands in its own group with a share of 0.
        QCOMPARE(alt.Value(QStringLiteral("Calisan_ToplamTutar")).toDouble(), 50.0);
        QCOMPARE(alt.Value(QStringLiteral("Calisan_Ilac_EczIskontoTutar")).toDouble(), 5.5);
        QVERIFY(yakin(alt.Value(QStringLiteral("Calisan_Ilac_HastaKatPayiTutar")).toDouble(), 8.9));
        QCOMPARE(alt.Value(QStringLiteral("Raporlu_ToplamTutar")).toDouble(), 10.0);
        QCOMPARE(alt.Value(QStringLiteral("Raporlu_HastaKatPayiTutar")).toDouble(), 0.0);
        QCOMPARE(alt.Value(QStringLiteral("MuafTutar")).toDouble(), 0.0); // no institution price on the reported line
        // An unknown field name gives an invalid value and not 0, so a misspelt name can be
        // noticed.
        QVERIFY(!alt.Value(QStringLiteral("Calisan_Yok")).isValid());
        QCOMPARE(kdv.size(), size_t(2));

        std::vector<TRArkasi_ReceteItemDto> arka;
        std::vector<TRArkasi_ReceteSeriItemDto> seriler;
        s.Load(idler[1]);
        RecDokumTools::ReceteArkasiDokum(s, s.Entity(), arka, seriler);
        QCOMPARE(arka.size(), size_t(2));
        // The reported line was added second and is printed first.
        QCOMPARE(arka[0].Har_RaporDurumu, QStringLiteral("Rapor Dahili"));
        QCOMPARE(arka[1].Har_RaporDurumu, QStringLiteral("Rapor Harici"));
        QCOMPARE(arka[1].Har_Tutar_Ilac, 25.0);
        // The saved rates of the prescription's own patient type, whatever the card says now.
        QCOMPARE(arka[1].IlacKatilimPayiOrani_Ilac, 20.0);
        QCOMPARE(arka[1].EczIskontoOrani_Ilac, 11.0);
        QCOMPARE(seriler.size(), size_t(1));
        QCOMPARE(seriler[0].Sonlandirma, QStringLiteral("Hayır"));
        QVERIFY(seriler[0].SeriKarekod.contains(QStringLiteral("SNDOKUM")));
        const TRDOK_UstBilgilerDto ust = RecDokumTools::UstBilgiGetir(*eczane(), s.Entity());
        QCOMPARE(ust.HKPHesTipi, int(hkphKurumIndSonra));
    }

    // The summary records of many prescriptions read ahead agree with the
    // same records read one prescription at a time, on prescriptions of two
    // institutions (one with the public discount and the price difference
    // taken from the institution), working and retired patients, every
    // calculation type, a reported line, a social-security record and one
    // without lines; adding them reads nothing more once read ahead.
    void printRecordsPreloaded()
    {
        TKurum *duz = d.Kurum(QStringLiteral("ÖN YÜKLEME KURUMU"));
        TKurum *kamu = d.Kurum(QStringLiteral("ÖN YÜKLEME KAMU"));
        // This institution has the options that make a print-out read more: public discount,
        // institution price, and the price difference taken over.
        kamu->SetKamuIndirim(true);
        kamu->SetFFKurumdanAl(true);
        kamu->SetDokKurumFiyat(true);
        d.manager->Flush(kamu);
        THasta *calisan = d.Hasta(QStringLiteral("ÖN ÇALIŞAN"));
        calisan->SetHastaTipi(htipCalisan);
        THasta *emekli = d.Hasta(QStringLiteral("ÖN EMEKLİ"));
        emekli->SetHastaTipi(htipEmekli);
        d.manager->Flush(calisan);
        d.manager->Flush(emekli);
        const int ilac = d.Ilac(), okp = d.Ilac(rhtOzelKatilimPayli, 10), bko = d.Ilac(rhtBedeliniKurumOdeyecek, 5);
        TReceteService s;
        QList<int> idler;
        // Prescriptions 0 to 2 go to the plain institution and 3 to 5 to the other; even ones are
        // for the working patient, odd ones for the retired. The last has no lines. The five
        // others have two each, which gives the 10 lines expected below.
        for (int i = 0; i < 6; ++i) {
            Yeni(s, i % 2 ? emekli : calisan, i < 3 ? duz : kamu);
            if (i != 5) {
                TStokHareketiDto a = ReceteDb::Satir(ilac, 2, 12.5);
                a.KurumFiyat = i >= 3 ? 11.25 : 0;
                a.FiyatFarki = i >= 3 ? 1.5 : 0;
                s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
                // The second line changes its calculation type with i, and on prescription 2 it is
                // reported and has an institution price.
                TStokHareketiDto b = ReceteDb::Satir(i % 2 ? okp : bko, 1 + i, 7.35, 18);
                b.RaporluIlac = i == 2;
                b.KurumFiyat = i == 2 ? 7 : 0;
                s.AddUpdateStokHareketi(b, {}, {}, {}, {}, false, 0, false);
            }
            s.Save();
            idler << s.Entity()->Id();
        }
        // The mark is set by SQL after the save, so the amounts stay as the service worked them
        // out.
        d.Exec(QStringLiteral("UPDATE RECETE SET SGK_RECETESI = 'T' WHERE STOK_FIS_ID = $1"), {idler[4]});

        struct TSonuc {
            std::vector<THRD_ReceteHareketItemDto> satirlar;
            std::vector<THRD_ReceteKDVItemDto> kdv;
            THRD_ReceteAltBilgiItemDto alt;
        };
        // Works out the same totals with or without reading ahead. Each run has a manager of its
        // own, so nothing read in one run can spare the other a query.
        const auto hesapla = [&](bool onYukle, int *komut) {
            TSonuc r;
            kalmora::orm::ObjectManager m(*d.connection);
            TReceteService rs(m);
            rs.SetEczaneParametreleri(eczane());
            rs.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
            QList<TRecete *> receteler;
            if (onYukle) {
                QVariantList ids;
                for (int id : std::as_const(idler))
                    ids << id;
                receteler = rs.GetAll().Where(kalmora::orm::Prop(QStringLiteral("Id")).In(ids)).OrderBy(QStringLiteral("Id")).List();
                RecDokumTools::HesapliReceteDokumOnYukle(rs, receteler);
            } else {
                for (int id : std::as_const(idler))
                    receteler << rs.GetById(id);
            }
            int n = 0;
            // The hook is added after the prescriptions are loaded and read ahead. It counts just
            // the statements sent while the totals are made, which is the part that has to be free
            // of reading.
            const int hook = d.connection->AddStatementHook([&](const QString &, const QVariantList &) { ++n; });
            for (TRecete *rec : std::as_const(receteler))
                RecDokumTools::HesapliReceteDokum_AltBilgi(rs, rec, r.satirlar, r.alt, &r.kdv);
            d.connection->RemoveStatementHook(hook);
            *komut = n;
            return r;
        };
        int tekTekKomut = 0, onYukluKomut = 0;
        const TSonuc tekTek = hesapla(false, &tekTekKomut);
        const TSonuc onYuklu = hesapla(true, &onYukluKomut);
        QVERIFY(tekTekKomut > 0); // the lazy path does read, so the comparison means something
        QCOMPARE(onYukluKomut, 0);
        QCOMPARE(onYuklu.satirlar.size(), tekTek.satirlar.size());
        QCOMPARE(tekTek.satirlar.size(), size_t(10));
        for (size_t i = 0; i < tekTek.satirlar.size(); ++i) {
            const THRD_ReceteHareketItemDto &a = tekTek.satirlar[i], &b = onYuklu.satirlar[i];
            QCOMPARE(b.UrunAdi, a.UrunAdi);
            QCOMPARE(b.ReceteId, a.ReceteId);
            QCOMPARE(b.Miktar, a.Miktar);
            QCOMPARE(b.Fiyat, a.Fiyat);
            QCOMPARE(b.KurumFiyati, a.KurumFiyati);
            QCOMPARE(b.Tutar, a.Tutar);
            QCOMPARE(b.FiyatFarki, a.FiyatFarki);
            QCOMPARE(b.IthIndirim, a.IthIndirim);
        }
        QCOMPARE(onYuklu.kdv.size(), tekTek.kdv.size());
        for (size_t i = 0; i < tekTek.kdv.size(); ++i) {
            QCOMPARE(onYuklu.kdv[i].KDVOrani, tekTek.kdv[i].KDVOrani);
            QCOMPARE(onYuklu.kdv[i].KDVTutar, tekTek.kdv[i].KDVTutar);
        }
        QStringList alanlar{QStringLiteral("MuafTutar")};
        // Builds the names of the totals from group, drug kind and value, such as
        // Calisan_ToplamTutar or Calisan_Ilac_ToplamTutar: 5 × 4 × 7 names and MuafTutar.
        for (const char *g : {"Calisan", "Emekli", "Yatan", "Raporlu", "Diger"})
            for (const char *alt : {"", "_Ilac", "_OKP", "_BKO"})
                for (const char *v : {"ToplamTutar", "FiyatFarki", "EczIskontoOrani", "EczIskontoTutar", "HastaKatPayiOrani",
                                      "HastaKatPayiTutar", "OdenecekTutar"})
                    alanlar << QString::fromLatin1(g) + QString::fromLatin1(alt) + QLatin1Char('_') + QString::fromLatin1(v);
        // Two invalid values are equal too, so a list of wrong names would pass the loop. At least
        // one amount other than 0 is asked for, to show that real figures were compared.
        bool tutarVar = false;
        for (const QString &a : std::as_const(alanlar)) {
            QVERIFY2(onYuklu.alt.Value(a) == tekTek.alt.Value(a), qPrintable(a));
            tutarVar = tutarVar || tekTek.alt.Value(a).toDouble() != 0;
        }
        QVERIFY(tutarVar);
    }

    // --- browse list ------------------------------------------------------------------------------------------------

    void browseList_data()
    {
        QTest::addColumn<QString>("filtre");
        QTest::addColumn<QStringList>("beklenen");
        // Three prescriptions of January 2025: LA (working, white, e-prescription),
        // LB (retired, green, reported), LC (in-patient, other institution).
        QTest::newRow("the month") << "" << QStringList{"LA", "LB", "LC"};
        QTest::newRow("one institution") << "kurum" << QStringList{"LA", "LB"};
        // The patient types are passed as numbers. 1 and 3 together bring the working and the
        // reported prescription: types are joined by "or".
        QTest::newRow("working or reported") << "tip13" << QStringList{"LA", "LB"};
        QTest::newRow("in-patient") << "tip4" << QStringList{"LC"};
        QTest::newRow("green prescriptions") << "yesil" << QStringList{"LB"};
        QTest::newRow("e-prescriptions") << "erecete" << QStringList{"LA"};
        // The text "YES" stands in the middle of LST-LB-YESIL, so the number is searched inside
        // and not just from its beginning.
        QTest::newRow("part of the number") << "fisno" << QStringList{"LB"};
        // A list that holds nothing but 0 filters nothing, the same as no list.
        QTest::newRow("only zero in the tracking filter") << "its0" << QStringList{"LA", "LB", "LC"};
        QTest::newRow("every other filter") << "hepsi" << QStringList{};
    }
    void browseList()
    {
        QFETCH(QString, filtre);
        QFETCH(QStringList, beklenen);
        // The three prescriptions and their institutions are made by the first row and used by
        // all. The period of January 2025 keeps the prescriptions of the other tests out.
        static TKurum *birinci = nullptr;
        static TKurum *ikinci = nullptr;
        if (!birinci) {
            birinci = d.Kurum(QStringLiteral("LİSTE KURUMU 1"));
            ikinci = d.Kurum(QStringLiteral("LİSTE KURUMU 2"));
            THasta *h = d.Hasta(QStringLiteral("LİSTE"));
            for (const char *no : {"LA", "LB", "LC"}) {
                TReceteService s;
                Yeni(s, h, QLatin1String(no) == QLatin1String("LC") ? ikinci : birinci);
                s.Entity()->SetNo(QStringLiteral("LST-") + QLatin1String(no));
                s.Entity()->SetIslemNo(QLatin1String(no));
                s.Entity()->SetAlisTarihi(at(2025, 1, 10));
                s.Entity()->SetReceteTarihi(at(2025, 1, 9));
                s.Entity()->SetERecete(QLatin1String(no) == QLatin1String("LA"));
                if (QLatin1String(no) == QLatin1String("LB")) {
                    s.Entity()->SetRecHastaTipi(htipEmekli);
                    s.Entity()->SetReceteTuru(rturYesil);
                    s.Entity()->SetNo(QStringLiteral("LST-LB-YESIL"));
                }
                if (QLatin1String(no) == QLatin1String("LC"))
                    s.Entity()->SetReceteAltTuru(raltturYatan);
                TStokHareketiDto a = ReceteDb::Satir(d.Ilac(), 1, 10);
                a.RaporluIlac = QLatin1String(no) == QLatin1String("LB");
                s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
                s.Save();
            }
        }
        TReceteListeFiltresi f;
        f.BaslangicTarihi = at(2025, 1, 1);
        f.BitisTarihi = at(2025, 1, 31);
        if (filtre == QLatin1String("kurum"))
            f.KurumIdler = {birinci->Id()};
        if (filtre == QLatin1String("tip13"))
            f.HastaTipleri = {1, 3};
        if (filtre == QLatin1String("tip4"))
            f.HastaTipleri = {4};
        if (filtre == QLatin1String("yesil"))
            f.ReceteTipleri = {int(rturYesil)};
        if (filtre == QLatin1String("erecete"))
            f.SGKReceteTuru = rsgkturERecete;
        if (filtre == QLatin1String("fisno"))
            f.FisNo = QStringLiteral("YES");
        if (filtre == QLatin1String("its0"))
            f.ITSOnayAlinmis = {0};
        // Sets the remaining filters all at once. No prescription can meet them, and the gain is
        // that the statement with all its conditions is accepted by the database.
        if (filtre == QLatin1String("hepsi")) {
            f.TarihTipi = 1;
            f.CariId = 1;
            f.SubeId = 1;
            f.No = QStringLiteral("X");
            f.HastaId = 1;
            f.DoktorId = 1;
            f.FaturaTipi = ftipFaturali;
            f.MuadilliReceteler = f.SiraliDagitim = f.KarekodsuzRecete = f.CetasGonderilmeyen = f.GeciciSatislar = true;
            f.ITSOnayAlinmis = {1, 2};
            f.SGKOnayAlinmis = rsgkoOnayliRecete;
            f.HastaTipleri = {1, 2, 3, 4, 5};
            f.KapsamTurleri = {1};
            f.UlkeId = 1;
            f.HKPHastadan = ehtipHayir;
            f.YDSigorta = ydstipYUPASS;
            f.MuayeneUcreti = aatipAlinanlar;
            f.Kullanicilar = {1, 0};
            f.IlacReceteTipi = rtYesilReceteKapsaminda;
        }
        TReceteService s;
        QStringList sonuc;
        for (const kalmora::orm::ResultRow &r : s.GetBrowseListAsCursor(f))
            sonuc << r.Value(QStringLiteral("IslemNo")).toString();
        QCOMPARE(sonuc, beklenen);
        if (filtre.isEmpty()) {
            // The two older ways to list are tried once, in the row without a filter: by
            // institution, which gives LA and LB, and by a part of the number.
            QCOMPARE(s.GetBrowseList(sftReceteliSatis, 0, 0, f.BaslangicTarihi, f.BitisTarihi, 0, {}, birinci->Id(), 0, 0).size(),
                     qsizetype(2));
            QCOMPARE(s.Search(sftReceteliSatis, 0, 0, at(2025, 1, 1), at(2025, 1, 31, 23), QStringLiteral("LST-LA")).List().size(),
                     qsizetype(1));
        }
    }

    // --- delete -----------------------------------------------------------------------------------------------------

    // The family head's owed pack is taken over by a member's prescription
    // and goes back on delete; a rolled-back delete keeps it on the
    // prescription.
    void owedUnitTakenOverAndGivenBack()
    {
        THasta *reis = d.Hasta(QStringLiteral("BORÇ REİSİ"));
        THasta *uye = d.Hasta(QStringLiteral("BORÇ ÜYESİ"), reis);
        const int stokId = d.Ilac();
        // Two packs bought, then given to the head on credit.
        const int alis = d.Fis(sftAlisFaturasi, at(2026, 3, 1));
        // The purchase brings 2 in and the owed line takes 2 out, so the stock starts at 0. The
        // packs are marked as gone through the owed drug.
        const int alisSatir = d.Hareket(alis, stokId, sftAlisFaturasi, shrtGiris, 2, at(2026, 3, 1));
        const int borcFis = d.Fis(sftBorcIlac, at(2026, 4, 1), reis->Id());
        d.Exec(QStringLiteral("INSERT INTO BORC_ILAC (STOK_FIS_ID) VALUES ($1)"), {borcFis});
        const int borcSatir = d.Hareket(borcFis, stokId, sftBorcIlac, shrtCikis, 2, at(2026, 4, 1));
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET BRUT_FIYAT = 10, KDV_ORANI = 8 WHERE ID = $1"), {borcSatir});
        QList<int> seriler;
        for (const char *no : {"SNBORC1", "SNBORC2"}) {
            const int seri = d.Seri(stokId, QString::fromLatin1(no), smdtCikmis, sftBorcIlac, at(2028, 1, 1), QStringLiteral("P1"));
            d.SeriHareket(seri, alisSatir, sftAlisFaturasi, shrtGiris);
            d.SeriHareket(seri, borcSatir, sftBorcIlac, shrtCikis);
            seriler << seri;
        }

        TReceteService s;
        Yeni(s, uye, d.Kurum(QStringLiteral("BORÇ KURUMU")));
        TStokHareketiDto a = ReceteDb::Satir(stokId, 1, 10);
        s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        // The line is saved without a pack. The question about the owed drug comes after that, on
        // a prescription that has an id.
        s.Save();
        const int id = s.Entity()->Id();
        THasta *getirilen = nullptr;
        {
            kalmora::test::TRecordedInteraction kayit;
            // The answer is queued before the call, as the question is asked inside it. It is
            // asked once, although the head has two packs to give.
            kayit.Record->Answers.push_back(mrYes);
            QVERIFY(s.HastaBorcIlacKontrol(uye, getirilen, at(2026, 4, 10)));
            QCOMPARE(kayit.Record->Texts(QStringLiteral("question")).size(), 1);
        }
        QVERIFY(getirilen);
        QCOMPARE(getirilen->Id(), reis->Id());
        s.Save();
        // The line holds one pack, so one of the two owed units is taken.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE ID = $1"), {borcSatir}), 1.0);
        // The unit left once: on the prescription, no longer on the owed line.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT sum(FARK) FROM STOK_HAREKET WHERE STOK_ID = $1"), {stokId}), 0.0);
        // The note names the head as the one who owed it, not the member whose prescription it is.
        // The delete needs this to give the unit back to the right person.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM TEMP_BORC_ILAC WHERE ISLEM_NO = $1 AND HASTA_CARI_ID = $2"),
                        {QString::number(id), reis->Id()}),
                 1.0);
        const QString ilkSeri = QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET smh JOIN STOK_HAREKET sh ON sh.ID = "
                                               "smh.STOK_HAREKET_ID WHERE sh.STOK_FIS_ID = $1");
        QCOMPARE(d.Sayi(ilkSeri, {id}), 1.0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = $1"), {borcSatir}), 1.0);

        // Raises at the step "Silindi", late in the delete, so there is something to roll back.
        // The four checks that follow then find the prescription, the owed quantity, the pack and
        // the note as before.
        s.AdimKancasi = [](const QString &aAdim) {
            if (aAdim == QLatin1String("Silindi"))
                throw Exception(QStringLiteral("araya giren hata"));
        };
        QVERIFY_THROWS_EXCEPTION(Exception, s.DeleteRecete(s.Entity()));
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM RECETE WHERE STOK_FIS_ID = $1"), {id}), 1.0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE ID = $1"), {borcSatir}), 1.0);
        QCOMPARE(d.Sayi(ilkSeri, {id}), 1.0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM TEMP_BORC_ILAC WHERE ISLEM_NO = $1"), {QString::number(id)}), 1.0);

        s.AdimKancasi = {};
        // The same service deletes the same prescription once the hook is cleared, so the
        // rolled-back attempt has not spoilt its objects.
        QVERIFY(s.DeleteRecete(s.Entity()));
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM RECETE WHERE STOK_FIS_ID = $1"), {id}), 0.0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM TEMP_BORC_ILAC WHERE ISLEM_NO = $1"), {QString::number(id)}), 0.0);
        // Both packs are the head's owed units again.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT sum(sh.MIKTAR) FROM STOK_HAREKET sh WHERE sh.STOK_FIS_ID = $1"), {borcFis}), 2.0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET smh JOIN STOK_HAREKET sh ON sh.ID = "
                                       "smh.STOK_HAREKET_ID WHERE sh.STOK_FIS_ID = $1"),
                        {borcFis}),
                 2.0);
        TBorcIlacService b(*d.manager);
        // Asked for the member, found at the head: the search covers the family. Product 0 and an
        // empty serial number stand for any, and the serial number is compared with its case.
        QVERIFY(b.AileFertleriBorcIlacVarMi(uye, stokId, QStringLiteral("SNBORC1")));
        QVERIFY(b.AileFertleriBorcIlacVarMi(reis, 0, QString()));
        QVERIFY(!b.AileFertleriBorcIlacVarMi(uye, stokId, QStringLiteral("snborc1")));
        // Asked for several products at once: any one owed is enough.
        QVERIFY(b.AileFertleriBorcIlacVarMi(uye, QList<int>{stokId + 100000, stokId}));
        QVERIFY(!b.AileFertleriBorcIlacVarMi(uye, QList<int>{stokId + 100000}));
        // An empty list of products means nothing was asked, so the answer is no and not "any
        // product".
        QVERIFY(!b.AileFertleriBorcIlacVarMi(uye, QList<int>{}));
        const std::vector<TBorcluUrunlerDto> urunler = b.GetBorcluUrunlerList(reis->Id());
        QCOMPARE(urunler.size(), size_t(1));
        QCOMPARE(urunler[0].Miktar, 2.0);
        QCOMPARE(urunler[0].StokId, stokId);
    }

    // A patient has one owed-drug document, whoever writes.
    void oneOwedDocumentPerPatient()
    {
        THasta *h = d.Hasta(QStringLiteral("TEK BELGE"));
        d.Fis(sftBorcIlac, at(2026, 4, 1), h->Id());
        // A second owed-drug document for the same patient on another day, sent by plain SQL. The
        // database itself has to refuse it.
        QVERIFY(!dene(d.db, QStringLiteral("INSERT INTO STOK_FIS (ID, ROW_VERSION, FIS_TIPI, TARIH, CARI_ID) VALUES (?, 1, 9, ?, ?)"),
                      {990777, at(2026, 4, 2), h->Id()}));
    }

    // The user drops a line whose pack was an owed one: it goes back.
    void droppedLineGivesOwedPackBack()
    {
        THasta *h = d.Hasta(QStringLiteral("SATIR SİLEN"));
        const int stokId = d.Ilac();
        const int alis = d.Fis(sftAlisFaturasi, at(2026, 3, 1));
        const int alisSatir = d.Hareket(alis, stokId, sftAlisFaturasi, shrtGiris, 1, at(2026, 3, 1));
        const int borcFis = d.Fis(sftBorcIlac, at(2026, 4, 1), h->Id());
        d.Exec(QStringLiteral("INSERT INTO BORC_ILAC (STOK_FIS_ID) VALUES ($1)"), {borcFis});
        const int borcSatir = d.Hareket(borcFis, stokId, sftBorcIlac, shrtCikis, 1, at(2026, 4, 1));
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET BRUT_FIYAT = 10, KDV_ORANI = 8 WHERE ID = $1"), {borcSatir});
        const int seri = d.Seri(stokId, QStringLiteral("SNSATIR"), smdtCikmis, sftBorcIlac, at(2028, 1, 1));
        d.SeriHareket(seri, alisSatir, sftAlisFaturasi, shrtGiris);
        d.SeriHareket(seri, borcSatir, sftBorcIlac, shrtCikis);
        TReceteService s;
        Yeni(s, h, d.Kurum(QStringLiteral("SATIR KURUMU")));
        TStokHareketiDto a = ReceteDb::Satir(stokId, 1, 10);
        TStokHareket *satir = s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        s.Save();
        THasta *getirilen = nullptr;
        kalmora::test::TRecordedInteraction kayit;
        // Yes is answered, and the Save that follows moves the only owed unit to the prescription.
        kayit.Record->Answers.push_back(mrYes);
        QVERIFY(s.HastaBorcIlacKontrol(h, getirilen, at(2026, 4, 10)));
        s.Save();
        // The last unit taken: the owed line is gone.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT coalesce(sum(MIKTAR), 0) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {borcFis}), 0.0);
        // The line is taken from the prescription again after the save, and it is dropped by its
        // transient id. Nothing goes back yet; that happens in the next Save.
        satir = s.Entity()->StokHareketleri().Items().first();
        s.DeleteStokHareketiByTransientId(satir->TransientId());
        s.Save();
        QCOMPARE(d.Sayi(QStringLiteral("SELECT coalesce(sum(MIKTAR), 0) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {borcFis}), 1.0);
        // Both the quantity and this very pack must be back on the owed document. The quantity
        // alone would also be right with another pack or with none.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET smh JOIN STOK_HAREKET sh ON sh.ID = "
                                       "smh.STOK_HAREKET_ID WHERE sh.STOK_FIS_ID = $1 AND smh.SERI_MIAD_ID = $2"),
                        {borcFis, seri}),
                 1.0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {s.Entity()->Id()}), 0.0);
    }

    // Answering No takes nothing over.
    void owedUnitsKeptOnNo()
    {
        THasta *h = d.Hasta(QStringLiteral("HAYIR DİYEN"));
        const int stokId = d.Ilac();
        const int borcFis = d.Fis(sftBorcIlac, at(2026, 4, 1), h->Id());
        d.Exec(QStringLiteral("INSERT INTO BORC_ILAC (STOK_FIS_ID) VALUES ($1)"), {borcFis});
        const int borcSatir = d.Hareket(borcFis, stokId, sftBorcIlac, shrtCikis, 1, at(2026, 4, 1));
        const int seri = d.Seri(stokId, QStringLiteral("SNHAYIR"), smdtCikmis, sftBorcIlac, at(2028, 1, 1));
        d.SeriHareket(seri, borcSatir, sftBorcIlac, shrtCikis);
        TReceteService s;
        Yeni(s, h, nullptr);
        TStokHareketiDto a = ReceteDb::Satir(stokId, 1, 10);
        s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        kalmora::test::TRecordedInteraction kayit;
        kayit.Record->Answers.push_back(mrNo);
        THasta *getirilen = nullptr;
        QVERIFY(!s.HastaBorcIlacKontrol(h, getirilen, at(2026, 4, 10)));
        // The person who owes the drug is answered even when the user says No, so the pointer
        // alone does not tell whether something was taken over. The return value does.
        QVERIFY(getirilen);
        QCOMPARE(getirilen->Id(), h->Id());
        QCOMPARE(d.Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE ID = $1"), {borcSatir}), 1.0);
    }

    void deleteRefusals_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("finished at Medula") << "medula"
                                            << "Medula üzerinden aktarılmış ve SGK Onay işlemi yapılmış reçete kaydını silemezsiniz";
    }
    void deleteRefusals()
    {
        QFETCH(QString, mesaj);
        kalmora::test::TRecordedInteraction kayit;
        TReceteService s;
        Yeni(s, d.Hasta(QStringLiteral("SİLİNMEZ")), nullptr);
        TStokHareketiDto a = ReceteDb::Satir(d.Ilac(), 1, 10);
        s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        s.Entity()->SetMedulaSonlandirma(true);
        s.Save();
        const int id = s.Entity()->Id();
        // The refusal is shown as a message and then raised as EAbort, so the text is read from
        // the recorder. The prescription is still in the table.
        QVERIFY_THROWS_EXCEPTION(EAbort, s.DeleteRecete(s.Entity()));
        QVERIFY(kayit.Record->Texts(QStringLiteral("message")).join(QLatin1Char('\n')).contains(mesaj));
        QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM RECETE WHERE STOK_FIS_ID = $1"), {id}), 1.0);
    }
    // The serial screen's wastage exit: a pack on an owed-drug line leaves
    // that line first (a unit less, the line gone at its last unit) and goes
    // onto the day's wastage document; when the wastage save fails the owed
    // line is as it was.
    void wastageExitTakesOwedPack_data()
    {
        QTest::addColumn<int>("borcMiktari");
        QTest::addColumn<bool>("hata");
        // Of three packs one leaves and the line keeps 2. With a single pack the line itself goes,
        // as a line of 0 packs would be left otherwise. The third row repeats the first with a
        // save that fails.
        QTest::newRow("line of 3 keeps 2") << 3 << false;
        QTest::newRow("line of 1 goes") << 1 << false;
        QTest::newRow("failed wastage save changes nothing") << 3 << true;
    }
    void wastageExitTakesOwedPack()
    {
        QFETCH(int, borcMiktari);
        QFETCH(bool, hata);
        // The number series for the wastage documents is made once for all rows.
        static bool seri = false;
        if (!std::exchange(seri, true))
            d.BelgeNumarasi(QStringLiteral("TZayiat.sftZayiat"), QStringLiteral("ZY"));
        fixture::SetSectionRights(TZayiatService::Bolum() + QStringLiteral(".günceltarih"), true, true, true);
        // The wastage service reaches the owed drugs through this hook. The manager it passes on
        // is used for the owed-drug service as well, so both work on one connection and a failed
        // wastage save can undo the change of the owed line.
        THookRegistration kanca = TZayiatService::BorcIlacCozucu.Install(
            [](kalmora::orm::ObjectManager &aManager, const QList<int> &aSeriIdleri) {
                TBorcIlacService servis(aManager);
                return int(servis.SerileriBorcIlactanCikar(aSeriIdleri).size());
            });
        THasta *h = d.Hasta(QStringLiteral("BORÇLU ZAYİAT"));
        const int stokId = d.Ilac();
        const int alis = d.Fis(sftAlisFaturasi, at(2026, 3, 1));
        const int alisSatir = d.Hareket(alis, stokId, sftAlisFaturasi, shrtGiris, borcMiktari, at(2026, 3, 1));
        const int borcFis = d.Fis(sftBorcIlac, at(2026, 4, 1), h->Id());
        d.Exec(QStringLiteral("INSERT INTO BORC_ILAC (STOK_FIS_ID) VALUES ($1)"), {borcFis});
        const int borcSatir = d.Hareket(borcFis, stokId, sftBorcIlac, shrtCikis, borcMiktari, at(2026, 4, 1));
        QList<int> seriler;
        // One pack for each unit, so that quantity and packs of the owed line can be checked
        // against each other later.
        for (int i = 0; i < borcMiktari; ++i) {
            const int id = d.Seri(stokId, QStringLiteral("SNZY%1").arg(i), smdtCikmis, sftBorcIlac, at(2028, 1, 1),
                                  QStringLiteral("P1"));
            d.SeriHareket(id, alisSatir, sftAlisFaturasi, shrtGiris);
            d.SeriHareket(id, borcSatir, sftBorcIlac, shrtCikis);
            seriler << id;
        }
        const auto zayiatSatirlari = [&] {
            return d.Sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = $1 AND FIS_TIPI = 8"), {stokId});
        };
        // A trigger makes the database refuse the wastage line. The error thus comes from the real
        // insert and not from a check in front of it.
        if (hata)
            d.Exec(QStringLiteral(
                "CREATE FUNCTION zayiat_reddi() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.FIS_TIPI = 8 THEN "
                "RAISE EXCEPTION 'zayiat kaydı reddedildi'; END IF; RETURN NEW; END $$; "
                "CREATE TRIGGER zayiat_reddi BEFORE INSERT ON STOK_HAREKET FOR EACH ROW EXECUTE FUNCTION zayiat_reddi()"));
        TZayiatService zayiat;
        if (hata) {
            QVERIFY_THROWS_EXCEPTION(std::exception, zayiat.SerileriZayiataAktar({seriler.first()}));
            // The trigger is dropped before the checks, because a failing check leaves the
            // function and the trigger would then break later tests.
            d.Exec(QStringLiteral("DROP TRIGGER zayiat_reddi ON STOK_HAREKET; DROP FUNCTION zayiat_reddi()"));
            QCOMPARE(d.Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE ID = $1"), {borcSatir}), 3.0);
            QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = $1"), {borcSatir}),
                     3.0);
            // The pack's last section is still the owed drug, so its own row was put back together
            // with the line and its packs.
            QCOMPARE(d.Sayi(QStringLiteral("SELECT SON_HAREKET_BOLUMU FROM SERI_MIAD WHERE ID = $1"), {seriler.first()}),
                     double(sftBorcIlac));
            QCOMPARE(zayiatSatirlari(), 0.0);
            return;
        }
        QCOMPARE(zayiat.SerileriZayiataAktar({seriler.first()}), 1);
        if (borcMiktari == 1) {
            QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE ID = $1"), {borcSatir}), 0.0);
        } else {
            QCOMPARE(d.Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE ID = $1"), {borcSatir}), 2.0);
            // The pack handed over is the one that left the line, and the two others are still on
            // it.
            QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = $1 AND "
                                           "SERI_MIAD_ID = $2"),
                            {borcSatir, seriler.first()}),
                     0.0);
            QCOMPARE(d.Sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = $1"), {borcSatir}),
                     2.0);
        }
        QCOMPARE(zayiatSatirlari(), 1.0);
        // The wastage line has a quantity of 1 and carries this pack, and the pack's last section
        // has moved on to wastage.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT sh.MIKTAR FROM SERI_MIAD_HAREKET smh JOIN STOK_HAREKET sh ON sh.ID = "
                                       "smh.STOK_HAREKET_ID WHERE smh.SERI_MIAD_ID = $1 AND sh.FIS_TIPI = 8"),
                        {seriler.first()}),
                 1.0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT SON_HAREKET_BOLUMU FROM SERI_MIAD WHERE ID = $1"), {seriler.first()}),
                 double(sftZayiat));
    }
};

QTEST_GUILESS_MAIN(TestReceteService)
#include "tst_receteservice.moc"
