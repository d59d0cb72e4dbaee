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
#include "data/StokHareket.h"
#include "retail/OkcTools.h"
#include "retail/PerakendeSatisService.h"
#include "common/ToolsNumbers.h"
#include "tests/harness/OkcStandin.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/invoice/InvoiceFixture.h"

#include <QDir>
#include <QTest>

using invoicefx::InvoiceDb;
using kalmora::test::at;

namespace {

// A save that the database refuses after the questions were answered.
class TBasarisizKayit : public TPerakendeSatisService {
public:
    using TPerakendeSatisService::TPerakendeSatisService;

protected:
    void KayitOncesiKontrol(TStokFis &aFis, bool aIsNew) override
    {
        TPerakendeSatisService::KayitOncesiKontrol(aFis, aIsNew);
        throw Exception(QStringLiteral("kayıt reddedildi"));
    }
};

} // namespace

class TestPerakendeSatisService : public QObject {
    Q_OBJECT

    InvoiceDb d;
    TCari *perakende = nullptr;
    TKullanici *kalfa = nullptr;
    int departman = 0;
    THookRegistration klasor;
    std::shared_ptr<TProgramParametreleri> program = std::make_shared<TProgramParametreleri>();

    // A product with a department of its VAT rate and a sale price of aFiyat.
    int urun(const QString &barkod, double fiyat, int stokTipi = 1, double kdv = 10)
    {
        const int id = d.Urun(barkod, QStringLiteral("ÜRÜN ") + barkod, d.grup,
                              {{"DEPARTMAN_ID", departman}, {"STOK_TIPI", stokTipi}, {"KDV_ORANI", kdv}});
        d.Fiyat(id, int(sfytSatis), at(2020, 1, 1), fiyat);
        return id;
    }
    std::unique_ptr<TPerakendeSatisService> servis()
    {
        auto s = std::make_unique<TPerakendeSatisService>(*d.manager);
        s->SetProgramParametreleri(program);
        s->YeniSatis();
        return s;
    }
    // A sale of one product of 100.
    std::unique_ptr<TPerakendeSatisService> yuzlukSatis()
    {
        auto s = servis();
        const int id = urun(QStringLiteral("869%1").arg(++d.n, 10, 10, QLatin1Char('0')), 100);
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
        perakende = &d.manager->Save(std::move(c));
        auto dep = std::make_unique<TStokDepartman>();
        dep->SetAdi(QStringLiteral("İLAÇ"));
        dep->SetKdvOrani(10);
        dep->SetNo(1);
        departman = d.manager->Save(std::move(dep)).Id();
        d.BelgeNumarasi(QStringLiteral("TFatura.sftPerakendeSatis"), QStringLiteral("PS"));
        kalfa = fixture::AktifKalfa(*d.manager);
        fixture::SetSectionRights(QStringLiteral("satışlar.perakendesatışlar.günceltarih"), true, true, true);
        klasor = OkcTools::OkcXmlPathProvider.Install([] { return OkcTools::DegisimKlasoru(); });
        QDir(OkcTools::DegisimKlasoru()).removeRecursively();
        program->UseOKCPerakende = true;
        program->OkcMaxFisTutari = 4400;
    }
    void cleanupTestCase() { d.CloseShared(); }

    void barcodeLists_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QStringList>("ogeler"); // code|quantity|price
        QTest::addColumn<int>("hatalar");
        QTest::newRow("price and card price") << "\"8690000000011=2|15,5\",8690000000028=1"
                                              << QStringList{"8690000000011|2|15.5", "8690000000028|1|0"} << 0;
        QTest::newRow("full stop price") << "8690000000011=3|7.25" << QStringList{"8690000000011|3|7.25"} << 0;
        QTest::newRow("empty") << "" << QStringList{} << 0;
        QTest::newRow("no code") << "=abc" << QStringList{} << 1;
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
        TPerakendeSatisService s(*d.manager);
        s.SetEczaneParametreleri(eczane);
        TStok stok;
        stok.SetUrunAdi(QStringLiteral("ÜRÜN X"));
        stok.SetReceteTipi(TReceteTipi(receteTipi));
        stok.SetRenkliReceteGirisUyarisi(uyari);
        stok.SetRReceteUyariTip(TRenkliReceteUyariTip(uyariTipi));
        const QString m = s.RenkliReceteMesaji(&stok);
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
        QTest::newRow("whole discount") << 1.0 << 20.0 << true << true;
        QTest::newRow("negative quantity") << -2.0 << 0.0 << false << false;
        QTest::newRow("zero quantity") << 0.0 << 0.0 << false << false;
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
        s->UrunEkle(s->KodunUrunu(TKarekod::Coz(QStringLiteral("8691111111111"))), {}, 1, 0);
        s->UrunEkle(s->FindStokById(b), {}, 2, 25);
        TOwningList<TStokHareketiDto> satirlar = s->GetStokHareketleri();
        QCOMPARE(satirlar.size(), 2);
        QCOMPARE(satirlar[0]->Miktar, 2.0);
        QCOMPARE(satirlar[1]->IndirimliFiyat, 25.0);
        QCOMPARE(satirlar[1]->IskontoTutar1, 10.0);

        const QStringList atlanan =
            s->DosyadanEkle({QStringLiteral("8691111111128"), QString(), QStringLiteral("0000000000000")});
        QCOMPARE(atlanan, QStringList{QStringLiteral("0000000000000: ürün bulunamadı")});
        QCOMPARE(s->GetStokHareketleri()[1]->Miktar, 3.0);
    }

    void paymentSplit_data()
    {
        QTest::addColumn<bool>("hasta");
        QTest::addColumn<int>("degisen");
        QTest::addColumn<double>("iskonto");
        QTest::addColumn<double>("nakit");
        QTest::addColumn<double>("kart");
        QTest::addColumn<double>("veresiye");
        QTest::addColumn<QList<double>>("sonuc"); // cash, card, on account, due
        QTest::newRow("nothing typed: all in cash") << false << 0 << 0.0 << 0.0 << 0.0 << 0.0
                                                    << QList<double>{100, 0, 0, 100};
        QTest::newRow("discount moves cash") << false << 1 << 10.0 << 100.0 << 0.0 << 0.0
                                             << QList<double>{90, 0, 0, 90};
        QTest::newRow("card alone takes it") << false << 0 << 0.0 << 0.0 << 40.0 << 0.0
                                             << QList<double>{0, 100, 0, 100};
        QTest::newRow("cash typed stays") << false << 2 << 0.0 << 80.0 << 0.0 << 0.0
                                          << QList<double>{80, 0, 0, 100};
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
        s->OdemeHesapla(o, TOdemeAlani::Iskonto);
        o.Nakit = nakit;
        o.KrediKarti = kart;
        o.PosIndex = kart > 0 ? 0 : -1;
        s->OdemeHesapla(o, TOdemeAlani::Nakit);
        QVERIFY(s->SatisiKaydet(o, 0));
        QTEST(o.Iskonto, "iskonto");
        QCOMPARE(o.Nakit, nakit);
        QCOMPARE(o.KrediKarti, kart);
        QVERIFY(kayit.Record->Texts(QStringLiteral("message"))
                    .contains(QStringLiteral("Hata|Tahsilat toplamı ile satış toplam tutarı arasındaki fark iskontoya "
                                             "atılacaktır.")));
        const int id = s->Entity()->Id();
        QCOMPARE(d.Sayi(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {id}), nakit + kart);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT TAHSILAT_TOPLAM FROM STOK_FIS WHERE ID = ?"), {id}), nakit + kart);
    }

    void onAccountRefusals()
    {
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
        QVERIFY(!s->SatisiKaydet(o, 0));
        QCOMPARE(s->Entity()->Id(), 0);
        QVERIFY(kayit.Record->Texts(QStringLiteral("message")).value(0).startsWith(
            QStringLiteral("Hata|Bu cari karta ait veresiye satış yapamazsınız.")));

        hasta.SetVeresiye(true);
        hasta.SetKrediLimiti(50);
        d.manager->Flush(&hasta);
        kayit.Record->Answers = {mrNo};
        QVERIFY(!s->SatisiKaydet(o, 0));
        QVERIFY(kayit.Record->Texts(QStringLiteral("question")).value(0).contains(
            QStringLiteral("Borcu kredi limitini 50 TL aşmaktadır!")));
        kayit.Record->Answers = {mrYes};
        QVERIFY(s->SatisiKaydet(o, 0));
        QVERIFY(s->Entity()->Id() > 0);
    }

    // The sale in another user's name: saved under that user, and the active
    // user is back afterwards also when the save fails.
    void userOfTheSaleComesBack()
    {
        TKullanici *satici = fixture::NewKullanici(*d.manager, QStringLiteral("satici"), QStringLiteral("x"), kalfa->Rol());
        const int aktif = TAppManager::GetInstance().AktifKullanici()->Id();
        {
            TBasarisizKayit s(*d.manager);
            s.SetProgramParametreleri(program);
            s.YeniSatis();
            s.UrunEkle(s.FindStokById(urun(QStringLiteral("8692222222222"), 10)), {}, 1, 0);
            TPerakendeOdeme o;
            s.OdemeHesapla(o, TOdemeAlani::Yok);
            QVERIFY_THROWS_EXCEPTION(Exception, s.SatisiKaydet(o, satici->Id()));
            QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Id(), aktif);
        }
        auto s = yuzlukSatis();
        TPerakendeOdeme o;
        s->OdemeHesapla(o, TOdemeAlani::Yok);
        QVERIFY(s->SatisiKaydet(o, satici->Id()));
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->Id(), aktif);
        QCOMPARE(d.Value(QStringLiteral("SELECT CREATOR_USER_ID FROM STOK_FIS WHERE ID = ?"), {s->Entity()->Id()}).toInt(),
                 satici->Id());
    }

    // The final save through the stand-in register: printed lines count in
    // stock, a failed print keeps them temporary; over the limit a personal
    // invoice; the register elsewhere puts the sale on hold.
    void handOffToTheRegister()
    {
        kalmora::test::TRecordedInteraction kayit;
        kalmora::test::TOkcStandin standin(QStringLiteral("okc-standin-satis"), OkcTools::GetOkcPath(),
                                           OkcTools::DegisimKlasoru());
        const auto kaydet = [&](TPerakendeSatisService &s) {
            TPerakendeOdeme o;
            s.OdemeHesapla(o, TOdemeAlani::Yok);
            QVERIFY(s.SatisiKaydet(o, 0));
        };
        const auto gecici = [&](int fis) {
            return d.Value(QStringLiteral("SELECT bool_and(GECICI = 'T') FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fis})
                .toBool();
        };

        auto s = yuzlukSatis();
        s->Entity()->SetNo(QStringLiteral("A/../1"));
        kaydet(*s);
        QVERIFY(gecici(s->Entity()->Id()));
        TOkcFisYazdirResponseDto cevap;
        QCOMPARE(s->OkcyeGonder(true, cevap), TOkcGonderim::Yazdirildi);
        const QString ad = QStringLiteral("A____1.") + s->Entity()->Tarih().toString(QStringLiteral("ddMMyyyy"))
            + QStringLiteral(".xml");
        QCOMPARE(standin.Okunanlar(), QStringList{ad});
        QVERIFY(standin.Okunan(ad).contains("<faturano>A/../1</faturano>"));
        QCOMPARE(d.Value(QStringLiteral("SELECT OKC_STATE FROM STOK_FIS WHERE ID = ?"), {s->Entity()->Id()}).toInt(),
                 int(okcYazdirildi));
        QVERIFY(!gecici(s->Entity()->Id()));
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
        QCOMPARE(s->OkcyeGonder(false, cevap), TOkcGonderim::Beklemede);
        QCOMPARE(s->Entity()->OkcState(), okcBeklemede);
        QVERIFY(gecici(s->Entity()->Id()));

        program->OkcMaxFisTutari = 99.99;
        s = yuzlukSatis();
        kaydet(*s);
        QCOMPARE(s->OkcyeGonder(true, cevap), TOkcGonderim::SahisFaturasi);
        QCOMPARE(s->Entity()->OkcState(), okcYazdirmaGerekmiyor);
        QVERIFY(!gecici(s->Entity()->Id()));
        program->OkcMaxFisTutari = 4400;
        QCOMPARE(standin.Okunanlar().size(), 2);
        QVERIFY(standin.Kapat());
    }

    // Other goods kept by pack: a larger quantity takes the packs on hand,
    // nearest expiry first, never an expired one or one the sale holds;
    // nothing leaves the stock before the sale is saved.
    void packsFillTheQuantity()
    {
        const int stok = urun(QStringLiteral("8691234000017"), 10, int(stIlacDisi));
        const int fis = d.Fis(11, at(2024, 1, 1));
        const int giris = d.Hareket(fis, stok, 11, 1, 4, at(2024, 1, 1));
        const QDate bugun = QDate::currentDate();
        const auto paket = [&](const char *seri, const QDate &miad) {
            const int id = d.Seri(stok, QString::fromLatin1(seri), 1, 11, QDateTime(miad, QTime(0, 0)), QStringLiteral("L1"),
                                  {{"BARKOD", QStringLiteral("8691234000017")}});
            d.SeriHareket(id, giris, 11, 1);
            return id;
        };
        const int gec = paket("GEC", bugun.addYears(2));
        const int yakin = paket("YAKIN", bugun.addMonths(2));
        paket("DOLMUS", bugun.addDays(-3));
        const int orta = paket("ORTA", bugun.addYears(1));

        auto s = servis();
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
        QVERIFY(s->SeriMiktariniTamamla(tid, 3));
        QCOMPARE(seriler(), (QStringList{QStringLiteral("YAKIN"), QStringLiteral("ORTA"), QStringLiteral("GEC")}));
        // The expired pack is never taken: a fourth unit finds none.
        QVERIFY(!s->SeriMiktariniTamamla(tid, 4));
        QCOMPARE(seriler().size(), 3);
        QVERIFY_THROWS_EXCEPTION(Exception, s->SeriMiktariniTamamla(tid, 2));
        // Not saved yet: the packs are still on hand.
        for (int seri : {gec, yakin, orta})
            QCOMPARE(d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = ?"), {seri}).toInt(), 1);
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
        QTest::newRow("official price list") << int(stIlacDisi) << true << 25.5 << QString()
                                             << QStringLiteral("%1 ürününe ait aktarılmak istenen fiyat [%2],\r\nkartındaki "
                                                               "[%3]\r\nBu şartlarda fiyatın değişmesini istiyor musunuz ?")
                                                    .arg(ad, Tools::CurrToStrF(25.5), Tools::CurrToStrF(20));
        QTest::newRow("the card's price") << int(stIlacDisi) << false << 20.004 << QString() << QString();
        QTest::newRow("below the card") << int(stIlacDisi) << false << 18.0 << QString()
                                        << QStringLiteral("%1 ürününe ait aktarılmak istenen fiyat [%2],\r\nkartındaki "
                                                          "[%3]\r\nBu şartlarda fiyatın değişmesini istiyor musunuz ?")
                                               .arg(ad, Tools::CurrToStrF(18), Tools::CurrToStrF(20));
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
        int id = d.Value(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = ?"), {barkod}).toInt();
        if (id <= 0)
            id = urun(barkod, 20);
        d.Value(QStringLiteral("UPDATE STOK SET STOK_TIPI = ?, IEGM = ? WHERE ID = ? RETURNING ID"),
                {stokTipi, iegm ? QStringLiteral("T") : QStringLiteral("F"), id});
        d.Value(QStringLiteral("DELETE FROM STOK_FIYAT WHERE STOK_ID = ? AND ISLEM_TARIHI > ? RETURNING ID"),
                {id, at(2020, 1, 1)});
        auto s = servis();
        TStok *stok = s->FindStokByIdRefreshed(id);
        QTEST(TPerakendeSatisService::IndirimliFiyatSorusu(stok, yeni, 20), "indirimliSorusu");
        QTEST(s->BrutFiyatSorusu(stok, yeni), "brutSorusu");
        s->KartFiyatiniGuncelle(stok, yeni);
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
        d.Fiyat(stok, int(sfytSatis), at(2021, 1, 1), 32);
        s->FiyatlariGuncelle();
        const int fis = s->Entity()->Id();
        QVERIFY(fis > 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT INDIRIMLI_FIYAT FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fis}).toDouble(),
                 32.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT TUTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fis}).toDouble(), 64.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT ISKONTO_TUTAR_1 FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fis}).toDouble(),
                 0.0);
    }
};

QTEST_GUILESS_MAIN(TestPerakendeSatisService)
#include "tst_perakendesatisservice.moc"
