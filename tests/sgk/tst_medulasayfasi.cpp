// The Medula screen's rules over page snapshots built here: page kinds and
// the written forms of Medula's texts, amounts, the drug rows, the
// distribution rule, the deleted message, data-matrix lines, the invoice
// summary and the F3/F4/F6 chains.

#include "common/ToolsGS1.h"
#include "sgk/MedulaSayfaEkleri.h"
#include "sgk/MedulaSayfasi.h"
#include "sgk/SGKTools.h"

#include <QtTest>

namespace {

// An input element as a page snapshot holds it. Id and Name get the same text, so a lookup by
// either finds it.
TSayfaOgesi Girdi(const QString &aId, const QString &aValue)
{
    TSayfaOgesi e;
    e.Etiket = QStringLiteral("INPUT");
    e.Id = aId;
    e.Name = aId;
    e.Type = QStringLiteral("text");
    e.Value = aValue;
    return e;
}

// A text element with the same string as markup and as plain text. That fits plain words; a string
// with tags or entities would give an InnerText no browser produces.
TSayfaOgesi Metin(const QString &aId, const QString &aHtml)
{
    TSayfaOgesi e;
    e.Etiket = QStringLiteral("SPAN");
    e.Id = aId;
    e.InnerHtml = aHtml;
    e.InnerText = aHtml;
    return e;
}

// A data-matrix code in which just the barcode and the serial number vary. Character 29 is the GS1
// group separator that ends a field of variable length.
QString Karekod(const QString &aBarkod, const QString &aSeri)
{
    return Tools::KarekodOlustur(aBarkod, aSeri, QStringLiteral("P1"), QStringLiteral("270531"), QString(QChar(29)));
}

} // namespace

// Most tests come in pairs: the _data slot lists rows, and the slot of the same name runs once for
// each. Nothing is kept in the class, so every test builds its own snapshot and can run alone.
class TestMedulaSayfasi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sayfaTuru_data()
    {
        // The plain literals below become QString by way of UTF-8, so the Turkish letters match
        // only while this source is stored in UTF-8.
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<int>("tur");
        QTest::newRow("karekod") << "<h1>Karekod İşlemleri</h1><input id='form1:buttonSatisIptali'>" << int(mstKarekod);
        // The title carries its İ and ş as numeric entities and must give the same kind as the
        // plain title above.
        QTest::newRow("karekod encoded") << "Karekod &#304;&#351;lemleri form1:buttonSatisIptali" << int(mstKarekod);
        // This text holds both phrases of the list row below plus "(Günlük)". The daily kind has
        // to win, or every daily list would pass for an ordinary one.
        QTest::newRow("daily list") << "Reçete Listesi Sorgulama (Günlük) Sonlandırılmamış Reçeteler" << int(mstGunlukListe);
        QTest::newRow("list") << "Reçete Listesi Sorgulama Sonlandırılmamış Reçeteler" << int(mstReceteListesi);
        QTest::newRow("drug ops") << "İlaç İşlemleri form1:buttonBarkodSorgula" << int(mstIlacIslemleri);
        QTest::newRow("drug entry") << "İlaç Bilgileri <input id='f:t18'>" << int(mstIlacBilgileri);
        // The title alone does not make the drug entry page: without the t18 field of the row
        // above it falls back to mstDiger.
        QTest::newRow("drug entry without the field") << "İlaç Bilgileri" << int(mstDiger);
        QTest::newRow("manual") << "Manuel Reçete form1:buttonManuelReceteYeni" << int(mstManuelRecete);
        QTest::newRow("query") << "Reçete Sorgulama" << int(mstReceteSorgu);
        QTest::newRow("unfinished drugs") << "Kullanım Süresi Dolmamış İlaç Sorgu" << int(mstIlacSorgu);
        QTest::newRow("e-prescription") << "E-Reçete Sorgu form1:textSmartDeger" << int(mstEReceteSorgu);
        QTest::newRow("uts") << "ÜTS İşlemleri ÜTS Bildirimi Zorunlu İlaçlar" << int(mstUts);
        QTest::newRow("other") << "Duyurular" << int(mstDiger);
    }
    void sayfaTuru()
    {
        QFETCH(QString, kaynak);
        QFETCH(int, tur);
        // The kinds travel as int, which keeps the enum itself out of QtTest's column types.
        QCOMPARE(int(MedulaSayfasi::AktifSayfaBul(kaynak)), tur);
    }

    void anlamlar_data()
    {
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<int>("anlam");
        QTest::addColumn<bool>("gosterir");
        const int kayit = int(TMedulaAnlam::Kaydedildi);
        QTest::newRow("saved plain") << "Kayıt tamamlandı. Reçete numarası : 2A7K9Q" << kayit << true;
        QTest::newRow("saved encoded") << "Kay&#305;t tamamland&#305;. Re&#231;ete numaras&#305; : 2A7K9Q" << kayit << true;
        // The one row that expects false. "tamamlandı" and "tamamlanmadı" share the stem
        // "tamamlan", so a match on the stem would report a failed save as a saved one.
        QTest::newRow("not saved") << "Kayıt tamamlanmadı" << kayit << false;
        // The prescription number stands before the phrase, so the meaning must be found inside
        // the text and not just at its start.
        QTest::newRow("deleted") << "2A7K9Q nolu re&#231;ete silindi" << int(TMedulaAnlam::Silindi) << true;
        QTest::newRow("sale") << "Sat&#305;&#351; Bildirimi Yap&#305;ld&#305;" << int(TMedulaAnlam::Satis) << true;
        QTest::newRow("sale plain") << "Satış Bildirimi Yapıldı" << int(TMedulaAnlam::Satis) << true;
        QTest::newRow("sale cancel") << "İTS'den satış iptali yapıldı." << int(TMedulaAnlam::SatisIptal) << true;
        QTest::newRow("pulled") << "Karekod bilgileri &#304;TS'den &#231;ekildi" << int(TMedulaAnlam::Cekildi) << true;
        QTest::newRow("pulled cancel") << "Karekod bilgileri iptal edildi" << int(TMedulaAnlam::CekildiIptal) << true;
        QTest::newRow("identity") << "Re&#231;ete Sahibi T.C." << int(TMedulaAnlam::KimlikSayfasi) << true;
        // The dialog's question is written without Turkish letters here, and this spelling has to
        // be recognised as it stands.
        QTest::newRow("save dialog ascii") << "Receteyi kaydetmek istediginizden emin misiniz" << int(TMedulaAnlam::KayitSorusu)
                                           << true;
    }
    void anlamlar()
    {
        QFETCH(QString, kaynak);
        QFETCH(int, anlam);
        QFETCH(bool, gosterir);
        QCOMPARE(MedulaSayfasi::Gosterir(kaynak, TMedulaAnlam(anlam)), gosterir);
    }

    void tutar_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("deger");
        // Dots group thousands and the comma marks decimals: the dots drop out and the comma
        // becomes the decimal point, giving 1234.56.
        QTest::newRow("thousands and decimals") << "1.234,56" << 1234.56;
        QTest::newRow("comma decimals") << "12,5" << 12.5;
        // The entity in front and the currency behind are both ignored, which leaves 1.300,10.
        QTest::newRow("with TL and nbsp") << "&nbsp;1.300,10 TL" << 1300.10;
        // A single dot still groups thousands. Read as a decimal point, this amount would shrink
        // to 1.234.
        QTest::newRow("thousands only") << "1.234" << 1234.0;
        QTest::newRow("millions") << "1.234.567" << 1234567.0;
        QTest::newRow("integer") << "18" << 18.0;
        QTest::newRow("negative") << "-2,40" << -2.40;
        // Empty and unreadable text both give 0, so a caller cannot tell them from a real zero by
        // the result.
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("garbage") << "abc" << 0.0;
    }
    void tutar()
    {
        QFETCH(QString, metin);
        QFETCH(double, deger);
        // QCOMPARE allows doubles a tiny relative difference, but an expected 0 leaves no such
        // room.
        QCOMPARE(MedulaSayfasi::Tutar(metin), deger);
    }

    // The drug table's rows: inputs by row index, cells by column, amounts with "," as decimal mark.
    void ilacSatirlari()
    {
        TSayfaGoruntusu s;
        // A decoy: its header says Barkod too, but it lacks the drug table's other columns, so the
        // search must go on to index 1.
        s.Tablolar << QList<QStringList>{{QStringLiteral("x"), QStringLiteral("Barkod")}};
        // The header is row 0, so table row 1 belongs to the inputs numbered 0. Each drug's name,
        // two amounts, report code and date sit in the cells from column 3 on, while the columns
        // before them are empty because their values are in inputs.
        s.Tablolar << QList<QStringList>{
            {QString(), QStringLiteral("Barkod"), QStringLiteral("Adet / Periyot / Doz"), QStringLiteral("Adı")},
            {QString(), QString(), QString(), QStringLiteral("ASPİRİN"), QStringLiteral("1.234,56"), QStringLiteral("2,40"),
             QStringLiteral("04.01"), QStringLiteral("15.04.2026")},
            {QString(), QString(), QString(), QStringLiteral("BOŞ SATIR")},
            {QString(), QString(), QString(), QStringLiteral("PAROL"), QStringLiteral("12,50"), QStringLiteral("0,00"),
             QString(), QString()}};
        // No input has row number 1, which makes "BOŞ SATIR" a row without a barcode. It is
        // skipped, yet the drug after it must still read the inputs numbered 2 and not move up.
        s.IdliOgeler << Girdi(QStringLiteral("f:tbl1:0:t1"), QStringLiteral(" 8699000000011 "))
                     << Girdi(QStringLiteral("f:tbl1:0:t2"), QStringLiteral("2"))
                     << Girdi(QStringLiteral("f:tbl1:0:t3"), QStringLiteral("3"))
                     << Girdi(QStringLiteral("f:tbl1:0:t4"), QStringLiteral("0,5"))
                     << Girdi(QStringLiteral("f:tbl1:0:t5"), QStringLiteral("1"))
                     << Girdi(QStringLiteral("f:tbl1:0:m1"), QStringLiteral("4"))
                     << Girdi(QStringLiteral("f:tbl1:2:t1"), QStringLiteral("8699000000028"))
                     << Girdi(QStringLiteral("f:tbl1:2:t2"), QStringLiteral("1"))
                     << Girdi(QStringLiteral("f:tbl1:2:t3"), QStringLiteral("x"))
                     << Girdi(QStringLiteral("f:tbl1:2:m1"), QStringLiteral("9"));
        QCOMPARE(MedulaSayfasi::IlacTablosu(s), 1);
        // The first text pairs the drug's barcode with another one, which should arrive as
        // RecYazBarkod; the second is empty. The list is shorter than the table on purpose.
        QStringList esdeger{QStringLiteral("8699000000011~8699000000099~"), QString()};
        TReceteDto r;
        MedulaSayfasi::IlacListesiniAl(s, 1, r, esdeger);
        // The reader lengthens the caller's list from two entries to four.
        QCOMPARE(esdeger.size(), 4);
        QCOMPARE(r.IlacItems.size(), 2);
        const TReceteIlacItemDto &a = r.IlacItems.at(0);
        // The input's value has a space at both ends, so it must be trimmed.
        QCOMPARE(a.Barkod, QStringLiteral("8699000000011"));
        QCOMPARE(a.Adi, QStringLiteral("ASPİRİN"));
        QCOMPARE(a.KurumFiyat, 1234.56);
        QCOMPARE(a.FiyatFarki, 2.40);
        QCOMPARE(a.KullanimDozu, 0.5);
        // The period comes from the code "1" in the t5 input: the word and the index are both set
        // from it.
        QCOMPARE(a.Periyot, QStringLiteral("Haftada"));
        QCOMPARE(a.PeriyotIndex, 1);
        QCOMPARE(a.RaporKodu, QStringLiteral("04.01"));
        QCOMPARE(a.IlacBitimTarihi.date(), QDate(2026, 4, 15));
        QCOMPARE(a.RecYazBarkod, QStringLiteral("8699000000099"));
        const TReceteIlacItemDto &b = r.IlacItems.at(1);
        // The "x" typed as a number reads as 0 and does not cost the row. This drug also has no t5
        // input, and its period falls back to "Günde".
        QCOMPARE(b.KullanimMiktar, 0.0);
        QCOMPARE(b.Periyot, QStringLiteral("Günde"));
        QVERIFY(b.RecYazBarkod.isEmpty());
        // One drug with a report code is enough: the second drug has none, and the prescription
        // still counts as reported.
        QVERIFY(r.Raporlu);
    }

    void tevzi_data()
    {
        QTest::addColumn<QString>("tc");
        QTest::addColumn<bool>("sirali");
        QTest::addColumn<bool>("majistral");
        // Handed to TevziRecetesi as the setting for prescriptions from abroad; it is not a
        // property of the prescription.
        QTest::addColumn<bool>("yurtDisi");
        QTest::addColumn<bool>("gider");
        QTest::newRow("ordered") << "12345678901" << true << false << false << true;
        QTest::newRow("not ordered") << "12345678901" << false << false << false << false;
        // This number and the next are kept out of the distribution even though the ordered flag
        // is set.
        QTest::newRow("11111111111") << "11111111111" << true << false << false << false;
        QTest::newRow("22222222222") << "22222222222" << true << false << false << false;
        // Being magistral outweighs the ordered flag, for an ordinary identity number.
        QTest::newRow("magistral") << "12345678901" << true << true << false << false;
        // This number goes in spite of both rules above: it is not ordered and it is magistral.
        QTest::newRow("55555555555 whatever") << "55555555555" << false << true << false << true;
        // For numbers that begin with 1001 the setting decides and not the ordered flag: here it
        // goes unordered, while in the next row it stays out although ordered.
        QTest::newRow("1001 abroad with the setting") << "1001234567" << false << false << true << true;
        QTest::newRow("1001 abroad without it") << "1001234567" << true << false << false << false;
        // The setting does not reach numbers that begin with 2001.
        QTest::newRow("2001 abroad") << "2001234567" << false << false << true << false;
    }
    void tevzi()
    {
        QFETCH(QString, tc);
        QFETCH(bool, sirali);
        QFETCH(bool, majistral);
        QFETCH(bool, yurtDisi);
        QFETCH(bool, gider);
        TReceteDto r;
        r.TCKimlikNo = tc;
        r.SiraliDagitim = sirali;
        r.IsMajistral = majistral;
        QCOMPARE(MedulaSayfasi::TevziRecetesi(r, yurtDisi), gider);
    }

    void silinenRecete_data()
    {
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<QString>("gosterilen");
        QTest::addColumn<QString>("silinen");
        // Whether a reason has to be given. It separates a message that was refused from a page
        // that has no such message, since both return no number.
        QTest::addColumn<bool>("uyari");
        QTest::newRow("shown one") << "<b>2A7K9Q nolu reçete silindi</b>" << "2A7K9Q" << "2A7K9Q" << false;
        // With no prescription on the screen there is nothing to compare with, so the number in
        // the message is taken, after the leading space is removed and the entity read.
        QTest::newRow("encoded, none shown") << "<td> 3BX91LP nolu re&#231;ete silindi" << "" << "3BX91LP" << false;
        // The message names another prescription than the one shown: no number comes back, so the
        // caller has nothing to delete, and the reason is filled.
        QTest::newRow("another one") << "<b>9ZZZ99 nolu reçete silindi</b>" << "2A7K9Q" << "" << true;
        // What stands before "nolu" does not have the form of a number, so it is refused whole;
        // the readable beginning 2A7 must not be returned.
        QTest::newRow("garbled") << "<b>2A7'; DROP nolu reçete silindi</b>" << "" << "" << true;
        QTest::newRow("empty") << "<b> nolu reçete silindi</b>" << "" << "" << true;
        QTest::newRow("no message") << "<b>Reçete kaydedildi</b>" << "" << "" << false;
    }
    void silinenRecete()
    {
        QFETCH(QString, kaynak);
        QFETCH(QString, gosterilen);
        QFETCH(QString, silinen);
        QFETCH(bool, uyari);
        QString neden;
        const std::optional<QString> no = MedulaSayfasi::SilinenIslemNo(kaynak, gosterilen, neden);
        // An absent number and an empty one look alike here, which suits the rows that expect
        // none.
        QCOMPARE(no.value_or(QString()), silinen);
        QCOMPARE(!neden.isEmpty(), uyari);
    }

    void karekodlar()
    {
        // Two good codes with a blank line and an unreadable line between them, in mixed line
        // endings. The bad lines are dropped without disturbing the codes around them.
        const QString metin = Karekod(QStringLiteral("8699000000011"), QStringLiteral("S1")) + QStringLiteral("\r\n\r\nbozuk satır\n")
            + Karekod(QStringLiteral("8699000000028"), QStringLiteral("S2"));
        // The second argument is copied to ITSBildirim of the codes read: true here, false in the
        // last check.
        const QList<TReceteSeriNoItemDto> k = MedulaSayfasi::KarekodListesiniAl(metin, true);
        QCOMPARE(k.size(), 2);
        QCOMPARE(k.at(0).Barkod, QStringLiteral("8699000000011"));
        QCOMPARE(k.at(0).SeriNo, QStringLiteral("S1"));
        QCOMPARE(k.at(1).SeriNo, QStringLiteral("S2"));
        QVERIFY(k.at(1).ITSBildirim);
        QVERIFY(!MedulaSayfasi::KarekodListesiniAl(metin, false).at(0).ITSBildirim);
    }

    // Which coloured list a page is, in the site's written forms.
    void listeTuru_data()
    {
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<int>("tur");
        // One text mixes numeric and named entities, so both forms must be decoded before the
        // phrases are looked for.
        QTest::newRow("daily, encoded") << "Re&#231;ete Listesi (G&uuml;nl&uuml;k) Re&#231;ete No" << int(MedulaSayfaEkleri::ltGunluk);
        // Contains the whole wording of an ordinary list as well, so "(Günlük)" has to be tested
        // first.
        QTest::newRow("daily query") << "Reçete Listesi Sorgulama (Günlük) Reçete No" << int(MedulaSayfaEkleri::ltGunluk);
        QTest::newRow("list") << "Re&#231;ete Listesi Sorgulama Re&#231;ete No" << int(MedulaSayfaEkleri::ltRecete);
        QTest::newRow("used drugs") << "Kullan&#305;lan &#304;la&#231; Listesi Hak Sahibi Bilgileri Reçete No"
                                    << int(MedulaSayfaEkleri::ltKullanilanIlac);
        // The used-drug list needs the holder's section as well as its title; without it the page
        // is no list at all.
        QTest::newRow("used drugs without the holder") << "Kullanılan İlaç Listesi Reçete No" << int(MedulaSayfaEkleri::ltYok);
        // The title is right but the "Reçete No" column is missing, so there would be no rows to
        // colour.
        QTest::newRow("list without its column") << "Reçete Listesi Sorgulama" << int(MedulaSayfaEkleri::ltYok);
    }
    void listeTuru()
    {
        QFETCH(QString, kaynak);
        QFETCH(int, tur);
        QCOMPARE(int(MedulaSayfaEkleri::ListeTuru(kaynak)), tur);
    }

    // A list's rows by their ids across pages: page 2 (pager 1) reads ids 20 on; state, mark and search date per row.
    void listeSatirlari_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("pager");
        QTest::addColumn<int>("ilk");
        // The pager counts from 0 and a page holds 20 rows, so pager 1 starts at 1 * 20 = 20.
        QTest::newRow("list page 2") << int(MedulaSayfaEkleri::ltRecete) << "1" << 20;
        QTest::newRow("daily page 1") << int(MedulaSayfaEkleri::ltGunluk) << "0" << 0;
        // An unreadable pager counts as the first page, so the ids start from 0.
        QTest::newRow("garbled pager") << int(MedulaSayfaEkleri::ltRecete) << "x" << 0;
    }
    void listeSatirlari()
    {
        QFETCH(int, tur);
        QFETCH(QString, pager);
        QFETCH(int, ilk);
        // The daily list uses other id endings for the number, the state and the date; the endings
        // text27 and text30 are common to both lists.
        const bool gunluk = tur == MedulaSayfaEkleri::ltGunluk;
        TSayfaGoruntusu s;
        QList<QStringList> tablo{{QString(), QStringLiteral("Reçete No")}};
        s.IdliOgeler << Girdi(QStringLiteral("form1:tableExReceteList:web1__pagerWeb"), pager);
        // Ids run on across pages while the table starts again: on page 2 the row r = 3 has the id
        // part 23. A reader that counted from 0 there would find none of the elements.
        for (int r = 0; r < 20; ++r) {
            tablo << QStringList{QString(), QStringLiteral("R%1").arg(r)};
            const QString on = QStringLiteral("form1:tableExReceteList:%1:").arg(ilk + r);
            s.IdliOgeler << Metin(on + (gunluk ? "text97" : "text88"), QStringLiteral(" R%1 ").arg(r))
                         << Metin(on + (gunluk ? "text18" : "text15"), r == 1 ? QStringLiteral("Sonlandırılmadı") : QStringLiteral("Sonlandırıldı"))
                         << Metin(on + (gunluk ? "text98" : "text89"), QStringLiteral("15.03.2025 10:12"))
                         << Metin(on + "text27", r == 2 ? QStringLiteral("K") : QString())
                         << Metin(on + "text30", r == 3 ? QStringLiteral("Evet") : QStringLiteral("Hayır"));
        }
        s.Tablolar << tablo;
        const auto satirlar = MedulaSayfaEkleri::ListeSatirlari(s, MedulaSayfaEkleri::TListeTuru(tur));
        QCOMPARE(satirlar.size(), 20);
        // Index is the number inside the page's ids and not the position in the returned list, so
        // page 2 gives 20 to 39.
        QCOMPARE(satirlar.first().Index, ilk);
        QCOMPARE(satirlar.last().Index, ilk + 19);
        QCOMPARE(satirlar.at(0).IslemNo, QStringLiteral("R0"));
        // The search starts on the first day of the month before the row's date: 15.03.2025 gives
        // 01.02.2025, and the time of day is ignored.
        QCOMPARE(satirlar.at(0).AramaTarihi, QDate(2025, 2, 1));
        // Row 0 is closed and unmarked. The next three rows differ from it in one field each: row
        // 1 is open by its state text, row 2 is marked by "K" and row 3 by "Evet".
        QVERIFY(!satirlar.at(0).Acik && !satirlar.at(0).Isaretli);
        QVERIFY(satirlar.at(1).Acik);
        QVERIFY(satirlar.at(2).Isaretli);
        QVERIFY(satirlar.at(3).Isaretli);
    }

    // The used-drug list: a report row's entry date is the next-dispense date minus 15 days; a row without a report gets none.
    void raporluGirisTarihi()
    {
        TSayfaGoruntusu s;
        // The two empty rows just give the table its length; the values are read from the elements
        // with ids.
        s.Tablolar << QList<QStringList>{{QString(), QStringLiteral("Reçete No")}, {}, {}};
        for (int k = 0; k < 2; ++k) {
            const QString on = QStringLiteral("form1:tableExKisiIlacList:%1:").arg(k);
            // Both rows have the same dates, so the report code in text26, present in row 0 alone,
            // is what decides about the entry date.
            s.IdliOgeler << Metin(on + "text14", QStringLiteral("N%1").arg(k)) << Metin(on + "text13", QStringLiteral("20.03.2025"))
                         << Metin(on + "text10", QStringLiteral("01.01.2025")) << Metin(on + "text26", k == 0 ? QStringLiteral("04.01") : QString());
        }
        const auto satirlar = MedulaSayfaEkleri::ListeSatirlari(s, MedulaSayfaEkleri::ltKullanilanIlac);
        QCOMPARE(satirlar.size(), 2);
        // 20.03.2025 less 15 days is 5 March. The result is a text with slashes, unlike the page's
        // dates, which have dots.
        QCOMPARE(satirlar.at(0).RaporGirisTarihi, QStringLiteral("05/03/2025"));
        QVERIFY(satirlar.at(1).RaporGirisTarihi.isEmpty());
        // Taken from text10, 01.01.2025: the month before it is December, so the year has to go
        // back too.
        QCOMPARE(satirlar.at(1).AramaTarihi, QDate(2024, 12, 1));
    }

    // A report's dosage text: the period word, the count before "x" and the dose after it.
    void dozMetni_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("periyot");
        QTest::addColumn<int>("indeks");
        QTest::addColumn<double>("adet");
        // The dose stays text and keeps its comma, while the count becomes a number.
        QTest::addColumn<QString>("doz");
        QTest::newRow("daily") << "Günde 2 x 1" << "Günde" << 0 << 2.0 << "1";
        // No-break spaces count as spaces, the capital X separates like the small one, and the
        // unit after the dose is dropped.
        QTest::newRow("weekly, no-break spaces") << "Haftada&nbsp;1&nbsp;X&nbsp;0,5 mg" << "Haftada" << 1 << 1.0 << "0,5";
        QTest::newRow("monthly") << "Ayda 3 x 2,5 mg" << "Ayda" << 2 << 3.0 << "2,5";
        // With nothing before the "x" the count is 0, and the period and the dose are still read.
        QTest::newRow("yearly, empty count") << "Yılda x 1" << "Yılda" << 3 << 0.0 << "1";
        QTest::newRow("weekly") << "Haftada 1&nbsp;x&nbsp;4" << "Haftada" << 1 << 1.0 << "4";
    }
    void dozMetni()
    {
        QFETCH(QString, metin);
        QFETCH(QString, periyot);
        QFETCH(int, indeks);
        QFETCH(double, adet);
        QFETCH(QString, doz);
        const MedulaSayfaEkleri::TDozMetni d = MedulaSayfaEkleri::DozMetniniAyir(metin);
        QCOMPARE(d.Periyot, periyot);
        QCOMPARE(d.PeriyotIndex, indeks);
        QCOMPARE(d.Adet, adet);
        QCOMPARE(d.Doz, doz);
    }

    // The report table after "Rapor Etkin Madde Bilgileri": one item per ingredient of a "+" list, numbered across the report.
    void raporSatirlari()
    {
        TSayfaGoruntusu s;
        // The table with the title comes first and the rows are in the one after it. Its three
        // empty rows stand for the three ingredient lines whose texts are added below.
        s.Tablolar << QList<QStringList>{{QStringLiteral("Rapor Etkin Madde Bilgileri")}}
                   << QList<QStringList>{{QStringLiteral("Kod")}, {}, {}, {}};
        // Adds the code, name and dose of row k to the snapshot; it holds s by reference, so it
        // must be called before the snapshot is read.
        const auto satir = [&s](int k, const QString &aKod, const QString &aAd, const QString &aDoz) {
            const QString on = QStringLiteral("form1:tableEx1:%1:").arg(k);
            s.IdliOgeler << Metin(on + "text62", aKod) << Metin(on + "text63", aAd) << Metin(on + "text76", aDoz);
        };
        // The name begins with "+", which must not produce an empty ingredient in front: the
        // expected count is two.
        satir(0, QStringLiteral("SGKF01"), QStringLiteral("+METFORMİN + SİTAGLİPTİN"), QStringLiteral("Günde 2 x 1"));
        // A row without a code is left out of the result, but its place on the page still counts
        // for the rows after it.
        satir(1, QString(), QStringLiteral("KODSUZ"), QStringLiteral("Günde 1 x 1"));
        satir(2, QStringLiteral("SGKF02"), QStringLiteral("İNSÜLİN"), QStringLiteral("Haftada 1 x 10"));
        const auto r = MedulaSayfaEkleri::RaporSatirlari(s);
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.at(0).Etkenler.size(), 2);
        QCOMPARE(r.at(0).Etkenler.at(1).Adi, QStringLiteral("SİTAGLİPTİN"));
        // RowIndex numbers the ingredients: METFORMİN is 0, SİTAGLİPTİN 1, and İNSÜLİN in the next
        // reported row continues with 2.
        QCOMPARE(r.at(0).Etkenler.at(1).RowIndex, 1);
        // Still the row's number on the page: the skipped row 1 leaves a gap, which keeps the
        // index usable for finding the row's elements.
        QCOMPARE(r.at(1).Index, 2);
        QCOMPARE(r.at(1).Etkenler.first().RowIndex, 2);
        QCOMPARE(r.at(1).Etkenler.first().PeriyotIndex, 1);
        QCOMPARE(r.at(1).Etkenler.first().KullanimDozuIzah, QStringLiteral("10"));
        QVERIFY(MedulaSayfaEkleri::RaporSatirlari(TSayfaGoruntusu{}).isEmpty());
    }

    // The data-matrix counts: a code counts for the row of its barcode or of any of its product's barcodes; the stock is that product's.
    void karekodSayilari()
    {
        TReceteDto r;
        TReceteIlacItemDto a, b, c;
        a.Barkod = QStringLiteral("8699000000011");
        b.Barkod = QStringLiteral("8699000000028");
        c.Barkod = QStringLiteral("8699000000035");
        c.KarekodSayisi = 7; // from an earlier count
        r.IlacItems << a << b << c;
        // Four codes for three drugs: two with the first drug's barcode, one with a barcode that
        // is on no row, and one whose product is unknown.
        const QList<TReceteSeriNoItemDto> kodlar = MedulaSayfasi::KarekodListesiniAl(
            Karekod(a.Barkod, QStringLiteral("S1")) + u'\n' + Karekod(a.Barkod, QStringLiteral("S2")) + u'\n'
                + Karekod(QStringLiteral("8699000000097"), QStringLiteral("S3")) + u'\n' + Karekod(QStringLiteral("8680000000001"), QStringLiteral("S4")),
            false);
        // Stands in for the stock lookup: for a barcode it gives all barcodes of the product and
        // its stock, or nothing when the product is not known.
        MedulaSayfaEkleri::KarekodSayilariniHesapla(r, kodlar, [](const QString &aBarkod) -> std::optional<MedulaSayfaEkleri::TKarekodUrunu> {
            if (aBarkod == QLatin1String("8699000000011"))
                return MedulaSayfaEkleri::TKarekodUrunu{{aBarkod}, 4};
            if (aBarkod == QLatin1String("8699000000097")) // an old barcode of the second drug
                return MedulaSayfaEkleri::TKarekodUrunu{{aBarkod, QStringLiteral("8699000000028")}, 9};
            // Reached by the fourth code, which is on no row and belongs to no known product, so
            // it counts for none of the drugs.
            return std::nullopt;
        });
        QCOMPARE(r.IlacItems.at(0).KarekodSayisi, 2);
        // The stock is set and not added up: two codes of the same product still give 4.
        QCOMPARE(r.IlacItems.at(0).Bakiye, 4.0);
        // No code carries this drug's own barcode. The third code's product lists it among its
        // barcodes, so the count is 1 and the stock 9.
        QCOMPARE(r.IlacItems.at(1).KarekodSayisi, 1);
        QCOMPARE(r.IlacItems.at(1).Bakiye, 9.0);
        // Counts are made afresh: the 7 from before goes back to 0, for a drug that no code
        // matched.
        QCOMPARE(r.IlacItems.at(2).KarekodSayisi, 0);
        QCOMPARE(r.IlacItems.at(2).Bakiye, 0.0);
    }

    void faturaBilgileri_data()
    {
        QTest::addColumn<QStringList>("kdv");  // rows 10 and 11, columns 2 and 6: 8, 18, 10, 20
        QTest::addColumn<QStringList>("oden"); // rows 12 and 13 likewise
        QTest::addColumn<QStringList>("notlar");
        // Just the 10 percent rate has amounts, so the other rates leave no line. The page's
        // 1.234,56 is written as 1234.56 in the note.
        QTest::newRow("one rate") << QStringList{"0,00", "0,00", "12,34", "0,00"} << QStringList{"0", "0", "1.234,56", "0"}
                                  << QStringList{"Ödenecek Tutar (%10 KDV dahil) : 1234.56 TL", "KDV Tutarı (%10) : 12.34 TL"};
        // The notes go rate by rate, the payable amount before its VAT, and not all payables
        // first.
        QTest::newRow("two rates") << QStringList{"0", "0", "1,00", "2,00"} << QStringList{"0", "0", "10,00", "20,00"}
                                   << QStringList{"Ödenecek Tutar (%10 KDV dahil) : 10.00 TL", "KDV Tutarı (%10) : 1.00 TL",
                                                  "Ödenecek Tutar (%20 KDV dahil) : 20.00 TL", "KDV Tutarı (%20) : 2.00 TL"};
        // The payable amount decides whether a rate is noted: 5,00 of VAT at the first rate gives
        // no line while its payable is 0.
        QTest::newRow("VAT without payable") << QStringList{"5,00", "0", "0", "0"} << QStringList{"0", "0", "0", "0"}
                                             << QStringList{};
    }
    void faturaBilgileri()
    {
        QFETCH(QStringList, kdv);
        QFETCH(QStringList, oden);
        QFETCH(QStringList, notlar);
        QList<QStringList> t;
        // Nineteen rows of seven empty cells, enough for the highest cell the test fills, row 18
        // and column 6.
        for (int r = 0; r < 19; ++r)
            t << QStringList(7);
        // The title in the first cell is what marks this table as the invoice summary.
        t[0][0] = QStringLiteral("Fatura Bilgileri");
        t[2][2] = QStringLiteral("D-77");
        t[5][2] = QStringLiteral("SGK2025000000123");
        t[5][6] = QStringLiteral("15.01.2025");
        t[7][6] = QStringLiteral("42");
        // The rates run across and then down: left and right in the first row, then left and right
        // in the next. kdv[2] is therefore the 10 percent cell at row 11, column 2.
        t[10][2] = kdv[0], t[10][6] = kdv[1], t[11][2] = kdv[2], t[11][6] = kdv[3];
        t[12][2] = oden[0], t[12][6] = oden[1], t[13][2] = oden[2], t[13][6] = oden[3];
        t[18][6] = QStringLiteral("1.500,25");
        TSayfaGoruntusu s;
        s.Tablolar << t;
        TFaturaUstBilgiDto ust;
        TFaturaBilgiDto bilgi;
        MedulaSayfasi::FaturaBilgileriniAl(s, ust, bilgi);
        QCOMPARE(ust.Dokum, QStringLiteral("D-77"));
        QCOMPARE(ust.FaturaNo, QStringLiteral("SGK2025000000123"));
        QCOMPARE(ust.Tarih.date(), QDate(2025, 1, 15));
        QCOMPARE(ust.ReceteAdeti, 42);
        QCOMPARE(bilgi.ToplamOdenecekTutar, 1500.25);
        // The lines are joined with CR LF; with no lines expected, the notes must be empty.
        QCOMPARE(bilgi.Notlar, notlar.join(QStringLiteral("\r\n")));
        // Without the table both records stay empty.
        MedulaSayfasi::FaturaBilgileriniAl(TSayfaGoruntusu{}, ust, bilgi);
        // The same two records still held the values of the first reading, so this shows that the
        // call clears them when it finds no table.
        QVERIFY(ust.FaturaNo.isEmpty());
        QCOMPARE(bilgi.ToplamOdenecekTutar, 0.0);
    }

    // The keys' chains, page by page: the values of each page's first form and what gets pressed.
    void tusZinciri_data()
    {
        QTest::addColumn<int>("tus");
        QTest::addColumn<QList<QStringList>>("sayfalar"); // first: the page the key is pressed on
        QTest::addColumn<QStringList>("satislar");        // "1" where the page shows an ITS sale
        QTest::addColumn<QStringList>("basilan");         // per page, "" for nothing
        using L = QList<QStringList>;
        // The chain ends after one press: the next page offers "Kaydet" and it stays untouched.
        // Otherwise one F3 could save twice.
        QTest::newRow("F3") << int(TMedulaTusZinciri::tusKaydet) << L{{"Sil", "E-Reçete Kaydet"}, {"Kaydet"}} << QStringList{"", ""}
                            << QStringList{"E-Reçete Kaydet", ""};
        // The key goes one step past the save, to the data-matrix page; on the page after that
        // nothing is pressed.
        QTest::newRow("F4 then ITS") << int(TMedulaTusZinciri::tusKaydetIts) << L{{"Kaydet"}, {"ITS Karekod İşlemleri"}, {"x"}}
                                     << QStringList{"", "", ""} << QStringList{"Kaydet", "ITS Karekod İşlemleri", ""};
        // The whole walk: list, sale notice, back once the sale is reported, finish, print. The
        // last page offers "Karekod Sonlandır" again, and it must not start a second round.
        QTest::newRow("F6 walk") << int(TMedulaTusZinciri::tusListeleSonlandir)
                                 << L{{"Listele"}, {"ITS Satış Bildirimi"}, {"Geri Dön"}, {"Karekod Sonlandır"}, {"Yazdır"}, {"Karekod Sonlandır"}}
                                 << QStringList{"", "", "1", "", "", ""}
                                 << QStringList{"Listele", "ITS Satış Bildirimi", "Geri Dön", "Karekod Sonlandır", "Yazdır", ""};
        // With no "Listele" on the page the chain enters at the finishing step and goes on to
        // print from there.
        QTest::newRow("F6 finish") << int(TMedulaTusZinciri::tusListeleSonlandir) << L{{"a", "Karekod Sonlandır"}, {"Yazdır"}}
                                   << QStringList{"", ""} << QStringList{"Karekod Sonlandır", "Yazdır"};
        // Neither button: the chain ends, a later page's "Karekod Sonlandır" is left alone.
        QTest::newRow("F6 nothing") << int(TMedulaTusZinciri::tusListeleSonlandir) << L{{"a", "b"}, {"Karekod Sonlandır"}}
                                    << QStringList{"", ""} << QStringList{"", ""};
        // A step that finds no button ends the chain.
        QTest::newRow("F6 list without sale button") << int(TMedulaTusZinciri::tusListeleSonlandir)
                                                     << L{{"Listele"}, {"x"}, {"ITS Satış Bildirimi"}} << QStringList{"", "", ""}
                                                     << QStringList{"Listele", "", ""};
    }
    void tusZinciri()
    {
        QFETCH(int, tus);
        QFETCH(QList<QStringList>, sayfalar);
        QFETCH(QStringList, satislar);
        QFETCH(QStringList, basilan);
        TMedulaTusZinciri z;
        // Basla handles the page the key was pressed on and returns the caption of the button to
        // press, or an empty text for none.
        QCOMPARE(z.Basla(TMedulaTusZinciri::TTus(tus), sayfalar.at(0), QStringLiteral("2A7K9Q")), basilan.at(0));
        // Starts from 1 because Basla has used up page 0, so the first entry of satislar is not
        // read.
        for (int i = 1; i < sayfalar.size(); ++i) {
            // The sale is reported before the page is completed, because the step chosen for that
            // page, going back, depends on it.
            if (satislar.at(i) == QLatin1String("1"))
                z.SatisBildirildi();
            QCOMPARE(z.SayfaTamamlandi(sayfalar.at(i), QStringLiteral("2A7K9Q")), basilan.at(i));
        }
    }
    void tusZinciriBaskaRecete()
    {
        // The second page offers the very button that the "F6 walk" row presses at this point, so
        // the changed prescription number is the one reason left for pressing nothing.
        TMedulaTusZinciri z;
        QCOMPARE(z.Basla(TMedulaTusZinciri::tusListeleSonlandir, {QStringLiteral("Listele")}, QStringLiteral("2A7K9Q")),
                 QStringLiteral("Listele"));
        // The next page shows another prescription: nothing pressed, the chain over.
        QCOMPARE(z.SayfaTamamlandi({QStringLiteral("ITS Satış Bildirimi")}, QStringLiteral("7XQ2")), QString());
        // An empty caption says that nothing is pressed now; this also makes sure that no later
        // page can carry the chain on.
        QVERIFY(!z.Suruyor());
    }
};

// These rules work on snapshots and need neither a browser nor a window, so a core application is
// enough.
QTEST_GUILESS_MAIN(TestMedulaSayfasi)
#include "tst_medulasayfasi.moc"
