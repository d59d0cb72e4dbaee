// The Medula screen's side-action rules over page snapshots written here:
// the information sheet's rows, the equivalent page's choices (100 rows:
// nothing), the equivalent list's row of a chosen product, and the
// reported-prescription column toggled on and back off.

#include "sgk/MedulaYanIslemleri.h"

#include <QtTest>

namespace {

// Builds a page snapshot piece by piece: the methods append to s and return the object itself, so
// calls chain. Append order matters for the tables, because the rules are exercised on header
// tables followed by their lists.
struct Sayfa {
    TSayfaGoruntusu s;
    Sayfa &kutu(const QString &id, bool isaretli)
    {
        TSayfaOgesi e;
        e.Etiket = QStringLiteral("INPUT");
        e.Id = id;
        e.Type = QStringLiteral("checkbox");
        e.Checked = isaretli;
        s.IdliOgeler.append(e);
        return *this;
    }
    Sayfa &etiket(const QString &id, const QString &html)
    {
        TSayfaOgesi e;
        e.Etiket = QStringLiteral("SPAN");
        e.Id = id;
        e.InnerHtml = html;
        s.IdliOgeler.append(e);
        return *this;
    }
    Sayfa &tablo(const QList<QStringList> &satirlar)
    {
        s.Tablolar.append(satirlar);
        return *this;
    }
};

// Makes a headerless list table of two columns. The barcode goes into column 1, under the "Barkod"
// heading of the separate header table, and column 0, where the page has its checkbox, stays
// empty.
QList<QStringList> liste(const QStringList &barkodlar)
{
    QList<QStringList> r;
    for (const QString &b : barkodlar)
        r << QStringList{QString(), b};
    return r;
}

// Medula's equivalent page: the header tables "Barkod" (prescribed, given,
// drug rows), each followed by its list, with aSatir drug rows.
Sayfa esdegerSayfasi(int aVerilenSatir = 3, int aSatir = 2)
{
    Sayfa p;
    // The source text is part of the fixture: with the same tables but another text here,
    // EsdegerSatiri finds no row, as equivalentRowOfTheChosenProduct shows.
    p.s.Kaynak = QStringLiteral("tableExHastayaVerilenIlacList buttonEsdegerSecimTamam");
    QStringList verilen;
    // The row index is padded to two digits, so row 0 ends in 200, row 2 in 202 and row 99 in 299.
    // The barcode therefore tells which row was picked and cannot collide with the prescribed 301
    // and 302.
    for (int i = 0; i < aVerilenSatir; ++i)
        verilen << QStringLiteral("86900000002%1").arg(i, 2, 10, QLatin1Char('0'));
    p.tablo({{"", "Barkod"}})
        .tablo(liste({"8690000000301", "8690000000302"}))
        .tablo({{"", "Barkod"}})
        .tablo(liste(verilen));
    // The heading counts towards aSatir, hence the loop from 1: the default 2 gives the heading
    // and one "X" row, and 100 gives the heading and 99.
    QList<QStringList> satirlar{{"", "Barkod"}};
    for (int i = 1; i < aSatir; ++i)
        satirlar << QStringList{QString(), QStringLiteral("X")};
    p.tablo(satirlar);
    return p;
}

} // namespace

class TestMedulaYanIslemleri : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void informationSheetRows_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("harf");
        QTest::newRow("working") << int(htipCalisan) << "Ç";
        QTest::newRow("retired") << int(htipEmekli) << "E";
        QTest::newRow("other") << int(htipDiger) << "D";
        // htipHepsi has no letter of its own, so the column is expected to be empty.
        QTest::newRow("unset") << int(htipHepsi) << "";
    }
    void informationSheetRows()
    {
        QFETCH(int, tip);
        QFETCH(QString, harf);
        TReceteDto r;
        r.HastaTipi = TRecHastaTipi(tip);
        r.IslemNo = QStringLiteral("2ABC4DE");
        r.HastaIsmi = QStringLiteral("Ömer Çağlar");
        r.EczOdenecekTutar = 12.5;
        // Two drugs give two rows, which lets the test see prescription values such as IslemNo
        // repeated on the second row and not just on the first.
        for (const char *ad : {"BİR", "İKİ"}) {
            TReceteIlacItemDto i;
            // The array holds plain char literals, so the Turkish capital İ has to be decoded from
            // UTF-8.
            i.Adi = QString::fromUtf8(ad);
            i.Barkod = QStringLiteral("8690000000005");
            i.Miktar = 2;
            r.IlacItems << i;
        }
        const TRaporVeriSeti v = TMedulaYanIslemleri::BilgiFisiVeriSeti(r, QStringLiteral("Bilgi Fişi"));
        QCOMPARE(v.Adi, QStringLiteral("Bilgi Fişi"));
        QCOMPARE(v.Satirlar.size(), 2);
        // Field list and row cells run in parallel: the lookup below finds a field's position by
        // name and uses the same position in the row, so both must have the same length.
        QCOMPARE(v.Alanlar.size(), v.Satirlar.at(0).size());
        const auto deger = [&](int aSatir, const QString &aAlan) {
            for (int i = 0; i < v.Alanlar.size(); ++i)
                if (v.Alanlar.at(i).Adi == aAlan)
                    return v.Satirlar.at(aSatir).at(i);
            return QVariant();
        };
        QCOMPARE(deger(1, QStringLiteral("StokAdi")).toString(), QStringLiteral("İKİ"));
        QCOMPARE(deger(1, QStringLiteral("IslemNo")).toString(), QStringLiteral("2ABC4DE"));
        QCOMPARE(deger(0, QStringLiteral("EczOdenecekTutar")).toDouble(), 12.5);
        QCOMPARE(deger(0, QStringLiteral("HastaTipi")).toString(), harf);
        // Rows come from the drugs, so a prescription without drugs yields a data set with no
        // rows, whatever its title.
        QVERIFY(TMedulaYanIslemleri::BilgiFisiVeriSeti(TReceteDto(), QStringLiteral("Bilgi Etiketi")).Satirlar.isEmpty());
    }

    void equivalentChoices()
    {
        Sayfa p = esdegerSayfasi();
        // The tbl1 boxes stand for the drug rows. Row 0 is unticked and row 1 ticked, so the
        // choice must land at index 1 of the result, with an empty text kept at index 0 to hold
        // the position.
        p.kutu(QStringLiteral("f:tbl1:0:checkbox7"), false)
            .kutu(QStringLiteral("f:tbl1:1:checkbox7"), true)
            .kutu(QStringLiteral("f:tableExHastayaVerilenIlacList:2:checkbox3"), true)
            .kutu(QStringLiteral("f:tableExRecetedeYazilanIlacList:0:checkbox6"), true)
            .kutu(QStringLiteral("f:tableExRecetedeYazilanIlacList:1:checkbox6"), true);
        // Given row 2 is 8690000000202 and prescribed rows 0 and 1 are 301 and 302, joined with
        // "~", the given barcode first. The extra parentheses keep the commas inside the braces
        // from splitting the macro's arguments.
        QCOMPARE(TMedulaYanIslemleri::EsdegerSecimleri(p.s),
                 (QStringList{QString(), QStringLiteral("8690000000202~8690000000301~8690000000302")}));
        // No drug row ticked: the first one.
        Sayfa q = esdegerSayfasi();
        // With no prescribed box ticked the entry is the given barcode alone, without a "~".
        q.kutu(QStringLiteral("f:tableExHastayaVerilenIlacList:0:checkbox3"), true);
        QCOMPARE(TMedulaYanIslemleri::EsdegerSecimleri(q.s).value(0), QStringLiteral("8690000000200"));
        // A list of 100 rows: nothing recorded.
        Sayfa yuz = esdegerSayfasi(100);
        yuz.kutu(QStringLiteral("f:tableExHastayaVerilenIlacList:0:checkbox3"), true);
        QVERIFY(TMedulaYanIslemleri::EsdegerSecimleri(yuz.s).isEmpty());
        // No box is ticked on this page, yet the result is not empty: 99 rows are still within the
        // limit, and an empty list is kept for pages that cannot be evaluated.
        QVERIFY(!TMedulaYanIslemleri::EsdegerSecimleri(esdegerSayfasi(99).s).isEmpty());
        // What the screen tells the user of: the list too long, not merely nothing ticked.
        QVERIFY(TMedulaYanIslemleri::EsdegerListesiCokUzun(yuz.s));
        // The limit also applies to the drug table, where the heading is one of the 100 rows. The
        // given list has just 3 rows here.
        QVERIFY(TMedulaYanIslemleri::EsdegerListesiCokUzun(esdegerSayfasi(3, 100).s));
        QVERIFY(!TMedulaYanIslemleri::EsdegerListesiCokUzun(esdegerSayfasi(99).s));
        QVERIFY(!TMedulaYanIslemleri::EsdegerListesiCokUzun(q.s));
        // Without its third table: nothing.
        Sayfa eksik;
        // Two tables only, so the drug rows cannot be located. That must not be reported as a list
        // that is too long.
        eksik.tablo({{"", "Barkod"}}).tablo({{"", "Barkod"}});
        QVERIFY(TMedulaYanIslemleri::EsdegerSecimleri(eksik.s).isEmpty());
        QVERIFY(!TMedulaYanIslemleri::EsdegerListesiCokUzun(eksik.s));
    }

    void equivalentRowOfTheChosenProduct()
    {
        const Sayfa p = esdegerSayfasi();
        // The candidates are tried against the given list: "1" matches nothing and is passed over,
        // while 8690000000201 stands in row 1, which becomes the index inside the checkbox id.
        const auto s = TMedulaYanIslemleri::EsdegerSatiri(p.s, {QStringLiteral("1"), QStringLiteral("8690000000201")});
        QCOMPARE(s.Kutu, QStringLiteral("f:tableExHastayaVerilenIlacList:1:checkbox3"));
        QCOMPARE(s.Barkod, QStringLiteral("8690000000201"));
        QVERIFY(TMedulaYanIslemleri::EsdegerSatiri(p.s, {QStringLiteral("8690000000999")}).Kutu.isEmpty());
        QVERIFY(TMedulaYanIslemleri::EsdegerSatiri(p.s, {}).Kutu.isEmpty());
        Sayfa baska = esdegerSayfasi();
        // The tables still contain the barcode looked for; only the source text differs, and that
        // alone must prevent a match.
        baska.s.Kaynak = QStringLiteral("Reçete Giriş");
        QVERIFY(TMedulaYanIslemleri::EsdegerSatiri(baska.s, {QStringLiteral("8690000000201")}).Kutu.isEmpty());
    }

    // Page 2 of the used-drug list: on gives dates 15 days before (report
    // rows only) in dark red, off puts back each cell's text in black.
    void reportedPrescriptionColumn()
    {
        Sayfa p;
        const QString l = QStringLiteral("form1:tableExKisiIlacList:");
        p.etiket(l + "text8", QStringLiteral("İlaç Kullanımı"));
        // Heading, two drug rows and a closing pager row "1 2". The pager row is not a drug, so
        // two changes are expected below and not three.
        p.tablo({{"", "Reçete No", "İlaç Adı"}, {"", "1"}, {"", "2"}, {"1 2"}});
        TSayfaOgesi pager;
        pager.Etiket = QStringLiteral("INPUT");
        pager.Id = l + "web1__pagerWeb";
        // The pager value counts from zero: 1 means the second page, whose row ids go on at 20 and
        // 21 instead of starting again at 0.
        pager.Value = QStringLiteral("1");
        p.s.IdliOgeler.append(pager);
        // text17 is the cell that gets overwritten, text13 holds the date and text26 is filled on
        // report rows. Row 20 has "04.02" there and gets a date; row 21 has nothing and gets none.
        p.etiket(l + "20:text17", QStringLiteral("Günde&nbsp;1"))
            .etiket(l + "20:text13", QStringLiteral("20.03.2025"))
            .etiket(l + "20:text26", QStringLiteral("04.02"))
            .etiket(l + "21:text17", QStringLiteral("Günde 2"))
            .etiket(l + "21:text13", QStringLiteral("01.04.2025"))
            .etiket(l + "21:text26", QString());
        // Carries the state between the two calls: switching on fills it with the cells' texts in
        // row order, and switching off reads them back from it.
        QStringList eski;
        const auto ac = TMedulaYanIslemleri::RaporluGirisSutunu(p.s, true, eski);
        QCOMPARE(ac.size(), 2);
        QCOMPARE(ac.at(0).Id, l + "20:text17");
        // 20.03.2025 less 15 days is 05.03.2025.
        QCOMPARE(ac.at(0).Metin, QStringLiteral("05.03.2025"));
        QCOMPARE(ac.at(0).Renk, QStringLiteral("#800000"));
        // A row without a report is still in the result, with an empty text, so its usage text is
        // blanked while the column shows dates.
        QCOMPARE(ac.at(1).Metin, QString());
        // The cell's HTML is kept as it was, "&nbsp;" included. Decoding it here would put back
        // something different when the column is switched off.
        QCOMPARE(eski, (QStringList{QStringLiteral("Günde&nbsp;1"), QStringLiteral("Günde 2")}));
        const auto kapa = TMedulaYanIslemleri::RaporluGirisSutunu(p.s, false, eski);
        QCOMPARE(kapa.size(), 2);
        QCOMPARE(kapa.at(0).Metin, QStringLiteral("Günde&nbsp;1"));
        QCOMPARE(kapa.at(1).Metin, QStringLiteral("Günde 2"));
        QCOMPARE(kapa.at(1).Renk, QStringLiteral("#000000"));
        QCOMPARE(TMedulaYanIslemleri::RaporluGirisBasligi(true), QStringLiteral("Raporlu Reçete Giriş Tarihi"));
        QCOMPARE(TMedulaYanIslemleri::RaporluGirisDugmesi(true), QStringLiteral("Rap. Reçete Giriş Tarihi Kapat"));
        QCOMPARE(TMedulaYanIslemleri::RaporluGirisDugmesi(false), QStringLiteral("Rap. Reçete Giriş Tarihi Aç"));
        // Without the header cell nothing changes.
        Sayfa bos;
        QVERIFY(TMedulaYanIslemleri::RaporluGirisSutunu(bos.s, true, eski).isEmpty());
    }

    void controlMarkAndRetailList()
    {
        QVERIFY(TMedulaYanIslemleri::KontrolEdilecek(QStringLiteral("Kontrol Edilmedi")));
        QVERIFY(!TMedulaYanIslemleri::KontrolEdilecek(QStringLiteral("19.12.2026 10:15")));
        // The blanks around the barcode are dropped and the quantity 1 is appended after "=".
        QCOMPARE(TMedulaYanIslemleri::PerakendeUrunListesi(QStringLiteral(" 8690000000005 ")), QStringLiteral("8690000000005=1"));
    }

    // The coloured-prescription query needs both ITS credentials; blanks count as none.
    void colouredPrescriptionLogin_data()
    {
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("engel");
        QTest::newRow("both") << "its1" << "Gizli-1" << false;
        QTest::newRow("no user") << "" << "Gizli-1" << true;
        // Three blanks are not an empty string, so this row fails if the check does not trim
        // before testing.
        QTest::newRow("blank password") << "its1" << "   " << true;
        QTest::newRow("neither") << "" << "" << true;
    }
    void colouredPrescriptionLogin()
    {
        QFETCH(QString, kullanici);
        QFETCH(QString, sifre);
        QFETCH(bool, engel);
        const QString m = TMedulaYanIslemleri::RenkliReceteGirisEngeli(kullanici, sifre);
        // An empty message means the query may go ahead, so the text itself serves as the yes or
        // no answer.
        QCOMPARE(!m.isEmpty(), engel);
        if (engel)
            QCOMPARE(m, QStringLiteral("Renkli Reçete Sorgulaması yapabilmek için Eczane Tanımlarında ITS kullanıcı adı ve ITS "
                                       "kullanıcı şifresi girilmiş olmalı"));
    }
};

QTEST_GUILESS_MAIN(TestMedulaYanIslemleri)
#include "tst_medulayanislemleri.moc"
