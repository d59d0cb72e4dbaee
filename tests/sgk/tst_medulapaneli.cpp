// What the Medula screen's side windows read and compute: the product panel
// and forward prices on a real database, the used-drug list of Medula's
// pages, its WhatsApp message through the sharing queue, and the
// data-matrix memory and operations answers.

#include "tests/stock/StockFixture.h"

#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "common/ToolsMessages.h"
#include "data/PaylasimTools.h"
#include "data/SharingItemsService.h"
#include "sgk/IlacSorgu.h"
#include "sgk/KarekodHafizasi.h"
#include "sgk/MedulaYanIslemleri.h"
#include "sgk/StokBilgiPaneli.h"
#include "stock/StokService.h"

#include <QtTest>

using namespace stockfx;

namespace {

// A page snapshot written by hand: elements with an id and tables.
struct Sayfa {
    // The helpers below add to this snapshot and return *this, so a page can be built in one chain
    // and then handed to the readers.
    TSayfaGoruntusu s;
    Sayfa &etiket(const QString &id, const QString &html, const QString &sinif = QStringLiteral("outputText"))
    {
        TSayfaOgesi e;
        e.Etiket = QStringLiteral("SPAN");
        e.Id = id;
        e.ClassName = sinif;
        e.InnerHtml = html;
        // Only the non-breaking space is replaced in the text form. Other entities, such as &#39;,
        // stay encoded in both forms, so turning them into characters is left to the code under
        // test.
        e.InnerText = SGKHtml(html);
        s.IdliOgeler.append(e);
        return *this;
    }
    // An input is recorded twice, among the elements with an id and in the page's first form, so
    // readers can find it either way. Its id also serves as its name.
    Sayfa &girdi(const QString &id, const QString &deger, const QString &tip = QStringLiteral("hidden"))
    {
        TSayfaOgesi e;
        e.Etiket = QStringLiteral("INPUT");
        e.Id = id;
        e.Name = id;
        e.Type = tip;
        e.Value = deger;
        s.IdliOgeler.append(e);
        // first() needs a non-empty list, so the form is created with the first input and reused
        // by later ones.
        if (s.Formlar.isEmpty())
            s.Formlar.append(QList<TSayfaOgesi>());
        s.Formlar.first().append(e);
        return *this;
    }
    Sayfa &tablo(const QList<QStringList> &satirlar)
    {
        s.Tablolar.append(satirlar);
        return *this;
    }
    static QString SGKHtml(const QString &html)
    {
        // replace() changes the string it is called on, hence the copy of the const argument.
        QString t = html;
        return t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    }
};

// Medula's used-drug list page p with its rows (product, next-dispense
// date, report code), a link to page p + 1 when aSonraki.
Sayfa kullanilanIlaclar(int p, const QList<QStringList> &satirlar, bool sonraki)
{
    Sayfa s;
    // The heading in the page source is what identifies the page; usedDrugPages checks this with a
    // snapshot that has nothing but a source text.
    s.s.Kaynak = QStringLiteral("<h1>Kullanılan İlaç Listesi</h1>");
    QList<QStringList> tablo{{"", "Reçete No", "İlaç Adı", "Adet"}};
    // A table before it with the same header but not the last: never read.
    s.tablo({{"", "Reçete No", "İlaç Adı"}, {"", "X", "Y"}});
    const QString l = QStringLiteral("form1:tableExKisiIlacList:");
    for (int r = 0; r < satirlar.size(); ++r) {
        // Row ids run on across pages, 20 to a page: on page p = 1 the third row (r = 2) has id 1
        // * 20 + 2 = 22. The prescription number R22 is made from it, so a test can tell which row
        // was read.
        const int k = p * 20 + r;
        const QString on = l + QString::number(k) + QLatin1Char(':');
        // value() gives an empty text where a test leaves out a column; the quantity falls back to
        // "2" instead.
        const QStringList &d = satirlar.at(r);
        s.etiket(on + "text15", d.value(0))
            .etiket(on + "text13", d.value(1))
            .etiket(on + "text26", d.value(2))
            .etiket(on + "text14", QStringLiteral("R%1").arg(k))
            .etiket(on + "text10", QStringLiteral("01.02.2024"))
            .etiket(on + "text21", QStringLiteral("03.02.2024"))
            .etiket(on + "text18", d.value(3, QStringLiteral("2")))
            .etiket(on + "text17", QStringLiteral("Günde&nbsp;2&nbsp;x&nbsp;1"));
        tablo.append({"", QStringLiteral("R%1").arg(k), d.value(0), "2"});
    }
    // With the header and this row the table has two rows more than there are drugs, so its row
    // count cannot be used as the number of drugs directly.
    tablo.append({"1 2 >"}); // the pager row
    s.tablo(tablo);
    // The pager's hidden field counts pages from 0, and the row offset follows from it: value 1
    // means ids from 20.
    s.girdi(l + "web1__pagerWeb", QString::number(p));
    // The link's id counts from 0 and its visible label from 1. On page 0 the link to the next
    // page ends in "__1" and shows "2".
    if (sonraki)
        s.etiket(l + "web1__pagerWeb__" + QString::number(p + 1), QString::number(p + 2));
    return s;
}

} // namespace

// Products and prices stay in the database from one test to the next, as nothing is reset in
// between. The tests keep apart by using different barcodes, and a new test should do the same.
class TestMedulaPaneli : public QObject {
    Q_OBJECT
    StockDb d;
    // Set by initTestCase and used for the products the tests create, so it is 0 until the group
    // has been made.
    int grup = 0;

private Q_SLOTS:
    void initTestCase()
    {
        d.Open();
        grup = d.Grup(QStringLiteral("İlaç"));
    }
    void cleanupTestCase() { d.Close(); }

    // The product's own row takes the page's price; another equivalent its
    // institution price today; the cost is the last purchase's amount over
    // quantity plus free goods (0 without one); rows by stock, descending.
    void productPanel()
    {
        // The shared equivalent code and group number are what bring all three products into one
        // panel.
        const QVariantMap mk{{"MUADIL_KODU", "PNL1"}, {"MUADIL_GRUP_NO", 901}};
        const int kendi = d.Urun(QStringLiteral("8690000000011"), QStringLiteral("KENDİSİ"), grup, mk);
        const int ucuz = d.Urun(QStringLiteral("8690000000012"), QStringLiteral("UCUZ"), grup, mk);
        const int faturasiz = d.Urun(QStringLiteral("8690000000013"), QStringLiteral("FATURASIZ"), grup, mk);
        const QDateTime bugun = QDateTime::currentDateTime();
        // Every product starts at 100. The two further prices of the second product put 80 in
        // force today and 90 in the future, so a wrong choice of date would show.
        for (int id : {kendi, ucuz, faturasiz})
            d.Fiyat(id, sfytSatis, bugun.addDays(-10), 100);
        d.Fiyat(ucuz, sfytSatis, bugun.addDays(-2), 80);
        d.Fiyat(ucuz, sfytSatis, bugun.addDays(20), 90); // forward price
        const int fis = d.Fis(sftAlisFaturasi, bugun.addDays(-5));
        // Free goods lower the unit cost: 8 bought at 5 cost 40, spread over 8 + 2 = 10 pieces.
        d.Hareket(fis, kendi, sftAlisFaturasi, shrtGiris, 8, bugun.addDays(-5), false, 2, 5); // 40 / 10 = 4
        d.Hareket(fis, ucuz, sftAlisFaturasi, shrtGiris, 3, bugun.addDays(-5), false, 0, 6);  // 18 / 3 = 6
        const int fis2 = d.Fis(sftAlisFaturasi, bugun.addDays(-1));
        // This later purchase alone sets the cost. An average over both would give (18 + 14) / 5 =
        // 6.4 instead of 7.
        d.Hareket(fis2, ucuz, sftAlisFaturasi, shrtGiris, 2, bugun.addDays(-1), false, 0, 7); // the last: 7
        // With the third serial out of stock, the nearest expiry still in hand is the second
        // serial's, in 100 days.
        d.Seri(ucuz, QStringLiteral("S1"), 1, 1, bugun.addDays(300));
        d.Seri(ucuz, QStringLiteral("S2"), 1, 1, bugun.addDays(100));
        d.Seri(ucuz, QStringLiteral("S3"), 2, 2, bugun.addDays(30)); // gone: not the nearest in hand

        Sayfa s;
        s.girdi(QStringLiteral("f:tbl1:0:t1"), QStringLiteral(" 8690000000011 "), QStringLiteral("text"))
            .etiket(QStringLiteral("f:tbl1:0:t6"), QStringLiteral("KENDİSİ 20 TABLET"))
            .etiket(QStringLiteral("f:tbl1:0:t7"), QStringLiteral("123,45"));
        // The id of the name cell is enough: barcode and price are read from the cells of the same
        // row. The barcode is trimmed and the decimal comma of "123,45" understood.
        TStokBilgi b = TStokBilgiPaneli::SatiriOku(s.s, QStringLiteral("f:tbl1:0:t6"));
        QCOMPARE(b.Barkod, QStringLiteral("8690000000011"));
        QCOMPARE(b.UrunAdi, QStringLiteral("KENDİSİ 20 TABLET"));
        QCOMPARE(b.SayfaFiyati, 123.45);
        // The check box is found by keeping the row's id prefix and changing its last part.
        QCOMPARE(TStokBilgiPaneli::SecimKutusu(b.Id), QStringLiteral("f:tbl1:0:checkbox7"));

        TStokService stoklar(*d.manager);
        // The same moment is passed on here and to the price lookups below, so both sides of a
        // comparison use the same day's price.
        TStokBilgiPaneli::Doldur(stoklar, b, bugun);
        // Stock counts the free goods too: 8 + 2 = 10.
        QCOMPARE(b.StokMiktari, 10.0);
        QCOMPARE(b.Satirlar.size(), 3);
        QCOMPARE(b.Satirlar.at(0).StokID, kendi); // 10 in stock
        QCOMPARE(b.Satirlar.at(1).StokID, ucuz);  // 5
        QCOMPARE(b.Satirlar.at(2).StokID, faturasiz);
        const TStokBilgiSatiri &k = b.Satirlar.at(0);
        // The page's price is used for the product itself, not the stored 100, so the profit is
        // 123.45 - 4 = 119.45.
        QCOMPARE(k.Tutar, 123.45);
        QCOMPARE(k.Maliyet, 4.0);
        QCOMPARE(k.Kar, 119.45);
        const TStokBilgiSatiri &u = b.Satirlar.at(1);
        QCOMPARE(u.Maliyet, 7.0);
        // The expected amount is asked from the price service, so the rule for the institution
        // price is not repeated in this test.
        QCOMPARE(u.Tutar, TStokFiyatService(*d.manager).FiyatGetir(ucuz, sfytSatis, bugun)->KurumFiyat());
        QCOMPARE(u.YakinMiad.date(), bugun.addDays(100).date());
        const TStokBilgiSatiri &f = b.Satirlar.at(2);
        // Without a purchase the cost is 0 and the whole amount counts as profit, so such a row
        // looks more profitable than it may be.
        QCOMPARE(f.Maliyet, 0.0);
        QCOMPARE(f.Kar, f.Tutar);
        QVERIFY(f.YakinMiad.isNull());
        // The tooltip prints the cost as 4, without padded decimals.
        QCOMPARE(TStokBilgiPaneli::KarIpucu(k), QStringLiteral("Tutar(KurumFiyat) - Maliyet\n123.45 - 4"));

        // A barcode no product has: the name, stock 0, no rows.
        TStokBilgi yok;
        yok.Barkod = QStringLiteral("8690000009999");
        TStokBilgiPaneli::Doldur(stoklar, yok, bugun);
        QCOMPARE(yok.StokMiktari, 0.0);
        QVERIFY(yok.Satirlar.isEmpty());

        // Forward prices: only the product with a price after today.
        Sayfa ilaclar;
        // The drug table's header marks the page's list; the barcodes themselves come from the
        // input fields, one per table row.
        ilaclar.tablo({{"", "Barkod", "Adet / Periyot / Doz"}, {"", "x"}, {"", "y"}, {"", "z"}})
            .girdi(QStringLiteral("f:tbl1:0:t1"), QStringLiteral("8690000000011"), QStringLiteral("text"))
            .girdi(QStringLiteral("f:tbl1:1:t1"), QStringLiteral("8690000000012"), QStringLiteral("text"))
            .girdi(QStringLiteral("f:tbl1:2:t1"), QStringLiteral("8690000009999"), QStringLiteral("text"));
        // The unknown third barcode is still returned here, since this step reads the page without
        // asking the database. IleriFiyatlar leaves it out.
        const QStringList barkodlar = TStokBilgiPaneli::IlacBarkodlari(ilaclar.s);
        QCOMPARE(barkodlar.size(), 3);
        const QList<TIleriFiyatSatiri> ileri = TStokBilgiPaneli::IleriFiyatlar(stoklar, barkodlar, bugun);
        // The first product has no later price and the third barcode no product, so one row
        // remains.
        QCOMPARE(ileri.size(), 1);
        QCOMPARE(ileri.at(0).UrunAdi, QStringLiteral("UCUZ"));
        QCOMPARE(ileri.at(0).fiyat, 90.0);
        QCOMPARE(ileri.at(0).fiyatTarihi, bugun.addDays(20).date());
    }

    // The entry date is 15 days before the dispensing date: 25 March gives 10 March.
    void reportEntryDate_data()
    {
        QTest::addColumn<QDate>("verilebilecegi");
        QTest::addColumn<QDate>("giris");
        QTest::newRow("25.03.2024") << QDate(2024, 3, 25) << QDate(2024, 3, 10);
        QTest::newRow("20.03.2025") << QDate(2025, 3, 20) << QDate(2025, 3, 5);
        QTest::newRow("across the year") << QDate(2025, 1, 5) << QDate(2024, 12, 21);
        // February 2024 has 29 days, so 10 March less 15 days is 24 February.
        QTest::newRow("across a leap day") << QDate(2024, 3, 10) << QDate(2024, 2, 24);
        // An invalid date has to stay invalid instead of turning into some computed day.
        QTest::newRow("no date") << QDate() << QDate();
    }
    void reportEntryDate()
    {
        QFETCH(QDate, verilebilecegi);
        QFETCH(QDate, giris);
        QCOMPARE(TIlacSorgu::RaporluReceteGirisTarihi(verilebilecegi), giris);
    }

    // Page 2 (pager 1) reads ids 20 on; rows without a report code are left
    // out of the used-drugs window but printed; the last page has no link.
    void usedDrugPages()
    {
        // The second row lacks a report code. The third has encoded characters in its name, an
        // unreadable date and "x" as quantity, and must still be read.
        const Sayfa ikinci = kullanilanIlaclar(1,
                                               {{"A İLAÇ", "25.03.2024", "04.02"},
                                                {"B İLAÇ", "20.03.2025", ""},
                                                {"C &#39;İLAÇ&quot;;&lt;/script&gt;", "bozuk", "10.01", "x"}},
                                               false);
        QVERIFY(TIlacSorgu::KullanilanIlacSayfasi(ikinci.s));
        QCOMPARE(TIlacSorgu::SayfaOfseti(ikinci.s), 20);
        QVERIFY(TIlacSorgu::SonrakiSayfaBaglantisi(ikinci.s).isEmpty());
        const QList<TSGKIlacDto> ilaclar = TIlacSorgu::KullanilanIlaclar(ikinci.s);
        // The row without a report code is dropped, but the ids are not renumbered: the second
        // entry is still R22, not R21.
        QCOMPARE(ilaclar.size(), 2);
        QCOMPARE(ilaclar.at(0).UrunAdi, QStringLiteral("A İLAÇ"));
        QCOMPARE(ilaclar.at(0).ReceteNo, QStringLiteral("R20"));
        QCOMPARE(ilaclar.at(0).VerTar, QDate(2024, 3, 25));
        QCOMPARE(ilaclar.at(0).RecVerTar, QDate(2024, 3, 10));
        QCOMPARE(ilaclar.at(0).RecTar, QDate(2024, 2, 1));
        QCOMPARE(ilaclar.at(0).IlacAlimTarihi, QDate(2024, 2, 3));
        QCOMPARE(ilaclar.at(0).Adet, 2);
        QCOMPARE(ilaclar.at(0).DozStr, QStringLiteral("Günde 2 x 1"));
        // The entities become real characters in the product name, so code that puts the name into
        // a page must encode it again.
        QCOMPARE(ilaclar.at(1).UrunAdi, QStringLiteral("C 'İLAÇ\";</script>"));
        QCOMPARE(ilaclar.at(1).ReceteNo, QStringLiteral("R22"));
        // A quantity that is not a number gives 0 and the row is kept.
        QCOMPARE(ilaclar.at(1).Adet, 0);
        // The test leaves open what an unreadable date becomes: either invalid or whatever
        // Tools::myStrToDate makes of it.
        QVERIFY(!ilaclar.at(1).VerTar.isValid() || ilaclar.at(1).VerTar == Tools::myStrToDate(QStringLiteral("bozuk")));

        const QList<TSGKIlacSorgulaYazdirDto> yazdir = TIlacSorgu::SorgulaYazdirSatirlari(ikinci.s);
        QCOMPARE(yazdir.size(), 3);
        QCOMPARE(yazdir.at(1).UrunAdi, QStringLiteral("B İLAÇ"));
        QCOMPARE(yazdir.at(1).RecTarihi, QDate(2025, 3, 5));
        QVERIFY(yazdir.at(1).RaporTeshis.isEmpty());
        // The end-date window reads the same rows, its dates as days.
        const std::optional<QList<TIlacBitimListesiDto>> bitim = TIlacSorgu::IlacBitimSatirlari(ikinci.s);
        // The result is optional so that a wrong page, which gives no value further down, differs
        // from the right page with an empty list.
        QVERIFY(bitim);
        QCOMPARE(bitim->size(), 3);
        QCOMPARE(bitim->at(1).StokAdi, QStringLiteral("B İLAÇ"));
        // This record holds date-times, so a day is compared as its midnight.
        QCOMPARE(bitim->at(1).VerilecegiTarih, QDate(2025, 3, 20).startOfDay());
        QCOMPARE(bitim->at(1).RecGirisTarihi, QDate(2025, 3, 5).startOfDay());
        QCOMPARE(bitim->at(0).RaporTeshis, QStringLiteral("04.02"));
        QCOMPARE(bitim->at(0).Miktar, 2.0);
        QCOMPARE(bitim->at(2).StokAdi, QStringLiteral("C 'İLAÇ\";</script>"));

        const Sayfa ilk = kullanilanIlaclar(0, {{"D İLAÇ", "01.01.2025", "04.02"}}, true);
        QCOMPARE(TIlacSorgu::SayfaOfseti(ilk.s), 0);
        QCOMPARE(TIlacSorgu::SonrakiSayfaBaglantisi(ilk.s), QStringLiteral("form1:tableExKisiIlacList:web1__pagerWeb__1"));
        // The first page's offset is 0, so its first row is R0.
        QCOMPARE(TIlacSorgu::KullanilanIlaclar(ilk.s).value(0).ReceteNo, QStringLiteral("R0"));

        // Another page: nothing.
        Sayfa baska;
        baska.s.Kaynak = QStringLiteral("<h1>Reçete Giriş</h1>");
        QVERIFY(!TIlacSorgu::KullanilanIlacSayfasi(baska.s));
        QVERIFY(TIlacSorgu::KullanilanIlaclar(baska.s).isEmpty());
        QVERIFY(TIlacSorgu::SorgulaYazdirSatirlari(baska.s).isEmpty());
        QVERIFY(!TIlacSorgu::IlacBitimSatirlari(baska.s));
        Sayfa kodlu;
        // The same title with its Turkish letters as numeric references and no heading tag: the
        // source must be decoded before the title is looked for.
        kodlu.s.Kaynak = QStringLiteral("Kullan&#305;lan &#304;la&#231; Listesi");
        QVERIFY(TIlacSorgu::KullanilanIlacSayfasi(kodlu.s));
    }

    // The usage labels: each item ticked with its product found by any of
    // its barcodes (its usage text and drug-information id), an item without
    // a barcode or with an unknown one without product; the item's usage and
    // the prescription's names and date carried.
    void usageLabels()
    {
      // An exception from the database or the services becomes a test failure that shows its text.
      try {
        // The item below carries the second barcode, with spaces around it, so the product is
        // found only if the barcode is trimmed and the further barcode columns are searched.
        const int urun = d.Urun(QStringLiteral("8690000000701"), QStringLiteral("TARİFLİ"), grup,
                                {{"BARKOD_2", "8690000000702"}, {"TARIF_ACIKLAMA", "Tok karnına"}, {"VADEMECUM_ID", 55}});
        TReceteDto r;
        r.HastaIsmi = QStringLiteral("AYŞE YILMAZ");
        r.DrIsmi = QStringLiteral("DR. ALİ");
        r.AlisTarihi = QDateTime(QDate(2025, 3, 14), QTime(10, 0));
        TReceteIlacItemDto i;
        i.Barkod = QStringLiteral(" 8690000000702 ");
        i.Adi = QStringLiteral("TARİFLİ 20 TB");
        // The three usage figures 2, 1.5 and 1 differ, so a swap between Tekrar, Doz and
        // PeriyotTekrar would show.
        i.KullanimMiktar = 2;
        i.KullanimDozu = 1.5;
        i.PeriyotGun = 1;
        i.Periyot = QStringLiteral("Günde");
        // QDateTime takes midnight when the date is valid and the time is not, so this is a valid
        // value to compare.
        i.IlacBitimTarihi = QDateTime(QDate(2025, 4, 13), QTime());
        r.IlacItems << i;
        TReceteIlacItemDto barkodsuz;
        barkodsuz.Adi = QStringLiteral("MAJİSTRAL");
        r.IlacItems << barkodsuz;
        TReceteIlacItemDto bilinmeyen;
        bilinmeyen.Barkod = QStringLiteral("8690000000799");
        bilinmeyen.Adi = QStringLiteral("YOK");
        r.IlacItems << bilinmeyen;

        TStokService stoklar(*d.manager);
        const TTarifEtiketiDto e = TMedulaYanIslemleri::TarifEtiketi(r, stoklar);
        QCOMPARE(e.HastaAdSoyad, QStringLiteral("AYŞE YILMAZ"));
        QCOMPARE(e.DoktorAdSoyad, QStringLiteral("DR. ALİ"));
        // QCOMPARE wants both sides of the same type, hence the cast of the list's size.
        QCOMPARE(int(e.IlacList.size()), 3);
        const TTarifEtiketiIlacDto &l = e.IlacList.at(0);
        QVERIFY(l.Selected);
        QCOMPARE(l.StokId, urun);
        QCOMPARE(l.VademecumStokId, 55);
        QCOMPARE(l.Aciklama, QStringLiteral("Tok karnına"));
        // The label shows the name on the prescription, not the stored product's shorter name.
        QCOMPARE(l.UrunAdi, QStringLiteral("TARİFLİ 20 TB"));
        QCOMPARE(l.Tekrar, 2.0);
        QCOMPARE(l.Doz, 1.5);
        QCOMPARE(l.PeriyotTekrar, 1.0);
        QCOMPARE(l.Periyot, QStringLiteral("Günde"));
        QCOMPARE(l.BitisTarih, i.IlacBitimTarihi);
        QCOMPARE(l.AlisTarih, r.AlisTarihi);
        // Items without a product stay ticked, so their labels can still be printed; just the
        // product ids are 0 and the usage text empty.
        for (int k : {1, 2}) {
            QVERIFY(e.IlacList.at(k).Selected);
            QCOMPARE(e.IlacList.at(k).StokId, 0);
            QCOMPARE(e.IlacList.at(k).VademecumStokId, 0);
            QVERIFY(e.IlacList.at(k).Aciklama.isEmpty());
        }
        QCOMPARE(e.IlacList.at(1).UrunAdi, QStringLiteral("MAJİSTRAL"));
      } catch (const std::exception &x) { QFAIL(x.what()); }
    }

    // The header of both windows: the remembered number stays only while the
    // page's number (before its "*") occurs in it; the name from two outputs.
    void usedDrugHeader_data()
    {
        // The part before "*" is looked up inside the remembered number, so a masked page that
        // shows just the first six digits still matches it.
        QTest::addColumn<QString>("sayfaTc");
        QTest::addColumn<QString>("hatirlanan");
        QTest::addColumn<QString>("kalan");
        QTest::newRow("same") << "12345678901*AYŞE" << "12345678901" << "12345678901";
        QTest::newRow("other patient") << "98765432109*VELİ" << "12345678901" << "";
        QTest::newRow("masked part") << "123456*" << "12345678901" << "12345678901";
        // The number shown on the page is not taken over; with nothing remembered the answer stays
        // empty.
        QTest::newRow("none remembered") << "12345678901" << "" << "";
    }
    void usedDrugHeader()
    {
        QFETCH(QString, sayfaTc);
        QFETCH(QString, hatirlanan);
        QFETCH(QString, kalan);
        // No drug rows are needed, as number and name come from three outputs outside the table.
        // The name parts are trimmed, including the non-breaking space, and joined with one space.
        Sayfa s = kullanilanIlaclar(0, {}, false);
        s.etiket(QStringLiteral("form1:text18"), sayfaTc)
            .etiket(QStringLiteral("form1:text7"), QStringLiteral(" AYŞE "))
            .etiket(QStringLiteral("form1:text6"), QStringLiteral("YILMAZ&nbsp;"));
        QCOMPARE(TIlacSorgu::HatirlananTc(s.s, hatirlanan), kalan);
        QCOMPARE(TIlacSorgu::HastaAdi(s.s), QStringLiteral("AYŞE YILMAZ"));
    }

    // The share is refused while the sharing program gives no heartbeat
    // (whatever process runs), without a chosen row or with a short phone;
    // otherwise one text message is queued for WhatsApp.
    void whatsappShare()
    {
        d.Exec(QStringLiteral("INSERT INTO SHARING_APPS (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                              "LAST_MODIFICATION_TIME, ROW_VERSION, APP_CODE, APP_NAME) "
                              "VALUES (0, LOCALTIMESTAMP, 0, LOCALTIMESTAMP, 1, ?, 'Whatsapp')"),
               {int(psaWhatsapp)});
        // Counts the queued messages. It must still be 0 after the refusals and 1 after the
        // accepted share.
        const auto kuyruk = [&] { return d.Value(QStringLiteral("SELECT count(*) FROM SHARING_ITEMS")).toInt(); };
        TSGKIlacSorgulaYazdirDto r;
        r.UrunAdi = QStringLiteral("A İLAÇ");
        r.VerTarihi = QDate(2024, 3, 25);
        r.RecTarihi = TIlacSorgu::RaporluReceteGirisTarihi(r.VerTarihi);
        TSharingItemsService paylasim(*d.manager);
        QCOMPARE(TIlacSorgu::WhatsappPaylas(paylasim, QStringLiteral("AYŞE"), QStringLiteral("05321234567"), {r}),
                 PaylasimTools::NotRunningMessage);
        // A stale heartbeat is no sign of life.
        const QString beat = QStringLiteral("INSERT INTO SHARING_HEARTBEAT (CREATOR_USER_ID, CREATION_TIME, "
                                            "LAST_MODIFIER_USER_ID, LAST_MODIFICATION_TIME, ROW_VERSION, MACHINE_NAME, "
                                            "LAST_BEAT) VALUES (0, LOCALTIMESTAMP, 0, LOCALTIMESTAMP, 1, ?, "
                                            "LOCALTIMESTAMP - make_interval(secs => ?))");
        // A beat one hour old leaves the answer the same as with no beat at all.
        d.Exec(beat, {QStringLiteral("ESKI"), 3600});
        QCOMPARE(TIlacSorgu::WhatsappPaylas(paylasim, QStringLiteral("AYŞE"), QStringLiteral("05321234567"), {r}),
                 PaylasimTools::NotRunningMessage);
        // The old row stays in the table; one recent beat from another machine is enough. From
        // here on the heartbeat no longer causes the refusal, so the next two checks reach the row
        // and phone rules.
        d.Exec(beat, {QStringLiteral("KASA"), 1});
        QCOMPARE(TIlacSorgu::WhatsappPaylas(paylasim, QStringLiteral("AYŞE"), QStringLiteral("05321234567"), {}),
                 QStringLiteral("Whatsapp gönderimi için ilaç seçmelisiniz."));
        QCOMPARE(TIlacSorgu::WhatsappPaylas(paylasim, QStringLiteral("AYŞE"), QStringLiteral("053212345"), {r}),
                 QStringLiteral("AYŞE Hastasının Telefon numarası uyumsuz."));
        QCOMPARE(kuyruk(), 0);
        // An empty answer means the message was queued. The phone may contain spaces: "0532 123 45
        // 67" is stored with digits only, its leading 0 replaced by 90.
        QCOMPARE(TIlacSorgu::WhatsappPaylas(paylasim, QStringLiteral("AYŞE"), QStringLiteral("0532 123 45 67"), {r}),
                 QString());
        QCOMPARE(kuyruk(), 1);
        QCOMPARE(d.Value(QStringLiteral("SELECT PHONE_NUMBER FROM SHARING_ITEMS")).toString(), QStringLiteral("905321234567"));
        // The text is checked after the conversion for sharing. It must name both dates: the day
        // the drug can be given, the 25th, and the entry date 15 days before it.
        const QString metin = Tools::ConvertPaylasimMessage(TIlacSorgu::PaylasimMesaji({r}));
        QVERIFY2(metin.contains(QStringLiteral("İLAÇ VERİLEBİLECEK TARİHLER")), qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("25.03.2024")) && metin.contains(QStringLiteral("10.03.2024")),
                 qPrintable(metin));
    }

    // The memory lists each known code once (letter case ignored); the
    // operations window lists only the product's complete codes, and its
    // answers append to or replace the product's lines of the box.
    void dataMatrixAnswers()
    {
        const int a = d.Urun(QStringLiteral("8690000000101"), QStringLiteral("A KAREKOD"), grup);
        const int b = d.Urun(QStringLiteral("8690000000102"), QStringLiteral("B KAREKOD"), grup);
        // The id is not needed; the second product exists so that its barcode is known to the
        // finder.
        Q_UNUSED(b);
        TStokService stoklar(*d.manager);
        // One finder is made from the stock service and passed to the calls below, which use it to
        // link a code to its product.
        const TKarekodHafizasi::TUrunBul bul = TKarekodHafizasi::UrunBulucu(stoklar);
        // The expiry date is the same in every code made here, so the codes differ in barcode,
        // serial and lot alone.
        const auto kod = [](const char *barkod, const char *seri, const char *parti) {
            TSeriMiadDto s;
            s.Barkod = QLatin1String(barkod);
            s.SeriNo = QLatin1String(seri);
            s.PartiNo = QLatin1String(parti);
            s.MiadTarihi = QDateTime(QDate(2027, 5, 31), QTime(0, 0));
            return TKarekodHafizasi::Karekod(s);
        };
        const QString a1 = kod("8690000000101", "SERA1", "LOT1");
        const QString a2 = kod("8690000000101", "SERA2", "LOT2");
        const QString b1 = kod("8690000000102", "SERB1", "LOT3");
        const QString bilinmeyen = kod("8690000000999", "SERX", "LOT9");
        QString barkod, seri, parti;
        QDate miad;
        // Reading back a code made by Karekod must give the same parts, which shows that writer
        // and reader agree on the format.
        Tools::FetchBarcode(a1, otipHepsi, barkod, seri, parti, miad);
        QCOMPARE(barkod + '|' + seri + '|' + parti, QStringLiteral("8690000000101|SERA1|LOT1"));
        QCOMPARE(miad, QDate(2027, 5, 31));

        // The memory holds the first code twice, the second time in lower case after a space, then
        // an unknown product, a blank line and mixed line ends. Two codes remain, in the order and
        // spelling of their first appearance.
        const QString hafiza = a1 + "\r\n " + a1.toLower() + "\r\n" + bilinmeyen + "\n\n" + b1 + "\r\n";
        const QList<TKarekodHafizasiDto> liste = TKarekodHafizasi::HafizaListesi(hafiza, bul);
        QCOMPARE(liste.size(), 2);
        QCOMPARE(liste.at(0).Karekod, a1);
        QCOMPARE(liste.at(0).UrunAdi, QStringLiteral("A KAREKOD"));
        QCOMPARE(liste.at(1).Karekod, b1);

        // In GS1 terms 01 starts the product number, 21 the serial, 17 the expiry date and 10 the
        // lot. Nothing follows the 10, so the code belongs to the first product but is incomplete.
        const QString partisiz = QStringLiteral("0108690000000101") + "21SERA3-1727053110";
        const QString kutu = a1 + "\r\n" + b1 + "\r\n" + partisiz + "\r\n" + a2;
        // Of the four lines, one belongs to the other product and one has no lot, which leaves the
        // two complete codes in box order.
        const QList<TSeriMiadDto> listelenen = TKarekodHafizasi::ListelenenKarekodlar(kutu, a, bul);
        QCOMPARE(listelenen.size(), 2);
        QCOMPARE(listelenen.at(0).SeriNo, QStringLiteral("SERA1"));
        QCOMPARE(listelenen.at(1).SeriNo, QStringLiteral("SERA2"));
        QCOMPARE(TKarekodHafizasi::Karekod(listelenen.at(1)), a2);

        // Every line ends with a line break, the last one too; the calls below rely on answers in
        // this form.
        QCOMPARE(TKarekodHafizasi::SecilenlerMetni({a1, a2}), a1 + "\r\n" + a2 + "\r\n");
        // The second argument is the earlier content and goes in front of the new code.
        QCOMPARE(TKarekodHafizasi::OncekileriEkle(b1, a1 + "\r\n"), a1 + "\r\n" + b1);
        // The box has no line break at its end, so one is put in before the answer is appended;
        // otherwise two codes would run together on one line.
        QCOMPARE(TKarekodHafizasi::IslemSonucunuUygula(b1, a, bul, a1 + "\r\n", true), b1 + "\r\n" + a1 + "\r\n");
        // Applying changes: the product's lines are replaced where the first stood.
        QCOMPARE(TKarekodHafizasi::IslemSonucunuUygula(a1 + "\r\n" + b1 + "\r\n" + a2, a, bul, a2 + "\r\n", false),
                 a2 + "\r\n" + b1);
        // Every listed code removed: the product's lines go.
        QCOMPARE(TKarekodHafizasi::IslemSonucunuUygula(a1 + "\r\n" + b1 + "\r\n" + a2, a, bul, QString(), false), b1);
    }
};

// No GUI application is created, so the readers of Medula's pages must work on the snapshots
// alone, without a browser window.
QTEST_GUILESS_MAIN(TestMedulaPaneli)
#include "tst_medulapaneli.moc"
