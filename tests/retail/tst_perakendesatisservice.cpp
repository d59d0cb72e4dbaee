// The retail sale's rules on a real database: lines from scans, barcode
// lists and files; the checks of a line; the split of the amount due; the
// save with the shortfall, the collections and the user of the sale; the
// hand-off to the stand-in cash register and what it leaves in stock.

#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "data/Cari.h"
#include "data/Hasta.h"
#include "data/ProgramParametreleri.h"
#include "data/EczaneParametreleri.h"
#include "data/StokDepartman.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/StokHareket.h"
#include "platform/orm/Connection.h"
#include "retail/OkcTools.h"
#include "retail/PerakendeSatisService.h"
#include "common/ToolsNumbers.h"
#include "tests/harness/OkcStandin.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/invoice/InvoiceFixture.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

using invoicefx::InvoiceDb;
using kalmora::test::at;

namespace {

// A save that the database refuses after the questions were answered.
class TBasarisizKayit : public TPerakendeSatisService {
public:
    using TPerakendeSatisService::TPerakendeSatisService;

protected:
    // Runs the real checks first, so the refusal comes only from a sale that has already passed
    // them. The exception then rises out of SatisiKaydet, which is how userOfTheSaleComesBack gets
    // a save that breaks off halfway.
    void KayitOncesiKontrol(TStokFis &aFis, bool aIsNew) override
    {
        TPerakendeSatisService::KayitOncesiKontrol(aFis, aIsNew);
        throw Exception(QStringLiteral("kayıt reddedildi"));
    }
};

} // namespace

// The slots share one database, one manager, one set of program parameters and the global rights
// and active user, and Qt Test runs them in the order they are declared. A slot that changes a
// shared value has to put it back, or the slots after it see it. Rows stay in the database between
// the data rows of a test, so products need a barcode of their own or a deliberate reuse.
class TestPerakendeSatisService : public QObject {
    Q_OBJECT

    InvoiceDb d;
    // Not owned: the object was moved into the manager's Save, and this points at the reference
    // that came back.
    TCari *perakende = nullptr;
    TKullanici *kalfa = nullptr;
    // Id of the department that initTestCase saves; urun writes it onto each product, so no
    // product can be made before that slot has run.
    int departman = 0;
    THookRegistration klasor;
    // Services get this same object, not a copy of its values, so a test can change a field after
    // the service was made. firstSaleMakesTheRetailAccount relies on that when it turns the
    // register off just before the save.
    std::shared_ptr<TProgramParametreleri> program = std::make_shared<TProgramParametreleri>();

    // A product with a department of its VAT rate and a sale price of aFiyat.
    int urun(const QString &barkod, double fiyat, int stokTipi = 1, double kdv = 10)
    {
        // The name is built from the barcode, and cardPriceQuestions_data spells out the same name
        // in its expected texts: 8691234000024 gives "ÜRÜN 8691234000024". A change of the pattern
        // here breaks those rows.
        const int id = d.Urun(barkod, QStringLiteral("ÜRÜN ") + barkod, d.grup,
                              {{"DEPARTMAN_ID", departman}, {"STOK_TIPI", stokTipi}, {"KDV_ORANI", kdv}});
        // Dated 2020 so that a test can put a newer price on top of it, as
        // repricingTakesTheCardPrice does with one of 2021, and so that cardPriceQuestions can
        // delete later prices and still keep this one.
        d.Fiyat(id, int(sfytSatis), at(2020, 1, 1), fiyat);
        return id;
    }
    std::unique_ptr<TPerakendeSatisService> servis()
    {
        // Each call gives a service with its own open sale, while the manager and the parameters
        // are the shared ones. The sale stays reachable through Entity() for as long as the caller
        // keeps the service.
        auto s = std::make_unique<TPerakendeSatisService>(*d.manager);
        s->SetProgramParametreleri(program);
        s->YeniSatis();
        return s;
    }
    // A sale of one product of 100.
    std::unique_ptr<TPerakendeSatisService> yuzlukSatis()
    {
        auto s = servis();
        // The counter is padded to ten digits behind the prefix, so a counter of 7 gives
        // 8690000000007, thirteen digits in all. Raising it on each call keeps the barcodes of the
        // generated products apart.
        const int id = urun(QStringLiteral("869%1").arg(++d.n, 10, 10, QLatin1Char('0')), 100);
        // The empty data-matrix means no serial, and the price 0 means that the card's price
        // counts: the line comes to 100, which paymentSplit checks as the total.
        s->UrunEkle(s->FindStokById(id), {}, 1, 0);
        return s;
    }

private slots:
    void initTestCase()
    {
        d.OpenShared();
        auto c = std::make_unique<TCari>();
        c->SetHesapUnvani(QStringLiteral("PERAKENDE MÜŞTERİ"));
        c->SetKod(QStringLiteral("Perakende"));
        // The account has to exist before the first YeniSatis, because a new sale takes the
        // account with the code "Perakende" and would otherwise make one itself.
        perakende = &d.manager->Save(std::move(c));
        auto dep = std::make_unique<TStokDepartman>();
        dep->SetAdi(QStringLiteral("İLAÇ"));
        // The same rate as the default of urun, so that products made without a rate of their own
        // fit this department.
        dep->SetKdvOrani(10);
        dep->SetNo(1);
        departman = d.manager->Save(std::move(dep)).Id();
        d.BelgeNumarasi(QStringLiteral("TFatura.sftPerakendeSatis"), QStringLiteral("PS"));
        kalfa = fixture::AktifKalfa(*d.manager);
        fixture::SetSectionRights(QStringLiteral("satışlar.perakendesatışlar.günceltarih"), true, true, true);
        klasor = OkcTools::OkcXmlPathProvider.Install([] { return OkcTools::DegisimKlasoru(); });
        QDir(OkcTools::DegisimKlasoru()).removeRecursively();
        program->UseOKCPerakende = true;
        // Far above the sales of these tests, the usual one being 100, so a sale goes to the
        // register unless a test lowers the limit.
        program->OkcMaxFisTutari = 4400;
    }
    void cleanupTestCase() { d.CloseShared(); }

    void barcodeLists_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QStringList>("ogeler"); // code|quantity|price
        QTest::addColumn<int>("hatalar");
        // The first entry is quoted because its price has a decimal comma, which would otherwise
        // end the entry: 15,5 has to arrive as 15.5 and not as 15 and a stray 5. The second entry
        // names no price and gives 0, the value for which UrunEkle takes the card's price.
        QTest::newRow("price and card price") << "\"8690000000011=2|15,5\",8690000000028=1"
                                              << QStringList{"8690000000011|2|15.5", "8690000000028|1|0"} << 0;
        QTest::newRow("full stop price") << "8690000000011=3|7.25" << QStringList{"8690000000011|3|7.25"} << 0;
        QTest::newRow("empty") << "" << QStringList{} << 0;
        // One faulty entry counts as one error, although here the code is missing and the quantity
        // is not a number either.
        QTest::newRow("no code") << "=abc" << QStringList{} << 1;
        // A faulty entry is dropped and reported, and reading goes on: the second entry still
        // arrives with its quantity of 1.
        QTest::newRow("word quantity") << "8690000000011=abc,8690000000028=1" << QStringList{"8690000000028|1|0"} << 1;
        QTest::newRow("negative quantity") << "8690000000011=-2" << QStringList{} << 1;
        QTest::newRow("bad price") << "8690000000011=1|on" << QStringList{} << 1;
    }
    void barcodeLists()
    {
        QFETCH(QString, liste);
        QFETCH(QStringList, ogeler);
        QStringList hatalar;
        QStringList okunan;
        // The fields are joined into one text so that a whole list can be compared at once. The
        // numbers are written without trailing zeros, so a quantity of 2 at 15.5 reads "2|15.5"
        // and a missing price reads "0".
        for (const TBarkodListesiOgesi &o : TPerakendeSatisService::BarkodListesiniCoz(liste, hatalar))
            okunan << QStringLiteral("%1|%2|%3").arg(o.Kod).arg(o.Miktar).arg(o.Fiyat);
        QCOMPARE(okunan, ogeler);
        QTEST(int(hatalar.size()), "hatalar");
    }

    // Coloured-prescription products go to a private prescription; an
    // antibiotic is sold when the pharmacy does not want the warning.
    void colouredPrescriptionProducts_data()
    {
        QTest::addColumn<int>("receteTipi");
        QTest::addColumn<bool>("uyari");
        QTest::addColumn<int>("uyariTipi");
        QTest::addColumn<bool>("antibiyotikUyarma");
        QTest::addColumn<QString>("mesaj"); // its start; empty: sold here
        QTest::newRow("free") << int(rtSatisiSerbest) << false << 0 << false << QString();
        QTest::newRow("green") << int(rtYesilReceteKapsaminda) << false << 0 << false
                               << "ÜRÜN X Yeşil Reçete kapsamındadır.";
        QTest::newRow("red") << int(rtKirmiziReceteKapsaminda) << false << 0 << false
                             << "ÜRÜN X Kırmızı Reçete kapsamındadır.";
        QTest::newRow("controlled") << int(rtReceteIleSatisiZorunlu) << true << int(rrstipKontrol) << false
                                    << "İlaç Kontrole Tabi grubuna girmektedir.";
        QTest::newRow("antibiotic warned") << int(rtReceteIleSatisiZorunlu) << true << int(rrstipAntibiyotik) << false
                                           << "İlaç Antibiyotik grubuna girmektedir.";
        QTest::newRow("antibiotic not warned") << int(rtReceteIleSatisiZorunlu) << true << int(rrstipAntibiyotik) << true
                                               << QString();
        // The type alone is not enough for a message: with the product's own warning flag off,
        // even the controlled kind is sold here. Compare the row "controlled", which differs in
        // that flag only.
        QTest::newRow("warning off") << int(rtReceteIleSatisiZorunlu) << false << int(rrstipKontrol) << false << QString();
    }
    void colouredPrescriptionProducts()
    {
        QFETCH(int, receteTipi);
        QFETCH(bool, uyari);
        QFETCH(int, uyariTipi);
        QFETCH(bool, antibiyotikUyarma);
        QFETCH(QString, mesaj);
        auto eczane = std::make_shared<TEczaneParametreleri>();
        eczane->PerakendeAntibiyotikUyarma = antibiyotikUyarma;
        // No sale is opened: the message is worked out from the product and the pharmacy's
        // parameters, so a bare service is enough.
        TPerakendeSatisService s(*d.manager);
        s.SetEczaneParametreleri(eczane);
        // Lives on the stack and is never saved, so these rows leave nothing in the database.
        TStok stok;
        stok.SetUrunAdi(QStringLiteral("ÜRÜN X"));
        stok.SetReceteTipi(TReceteTipi(receteTipi));
        stok.SetRenkliReceteGirisUyarisi(uyari);
        stok.SetRReceteUyariTip(TRenkliReceteUyariTip(uyariTipi));
        const QString m = s.RenkliReceteMesaji(&stok);
        // The empty case needs its own comparison, because startsWith with an empty text is true
        // for any message and would let an unwanted warning pass.
        if (mesaj.isEmpty())
            QCOMPARE(m, QString());
        else
            QVERIFY2(m.startsWith(mesaj), qPrintable(m));
    }

    void lineChecks_data()
    {
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("iskonto");
        QTest::addColumn<bool>("seri");
        QTest::addColumn<bool>("gecer");
        QTest::newRow("plain") << 2.0 << 5.0 << true << true;
        // The edge that is still allowed: a discount of 20 on 1 x 20 brings the line to nothing.
        // The last row goes one cent over it, with 20.01, and is refused.
        QTest::newRow("whole discount") << 1.0 << 20.0 << true << true;
        QTest::newRow("negative quantity") << -2.0 << 0.0 << false << false;
        QTest::newRow("zero quantity") << 0.0 << 0.0 << false << false;
        // The flag decides here: a quantity of 1.5 is refused for goods that are counted by whole
        // packs and accepted in the next row, where the flag is off.
        QTest::newRow("half a pack") << 1.5 << 0.0 << true << false;
        QTest::newRow("half of other goods") << 1.5 << 0.0 << false << true;
        QTest::newRow("negative discount") << 1.0 << -1.0 << false << false;
        QTest::newRow("discount above the amount") << 1.0 << 20.01 << false << false;
    }
    void lineChecks()
    {
        QFETCH(double, miktar);
        QFETCH(double, iskonto);
        QFETCH(bool, seri);
        QFETCH(bool, gecer);
        TStokHareketiDto h;
        h.Miktar = miktar;
        h.BrutFiyat = 20;
        h.IskontoTutar1 = iskonto;
        // The accepted rows need no comparison, since SatirDenetle returns nothing and reports a
        // bad line by throwing; an exception that leaves the slot fails the test.
        if (gecer)
            TPerakendeSatisService::SatirDenetle(h, seri);
        else
            QVERIFY_THROWS_EXCEPTION(Exception, TPerakendeSatisService::SatirDenetle(h, seri));
    }

    // A barcode scanned twice joins its line; a listed price is the
    // discounted price; unknown lines of a file are named.
    void linesFromScansAndFiles()
    {
        auto s = servis();
        const int a = urun(QStringLiteral("8691111111111"), 20);
        const int b = urun(QStringLiteral("8691111111128"), 30);
        QCOMPARE(s->KodunUrunu(TKarekod::Coz(QStringLiteral("8691111111111")))->Id(), a);
        s->UrunEkle(s->KodunUrunu(TKarekod::Coz(QStringLiteral("8691111111111"))), {}, 1, 0);
        // The second scan has to find the line of the first: the list below has two lines, not
        // three, and the first holds a quantity of 2.
        s->UrunEkle(s->KodunUrunu(TKarekod::Coz(QStringLiteral("8691111111111"))), {}, 1, 0);
        // The card says 30 and the price given is 25, so the line carries a discount of (30 - 25)
        // x 2 = 10 while its gross price stays that of the card.
        s->UrunEkle(s->FindStokById(b), {}, 2, 25);
        TOwningList<TStokHareketiDto> satirlar = s->GetStokHareketleri();
        QCOMPARE(satirlar.size(), 2);
        QCOMPARE(satirlar[0]->Miktar, 2.0);
        QCOMPARE(satirlar[1]->IndirimliFiyat, 25.0);
        QCOMPARE(satirlar[1]->IskontoTutar1, 10.0);

        // Three kinds of file line: a known code, which adds one unit, an empty line, which is
        // passed over in silence, and an unknown code, which comes back with its reason and does
        // not stop the rest.
        const QStringList atlanan =
            s->DosyadanEkle({QStringLiteral("8691111111128"), QString(), QStringLiteral("0000000000000")});
        QCOMPARE(atlanan, QStringList{QStringLiteral("0000000000000: ürün bulunamadı")});
        // The unit from the file joins the line that was sold at 25, although the file names no
        // price: 2 + 1 = 3, and no new line at the card's 30.
        QCOMPARE(s->GetStokHareketleri()[1]->Miktar, 3.0);
    }

    void paymentSplit_data()
    {
        QTest::addColumn<bool>("hasta");
        // The field that changed last, as the number that paymentSplit casts to TOdemeAlani. It
        // decides which amounts stay as typed and which one takes up the difference.
        QTest::addColumn<int>("degisen");
        QTest::addColumn<double>("iskonto");
        QTest::addColumn<double>("nakit");
        QTest::addColumn<double>("kart");
        QTest::addColumn<double>("veresiye");
        QTest::addColumn<QList<double>>("sonuc"); // cash, card, on account, due
        QTest::newRow("nothing typed: all in cash") << false << 0 << 0.0 << 0.0 << 0.0 << 0.0
                                                    << QList<double>{100, 0, 0, 100};
        // With a discount of 10 the amount due falls from 100 to 90, and the cash, which had
        // covered everything, follows it down.
        QTest::newRow("discount moves cash") << false << 1 << 10.0 << 100.0 << 0.0 << 0.0
                                             << QList<double>{90, 0, 0, 90};
        QTest::newRow("card alone takes it") << false << 0 << 0.0 << 0.0 << 40.0 << 0.0
                                             << QList<double>{0, 100, 0, 100};
        // Typed cash is not topped up. The missing 20 stay open here and are dealt with only at
        // the save, as shortfallBecomesDiscount shows.
        QTest::newRow("cash typed stays") << false << 2 << 0.0 << 80.0 << 0.0 << 0.0
                                          << QList<double>{80, 0, 0, 100};
        QTest::newRow("card typed: cash pays the rest") << false << 3 << 0.0 << 100.0 << 30.0 << 0.0
                                                        << QList<double>{70, 30, 0, 100};
        // Cash stops at 0 instead of becoming 100 - 120 = -20, and the card keeps the 120 as
        // typed.
        QTest::newRow("card above the due: no cash") << false << 3 << 0.0 << 100.0 << 120.0 << 0.0
                                                     << QList<double>{0, 120, 0, 100};
        // Even with a patient on the sale the rest goes to cash when the card was the field typed:
        // 100 - 45.5 = 54.5, with nothing on account.
        QTest::newRow("patient, card typed: cash pays the rest") << true << 3 << 0.0 << 100.0 << 45.5 << 0.0
                                                                 << QList<double>{54.5, 45.5, 0, 100};
        // Here cash was the field typed, so it cannot take the rest; the patient's account does:
        // 100 - 30 - 20 = 50. The row "cash typed stays" shows the same case without an account to
        // put it on.
        QTest::newRow("patient: rest on account") << true << 2 << 0.0 << 30.0 << 20.0 << 0.0
                                                  << QList<double>{30, 20, 50, 100};
        QTest::newRow("patient on account") << true << 1 << 0.0 << 0.0 << 0.0 << 100.0
                                            << QList<double>{0, 0, 100, 100};
    }
    void paymentSplit()
    {
        QFETCH(bool, hasta);
        QFETCH(int, degisen);
        QFETCH(QList<double>, sonuc);
        auto s = yuzlukSatis();
        // A saved patient replaces the retail customer on the sale. That alone opens the
        // on-account field to the split, since the other inputs are the same for both kinds of
        // row.
        if (hasta)
            s->Entity()->SetCari(&d.manager->Save(std::make_unique<THasta>()));
        TPerakendeOdeme o;
        QFETCH(double, iskonto);
        QFETCH(double, nakit);
        QFETCH(double, kart);
        QFETCH(double, veresiye);
        o.Iskonto = iskonto;
        o.Nakit = nakit;
        o.KrediKarti = kart;
        o.Veresiye = veresiye;
        s->OdemeHesapla(o, TOdemeAlani(degisen));
        QCOMPARE(QList<double>({o.Nakit, o.KrediKarti, o.Veresiye, o.Odenecek}), sonuc);
        // The total stays the value of the goods, 100, also in the row with a discount; only the
        // amount due goes down to 90.
        QCOMPARE(o.Tutar, 100.0);
    }

    // 80 in cash on a sale of 100: the 20 go into the discount; a split
    // payment keeps its cash and card as entered.
    void shortfallBecomesDiscount_data()
    {
        QTest::addColumn<double>("nakit");
        QTest::addColumn<double>("kart");
        QTest::addColumn<double>("onceki"); // a discount typed before
        QTest::addColumn<double>("iskonto");
        QTest::newRow("cash 80") << 80.0 << 0.0 << 0.0 << 20.0;
        QTest::newRow("split 50 + 30") << 50.0 << 30.0 << 0.0 << 20.0;
        // The two discounts add up. The earlier 5 leave 95 due, cash of 70 leaves 25 open, and 5 +
        // 25 = 30 is the discount of the saved sale.
        QTest::newRow("earlier discount 5") << 70.0 << 0.0 << 5.0 << 30.0;
    }
    void shortfallBecomesDiscount()
    {
        QFETCH(double, nakit);
        QFETCH(double, kart);
        QFETCH(double, onceki);
        kalmora::test::TRecordedInteraction kayit;
        auto s = yuzlukSatis();
        TPerakendeOdeme o;
        o.Iskonto = onceki;
        // First the discount is worked in, and this call also fills the cash with the amount due.
        // The typed cash and card are therefore set after it; set before, they would be
        // overwritten or shifted.
        s->OdemeHesapla(o, TOdemeAlani::Iskonto);
        o.Nakit = nakit;
        o.KrediKarti = kart;
        // A sale with a card part has to name its terminal, so index 0 is chosen for it; -1 stands
        // for none.
        o.PosIndex = kart > 0 ? 0 : -1;
        // Cash is named as the field that changed so that the split leaves it alone and the
        // shortfall survives until the save.
        s->OdemeHesapla(o, TOdemeAlani::Nakit);
        QVERIFY(s->SatisiKaydet(o, 0));
        // SatisiKaydet writes the raised discount back into the payment it was given, so the
        // caller sees the final figures: 100 - 80 gives 20.
        QTEST(o.Iskonto, "iskonto");
        QCOMPARE(o.Nakit, nakit);
        QCOMPARE(o.KrediKarti, kart);
        QVERIFY(kayit.Record->Texts(QStringLiteral("message"))
                    .contains(QStringLiteral("Hata|Tahsilat toplamı ile satış toplam tutarı arasındaki fark iskontoya "
                                             "atılacaktır.")));
        const int id = s->Entity()->Id();
        // The stored total and the stored collections must both be what was paid. For 50 in cash
        // and 30 by card both are 80, so no debt is left on the sale.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {id}), nakit + kart);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT TAHSILAT_TOPLAM FROM STOK_FIS WHERE ID = ?"), {id}), nakit + kart);
    }

    void onAccountRefusals()
    {
        // Takes the place of the user: messages and questions are recorded, and questions are
        // answered from Answers. It has to exist before the save that asks.
        kalmora::test::TRecordedInteraction kayit;
        auto s = yuzlukSatis();
        auto h = std::make_unique<THasta>();
        h->SetAdi(QStringLiteral("Ayşe"));
        h->SetSoyadi(QStringLiteral("Kaya"));
        THasta &hasta = d.manager->Save(std::move(h));
        s->Entity()->SetCari(&hasta);
        TPerakendeOdeme o;
        o.Veresiye = 100;
        s->OdemeHesapla(o, TOdemeAlani::Iskonto);
        // First refusal: the patient's card does not allow sales on account. The answer is a plain
        // false with a message, not an exception, and the sale keeps the id 0, so nothing was
        // stored.
        QVERIFY(!s->SatisiKaydet(o, 0));
        QCOMPARE(s->Entity()->Id(), 0);
        QVERIFY(kayit.Record->Texts(QStringLiteral("message")).value(0).startsWith(
            QStringLiteral("Hata|Bu cari karta ait veresiye satış yapamazsınız.")));

        hasta.SetVeresiye(true);
        // Now sales on account are allowed, but the sale of 100 goes over the limit by 100 - 50 =
        // 50, the figure that the question must name.
        hasta.SetKrediLimiti(50);
        // Writes the changed card to the database before the next save, so the limit is in force
        // there and not only in the object.
        d.manager->Flush(&hasta);
        // No at the question ends the save like the refusal above. The same sale and payment are
        // then tried again with yes, which shows that a refused save leaves both usable.
        kayit.Record->Answers = {mrNo};
        QVERIFY(!s->SatisiKaydet(o, 0));
        // value(0) gives an empty text when nothing was asked, so a missing question fails this
        // check instead of reading past the end of the list.
        QVERIFY(kayit.Record->Texts(QStringLiteral("question")).value(0).contains(
            QStringLiteral("Borcu kredi limitini 50,00 TL aşmaktadır!")));
        kayit.Record->Answers = {mrYes};
        QVERIFY(s->SatisiKaydet(o, 0));
        QVERIFY(s->Entity()->Id() > 0);
    }

    // The sale in another user's name: saved under that user, and the active
    // user is back afterwards also when the save fails.
    void userOfTheSaleComesBack()
    {
        TKullanici *satici = fixture::NewKullanici(*d.manager, QStringLiteral("satici"), QStringLiteral("x"), kalfa->Rol());
        // Taken before either save, as the id that must be active again after the failed one and
        // after the good one.
        const int aktif = TAppManager::GetInstance().AktifKullanici()->Id();
        {
            TBasarisizKayit s(*d.manager);
            s.SetProgramParametreleri(program);
            s.YeniSatis();
            s.UrunEkle(s.FindStokById(urun(QStringLiteral("8692222222222"), 10)), {}, 1, 0);
            TPerakendeOdeme o;
            s.OdemeHesapla(o, TOdemeAlani::Yok);
            // The failure comes after the seller was named for the sale, so this covers the way
            // out by exception; the save further down covers the normal return.
            QVERIFY_THROWS_EXCEPTION(Exception, s.SatisiKaydet(o, satici->Id()));
            QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Id(), aktif);
        }
        auto s = yuzlukSatis();
        TPerakendeOdeme o;
        s->OdemeHesapla(o, TOdemeAlani::Yok);
        QVERIFY(s->SatisiKaydet(o, satici->Id()));
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Id(), aktif);
        // Read from the stored row, because the active user is already back by now and could not
        // show under whom the sale was written.
        QCOMPARE(d.Value(QStringLiteral("SELECT CREATOR_USER_ID FROM STOK_FIS WHERE ID = ?"), {s->Entity()->Id()}).toInt(),
                 satici->Id());
    }

    // A new installation has no account of the sales over the counter: the
    // first sale makes it ("Perakende") and is saved on it, and the next
    // sale takes the same one.
    void firstSaleMakesTheRetailAccount()
    {
        const QString hesap = QStringLiteral("SELECT count(*) FROM CARIBASE WHERE KOD = 'Perakende'");
        // The account is renamed, not deleted, since the sales of earlier tests refer to it. To
        // the service it looks as if no account with the code "Perakende" existed.
        d.Exec(QStringLiteral("UPDATE CARIBASE SET KOD = 'Perakende-eski' WHERE ID = ?"), {perakende->Id()});
        // The order of the two updates matters: the account made by this test gives up the code
        // first, then the old one takes it back. The other way round both would carry "Perakende"
        // for a moment, and the second update would rename them both. As a guard it also runs when
        // a check ends the slot early.
        const auto geriAl = qScopeGuard([&] {
            d.Exec(QStringLiteral("UPDATE CARIBASE SET KOD = 'Perakende-yeni' WHERE KOD = 'Perakende'"));
            d.Exec(QStringLiteral("UPDATE CARIBASE SET KOD = 'Perakende' WHERE ID = ?"), {perakende->Id()});
        });
        auto yeni = std::make_unique<TPerakendeSatisService>(*d.manager);
        yeni->SetProgramParametreleri(program);
        yeni->YeniSatis();
        QVERIFY(yeni->Entity()->Cari());
        QCOMPARE(yeni->Entity()->Cari()->Kod(), QStringLiteral("Perakende"));
        // Counted as early as here because YeniSatis alone makes the account, before any product
        // or save.
        QCOMPARE(d.Value(hesap).toInt(), 1);
        const int stok = urun(QStringLiteral("869%1").arg(++d.n, 10, 10, QLatin1Char('0')), 100);
        yeni->UrunEkle(yeni->FindStokById(stok), {}, 1, 0);
        TPerakendeOdeme o;
        yeni->OdemeHesapla(o, TOdemeAlani::Yok);
        // This test is about the account, so the register is left out of the save. The guard turns
        // it on again for the tests that follow, which share the parameters.
        program->UseOKCPerakende = false;
        const auto okc = qScopeGuard([&] { program->UseOKCPerakende = true; });
        QVERIFY(yeni->SatisiKaydet(o, 0));
        // The account is taken from the stored sale and not from the object, so the checks show
        // what was really written.
        const int cari = d.Value(QStringLiteral("SELECT CARI_ID FROM STOK_FIS WHERE ID = ?"), {yeni->Entity()->Id()}).toInt();
        QCOMPARE(d.Value(QStringLiteral("SELECT KOD FROM CARIBASE WHERE ID = ?"), {cari}).toString(), QStringLiteral("Perakende"));
        // A second service must find the account by its code; the count of 1 at the end shows that
        // it did not make another.
        auto sonraki = std::make_unique<TPerakendeSatisService>(*d.manager);
        sonraki->YeniSatis();
        QCOMPARE(sonraki->Entity()->Cari()->Id(), cari);
        QCOMPARE(d.Value(hesap).toInt(), 1);
    }

    // The final save through the stand-in register: printed lines count in
    // stock, a failed print keeps them temporary; over the limit a personal
    // invoice; the register elsewhere puts the sale on hold.
    void handOffToTheRegister()
    {
        kalmora::test::TRecordedInteraction kayit;
        kalmora::test::TOkcStandin standin(QStringLiteral("okc-standin-satis"), OkcTools::GetOkcPath(),
                                           OkcTools::DegisimKlasoru());
        // OdemeHesapla with no changed field puts the whole amount into cash, so the save has no
        // shortfall and no question.
        const auto kaydet = [&](TPerakendeSatisService &s) {
            TPerakendeOdeme o;
            s.OdemeHesapla(o, TOdemeAlani::Yok);
            QVERIFY(s.SatisiKaydet(o, 0));
        };
        // True when the lines of the sale are marked as temporary. A sale without lines gives null
        // and so false; the sales asked about here have one line each.
        const auto gecici = [&](int fis) {
            return d.Value(QStringLiteral("SELECT bool_and(GECICI = 'T') FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fis})
                .toBool();
        };

        auto s = yuzlukSatis();
        // A number with characters that would lead out of the folder if it were used as a path, to
        // check that the file name is built from it with care.
        s->Entity()->SetNo(QStringLiteral("A/../1"));
        kaydet(*s);
        // The save alone does not make the lines final; that waits for the outcome of OkcyeGonder.
        QVERIFY(gecici(s->Entity()->Id()));
        TOkcFisYazdirResponseDto cevap;
        QCOMPARE(s->OkcyeGonder(true, cevap), TOkcGonderim::Yazdirildi);
        // The four characters "/../" become four underscores, then follow a full stop and the date
        // of the sale: for 5 March 2024 the name is A____1.05032024.xml. Inside the file the
        // number stays as it was entered.
        const QString ad = QStringLiteral("A____1.") + s->Entity()->Tarih().toString(QStringLiteral("ddMMyyyy"))
            + QStringLiteral(".xml");
        QCOMPARE(standin.Okunanlar(), QStringList{ad});
        QVERIFY(standin.Okunan(ad).contains("<faturano>A/../1</faturano>"));
        QCOMPARE(d.Value(QStringLiteral("SELECT OKC_STATE FROM STOK_FIS WHERE ID = ?"), {s->Entity()->Id()}).toInt(),
                 int(okcYazdirildi));
        QVERIFY(!gecici(s->Entity()->Id()));
        // A printed sale is not sent twice: the second call only reports that it was printed. From
        // then on DegisiklikDenetle refuses changes to it too.
        QCOMPARE(s->OkcyeGonder(true, cevap), TOkcGonderim::ZatenYazdirilmis);
        QVERIFY_THROWS_EXCEPTION(Exception, s->DegisiklikDenetle());

        standin.Ayarla(QStringLiteral("Cevap"), QStringLiteral("fail"));
        s = yuzlukSatis();
        kaydet(*s);
        QCOMPARE(s->OkcyeGonder(true, cevap), TOkcGonderim::Basarisiz);
        QCOMPARE(cevap.ResponseMessage, QStringLiteral("Kağıt bitti"));
        QCOMPARE(s->Entity()->OkcState(), okcYazdirmaHatasi);
        QVERIFY(gecici(s->Entity()->Id()));

        s = yuzlukSatis();
        kaydet(*s);
        // With false the register is not at this workplace: nothing is sent, and the sale waits
        // with temporary lines.
        QCOMPARE(s->OkcyeGonder(false, cevap), TOkcGonderim::Beklemede);
        QCOMPARE(s->Entity()->OkcState(), okcBeklemede);
        QVERIFY(gecici(s->Entity()->Id()));

        // One cent below the sale of 100, so the sale is over the limit by the smallest amount.
        program->OkcMaxFisTutari = 99.99;
        s = yuzlukSatis();
        kaydet(*s);
        QCOMPARE(s->OkcyeGonder(true, cevap), TOkcGonderim::SahisFaturasi);
        // An invoice takes the place of the receipt, so no print is needed and the lines become
        // final without the register.
        QCOMPARE(s->Entity()->OkcState(), okcYazdirmaGerekmiyor);
        QVERIFY(!gecici(s->Entity()->Id()));
        program->OkcMaxFisTutari = 4400;
        // Only the first and the failed sale wrote a file. The repeated call, the sale on hold and
        // the one for the invoice must have sent nothing.
        QCOMPARE(standin.Okunanlar().size(), 2);
        QVERIFY(standin.Kapat());
    }

    // A sale the register printed becomes final: its temporary lines are
    // written in one statement, as many for 9 lines as for 2.
    void madeFinalInOneStatement()
    {
        kalmora::test::TRecordedInteraction kayit;
        kalmora::test::TOkcStandin standin(QStringLiteral("okc-standin-kesin"), OkcTools::GetOkcPath(),
                                           OkcTools::DegisimKlasoru());
        // Returns the number of line updates that the hand-off made, or a negative number for the
        // step that failed: -1 the save, -2 the temporary lines after it, -3 the hand-off. The Qt
        // Test macros end a function with a plain return, which a lambda with a result cannot use.
        const auto satirGuncellemeleri = [&](int satirSayisi) {
            auto s = servis();
            for (int i = 0; i < satirSayisi; ++i)
                s->UrunEkle(s->FindStokById(urun(QStringLiteral("869%1").arg(++d.n, 10, 10, QLatin1Char('0')), 10)), {}, 1, 0);
            TPerakendeOdeme o;
            s->OdemeHesapla(o, TOdemeAlani::Yok);
            if (!s->SatisiKaydet(o, 0))
                return -1;
            const int fis = s->Entity()->Id();
            const auto geciciSatir = [&] {
                return d.Value(QStringLiteral("SELECT count(*) FILTER (WHERE GECICI = 'T') FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"),
                               {fis})
                    .toInt();
            };
            if (geciciSatir() != satirSayisi)
                return -2;
            int sayac = 0;
            // Installed after the save, so that only statements of the hand-off are counted.
            // simplified() evens out line breaks and spaces before the comparison, and the space
            // after the table's name keeps out tables whose names merely begin the same way.
            const int kanca = kalmora::orm::Connection::AddProgramStatementHook([&](const QString &sql, const QVariantList &) {
                if (sql.simplified().startsWith(QLatin1String("UPDATE STOK_HAREKET ")))
                    ++sayac;
            });
            TOkcFisYazdirResponseDto cevap;
            const TOkcGonderim sonuc = s->OkcyeGonder(true, cevap);
            // Removed before the next check, which may return: the hook holds a reference to the
            // local counter and must not outlive it.
            kalmora::orm::Connection::RemoveProgramStatementHook(kanca);
            if (sonuc != TOkcGonderim::Yazdirildi || geciciSatir() != 0)
                return -3;
            return sayac;
        };
        QCOMPARE(satirGuncellemeleri(2), 1);
        // One update per line would give 2 and 9 here; the same 1 for both sizes shows that the
        // cost does not grow with the sale.
        QCOMPARE(satirGuncellemeleri(9), 1);
        QVERIFY(standin.Kapat());
    }

    // Other goods kept by pack: a larger quantity takes the packs on hand,
    // nearest expiry first, never an expired one or one the sale holds;
    // nothing leaves the stock before the sale is saved.
    void packsFillTheQuantity()
    {
        const int stok = urun(QStringLiteral("8691234000017"), 10, int(stIlacDisi));
        // An earlier receipt that brings in 4 units, one for each of the packs below, so that the
        // packs have a movement by which they came into stock.
        const int fis = d.Fis(11, at(2024, 1, 1));
        const int giris = d.Hareket(fis, stok, 11, 1, 4, at(2024, 1, 1));
        const QDate bugun = QDate::currentDate();
        const auto paket = [&](const char *seri, const QDate &miad) {
            const int id = d.Seri(stok, QString::fromLatin1(seri), 1, 11, QDateTime(miad, QTime(0, 0)), QStringLiteral("L1"),
                                  {{"BARKOD", QStringLiteral("8691234000017")}});
            d.SeriHareket(id, giris, 11, 1);
            return id;
        };
        // The packs are entered out of the order of their expiry, with the latest first, so a
        // result in the order of entry or id would not pass.
        const int gec = paket("GEC", bugun.addYears(2));
        const int yakin = paket("YAKIN", bugun.addMonths(2));
        paket("DOLMUS", bugun.addDays(-3));
        const int orta = paket("ORTA", bugun.addYears(1));

        auto s = servis();
        // UrunEkle returns the id of the line, the key for the calls that follow. The line begins
        // with one unit and no pack, since no serial was given.
        const QString tid = s->UrunEkle(s->FindStokById(stok), {}, 1, 0);
        const auto seriler = [&] {
            QStringList l;
            for (const auto &h : s->GetSeriMiadHareketleri(tid))
                l << h->SeriNo;
            return l;
        };
        QVERIFY(!s->SeriMiktariniTamamla(tid, 0 + 0)); // nothing to add
        QVERIFY(s->SeriMiktariniTamamla(tid, 1));
        QCOMPARE(seriler(), QStringList{QStringLiteral("YAKIN")});
        // The number is the quantity that the line should reach, not the one to add: one pack is
        // already there, so a target of 3 takes two more.
        QVERIFY(s->SeriMiktariniTamamla(tid, 3));
        QCOMPARE(seriler(), (QStringList{QStringLiteral("YAKIN"), QStringLiteral("ORTA"), QStringLiteral("GEC")}));
        // The expired pack is never taken: a fourth unit finds none.
        QVERIFY(!s->SeriMiktariniTamamla(tid, 4));
        QCOMPARE(seriler().size(), 3);
        // A quantity below the packs already on the line is refused with an exception, unlike a
        // lack of stock, which only gives false.
        QVERIFY_THROWS_EXCEPTION(Exception, s->SeriMiktariniTamamla(tid, 2));
        // Not saved yet: the packs are still on hand.
        for (int seri : {gec, yakin, orta})
            QCOMPARE(d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = ?"), {seri}).toInt(), 1);
    }

    // A product before it joins the sale, scanned or picked: a drug without
    // its data-matrix asks (while the warning is on), other goods take the
    // nearest pack on hand.
    void productEntry_data()
    {
        QTest::addColumn<int>("stokTipi");
        QTest::addColumn<bool>("uyar");
        QTest::addColumn<bool>("karekodlu"); // scanned with its serial
        QTest::addColumn<bool>("paketVar");  // a pack on hand
        QTest::addColumn<int>("cevap");      // the answer to the question, 0: none expected
        QTest::addColumn<bool>("eklenir");
        QTest::addColumn<QString>("seri");   // the serial the line takes
        QTest::newRow("drug without data-matrix, yes") << int(stIlac) << true << false << false << int(mrYes) << true
                                                       << QString();
        QTest::newRow("drug without data-matrix, no") << int(stIlac) << true << false << false << int(mrNo) << false
                                                      << QString();
        QTest::newRow("warning off") << int(stIlac) << false << false << false << 0 << true << QString();
        QTest::newRow("drug with its data-matrix") << int(stIlac) << true << true << false << 0 << true << "OKUNAN";
        QTest::newRow("other goods take the nearest pack") << int(stIlacDisi) << true << false << true << 0 << true
                                                           << "YAKIN";
        QTest::newRow("other goods with their pack") << int(stIlacDisi) << true << true << true << 0 << true << "OKUNAN";
        QTest::newRow("other goods, none on hand") << int(stIlacDisi) << true << false << false << 0 << true << QString();
    }
    void productEntry()
    {
        QFETCH(int, stokTipi);
        QFETCH(bool, uyar);
        QFETCH(bool, karekodlu);
        QFETCH(bool, paketVar);
        QFETCH(int, cevap);
        // A new barcode for each row, because the products and packs of earlier rows stay in the
        // database and could otherwise be taken here.
        const QString barkod = QStringLiteral("869%1").arg(++d.n, 10, 10, QLatin1Char('0'));
        const int stok = urun(barkod, 10, stokTipi);
        if (paketVar) {
            const int fis = d.Fis(11, at(2024, 1, 1));
            const int giris = d.Hareket(fis, stok, 11, 1, 2, at(2024, 1, 1));
            // The later pack is entered first, so picking the first one entered would give GEC and
            // fail the row that expects YAKIN.
            for (const auto &[seri, ay] : {std::pair{"GEC", 12}, std::pair{"YAKIN", 3}}) {
                const int id = d.Seri(stok, QString::fromLatin1(seri), 1, 11,
                                      QDateTime(QDate::currentDate().addMonths(ay), QTime(0, 0)), QStringLiteral("L1"),
                                      {{"BARKOD", barkod}});
                d.SeriHareket(id, giris, 11, 1);
            }
        }
        auto eczane = std::make_shared<TEczaneParametreleri>();
        eczane->PerakendeKarekodsuzIlacUyar = uyar;
        kalmora::test::TRecordedInteraction kayit;
        // An answer is laid ready only where a question is expected. In the other rows the list of
        // questions must stay empty, which is checked below.
        if (cevap)
            kayit.Record->Answers = {cevap};
        auto s = servis();
        s->SetEczaneParametreleri(eczane);
        TKarekod kod;
        kod.Barkod = barkod;
        if (karekodlu) {
            // This serial is not among the packs on hand. In the row where both exist it must win:
            // what was scanned is not replaced by the nearest pack.
            kod.SeriNo = QStringLiteral("OKUNAN");
            kod.MiadTarihi = QDate::currentDate().addYears(1);
        }
        TStok *urunu = s->FindStokById(stok);
        // UrunGirisi decides whether the product may join and writes the serial it chose into the
        // code it is given. The code therefore has to be passed on to UrunEkle after this call,
        // not before it.
        QTEST(s->UrunGirisi(urunu, kod), "eklenir");
        QTEST(kod.SeriNo, "seri");
        const QStringList sorular = kayit.Record->Texts(QStringLiteral("question"));
        if (cevap)
            QCOMPARE(sorular, QStringList{QStringLiteral(
                                  "Onay|İlacınızı karekodsuz olarak çıkış yaptınız.\r\n\r\nDevam etmek istiyor musunuz?")});
        else
            QCOMPARE(sorular, QStringList());
        // What the line gets is what the scan and the rule left.
        if (kod.SeriNo == QLatin1String("YAKIN")) {
            // The last step of the path: the serial picked from stock must arrive on the line as
            // its one pack.
            const QString tid = s->UrunEkle(urunu, kod, 1, 0);
            QCOMPARE(s->GetSeriMiadHareketleri(tid).size(), 1u);
            QCOMPARE(s->GetSeriMiadHareketleri(tid).front()->SeriNo, QStringLiteral("YAKIN"));
        }
    }

    // A line typed in the grid: the field that changed decides the others;
    // a refused change leaves the line as it was.
    void typedLineChanges_data()
    {
        QTest::addColumn<int>("stokTipi");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<double>("deger");
        QTest::addColumn<int>("cevap"); // the answer to the card-price question, 0: none asked
        QTest::addColumn<QList<double>>("satir"); // quantity, gross, discounted, discount amount
        QTest::addColumn<QString>("hata");
        QTest::addColumn<bool>("fiyatYetkisi"); // the user's price right
        const QString yok;
        // The line: 2 at 20, nothing off.
        QTest::newRow("quantity") << int(stIlac) << "Miktar" << 3.0 << 0 << QList<double>{3, 20, 20, 0} << yok << false;
        // The discounted price is typed per unit, the discount is kept for the line: (20 - 18) x 2
        // = 4.
        QTest::newRow("discounted price") << int(stIlac) << "IndirimliFiyat" << 18.0 << 0 << QList<double>{2, 20, 18, 4}
                                          << yok << false;
        // The same relation from the other side: 5 over 2 units is 2.5 each, so the discounted
        // price becomes 17.5.
        QTest::newRow("discount amount") << int(stIlac) << "IskontoTutari" << 5.0 << 0
                                         << QList<double>{2, 20, 17.5, 5} << yok << false;
        // Ten per cent of 20 is 2 for each unit, which gives the same line as typing a price of
        // 18.
        QTest::newRow("discount rate") << int(stIlac) << "IskontoOrani" << 10.0 << 0 << QList<double>{2, 20, 18, 4}
                                       << yok << false;
        // The typed 25 is dropped without an error and the line keeps 20; other goods take it in
        // the next row.
        QTest::newRow("a drug's gross price is the card's") << int(stIlac) << "BrutFiyat" << 25.0 << 0
                                                            << QList<double>{2, 20, 20, 0} << yok << false;
        QTest::newRow("gross price of other goods") << int(stIlacDisi) << "BrutFiyat" << 25.0 << int(mrNo)
                                                    << QList<double>{2, 25, 25, 0} << yok << true;
        // A discounted price above the gross price does not become a negative discount: the gross
        // price rises to 22 with it and the discount stays 0.
        QTest::newRow("discounted above the gross price") << int(stIlacDisi) << "IndirimliFiyat" << 22.0 << int(mrNo)
                                                          << QList<double>{2, 22, 22, 0} << yok << true;
        QTest::newRow("zero quantity") << int(stIlac) << "Miktar" << 0.0 << 0 << QList<double>{2, 20, 20, 0}
                                       << "Miktar Sıfır Olamaz!" << false;
        QTest::newRow("half a pack of a drug") << int(stIlac) << "Miktar" << 1.5 << 0 << QList<double>{2, 20, 20, 0}
                                               << "Bu ürünün miktarı tam sayı olmalıdır." << false;
        QTest::newRow("half of other goods") << int(stIlacDisi) << "Miktar" << 1.5 << 0
                                             << QList<double>{1.5, 20, 20, 0} << yok << false;
        // One cent above the value of the line, 2 x 20 = 40. The refusal names that value, and the
        // line keeps its old figures.
        QTest::newRow("discount above the amount") << int(stIlac) << "IskontoTutari" << 40.01 << 0
                                                   << QList<double>{2, 20, 20, 0}
                                                   << "İskonto tutarı satırın tutarından (40.00) büyük olamaz." << false;
        // Without the price right nobody is asked: the line takes the price, the card keeps its own.
        QTest::newRow("gross price of other goods, no price right")
            << int(stIlacDisi) << "BrutFiyat" << 25.0 << 0 << QList<double>{2, 25, 25, 0} << yok << false;
        QTest::newRow("discounted above the gross price, no price right")
            << int(stIlacDisi) << "IndirimliFiyat" << 22.0 << 0 << QList<double>{2, 22, 22, 0} << yok << false;
    }

    void typedLineChanges()
    {
        QFETCH(int, stokTipi);
        QFETCH(QString, alan);
        QFETCH(double, deger);
        QFETCH(int, cevap);
        QFETCH(QList<double>, satir);
        QFETCH(QString, hata);
        QFETCH(bool, fiyatYetkisi);
        // The price right is given together with the date right that the fixture had set, and the
        // guard below goes back to the date right alone, so that a later row without the price
        // right does not inherit it.
        if (fiyatYetkisi)
            fixture::SetRights(fixture::SectionRights({QStringLiteral("satışlar.perakendesatışlar.günceltarih"),
                                                       QStringLiteral("fiyatlar.hızlıfiyatdeğişikliği")}));
        const auto geriAl = qScopeGuard([] {
            fixture::SetSectionRights(QStringLiteral("satışlar.perakendesatışlar.günceltarih"), true, true, true);
        });
        kalmora::test::TRecordedInteraction kayit;
        if (cevap)
            kayit.Record->Answers = {cevap};
        auto s = servis();
        const int stok = urun(QStringLiteral("869%1").arg(++d.n, 10, 10, QLatin1Char('0')), 20, stokTipi);
        // For a product on the official list the question about a discounted price above the
        // card's does not come, as cardPriceQuestions shows, so the rows that expect an answer
        // need the flag off. RETURNING gives the helper a value to read.
        d.Value(QStringLiteral("UPDATE STOK SET IEGM = 'F' WHERE ID = ? RETURNING ID"), {stok}); // off the official list
        const QString tid = s->UrunEkle(s->FindStokById(stok), {}, 2, 0);
        // The row as the grid showed it before the edit. SatirDegistir gets it next to the new
        // row, and the one field in which they differ tells it what was typed.
        TSatirGirdisi eski;
        eski.Miktar = 2;
        eski.BrutFiyat = eski.IndirimliFiyat = 20;
        TSatirGirdisi yeni = eski;
        // Runs in step with the names below: "IskontoTutari" is at index 3 in both, so the value
        // goes into yeni.IskontoTutari. A new field has to be added at the same place in each.
        double *alanlar[] = {&yeni.Miktar, &yeni.BrutFiyat, &yeni.IndirimliFiyat, &yeni.IskontoTutari, &yeni.IskontoOrani};
        const QStringList adlar{"Miktar", "BrutFiyat", "IndirimliFiyat", "IskontoTutari", "IskontoOrani"};
        // An unknown name would give the index -1 and a write in front of the array, so the test
        // stops here first.
        QVERIFY(adlar.contains(alan));
        *alanlar[adlar.indexOf(alan)] = deger;
        if (hata.isEmpty()) {
            s->SatirDegistir(tid, eski, yeni);
        } else {
            // Caught by hand because the text of the refusal is compared, not only the fact that
            // something was thrown.
            try {
                s->SatirDegistir(tid, eski, yeni);
                QFAIL("not refused");
            } catch (const Exception &e) {
                QCOMPARE(e.Message(), hata);
            }
        }
        const TOwningList<TStokHareketiDto> satirlar = s->GetStokHareketleri();
        QCOMPARE(satirlar.size(), 1);
        const TStokHareketiDto &h = *satirlar[0];
        // The discounted price is rounded to cents before the comparison, since it can come from
        // dividing the line's discount by its quantity.
        QCOMPARE(QList<double>({h.Miktar, h.BrutFiyat, Tools::RoundDecimal(h.IndirimliFiyat, 2), h.IskontoTutar1}), satir);
        // The card-price question is asked only of other goods, and "no" keeps the card.
        QCOMPARE(kayit.Record->Texts(QStringLiteral("question")).size(), cevap ? 1 : 0);
        // The typed price must not reach the card in any of the rows, whether the question was
        // answered with no or never asked.
        QCOMPARE(s->FindStokFiyat(s->FindStokById(stok), sfytSatis, QDateTime::currentDateTime())->Fiyat(), 20.0);
        QVERIFY_THROWS_EXCEPTION(Exception, s->SatirDegistir(QStringLiteral("yok"), eski, yeni));
    }

    // Keypad plus and minus keep the unit discount and are checked as a
    // typed quantity.
    void plusAndMinus_data()
    {
        QTest::addColumn<int>("fark");
        QTest::addColumn<QList<double>>("satir"); // quantity, discount amount
        QTest::addColumn<QString>("hata");
        QTest::newRow("plus") << 1 << QList<double>{3, 6} << QString();
        QTest::newRow("minus") << -1 << QList<double>{1, 2} << QString();
        QTest::newRow("minus below one") << -2 << QList<double>{2, 4} << "Miktar en az 1 olmalıdır.";
    }
    void plusAndMinus()
    {
        QFETCH(int, fark);
        QFETCH(QList<double>, satir);
        QFETCH(QString, hata);
        auto s = servis();
        const int stok = urun(QStringLiteral("869%1").arg(++d.n, 10, 10, QLatin1Char('0')), 20);
        // Two units at 18 on a card price of 20 carry a discount of 4, or 2 for each unit. One
        // more unit gives 3 and 6, one fewer gives 1 and 2; two fewer would reach 0 and are
        // refused.
        const QString tid = s->UrunEkle(s->FindStokById(stok), {}, 2, 18);
        if (hata.isEmpty()) {
            QVERIFY(s->MiktarDegistir(tid, fark));
        } else {
            try {
                s->MiktarDegistir(tid, fark);
                QFAIL("not refused");
            } catch (const Exception &e) {
                QCOMPARE(e.Message(), hata);
            }
        }
        const TOwningList<TStokHareketiDto> satirlar = s->GetStokHareketleri();
        QCOMPARE(QList<double>({satirlar[0]->Miktar, satirlar[0]->IskontoTutar1}), satir);
        // An unknown line gives false here, while SatirDegistir throws for it.
        QVERIFY(!s->MiktarDegistir(QStringLiteral("yok"), 1));
    }

    // Other goods kept by pack: the scan takes the nearest pack, a larger
    // quantity by either way the next ones, and no way leaves fewer units
    // than packs.
    void bothWaysKeepThePacks()
    {
        const QString barkod = QStringLiteral("8691234000048");
        const int stok = urun(barkod, 10, int(stIlacDisi));
        const int fis = d.Fis(11, at(2024, 1, 1));
        const int giris = d.Hareket(fis, stok, 11, 1, 3, at(2024, 1, 1));
        // Entered with the latest expiry first, so that the order P1, P2, P3 expected below can
        // only come from the expiry dates.
        for (const auto &[seri, ay] : {std::pair{"P3", 9}, std::pair{"P1", 3}, std::pair{"P2", 6}}) {
            const int id = d.Seri(stok, QString::fromLatin1(seri), 1, 11,
                                  QDateTime(QDate::currentDate().addMonths(ay), QTime(0, 0)), QStringLiteral("L1"),
                                  {{"BARKOD", barkod}});
            d.SeriHareket(id, giris, 11, 1);
        }
        auto s = servis();
        TKarekod kod = TKarekod::Coz(barkod);
        TStok *urunu = s->KodunUrunu(kod);
        QVERIFY(s->UrunGirisi(urunu, kod));
        const QString tid = s->UrunEkle(urunu, kod, 1, 0);
        const auto seriler = [&] {
            QStringList l;
            for (const auto &h : s->GetSeriMiadHareketleri(tid))
                l << h->SeriNo;
            return l;
        };
        QCOMPARE(seriler(), QStringList{QStringLiteral("P1")});
        // The keypad way: the second unit brings the second pack along in the same call.
        QVERIFY(s->MiktarDegistir(tid, 1));
        QCOMPARE(seriler(), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
        TSatirGirdisi eski;
        eski.Miktar = 2;
        eski.BrutFiyat = eski.IndirimliFiyat = 10;
        TSatirGirdisi yeni = eski;
        yeni.Miktar = 3;
        // The typed way, from 2 to 3, has to go on where the keypad stopped and take the third
        // pack.
        s->SatirDegistir(tid, eski, yeni);
        QCOMPARE(seriler(), (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}));
        const QString azaltma =
            QStringLiteral("Miktar Sayısı Seri Sayısından Küçük Olamaz!\r\nSeriyi Çıkartmak İçin Üzerine Gelip Silin");
        // The line now stands at 3 with three packs, so the old row is brought up to date before
        // the attempt to go down to 2.
        eski.Miktar = 3;
        yeni.Miktar = 2;
        try {
            s->SatirDegistir(tid, eski, yeni);
            QFAIL("typed quantity below the packs");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), azaltma);
        }
        try {
            s->MiktarDegistir(tid, -1);
            QFAIL("minus below the packs");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), azaltma);
        }
        // After both refusals quantity and packs still match, 3 and 3; neither way may have
        // lowered the quantity before it checked the packs.
        QCOMPARE(s->GetStokHareketleri()[0]->Miktar, 3.0);
        QCOMPARE(seriler().size(), 3);
    }

    // The payment buttons: the whole amount due in one kind; on account
    // only on an account of its own.
    void paymentButtons_data()
    {
        QTest::addColumn<bool>("hasta");
        QTest::addColumn<int>("tur");
        QTest::addColumn<QList<double>>("sonuc"); // cash, card, on account
        QTest::addColumn<bool>("kabul");
        QTest::newRow("cash") << false << int(TOdemeTuru::Nakit) << QList<double>{100, 0, 0} << true;
        QTest::newRow("card") << false << int(TOdemeTuru::KrediKarti) << QList<double>{0, 100, 0} << true;
        QTest::newRow("on account of a patient") << true << int(TOdemeTuru::Veresiye) << QList<double>{0, 0, 100} << true;
        // The retail customer has no account of its own to owe on, so the button is refused with a
        // message and the 60 and 40 entered before stay as they are.
        QTest::newRow("on account of the retail customer") << false << int(TOdemeTuru::Veresiye)
                                                           << QList<double>{60, 40, 0} << false;
    }
    void paymentButtons()
    {
        QFETCH(bool, hasta);
        QFETCH(int, tur);
        QFETCH(bool, kabul);
        kalmora::test::TRecordedInteraction kayit;
        auto s = yuzlukSatis();
        if (hasta)
            s->Entity()->SetCari(&d.manager->Save(std::make_unique<THasta>()));
        TPerakendeOdeme o;
        o.Nakit = 60;
        o.KrediKarti = 40;
        s->OdemeHesapla(o, TOdemeAlani::Nakit);
        // The button replaces the earlier split: for cash, 60 and 40 become 100 and 0. A refusal
        // gives false and changes none of the three amounts.
        QCOMPARE(s->TekOdeme(o, TOdemeTuru(tur)), kabul);
        QTEST(QList<double>({o.Nakit, o.KrediKarti, o.Veresiye}), "sonuc");
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                 kabul ? QStringList() : QStringList{QStringLiteral("Uyarı|Veresiye için hasta seçmelisiniz.")});
    }

    void cardPriceQuestions_data()
    {
        QTest::addColumn<int>("stokTipi");
        QTest::addColumn<bool>("iegm");
        QTest::addColumn<double>("yeni");
        QTest::addColumn<QString>("indirimliSorusu");
        QTest::addColumn<QString>("brutSorusu");
        const QString ad = QStringLiteral("ÜRÜN 8691234000024");
        QTest::newRow("other goods above the card")
            << int(stIlacDisi) << false << 25.5
            << QStringLiteral("[%1] adlı ürünün satış fiyatı [%2]\r\rkartındaki [%3] satış fiyatından büyük,\ryeni fiyat "
                              "karta işlensin mi?")
                   .arg(ad, Tools::CurrToStrF(25.5), Tools::CurrToStrF(20))
            << QStringLiteral("%1 ürününe ait aktarılmak istenen fiyat [%2],\r\nkartındaki [%3]\r\nBu şartlarda fiyatın "
                              "değişmesini istiyor musunuz ?")
                   .arg(ad, Tools::CurrToStrF(25.5), Tools::CurrToStrF(20));
        // The official list silences only the question after a discounted price; the one after a
        // gross price still comes.
        QTest::newRow("official price list") << int(stIlacDisi) << true << 25.5 << QString()
                                             << QStringLiteral("%1 ürününe ait aktarılmak istenen fiyat [%2],\r\nkartındaki "
                                                               "[%3]\r\nBu şartlarda fiyatın değişmesini istiyor musunuz ?")
                                                    .arg(ad, Tools::CurrToStrF(25.5), Tools::CurrToStrF(20));
        // 20.004 is 20.00 once rounded to cents, the same as the card, so neither question comes.
        QTest::newRow("the card's price") << int(stIlacDisi) << false << 20.004 << QString() << QString();
        // Below the card only the gross price question comes: the other one is there for prices
        // above the card.
        QTest::newRow("below the card") << int(stIlacDisi) << false << 18.0 << QString()
                                        << QStringLiteral("%1 ürününe ait aktarılmak istenen fiyat [%2],\r\nkartındaki "
                                                          "[%3]\r\nBu şartlarda fiyatın değişmesini istiyor musunuz ?")
                                               .arg(ad, Tools::CurrToStrF(18), Tools::CurrToStrF(20));
        // The reverse of the official list: a drug brings the question after a discounted price
        // but not the one after a gross price.
        QTest::newRow("a drug's price is the card's")
            << int(stIlac) << false << 25.5
            << QStringLiteral("[%1] adlı ürünün satış fiyatı [%2]\r\rkartındaki [%3] satış fiyatından büyük,\ryeni fiyat "
                              "karta işlensin mi?")
                   .arg(ad, Tools::CurrToStrF(25.5), Tools::CurrToStrF(20))
            << QString();
    }
    // The questions whether a typed price goes onto the card, and the price
    // stored from today once the user says yes.
    void cardPriceQuestions()
    {
        QFETCH(int, stokTipi);
        QFETCH(bool, iegm);
        QFETCH(double, yeni);
        const QString barkod = QStringLiteral("8691234000024");
        // The rows share one product, because its name is part of the expected texts. The first
        // row makes it, and the later ones set it back to the state they need.
        int id = d.Value(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = ?"), {barkod}).toInt();
        if (id <= 0)
            id = urun(barkod, 20);
        d.Value(QStringLiteral("UPDATE STOK SET STOK_TIPI = ?, IEGM = ? WHERE ID = ? RETURNING ID"),
                {stokTipi, iegm ? QStringLiteral("T") : QStringLiteral("F"), id});
        // Takes away the price that an earlier row stored at its end, so that each row starts
        // again from the card price of 20 dated 2020.
        d.Value(QStringLiteral("DELETE FROM STOK_FIYAT WHERE STOK_ID = ? AND ISLEM_TARIHI > ? RETURNING ID"),
                {id, at(2020, 1, 1)});
        auto s = servis();
        // The product was changed by SQL behind the manager's back, so it is read again; an object
        // loaded by an earlier row could still hold the old type and flag.
        TStok *stok = s->FindStokByIdRefreshed(id);
        QTEST(TPerakendeSatisService::IndirimliFiyatSorusu(stok, yeni, 20), "indirimliSorusu");
        QTEST(s->BrutFiyatSorusu(stok, yeni), "brutSorusu");
        // Without the price right the card keeps its price, whatever was answered.
        const double once = d.Value(QStringLiteral("SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = ? "
                                                   "ORDER BY ISLEM_TARIHI DESC LIMIT 1"),
                                    {id, int(sfytSatis)})
                                .toDouble();
        // The right is checked inside the update itself, not only before the question, and the
        // comparison with the price read before shows that nothing was stored.
        QVERIFY_THROWS_EXCEPTION(EDuzeltYetkisiYok, s->KartFiyatiniGuncelle(stok, yeni));
        QCOMPARE(d.Value(QStringLiteral("SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = ? ORDER BY "
                                        "ISLEM_TARIHI DESC LIMIT 1"),
                         {id, int(sfytSatis)})
                     .toDouble(),
                 once);
        fixture::SetRights(fixture::SectionRights({QStringLiteral("satışlar.perakendesatışlar.günceltarih"),
                                                   QStringLiteral("fiyatlar.hızlıfiyatdeğişikliği")}));
        const auto geriAl = qScopeGuard([] {
            fixture::SetSectionRights(QStringLiteral("satışlar.perakendesatışlar.günceltarih"), true, true, true);
        });
        s->KartFiyatiniGuncelle(stok, yeni);
        // The newest price counts, and it is stored rounded to cents: 20.004 arrives as 20.00,
        // 25.5 as it is.
        QCOMPARE(d.Value(QStringLiteral("SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = ? ORDER BY "
                                        "ISLEM_TARIHI DESC LIMIT 1"),
                         {id, int(sfytSatis)})
                     .toDouble(),
                 Tools::RoundDecimal(yeni, 2));
    }

    // "Ürün Fiyatlarını Güncelle": a line sold below the card returns to it.
    void repricingTakesTheCardPrice()
    {
        auto s = servis();
        const int stok = urun(QStringLiteral("8691234000031"), 30);
        s->UrunEkle(s->FindStokById(stok), {}, 2, 24);
        QCOMPARE(s->GetStokHareketleri().front()->IndirimliFiyat, 24.0);
        // A price newer than the 30 under which the line was entered. The line must end at 32, the
        // card's price at the time of the repricing, and not go back to 30.
        d.Fiyat(stok, int(sfytSatis), at(2021, 1, 1), 32);
        s->FiyatlariGuncelle();
        // The test never calls SatisiKaydet, so an id above 0 shows that FiyatlariGuncelle stored
        // the sale itself, and the lines can be read from the database.
        const int fis = s->Entity()->Id();
        QVERIFY(fis > 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT INDIRIMLI_FIYAT FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fis}).toDouble(),
                 32.0);
        // 2 x 32 = 64 with no discount left: the 6 per unit given at entry, 30 - 24, must be gone
        // from the stored line as well.
        QCOMPARE(d.Value(QStringLiteral("SELECT TUTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fis}).toDouble(), 64.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT ISKONTO_TUTAR_1 FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fis}).toDouble(),
                 0.0);
    }
};

// Starts without a graphical application, which works because questions and messages go to the
// recorder and not to windows.
QTEST_GUILESS_MAIN(TestPerakendeSatisService)
#include "tst_perakendesatisservice.moc"
