// The wholesalers' invoice documents read into records: the value rules,
// the legacy invoice with its merge, discount, pack and filter rules, the
// sixteen tag maps, the plain, header and SOAP lists, UBL-TR invoices of
// every kind, the cooperatives' return files, and damaged or hostile input.

#include "common/ApplicationExceptions.h"
#include "wholesaler/EFaturaDownloader.h"
#include "wholesaler/EFaturaParser.h"
#include "common/XmlAgaci.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Midnight is the time the date assertions in this class expect: QCOMPARE on two QDateTime values
// fails if the parser returns the right day with another time.
QDateTime gun(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// Turns a refusal into a value a test can compare: it runs f and hands back the message of the
// Exception it throws, or an empty string if f returns. An empty result therefore stands for
// success throughout the tests. A thrown type that does not derive from Exception passes through
// and fails the test function.
QString hata(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return {};
}

// A legacy document around the invoices.
QByteArray efatura(const QString &aIc, const QString &aKok = QStringLiteral("e-fatura"))
{
    // The text before <%1> is exactly 38 characters long, and two tests cut it off with mid(38) to
    // put the document into an envelope, so a change to the declaration must be carried there. The
    // two-argument arg fills both markers in one pass, which leaves a percent sign inside aIc
    // alone. %C7 is not a marker for arg either: it reaches the document as written, and
    // faturaBirlesmesi expects it to come back as Ç, which is byte C7 in Windows-1254.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1><sirket>T%C7 ECZA DEPOSU</sirket>"
                           "<vergino>1112223334</vergino><hesapno>H-7</hesapno><glnno>8680000000001</glnno>%2</%1>")
                .arg(aKok, aIc))
        .toUtf8();
}

// Builds one invoice whose number stands in <sayfano>. Date and type are fixed at 25.01.2019 and
// IF, so tests that need another date or type write their own <fatura> text.
QString fatura(const QString &aNo, const QString &aIc, const QString &aEk = {})
{
    // aEk goes in before aIc although it is the later argument: the extra header fields come right
    // after the type and the payment slices close the invoice.
    return QStringLiteral("<fatura><sayfano>%1</sayfano><tarih>25.01.2019</tarih><faturatipi>IF</faturatipi>%3%2"
                          "</fatura>")
        .arg(aNo, aIc, aEk);
}

// Builds one payment slice: a due date, the amount due then, and the item lines that belong to it.
// Tests that only need the amounts pass an empty aIlaclar.
QString dilim(const QString &aTarih, const QString &aTutar, const QString &aIlaclar)
{
    return QStringLiteral("<vadeseldagilim><odemetarih>%1</odemetarih><vadeseltoplam>%2</vadeseltoplam>%3"
                          "</vadeseldagilim>")
        .arg(aTarih, aTutar, aIlaclar);
}

// Builds one item line with list price 100, wholesale price 70, pharmacy price 75, VAT 10 and
// margin 25. It carries one free unit besides aMiktar, so a line of 2 covers 3 units, and the
// expected sums and lot limits below count on that. Several tests swap a price by replacing the
// exact text <eczacifiyati>75</eczacifiyati>; if this template changes, those replacements match
// nothing and the test runs on the old price.
QString ilac(const QString &aBarkod, const QString &aMiktar, const QString &aEk = {})
{
    return QStringLiteral("<ilac><isim>ÜRÜN %1</isim><barkodu>%1</barkodu><etiketfiyati>100</etiketfiyati>"
                          "<depocufiyati>70</depocufiyati><eczacifiyati>75</eczacifiyati><miktar>%2</miktar>"
                          "<mf>1</mf><kdv>10</kdv><eczkarorani>25</eczkarorani>%3</ilac>")
        .arg(aBarkod, aMiktar, aEk);
}

// Builds one tracked pack. The default expiry 260531 is 31 May 2026 in year, month, day order, and
// the lot is in lower case so that a test can see it come back as LOT1.
QString its(const QString &aGtin, const QString &aSn, const QString &aXd = QStringLiteral("260531"))
{
    return QStringLiteral("<its><gtin>%1</gtin><sn>%2</sn><xd>%3</xd><bn>lot1</bn></its>").arg(aGtin, aSn, aXd);
}

} // namespace

// Runs the parser on documents written to a temporary folder or taken from the ubl test data. Most
// tests are pairs: the function ending in _data fills a table, and Qt Test calls its partner once
// per row, where QFETCH picks up the columns by name and type. The tests share just the folder and
// the file counter and get their parsers from parser() or the factory, so they do not depend on
// the order in which they run.
class TestEFaturaParser : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Number of files written so far. It grows over the whole run and keeps a later file from
    // overwriting one that a test still holds the path of.
    int n = 0;

    // Puts the bytes into a new file and returns its path, since the parser loads from files. The
    // content is written exactly as given, which the encoding tests rely on.
    QString dosya(const QByteArray &aIcerik)
    {
        // The counter is raised before use, so the files are b1.xml, b2.xml and so on, and two
        // calls within one test give two files.
        const QString yol = dir.filePath(QStringLiteral("b%1.xml").arg(++n));
        QFile f(yol);
        // Without the file no test can say anything useful, so qFatal ends the whole run instead
        // of failing one row.
        if (!f.open(QIODevice::WriteOnly))
            qFatal("temp");
        // The write may still be buffered at this point; f closes when the function returns, which
        // flushes it before the caller hands the path to the parser.
        f.write(aIcerik);
        return yol;
    }
    // QFINDTESTDATA searches the source and build folders for the file and gives an empty string,
    // with a warning, if it is not there.
    static QString ubl(const QString &aAd) { return QFINDTESTDATA(QStringLiteral("ubl/") + aAd); }
    // Builds a fresh parser for the wholesaler and fixes the answer to whether device tracking is
    // set up, which decides if <uts> batches are kept.
    std::shared_ptr<TEFaturaXmlParserBase> parser(TCalisilacakEczaDepo d, bool uts = false)
    {
        auto p = TEFaturaParserFactory::GetBase(d);
        // The flag is captured by value because the parser keeps the function after this call has
        // returned and its argument is gone.
        p->FUtsHazir = [uts] { return uts; };
        return p;
    }
    // The short way through the parser: write the document, load it, return the invoices. The list
    // is returned by value, so it outlives the parser created here. An empty aNo reads every
    // invoice, another one filters by number. A refusal leaves as an exception, which tests catch
    // by wrapping the call in hata.
    QList<TEFaturaDto> oku(TCalisilacakEczaDepo d, const QByteArray &aBelge, const QString &aNo = {},
                           bool uts = false)
    {
        auto p = parser(d, uts);
        p->LoadAndParseEFaturaXml(dosya(aBelge), d, aNo);
        return p->GetEFaturaAll();
    }

private slots:
    // --- value rules --------------------------------------------------------------
    void sayilar_data()
    {
        // The third column counts only in rows where okunur is true; the 0.0 in the other rows is
        // a filler.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("okunur");
        QTest::addColumn<double>("deger");
        QTest::newRow("virgül") << "12,5" << true << 12.5;
        QTest::newRow("nokta") << "12.5" << true << 12.5;
        QTest::newRow("sondaki boşluk") << "12.5 " << true << 12.5;
        // With both separators present, the last one is the decimal mark and the other is dropped:
        // 1.234,50 and 1,234.50 both give 1234.5.
        QTest::newRow("binlik nokta, ondalık virgül") << "1.234,50" << true << 1234.5;
        QTest::newRow("binlik virgül, ondalık nokta") << "1,234.50" << true << 1234.5;
        QTest::newRow("eksi") << "-3,25" << true << -3.25;
        QTest::newRow("tam") << "40" << true << 40.0;
        // The text must be a number to its end; 12a is refused rather than read as 12.
        QTest::newRow("harf") << "12a" << false << 0.0;
        // Blank text counts as unreadable, not as zero, so a caller can tell a missing amount from
        // a real 0.
        QTest::newRow("boş") << "  " << false << 0.0;
    }
    void sayilar()
    {
        QFETCH(QString, metin);
        QFETCH(bool, okunur);
        QFETCH(double, deger);
        // The value is compared only after a successful read, so nothing is fixed here about what
        // SayiOku leaves in d when it returns false.
        double d = 0;
        QCOMPARE(TEFaturaXmlParserBase::SayiOku(metin, d), okunur);
        if (okunur)
            QCOMPARE(d, deger);
    }

    void tarihler_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("bicim");
        QTest::addColumn<QDate>("beklenen");
        const QDate d(2019, 1, 25);
        // The first three rows share one pattern: the separators in the text need not match those
        // in the pattern, only the order of day, month and year does.
        QTest::newRow("noktalı") << "25.01.2019" << "dd/mm/yyyy" << d;
        QTest::newRow("eğik çizgili") << "25/01/2019" << "dd/mm/yyyy" << d;
        QTest::newRow("tireli") << "25-01-2019" << "dd/mm/yyyy" << d;
        // Year first does not fit a day-first pattern. The result is an invalid date, not a guess
        // and not an exception; refusing the invoice is the caller's part, as okunmayanDegerler
        // shows.
        QTest::newRow("ters sıra okunmaz") << "2019-01-25" << "dd/mm/yyyy" << QDate();
        QTest::newRow("boş") << "" << "dd/mm/yyyy" << QDate();
        QTest::newRow("ISO") << "2019-01-25" << "yyyy-mm-dd" << d;
        // A two-digit year is accepted where the pattern has four, and 19 becomes 2019.
        QTest::newRow("kısa yıl") << "25.01.19" << "dd.mm.yyyy" << d;
        // A day the month does not have gives no date; it is not carried over into March.
        QTest::newRow("geçersiz gün") << "31.02.2019" << "dd.mm.yyyy" << QDate();
    }
    void tarihler()
    {
        QFETCH(QString, metin);
        QFETCH(QString, bicim);
        QFETCH(QDate, beklenen);
        // Only the day is compared. For rows that expect QDate() this also works, because an
        // invalid QDateTime returns a null date.
        QCOMPARE(TEFaturaXmlParserBase::TarihOku(metin, bicim).date(), beklenen);
    }

    void miadlar_data()
    {
        QTest::addColumn<int>("depo");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QDateTime>("beklenen");
        QTest::addColumn<bool>("hatali");
        // The digits mean different days at different wholesalers: 260531 for cedSelcukEcza and
        // 310526 for cedSaglikEcza and cedMarmaraEcza are all 31 May 2026. A wholesaler moved to
        // the other order would make this table fail.
        QTest::newRow("YYAAGG") << int(cedSelcukEcza) << "260531" << gun(2026, 5, 31) << false;
        QTest::newRow("GGAAYY") << int(cedSaglikEcza) << "310526" << gun(2026, 5, 31) << false;
        QTest::newRow("GGAAYY Marmara") << int(cedMarmaraEcza) << "310526" << gun(2026, 5, 31) << false;
        // Day 00 stands for the whole month, so the pack is good until its last millisecond:
        // 260500 becomes 31 May 2026, 23:59:59.999.
        QTest::newRow("gün 00: ayın son anı")
            << int(cedSelcukEcza) << "260500" << QDateTime(QDate(2026, 5, 31), QTime(23, 59, 59, 999)) << false;
        // A single 0 and blank text both mean that no expiry was given: the result is an invalid
        // date and no exception. Other text that does not fit is an error, as the last two rows
        // show.
        QTest::newRow("sıfır") << int(cedSelcukEcza) << "0" << QDateTime() << false;
        QTest::newRow("boş") << int(cedSelcukEcza) << " " << QDateTime() << false;
        QTest::newRow("harf") << int(cedSelcukEcza) << "26AB31" << QDateTime() << true;
        // The month is checked even though day 00 would otherwise ask for a month's end: 261300
        // has no month 13 to end.
        QTest::newRow("ay 13") << int(cedSelcukEcza) << "261300" << QDateTime() << true;
    }
    void miadlar()
    {
        QFETCH(int, depo);
        QFETCH(QString, metin);
        QFETCH(QDateTime, beklenen);
        QFETCH(bool, hatali);
        QDateTime t;
        // MiadOku reports bad text by throwing, so t keeps its invalid start value in those rows
        // and is compared only in the others.
        const QString h = hata([&] { t = TEFaturaXmlParserBase::MiadOku(metin, TCalisilacakEczaDepo(depo)); });
        QCOMPARE(!h.isEmpty(), hatali);
        if (!hatali)
            QCOMPARE(t, beklenen);
    }

    void faturaNoVeBaslikTarihi()
    {
        // Four letters, twelve digits and two more characters make visible which part of the
        // number is kept.
        const QString no = QStringLiteral("ABCD123456789012XY");
        // From 25 January 2019 on, the first four characters go and at most twelve after them
        // stay: ABCD123456789012XY becomes 123456789012. The next assertion takes the day before,
        // where the number is left whole, so the two together fix the limit to the day.
        QCOMPARE(TEFaturaXmlParserBase::FaturaNoDuzenle(gun(2019, 1, 25), no), QStringLiteral("123456789012"));
        QCOMPARE(TEFaturaXmlParserBase::FaturaNoDuzenle(gun(2019, 1, 24), no), no);
        // A number shorter than sixteen characters just loses its first four: ABCD12 becomes 12.
        QCOMPARE(TEFaturaXmlParserBase::FaturaNoDuzenle(gun(2020, 1, 1), QStringLiteral("ABCD12")), QStringLiteral("12"));
        // Header lists bring the date either as eight digits, year first, or with dots, day first;
        // both forms must give the same day. An empty text gives an invalid date.
        QCOMPARE(TEFaturaXmlParserBase::GetTarihHedef(QStringLiteral("20190125")), gun(2019, 1, 25));
        QCOMPARE(TEFaturaXmlParserBase::GetTarihHedef(QStringLiteral("25.01.2019")), gun(2019, 1, 25));
        QVERIFY(!TEFaturaXmlParserBase::GetTarihHedef(QString()).isValid());
    }

    // --- the legacy invoice ------------------------------------------------------
    void faturaBirlesmesi()
    {
        // The same barcode in two slices: one line, summed quantities, the
        // later prices, each pack once, each element counted once.
        const QString ikinci = ilac(QStringLiteral("8690000000011"), QStringLiteral("3"),
                                    its(QStringLiteral("08690000000011"), QStringLiteral("s1"))
                                        + its(QStringLiteral("08690000000011"), QStringLiteral("s3")))
                                   .replace(QStringLiteral("<eczacifiyati>75</eczacifiyati>"),
                                            QStringLiteral("<eczacifiyati>80</eczacifiyati>"));
        // Three slices of 100, 0 and 300. The first two hold the same barcode with quantities 2
        // and 3, prices 75 and 80, and pack s1 in both; the third holds another product. The
        // figures checked below follow from these.
        const QByteArray b = efatura(fatura(
            QStringLiteral("F1"),
            dilim(QStringLiteral("10.02.2019"), QStringLiteral("100"),
                  ilac(QStringLiteral("8690000000011"), QStringLiteral("2"),
                       its(QStringLiteral("08690000000011"), QStringLiteral("s1"))
                           + its(QStringLiteral("08690000000011"), QStringLiteral("s2"))))
                + dilim(QStringLiteral("20.02.2019"), QStringLiteral("0"), ikinci)
                + dilim(QStringLiteral("02.03.2019"), QStringLiteral("300"),
                        ilac(QStringLiteral("8690000000028"), QStringLiteral("1"))),
            QStringLiteral("<gln>8680000000099</gln><tgln>8680000000555</tgln><faturano>EFT1</faturano>")));
        const auto l = oku(cedAsEcza, b);
        QCOMPARE(l.size(), 1);
        const TEFaturaDto &f = l.at(0);
        // The document holds T%C7, so this also checks that percent escapes in a text value are
        // decoded.
        QCOMPARE(f.FirmaAdi, QStringLiteral("TÇ ECZA DEPOSU"));
        // The invoice's own <gln> takes precedence over the document-wide <glnno>, which is
        // 8680000000001 here. The branch number comes from <tgln>.
        QCOMPARE(f.GlnNo, QStringLiteral("8680000000099"));
        QCOMPARE(f.SubeGlnNo, QStringLiteral("8680000000555"));
        QCOMPARE(f.EFaturaNo, QStringLiteral("EFT1"));
        // The type code IF in the document is translated to NORMAL; other tests show that the
        // translation minds upper and lower case.
        QCOMPARE(f.FaturaTipi, QStringLiteral("NORMAL"));
        QCOMPARE(f.FaturaTarihi, gun(2019, 1, 25));
        // Three <ilac> elements give two lines, because the first two share a barcode.
        QCOMPARE(f.IlacItems.size(), 2);
        const TEFaturaIlacItemDto &s = f.IlacItems.at(0);
        QCOMPARE(s.Miktar, 5.0);
        // Free units are summed as well: one from each of the two merged elements.
        QCOMPARE(s.MalFazlasi, 2.0);
        QCOMPARE(s.EczaciFiyati, 80.0);
        // Four packs were listed, but s1 came twice, so s1, s2 and s3 remain.
        QCOMPARE(s.SeriItems.size(), 3);
        // The 14-digit GTIN 08690000000011 loses its leading 0 and so equals the 13-digit barcode
        // of the line. Serial and lot numbers come back in upper case.
        QCOMPARE(s.SeriItems.at(0).Barkod, QStringLiteral("8690000000011"));
        QCOMPARE(s.SeriItems.at(0).SeriNo, QStringLiteral("S1"));
        QCOMPARE(s.SeriItems.at(0).PartiNo, QStringLiteral("LOT1"));
        QCOMPARE(s.SeriItems.at(0).MiadTarihi, gun(2026, 5, 31));
        // (2+1)*75 + (3+1)*80 + (1+1)*75
        QCOMPARE(f.EczTutar, 695.0);
        // Ten percent of 695. The sum takes each element at its own price and counts the free
        // units as well, and so differs from a sum over the merged lines.
        QCOMPARE(f.KDVTutar, 69.5);
        // The invoice total is the sum of the slice amounts, 100 + 0 + 300, and not the value of
        // the lines, which is 764.5 with VAT.
        QCOMPARE(f.Toplam, 400.0);
        // the slice of 0 is not in the plan
        QCOMPARE(f.VadeselDagilimItems.size(), 2);
        // The mean due date is weighted by amount: 2 March is 20 days after 10 February and
        // carries 300 of the 400, so the mean is 15 days after 10 February. A plain mean would
        // give 20 February.
        QCOMPARE(f.OrtVade.date(), QDate(2019, 2, 25));
        // the line amount on the merged quantities, VAT added
        QCOMPARE(s.Tutar, (5 + 2) * 80 * 1.1);
        // Counts the merged lines, not the elements in the document.
        QCOMPARE(f.KalemSayisi, 2.0);
    }

    void kdvDusVeIskontolar_data()
    {
        QTest::addColumn<int>("depo");
        QTest::addColumn<QString>("ek");
        QTest::addColumn<bool>("kdvDus");
        QTest::addColumn<QString>("iskontolar");
        QTest::addColumn<QString>("hataMetni");
        // The three kdvdus rows belong together: without the tag the flag is false, an empty tag
        // switches it on, and a lower-case h switches it off.
        QTest::newRow("kdvdus yok") << int(cedAsEcza) << QString() << false << QString() << QString();
        QTest::newRow("kdvdus boş") << int(cedAsEcza) << "<kdvdus/>" << true << QString() << QString();
        QTest::newRow("kdvdus h") << int(cedAsEcza) << "<kdvdus>h</kdvdus>" << false << QString() << QString();
        QString onbes, onalti;
        // Both texts have twenty rate tags. onbes has the rates 1 to 15 and then five zeros,
        // onalti has sixteen ones and then four zeros, so the two rows stand on either side of the
        // limit of fifteen.
        for (int i = 1; i <= 20; ++i) {
            onbes += QStringLiteral("<iskontoorani%1>%2</iskontoorani%1>").arg(i).arg(i <= 15 ? i : 0);
            onalti += QStringLiteral("<iskontoorani%1>%2</iskontoorani%1>").arg(i).arg(i <= 16 ? 1 : 0);
        }
        // The zeros in tags 16 to 20 do not count towards the limit; only rates above zero do.
        QTest::newRow("15 pozitif iskonto") << int(cedAsEcza) << onbes << false
                                            << "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15" << QString();
        QTest::newRow("16 pozitif iskonto")
            << int(cedAsEcza) << onalti << false << QString() << QStringLiteral("Iskonto Sayısı 15 den Fazla!!!");
        // Empty places are closed up: tags 1, 3 and 7 with 0, 5 and 2,5 give 5 and 2.5 in the
        // first two places.
        QTest::newRow("boşluklu iskontolar")
            << int(cedAsEcza) << "<iskontoorani1>0</iskontoorani1><iskontoorani3>5</iskontoorani3>"
                                 "<iskontoorani7>2,5</iskontoorani7>"
            << false << "5,2.5" << QString();
        // For this wholesaler the first rate is set to 0 but keeps its place: 5 and 3 come out as
        // 0 and 3, and the 3 does not move up.
        QTest::newRow("Dilek ilkini atar")
            << int(cedDilekEcza) << "<iskontoorani1>5</iskontoorani1><iskontoorani2>3</iskontoorani2>" << false
            << "0,3" << QString();
        // The psnisk rates take the first places and the iskontoorani rates follow without a gap,
        // so tag 6 ends up third.
        QTest::newRow("Avantaj psnisk")
            << int(cedAvantajEcza) << "<psnisk1>4</psnisk1><psnisk2>2</psnisk2><iskontoorani6>1</iskontoorani6>"
            << false << "4,2,1" << QString();
        // The message names the invoice, the tag and the text as it stood in the document, so %5
        // must appear in it undecoded.
        QTest::newRow("okunmayan oran")
            << int(cedAsEcza) << "<iskontoorani1>%5</iskontoorani1>" << false << QString()
            << QStringLiteral("F1 numaralı fatura aktarılamaz: <iskontoorani1> değeri okunamadı (\"%5\").");
    }
    void kdvDusVeIskontolar()
    {
        QFETCH(int, depo);
        QFETCH(QString, ek);
        QFETCH(bool, kdvDus);
        QFETCH(QString, iskontolar);
        QFETCH(QString, hataMetni);
        const QByteArray b = efatura(fatura(
            QStringLiteral("F1"),
            dilim(QStringLiteral("10.02.2019"), QStringLiteral("10"), ilac(QStringLiteral("869"), QStringLiteral("1"), ek))));
        QList<TEFaturaDto> l;
        // One comparison serves both kinds of row: when no error is expected, hataMetni is empty
        // and so must be the message.
        QCOMPARE(hata([&] { l = oku(TCalisilacakEczaDepo(depo), b); }), hataMetni);
        // After a refusal l was never assigned and is empty, so reading its first element would
        // fail an assertion.
        if (!hataMetni.isEmpty())
            return;
        const TEFaturaIlacItemDto &s = l.at(0).IlacItems.at(0);
        QCOMPARE(s.KdvDus, kdvDus);
        QStringList oranlar;
        int son = 0;
        // Finds one past the last rate that counts, so that zeros behind it are left out of the
        // text while zeros before it stay. With 0, 3, 0 and so on, son becomes 2 and the text is
        // 0,3. For cedDilekEcza the first place counts even when it is 0.
        for (int i = 0; i < 15; ++i)
            if (s.Iskonto[i] != 0 || (i == 0 && depo == cedDilekEcza))
                son = i + 1;
        for (int i = 0; i < son; ++i)
            oranlar << QString::number(s.Iskonto[i]);
        QCOMPARE(oranlar.join(u','), iskontolar);
    }

    // Both calls read the same document, so the difference comes from the wholesaler alone. With
    // VAT marked to be taken off, cedSelcukEcza turns the list price 100 into 100 / 1.10, rounded
    // to 90.91, and cedAsEcza keeps 100.
    void selcukEtiketFiyatiKdvsiz()
    {
        // The margin element is cut out of the line by an exact text match on what ilac writes.
        const QByteArray b = efatura(fatura(
            QStringLiteral("F1"), dilim(QStringLiteral("10.02.2019"), QStringLiteral("10"),
                                        ilac(QStringLiteral("869"), QStringLiteral("1"), QStringLiteral("<kdvdus>E</kdvdus>"))
                                            .replace(QStringLiteral("<eczkarorani>25</eczkarorani>"), QString()))));
        QCOMPARE(oku(cedSelcukEcza, b).at(0).IlacItems.at(0).EtiketFiyati, 90.91);
        QCOMPARE(oku(cedAsEcza, b).at(0).IlacItems.at(0).EtiketFiyati, 100.0);
    }

    void paketler()
    {
        // 14 digits with a leading 0 lose it; an empty GTIN drops the pack;
        // a device batch only with device tracking set up.
        const QString paket = its(QStringLiteral("08690000000011"), QStringLiteral("a"))
            + its(QStringLiteral("18690000000011"), QStringLiteral("b")) + its(QString(), QStringLiteral("c"))
            + its(QStringLiteral("08690000000011"), QStringLiteral("a"))
            + QStringLiteral("<uts><UNO>1</UNO><BID>bid9</BID><ADT>4</ADT><SNO></SNO><LNO>l9</LNO><MD>270100</MD></uts>");
        // Three and one free: the batch's four units fit the line.
        const QByteArray b = efatura(fatura(
            QStringLiteral("F1"), dilim(QStringLiteral("10.02.2019"), QStringLiteral("10"),
                                        ilac(QStringLiteral("08690000000011"), QStringLiteral("3"), paket))));
        // Device tracking is off here, the default of oku, so the <uts> batch leaves no trace and
        // causes no error.
        const auto s = oku(cedSelcukEcza, b).at(0).IlacItems.at(0).SeriItems;
        // Five entries go in and two stay: the second a is a repeat, c has no GTIN and the batch
        // is skipped.
        QCOMPARE(s.size(), 2);
        QCOMPARE(s.at(0).Barkod, QStringLiteral("8690000000011"));
        // A 14-digit number that starts with 1 keeps all its digits; only a leading 0 is dropped.
        QCOMPARE(s.at(1).Barkod, QStringLiteral("18690000000011"));
        // The same document again with tracking on: the batch is now added after the two packs.
        const auto u = oku(cedSelcukEcza, b, {}, true).at(0).IlacItems.at(0).SeriItems;
        QCOMPARE(u.size(), 3);
        QVERIFY(u.at(2).IsUts);
        // A batch is one entry with a count, unlike a pack with its own serial number. Four is
        // exactly what the line holds, 3 ordered and 1 free; sinirDisiDegerler shows that more is
        // refused.
        QCOMPARE(u.at(2).Adet, 4);
        QCOMPARE(u.at(2).PartiNo, QStringLiteral("L9"));
        QCOMPARE(u.at(2).BildirimId, QStringLiteral("BID9"));
        // The batch's expiry follows the same rule as that of packs: day 00 in 270100 means the
        // end of January 2027.
        QCOMPARE(u.at(2).MiadTarihi, QDateTime(QDate(2027, 1, 31), QTime(23, 59, 59, 999)));
    }

    void tekFaturaSuzgeci_data()
    {
        QTest::addColumn<QString>("no");
        QTest::addColumn<QStringList>("beklenen");
        // An empty number switches the filter off, and the invoices keep the order of the
        // document.
        QTest::newRow("hepsi") << QString() << QStringList{"A", "B", "C"};
        QTest::newRow("ikincisi") << "B" << QStringList{"B"};
        // A number that is not in the document gives an empty list and no error.
        QTest::newRow("hiçbiri") << "Z" << QStringList{};
    }
    void tekFaturaSuzgeci()
    {
        QFETCH(QString, no);
        QFETCH(QStringList, beklenen);
        QString ic;
        // The letter serves as invoice number and as barcode, so the three invoices differ in
        // both.
        for (const QString x : {"A", "B", "C"})
            ic += fatura(x, dilim(QStringLiteral("10.02.2019"), QStringLiteral("10"), ilac(x, QStringLiteral("1"))));
        QStringList bulunan;
        // Here the invoices lie inside a <faturalar> element and not directly below the root as in
        // most other tests; the reader must find them in both places.
        const auto l = oku(cedAsEcza, efatura(QStringLiteral("<faturalar>") + ic + QStringLiteral("</faturalar>")), no);
        for (const TEFaturaDto &f : l) {
            bulunan << f.FaturaNo;
            // Each record carries its own invoice only, and reads back alone.
            const QString xml = QString::fromUtf8(f.FatXml);
            // FatXml is stored per invoice and has to be a complete document of its own:
            // declaration, company data and exactly one <fatura>.
            QVERIFY(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
            QCOMPARE(xml.count(QStringLiteral("<fatura>")), 1);
            QVERIFY(xml.contains(QStringLiteral("<sirket>")));
            // Feeds the stored text through the whole parser again. The company name must survive
            // this second pass too, which would not hold if the header were left out of the stored
            // text or decoded twice in a harmful way.
            const auto tekrar = oku(cedAsEcza, f.FatXml);
            QCOMPARE(tekrar.size(), 1);
            QCOMPARE(tekrar.at(0).FaturaNo, f.FaturaNo);
            QCOMPARE(tekrar.at(0).FirmaAdi, f.FirmaAdi);
            QCOMPARE(tekrar.at(0).IlacItems.size(), 1);
        }
        QCOMPARE(bulunan, beklenen);
    }

    void okunmayanDegerler_data()
    {
        QTest::addColumn<QString>("ilacMetni");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("beklenen");
        // A line that reads without error. The rows change one thing each, so the message can be
        // traced to that change.
        const QString iyi = ilac(QStringLiteral("869"), QStringLiteral("2"));
        QTest::newRow("miktar") << ilac(QStringLiteral("869"), QStringLiteral("iki")) << "25.01.2019"
                                << "F1 numaralı fatura aktarılamaz: <miktar> değeri okunamadı (\"iki\").";
        // The year-first date is refused because this wholesaler's dates are read day first. The
        // invoice is not stored without a date.
        QTest::newRow("tarih") << iyi << "2019-01-25"
                               << "F1 numaralı fatura aktarılamaz: <tarih> değeri okunamadı (\"2019-01-25\").";
        // The tag is present but empty, since the template below writes <tarih> in any case; the
        // message then quotes an empty text.
        QTest::newRow("tarih yok") << iyi << ""
                                   << "F1 numaralı fatura aktarılamaz: <tarih> değeri okunamadı (\"\").";
        // iyi is const and replace works in place, hence the copy. The price has a thousands dot,
        // a decimal comma and a trailing blank at once and must read as 1234.5.
        QTest::newRow("boşluklu ve binlikli sayılar")
            << QString(iyi).replace(QStringLiteral("<eczacifiyati>75</eczacifiyati>"),
                           QStringLiteral("<eczacifiyati>1.234,50 </eczacifiyati>"))
            << "25.01.2019" << QString();
        // This message comes from the expiry reader and, unlike the others, carries neither
        // invoice number nor tag.
        QTest::newRow("miad harfli")
            << ilac(QStringLiteral("869"), QStringLiteral("1"), its(QStringLiteral("0869"), QStringLiteral("x"), QStringLiteral("ab")))
            << "25.01.2019" << "Son kullanma tarihi okunamadı: \"ab\" (YYAAGG biçiminde 6 rakam olmalı).";
    }
    void okunmayanDegerler()
    {
        QFETCH(QString, ilacMetni);
        QFETCH(QString, tarih);
        QFETCH(QString, beklenen);
        // The number is fixed at F1, which the expected messages quote. The invoice has no type
        // tag, and its absence is no error.
        const QString f = QStringLiteral("<fatura><sayfano>F1</sayfano><tarih>%1</tarih>%2</fatura>")
                              .arg(tarih, dilim(QStringLiteral("10.02.2019"), QStringLiteral("10"), ilacMetni));
        QList<TEFaturaDto> l;
        QCOMPARE(hata([&] { l = oku(cedAsEcza, efatura(f)); }), beklenen);
        // The fixed price fits the one row that expects success. A further successful row would
        // need its own expected value here.
        if (beklenen.isEmpty())
            QCOMPARE(l.at(0).IlacItems.at(0).EczaciFiyati, 1234.5);
    }

    // Values that read but that no column keeps, lot counts the line does
    // not hold and a purchase below zero refuse the document before anything
    // is stored; a return may carry quantities below zero.
    void sinirDisiDegerler_data()
    {
        QTest::addColumn<QString>("ilacMetni");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("vade");
        QTest::addColumn<QString>("beklenen");
        // Builds a device batch with the given count and no serial number. The lot l9 appears as
        // L9 in the messages.
        const auto adt = [](const QString &aAdet) {
            return QStringLiteral("<uts><UNO>1</UNO><ADT>%1</ADT><SNO></SNO><LNO>l9</LNO></uts>").arg(aAdet);
        };
        // The common start of the messages about a line: they name the invoice and the barcode, so
        // the user can find the line.
        const QString on = QStringLiteral("F1 numaralı fatura aktarılamaz: 869 barkodlu satırın ");
        // Quantity and price are both out of range, and the message is about the quantity, which
        // is therefore checked first. The number itself reads well; what it fails is the upper
        // limit of 1.000.000.000.
        QTest::newRow("quantity and price 1e200")
            << ilac(QStringLiteral("869"), QStringLiteral("1e200"))
                   .replace(QStringLiteral("<eczacifiyati>75</eczacifiyati>"), QStringLiteral("<eczacifiyati>1e200</eczacifiyati>"))
            << "IF" << "10" << on + "miktar değeri geçersiz (1e+200); en çok 1.000.000.000 olabilir.";
        // Prices have a higher limit than quantities, a thousand times as much.
        QTest::newRow("price 1e200")
            << ilac(QStringLiteral("869"), QStringLiteral("2"))
                   .replace(QStringLiteral("<eczacifiyati>75</eczacifiyati>"), QStringLiteral("<eczacifiyati>1e200</eczacifiyati>"))
            << "IF" << "10" << on + "eczacı fiyatı değeri geçersiz (1e+200); en çok 1.000.000.000.000 olabilir.";
        QTest::newRow("rate 1e300") << ilac(QStringLiteral("869"), QStringLiteral("2"), QStringLiteral("<iskontoorani1>1e300</iskontoorani1>"))
                                    << "IF" << "10" << on + "1. iskonto oranı değeri geçersiz (1e+300)";
        // The amount of the slice is what is out of range, but the message speaks of the invoice
        // total, since that is the sum of the slices.
        QTest::newRow("due amount 1e200") << ilac(QStringLiteral("869"), QStringLiteral("2")) << "IF" << "1e200"
                                          << "F1 numaralı fatura aktarılamaz: fatura toplamı değeri geçersiz (1e+200)";
        QTest::newRow("purchase of -5") << ilac(QStringLiteral("869"), QStringLiteral("-5")) << "IF" << "10"
                                        << on + "miktarı eksi (-5); eksi miktar yalnız iade faturasında olabilir.";
        // The same quantity as in the row before; only the type IADE makes it acceptable.
        QTest::newRow("return of -5") << ilac(QStringLiteral("869"), QStringLiteral("-5")) << "IADE" << "10" << QString();
        // The limit is the ordered quantity plus the free unit, so the message says 3 although the
        // line was built with 2.
        QTest::newRow("lot of 100000 on a line of 3") << ilac(QStringLiteral("869"), QStringLiteral("2"), adt("100000"))
                                                      << "IF" << "10"
                                                      << on + "ÜTS lot adetlerinin toplamı (100000) satırın miktarından (3) fazla.";
        // 2000000000 still fits a signed 32-bit integer, so the count reaches the check intact and
        // is quoted unchanged in the message.
        QTest::newRow("lot of 2000000000") << ilac(QStringLiteral("869"), QStringLiteral("2"), adt("2000000000")) << "IF"
                                           << "10" << on + "ÜTS lot adetlerinin toplamı (2000000000) satırın miktarından (3) fazla.";
        QTest::newRow("lot of -5") << ilac(QStringLiteral("869"), QStringLiteral("2"), adt("-5")) << "IF" << "10"
                                   << on + "L9 lotunun ÜTS adedi geçersiz (-5); en az 1 olmalı.";
        // An empty count reads as 0 and is refused by the same rule as a negative one: a lot needs
        // at least one unit.
        QTest::newRow("lot count missing") << ilac(QStringLiteral("869"), QStringLiteral("2"), adt(QString())) << "IF" << "10"
                                           << on + "L9 lotunun ÜTS adedi geçersiz (0); en az 1 olmalı.";
        // The limit itself is allowed: a lot of 3 on a line of 2 ordered and 1 free.
        QTest::newRow("lot of 3 on a line of 3") << ilac(QStringLiteral("869"), QStringLiteral("2"), adt("3")) << "IF" << "10"
                                                 << QString();
    }
    void sinirDisiDegerler()
    {
        QFETCH(QString, ilacMetni);
        QFETCH(QString, tip);
        QFETCH(QString, vade);
        QFETCH(QString, beklenen);
        const QString f = QStringLiteral("<fatura><sayfano>F1</sayfano><tarih>25.01.2019</tarih><faturatipi>%1</faturatipi>"
                                         "%2</fatura>")
                              .arg(tip, dilim(QStringLiteral("10.02.2019"), vade, ilacMetni));
        // Tracking must be on. With it off the batches are skipped, as paketler shows, and the lot
        // rows would pass without a check.
        auto p = parser(cedAsEcza, true);
        const QString h = hata([&] { p->LoadAndParseEFaturaXml(dosya(efatura(f)), cedAsEcza, {}); });
        // Some rows give just the beginning of the message, hence startsWith. The empty case needs
        // its own branch because every string starts with an empty one, so an unexpected error
        // would go unnoticed.
        QVERIFY2(beklenen.isEmpty() ? h.isEmpty() : h.startsWith(beklenen), qPrintable(h));
        // A refused document must leave nothing in the list, not even the invoice up to the bad
        // line.
        QCOMPARE(p->GetEFaturaAll().size(), beklenen.isEmpty() ? 1 : 0);
    }

    void kokAdiBuyukHarf()
    {
        // The root is matched exactly; the values below it in any case.
        QCOMPARE(hata([&] { oku(cedAsEcza, efatura(QString(), QStringLiteral("E-FATURA"))); }),
                 QStringLiteral("eFatura Root Node Bulunamadı!"));
        // Only the company tag is in upper case and the root is as expected, which separates the
        // two rules. The document also has no XML declaration and is read as UTF-8.
        const QByteArray b = QByteArrayLiteral("<e-fatura><SIRKET>BÜYÜK</SIRKET><fatura><sayfano>1</sayfano>"
                                               "<tarih>01.01.2020</tarih></fatura></e-fatura>");
        QCOMPARE(oku(cedAsEcza, b).at(0).FirmaAdi, QStringLiteral("BÜYÜK"));
        // A path that does not exist is reported with a message of its own and not as unreadable
        // XML.
        QCOMPARE(hata([&] { auto p = parser(cedAsEcza); p->LoadAndParseEFaturaXml(dir.filePath("yok.xml"), cedAsEcza, {}); }),
                 QStringLiteral("Dosya Bulunamadı!"));
    }

    // --- the tag maps: every map read where it applies -------------------------
    void etiketHaritalari_data()
    {
        // The number at the start of a row's name is the number of the tag map under test. tur
        // picks the reader, alan the field to look at, and beklenen is that field as text.
        QTest::addColumn<int>("depo");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("belge");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("beklenen");
        // The least an invoice needs to be read here, a number and a valid date; rows for the
        // invoice reader add the tag they are about.
        const QString f1 = QStringLiteral("<sayfano>1</sayfano><tarih>01.02.2024</tarih>");
        QTest::newRow("1 efaturano") << int(cedBoyutEcza) << "fatura"
                                     << "<e-fatura><fatura>" + f1 + "<faturano>E-1</faturano></fatura></e-fatura>"
                                     << "EFaturaNo" << "E-1";
        QTest::newRow("2 faturatarihi") << int(cedCinarEcza) << "liste"
                                        << "<e-fatura><fatura><sayfano>1</sayfano><tarih>01.02.2024</tarih></fatura></e-fatura>"
                                        << "FaturaTarihi" << "2024-02-01";
        QTest::newRow("3 tip") << int(cedHasekiEcza) << "liste"
                               << "<e-fatura><fatura><sayfano>1</sayfano><faturatipi>3</faturatipi></fatura></e-fatura>"
                               << "Tipi" << "3";
        QTest::newRow("4 geneltutar") << int(cedEminEcza) << "liste"
                                      << "<e-fatura><fatura><sayfano>1</sayfano><geneltoplam>120,50</geneltoplam></fatura></e-fatura>"
                                      << "Tutar" << "120.5";
        // The code IF is translated only in this exact spelling. The next row has it in lower
        // case, and there it passes through unchanged.
        QTest::newRow("5 tip haritası") << int(cedAsEcza) << "liste"
                                        << "<e-fatura><fatura><sayfano>1</sayfano><faturatipi>IF</faturatipi></fatura></e-fatura>"
                                        << "FaturaTipi" << "NORMAL";
        QTest::newRow("5 küçük if kalır") << int(cedAsEcza) << "liste"
                                          << "<e-fatura><fatura><sayfano>1</sayfano><faturatipi>if</faturatipi></fatura></e-fatura>"
                                          << "FaturaTipi" << "if";
        QTest::newRow("6 kdvtutar") << int(cedSelcukEcza) << "liste"
                                    << "<e-fatura><fatura><sayfano>1</sayfano><kdv1>18</kdv1></fatura></e-fatura>"
                                    << "KDVTutar" << "18";
        // This group of wholesalers writes the root with an underscore, e_fatura. As the root is
        // matched exactly, the map has to supply that name.
        QTest::newRow("7 kök ve kdv") << int(cedAlsatEcza) << "liste"
                                      << "<e_fatura><fatura><sayfano>1</sayfano><kdv1>7</kdv1></fatura></e_fatura>"
                                      << "KDVTutar" << "7";
        QTest::newRow("8 kök") << int(cedIzmirEczaKoop) << "fatura"
                               << "<e_fatura><fatura>" + f1 + "<faturano>E-8</faturano></fatura></e_fatura>"
                               << "EFaturaNo" << "E-8";
        QTest::newRow("9 kök ve tarih") << int(cedOksijenEcza) << "liste"
                                        << "<e_fatura><fatura><sayfano>1</sayfano><tarih>03.02.2024</tarih></fatura></e_fatura>"
                                        << "FaturaTarihi" << "2024-02-03";
        QTest::newRow("10 kök") << int(cedAfyonSifaEcza) << "fatura"
                                << "<e_fatura><fatura>" + f1 + "<faturano>E-10</faturano></fatura></e_fatura>"
                                << "EFaturaNo" << "E-10";
        QTest::newRow("11 kök") << int(cedGuneyEcza) << "fatura"
                                << "<e_fatura><fatura>" + f1 + "</fatura></e_fatura>" << "FaturaNo" << "1";
        // The row has the tags of a header list, faturano and an eight-digit faturatarihi, below
        // <faturalar>. The next row has the same root without an invoice, which is an error for
        // this wholesaler and not an empty list.
        QTest::newRow("12 önce düz sonra başlık")
            << int(cedGuneyEczaYeni) << "liste"
            << "<e_fatura><faturalar><fatura><faturano>G1</faturano><faturatarihi>20240201</faturatarihi></fatura>"
               "</faturalar></e_fatura>"
            << "FaturaNo" << "G1";
        QTest::newRow("12 fatura yoksa hata") << int(cedGuneyEczaYeni) << "liste" << "<e_fatura><x/></e_fatura>"
                                               << "hata" << "eFatura Root Node Bulunamadı!";
        // The element name itself holds a Turkish letter, the ı in DepoAdı, so a reader that takes
        // only ASCII names would miss it.
        QTest::newRow("13 Depolar") << int(cedAllianceHealthcare) << "depo"
                                    << "<Depolar><Depo><DepoKodu>01</DepoKodu><DepoAdı>Merkez</DepoAdı></Depo></Depolar>"
                                    << "DepoAdi" << "Merkez";
        QTest::newRow("14 takipno") << int(cedGalenosEcza) << "fatura"
                                    << "<e-fatura><fatura><takipno>T5</takipno><tarih>01.02.2024</tarih></fatura></e-fatura>"
                                    << "FaturaNo" << "T5";
        // The names cross over here: belgeno gives the invoice number and faturano the identifier.
        // The row checks both at once, joined by a slash.
        QTest::newRow("15 belgeno ve id") << int(cedDilekEcza) << "liste"
                                          << "<faturalar><fatura><belgeno>B1</belgeno><faturano>ID7</faturano></fatura></faturalar>"
                                          << "FaturaNo/FaturaID" << "B1/ID7";
        QTest::newRow("16 psnisk") << int(cedAvantajEcza) << "fatura"
                                   << "<e-fatura><fatura>" + f1 + "<vadeseldagilim><ilac><barkodu>1</barkodu>"
                                      "<psnisk1>4</psnisk1></ilac></vadeseldagilim></fatura></e-fatura>"
                                   << "Iskonto1" << "4";
    }
    void etiketHaritalari()
    {
        QFETCH(int, depo);
        QFETCH(QString, tur);
        QFETCH(QString, belge);
        QFETCH(QString, alan);
        QFETCH(QString, beklenen);
        const auto d = TCalisilacakEczaDepo(depo);
        auto p = parser(d);
        // Stays empty if the reader throws, so in rows that expect a value an exception shows up
        // as a failed comparison with an empty text.
        QString deger;
        const QString h = hata([&] {
            if (tur == QLatin1String("depo")) {
                // value(0) gives a default record for an empty list, so a map that finds nothing
                // fails the comparison below instead of stopping the run.
                deger = p->GetDepoList(belge).value(0).DepoAdi;
            } else if (tur == QLatin1String("liste")) {
                p->LoadAndParseEFaturaListXml(dosya(belge.toUtf8()), {}, {});
                const TEFaturaListDto r = p->GetEFaturaListAll().value(0);
                // Turns the chosen field into text so that one column can hold all expected
                // values. A name not listed falls through to the last case, the number and
                // identifier joined; a new field needs a branch of its own.
                deger = alan == QLatin1String("FaturaTarihi") ? r.FaturaTarihi.date().toString(Qt::ISODate)
                    : alan == QLatin1String("Tipi")           ? QString::number(r.Tipi)
                    : alan == QLatin1String("Tutar")          ? QString::number(r.Tutar)
                    : alan == QLatin1String("KDVTutar")       ? QString::number(r.KDVTutar)
                    : alan == QLatin1String("FaturaTipi")     ? r.FaturaTipi
                    : alan == QLatin1String("FaturaNo")       ? r.FaturaNo
                                                              : r.FaturaNo + u'/' + r.FaturaID;
            } else {
                p->LoadAndParseEFaturaXml(dosya(belge.toUtf8()), d, {});
                const TEFaturaDto r = p->GetEFaturaAll().value(0);
                // Here the last case is the first discount rate; row 16 uses it.
                deger = alan == QLatin1String("EFaturaNo") ? r.EFaturaNo
                    : alan == QLatin1String("FaturaNo")    ? r.FaturaNo
                                                           : QString::number(r.IlacItems.value(0).Iskonto[0]);
            }
        });
        // Only the row with alan set to hata looks at the message; the others compare the value.
        if (alan == QLatin1String("hata"))
            QCOMPARE(h, beklenen);
        else
            QCOMPARE(deger, beklenen);
    }

    void fabrika()
    {
        QCOMPARE(hata([] { TEFaturaParserFactory::Get(cedHepsi); }), QStringLiteral("Hepsi nasil olsun kuzen?"));
        // A number without a parser gives a null pointer, while cedHepsi, which stands for all
        // wholesalers at once, throws. Callers have to handle both.
        QVERIFY(!TEFaturaParserFactory::Get(TCalisilacakEczaDepo(84)));
        auto as = TEFaturaParserFactory::GetBase(cedAsEcza);
        QCOMPARE(as->FFirmaName, EnumCaption(cedAsEcza));
        // Names are looked up without regard to case: faturaTarihi and Sirket find their tags
        // although the tags are in lower case.
        QCOMPARE(as->Etiket(QStringLiteral("faturaTarihi")), QStringLiteral("tarih"));
        QCOMPARE(as->Etiket(QStringLiteral("geneltutar")), QStringLiteral("geneltoplam"));
        QCOMPARE(as->Etiket(QStringLiteral("efaturano")), QStringLiteral("faturano"));
        QCOMPARE(as->Etiket(QStringLiteral("Sirket")), QStringLiteral("sirket"));
        // This wholesaler gets a parser without a name and without a tag function, so code that
        // uses either has to allow for their being empty.
        auto marmara = TEFaturaParserFactory::GetBase(cedMarmaraEcza);
        QVERIFY(marmara->FFirmaName.isEmpty());
        QVERIFY(!marmara->FGetTagName);
        // map 15: faturaid becomes faturano, not belgeno
        QCOMPARE(EtiketEsle(TEFaturaParserFactory::Harita(15), QStringLiteral("faturaid")), QStringLiteral("faturano"));
        // Tags of the return file come from a map of their own, read through IadeEtiket and not
        // through Etiket.
        QCOMPARE(TEFaturaParserFactory::GetBase(cedIstanbulEczaKoop)->IadeEtiket(QStringLiteral("ustBilgiler")),
                 QStringLiteral("INVOICEHEAD"));
    }

    // --- the lists --------------------------------------------------------------
    void duzListe()
    {
        QString ic;
        // The stated total is 0 while the slices add up to 150; the list must then show the sum of
        // the slices.
        ic += QStringLiteral("<fatura><sayfano>ABCD123456789012</sayfano><tarih>25.01.2019</tarih>"
                             "<gln>1</gln><geneltoplam>0</geneltoplam>") + dilim("01.02.2019", "100", {})
            + dilim("01.03.2019", "50", {}) + QStringLiteral("</fatura>");
        // Here the stated total 120 differs from the slice of 100 and must win. The date is one
        // day before the change in numbering.
        ic += QStringLiteral("<fatura><sayfano>ABCD123456789013</sayfano><tarih>24.01.2019</tarih>"
                             "<geneltoplam>120</geneltoplam>") + dilim("01.02.2019", "100", {}) + QStringLiteral("</fatura>");
        // Neither a total nor slices: the row must still be listed, though its amount is not
        // checked.
        ic += QStringLiteral("<fatura><sayfano>X3</sayfano><tarih>26.01.2019</tarih></fatura>");
        // Nevzat and Selçuk (tag map 6) read the date from "tarih", the total from "geneltoplam".
        const QString yol = dosya(efatura(ic));
        auto nevzat = parser(cedNevzatEcza);
        nevzat->LoadAndParseEFaturaListXml(yol, {}, {});
        const auto l = nevzat->GetEFaturaListAll();
        QCOMPARE(l.size(), 3);
        // For this wholesaler the list cuts the number as FaturaNoDuzenle does: the invoice of 25
        // January loses ABCD, that of 24 January keeps it.
        QCOMPARE(l.at(0).FaturaNo, QStringLiteral("123456789012"));
        QCOMPARE(l.at(1).FaturaNo, QStringLiteral("ABCD123456789013"));
        QCOMPARE(l.at(0).Tutar, 150.0);
        QCOMPARE(l.at(1).Tutar, 120.0);
        // Two names from two sources: DepoAdi comes from the document, FirmaAdi from the
        // wholesaler's caption in the program.
        QCOMPARE(l.at(0).DepoAdi, QStringLiteral("TÇ ECZA DEPOSU"));
        QCOMPARE(l.at(0).FirmaAdi, EnumCaption(cedNevzatEcza));
        QCOMPARE(l.at(0).Aciklama, QStringLiteral("İNTERNETTEN AKTARILMIŞ FATURA"));
        // The stored text of a row must hold its own invoice and not the whole list, since the row
        // is later read by itself.
        for (const TEFaturaListDto &r : l)
            QCOMPARE(QString::fromUtf8(r.FatXml).count(QStringLiteral("<fatura>")), 1);
        QVERIFY(QString::fromUtf8(l.at(2).FatXml).contains(QStringLiteral("X3")));
        // The same file read for cedSelcukEcza keeps the full number, so the shortening depends on
        // the wholesaler and not on the date alone.
        auto selcuk = parser(cedSelcukEcza);
        selcuk->LoadAndParseEFaturaListXml(yol, {}, {});
        QCOMPARE(selcuk->GetEFaturaListAll().at(0).FaturaNo, QStringLiteral("ABCD123456789012"));
    }

    // A list of 64,000 invoices: every row read, each with its own invoice
    // alone in its document.
    void buyukListe()
    {
        // Hides the member n inside this function; dosya goes on counting with the member.
        const int n = 64000;
        QString ic;
        // A row is at most 97 characters long, so this one allocation is enough for the whole
        // text.
        ic.reserve(n * 110);
        for (int i = 0; i < n; ++i)
            ic += QStringLiteral("<fatura><sayfano>B%1</sayfano><tarih>25.01.2019</tarih><geneltoplam>%2</geneltoplam>"
                                 "</fatura>")
                      .arg(i)
                      .arg(i % 1000);
        auto p = parser(cedSelcukEcza);
        p->LoadAndParseEFaturaListXml(dosya(efatura(ic)), {}, {});
        const auto l = p->GetEFaturaListAll();
        QCOMPARE(l.size(), n);
        // The fields are compared in one condition, and the message is built only on a mismatch,
        // to keep 64,000 passes cheap. Searching for the number together with its closing tag
        // keeps B1 from being found in B10. The tax number belongs to the document's header and
        // must be in each row's text as well.
        for (int i = 0; i < n; ++i) {
            const TEFaturaListDto &r = l.at(i);
            const QString x = QString::fromUtf8(r.FatXml);
            if (r.FaturaNo != QStringLiteral("B%1").arg(i) || r.Tutar != i % 1000 || r.FaturaTarihi != gun(2019, 1, 25)
                || x.count(QStringLiteral("<fatura>")) != 1 || !x.contains(QStringLiteral("<sayfano>B%1</sayfano>").arg(i))
                || !x.contains(QStringLiteral("<vergino>1112223334</vergino>")))
                QFAIL(qPrintable(QStringLiteral("row %1: %2 %3").arg(i).arg(r.FaturaNo, x)));
        }
    }

    void baslikListesi()
    {
        // The downloader base writes a header list that the header parse reads back.
        struct TYazici : TOtherDownloader {};
        // The structure adds nothing to its base; it is there to call the writer the downloaders
        // inherit.
        TYazici y;
        // No headers give an empty text, not a document without invoices.
        QVERIFY(y.FaturaHeaderXmlCreate().isEmpty());
        // The fields are filled by position, so their order must match TFaturaHeaderList. The
        // first record leaves several fields empty and has a dotted date; the second fills them
        // and has an eight-digit date.
        y.FaturaHeaderList << TFaturaHeaderList{"F1", "1", "IF", "", "", "", "25.01.2019", "", "10", "110"}
                           << TFaturaHeaderList{"F2", "2", "IADE", "D2", "Şube 2", "868", "20190126", "5", "1", "11"};
        const QString xml = y.FaturaHeaderXmlCreate();
        QVERIFY(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>")));
        // section with 1, 1 cuts out the text between the first and the second <fatura>, which is
        // the first record. Fields that were empty must not appear as empty tags.
        QVERIFY(!xml.section(QStringLiteral("<fatura>"), 1, 1).contains(QStringLiteral("<gln>")));
        QVERIFY(!xml.section(QStringLiteral("<fatura>"), 1, 1).contains(QStringLiteral("<iskson>")));
        auto p = parser(cedLokmanEcza);
        // The second argument is the warehouse code for records that bring none: the first record
        // shows K0 below.
        p->LoadAndParseEFaturaListXml(dosya(xml.toUtf8()), QStringLiteral("K0"), QString());
        const auto l = p->GetEFaturaListAll();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).DepoKodu, QStringLiteral("K0"));
        // Without a branch name in the record, the wholesaler's caption takes its place; the
        // second record keeps its own name.
        QCOMPARE(l.at(0).DepoAdi, EnumCaption(cedLokmanEcza));
        QCOMPARE(l.at(1).DepoAdi, QStringLiteral("Şube 2"));
        QCOMPARE(l.at(0).Tutar, 110.0);
        QCOMPARE(l.at(1).Tipi, 2);
        QCOMPARE(l.at(0).FaturaTarihi, gun(2019, 1, 25));
        // Alliance reads dates with the header-list rule.
        auto a = parser(cedAllianceHealthcare);
        // Checks the second record because its date is 20190126: the parser for this wholesaler
        // has to understand the eight-digit form as well.
        a->LoadAndParseEFaturaListXml(dosya(xml.toUtf8()), {}, {});
        QCOMPARE(a->GetEFaturaListAll().at(1).FaturaTarihi, gun(2019, 1, 26));
        // without "faturalar" the root is the list
        p->LoadAndParseEFaturaListXml(dosya("<liste><fatura><faturano>Q</faturano></fatura></liste>"), {}, {});
        // p was used before and held two rows. That Q is now the first one shows that a load
        // replaces the old list and does not add to it.
        QCOMPARE(p->GetEFaturaListAll().value(0).FaturaNo, QStringLiteral("Q"));
    }

    void soapListesiVeFaturasi()
    {
        // An XML declaration may stand only at the very start of a document, so its 38 characters
        // are cut from the inner one before it goes into the envelope.
        const QByteArray zarf =
            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><Cevap>"
            + efatura(fatura(QStringLiteral("S1"), dilim("01.02.2024", "10", ilac(QStringLiteral("8"), QStringLiteral("1"))),
                             QStringLiteral("<gln>77</gln><faturatarihi>01.02.2024</faturatarihi>")))
                  .mid(38)
            + "</Cevap></soap:Body></soap:Envelope>";
        auto p = parser(cedOptikSaglik);
        p->LoadAndParseEFaturaListXml(dosya(zarf), {}, {});
        // A copy, so it stays as it is when the parser is loaded again.
        const auto l = p->GetEFaturaListAll();
        QCOMPARE(l.size(), 1);
        // The invoice's <gln> is read, not the <glnno> in the header.
        QCOMPARE(l.at(0).GLN, QStringLiteral("77"));
        p->LoadAndParseEFaturaXml(dosya(zarf), cedOptikSaglik, {});
        QCOMPARE(p->GetEFaturaAll().size(), 1);
        QCOMPARE(p->GetEFaturaAll().at(0).IlacItems.size(), 1);
        // An envelope with an empty body has no invoice document in it, and that is an error.
        QCOMPARE(hata([&] {
                     p->LoadAndParseEFaturaListXml(
                         dosya("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body/>"
                               "</soap:Envelope>"),
                         {}, {});
                 }),
                 QStringLiteral("eFatura Root Node Bulunamadı!"));
        // The same parser also takes a document without an envelope. A root without invoices is an
        // empty list and no error, unlike the empty envelope above.
        p->LoadAndParseEFaturaListXml(dosya(efatura(QString())), {}, {});
        QVERIFY(p->GetEFaturaListAll().isEmpty());
    }

    void depoListesi()
    {
        // GetDepoList takes the text itself, not a path. The list may be the root, as in map 13
        // above, or lie below another element as here; without it the result is empty.
        auto p = parser(cedAllianceHealthcare);
        const auto l = p->GetDepoList(QStringLiteral("<Cevap><Depolar><Depo><DepoKodu>01</DepoKodu><DepoAdı>İstanbul</DepoAdı>"
                                                     "</Depo><Depo><DepoKodu>02</DepoKodu><DepoAdı>Ankara</DepoAdı></Depo>"
                                                     "</Depolar></Cevap>"));
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).DepoKodu, QStringLiteral("01"));
        QCOMPARE(l.at(0).DepoAdi, QStringLiteral("İstanbul"));
        QVERIFY(p->GetDepoList(QStringLiteral("<Cevap/>")).isEmpty());
    }

    // --- UBL-TR ---------------------------------------------------------------------
    void ublFaturalari_data()
    {
        QTest::addColumn<QString>("dosyaAdi");
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("kdvOrani");
        QTest::addColumn<double>("satirTutari");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<double>("toplam");
        // A plain case to compare the others with: 10 at 12 make 120, VAT of 10 percent is 12,
        // together 132.
        QTest::newRow("temel") << "temel.xml" << "EDP2024000000001" << "SATIS" << QDate(2024, 3, 5) << 1
                               << "8699514010011" << 10.0 << 12.0 << 10.0 << 120.0 << 12.0 << 132.0;
        // Line figures are those of the first line: 5 at 20 make 100, less 10 percent discount 90.
        // VAT and total are those of the whole invoice with its three lines.
        QTest::newRow("ticari, birkaç satır") << "ticari.xml" << "EDP2024000000002" << "SATIS" << QDate(2024, 3, 6) << 3
                                              << "8699522091010" << 5.0 << 20.0 << 10.0 << 90.0 << 22.6 << 198.6;
        // The expected amounts are already converted: with the file's rate of 32.50 a price of 10
        // gives 325, four of them 1300, with 20 percent VAT 1560.
        QTest::newRow("döviz") << "doviz.xml" << "EDP2024000000003" << "SATIS" << QDate(2024, 3, 7) << 1
                               << "8680000000024" << 4.0 << 325.0 << 20.0 << 1300.0 << 260.0 << 1560.0;
        QTest::newRow("istisna") << "istisna.xml" << "EDP2024000000004" << "ISTISNA" << QDate(2024, 3, 8) << 1
                                 << "8680000000031" << 3.0 << 100.0 << 0.0 << 300.0 << 0.0 << 300.0;
        // Amount and VAT make 1200, but 1100 is payable, since part of the VAT is withheld. The
        // VAT field keeps the full 200, so the total cannot be checked as amount plus VAT.
        QTest::newRow("tevkifat") << "tevkifat.xml" << "EDP2024000000005" << "TEVKIFAT" << QDate(2024, 3, 9) << 1
                                  << "8680000000048" << 2.0 << 500.0 << 20.0 << 1000.0 << 200.0 << 1100.0;
        // The figures equal those of temel.xml: elements are recognised by namespace, and the
        // prefix is free.
        QTest::newRow("başka önekler") << "onekler.xml" << "EDP2024000000001" << "SATIS" << QDate(2024, 3, 5) << 1
                                       << "8699514010011" << 10.0 << 12.0 << 10.0 << 120.0 << 12.0 << 132.0;
        // The quantity of 10 at 12 does not make the line's 36. An approved return states its
        // approved quantity separately from the invoiced amount, so the line amount must be taken
        // from the document and not worked out again.
        QTest::newRow("onaylı iade") << "iade.xml" << "IAD2024000000011" << "IADE" << QDate(2024, 3, 10) << 2
                                     << "8699540090017" << 10.0 << 12.0 << 10.0 << 36.0 << 4.5 << 49.5;
    }
    void ublFaturalari()
    {
        QFETCH(QString, dosyaAdi);
        QFETCH(QString, no);
        QFETCH(QString, tip);
        QFETCH(QDate, tarih);
        QFETCH(int, satir);
        QFETCH(QString, barkod);
        QFETCH(double, miktar);
        QFETCH(double, fiyat);
        QFETCH(double, kdvOrani);
        QFETCH(double, satirTutari);
        QFETCH(double, kdv);
        QFETCH(double, toplam);
        auto p = parser(cedSelcukEcza);
        // The number picks the invoice. It matters for iade.xml, which holds two, while one is
        // expected in the list.
        p->LoadAndParseIadeUblXml(ubl(dosyaAdi), cedSelcukEcza, no);
        QCOMPARE(p->GetEFaturaAll().size(), 1);
        // f points into the parser's list, which the second load at the end refills; that is why
        // the total is fetched again there and not read through f.
        const TEFaturaDto &f = p->GetEFaturaAll().at(0);
        QCOMPARE(f.FaturaNo, no);
        QCOMPARE(f.FaturaTipi, tip);
        QCOMPARE(f.FaturaTarihi.date(), tarih);
        // only a return is booked with the approved figures
        QCOMPARE(f.AktarimTipi, tip == QLatin1String("IADE") ? dfatOnaylanmisIade : dfatWebServisten);
        QCOMPARE(f.IlacItems.size(), satir);
        const TEFaturaIlacItemDto &s = f.IlacItems.at(0);
        QCOMPARE(s.Barkod, barkod);
        QCOMPARE(s.Miktar, miktar);
        QCOMPARE(s.EtiketFiyati, fiyat);
        QCOMPARE(s.KdvOrani, kdvOrani);
        QCOMPARE(s.Tutar, satirTutari);
        QCOMPARE(f.KDVTutar, kdv);
        QCOMPARE(f.Toplam, toplam);
        // the stored fragment holds this invoice alone and reads back the same
        QCOMPARE(QString::fromUtf8(f.FatXml).count(QStringLiteral("IssueDate>")), 2);
        p->LoadAndParseIadeUblXml(dosya(f.FatXml), cedSelcukEcza, {});
        QCOMPARE(p->GetEFaturaAll().size(), 1);
        QCOMPARE(p->GetEFaturaAll().at(0).Toplam, toplam);
    }

    // A rate that is not a positive number refuses the invoice; a negative
    // one is not read as its absolute value.
    void ublDovizKuruHatali_data()
    {
        QTest::addColumn<QString>("kur");
        QTest::addColumn<QString>("beklenen");
        // Both kinds of unreadable rate give the same message with the text quoted, so -32.50 must
        // appear with its minus sign.
        const QString okunamadi = QStringLiteral("EDP2024000000003 numaralı fatura aktarılamaz: <cbc:CalculationRate> "
                                                 "değeri okunamadı (\"%1\").");
        QTest::newRow("negative") << "-32.50" << okunamadi.arg(QStringLiteral("-32.50"));
        QTest::newRow("not a number") << "otuz" << okunamadi.arg(QStringLiteral("otuz"));
        // Zero does read as a number, but it is treated as if no rate were given, and the message
        // names the currency instead of the tag.
        QTest::newRow("zero") << "0" << QStringLiteral("EDP2024000000003 numaralı fatura aktarılamaz: USD cinsinden, "
                                                      "ama döviz kuru (cac:PricingExchangeRate) yok.");
    }
    void ublDovizKuruHatali()
    {
        QFETCH(QString, kur);
        QFETCH(QString, beklenen);
        QFile f(ubl(QStringLiteral("doviz.xml")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray belge = f.readAll();
        // Makes sure that the text to be replaced is there. Otherwise replace would change nothing
        // and the test would run on the valid rate.
        QVERIFY(belge.contains("<cbc:CalculationRate>32.50<"));
        belge.replace("<cbc:CalculationRate>32.50<", "<cbc:CalculationRate>" + kur.toUtf8() + '<');
        auto p = parser(cedSelcukEcza);
        const QString yol = dosya(belge);
        // No invoice number is passed, so the number in the message comes from the document.
        QCOMPARE(hata([&] { p->LoadAndParseIadeUblXml(yol, cedSelcukEcza, {}); }), beklenen);
        QVERIFY(p->GetEFaturaAll().isEmpty());
    }

    void ublSatirAyrintilari()
    {
        auto p = parser(cedSelcukEcza);
        p->LoadAndParseIadeUblXml(ubl(QStringLiteral("iade.xml")), cedSelcukEcza, {});
        // l, and below it a and b, refer to the parser's list and are used only until the next
        // load, which refills it.
        const auto &l = p->GetEFaturaAll();
        QCOMPARE(l.size(), 2);
        const TEFaturaIlacItemDto &a = l.at(0).IlacItems.at(0);
        // Free units are kept apart from the quantity: 10 and 2, not 12.
        QCOMPARE(a.MalFazlasi, 2.0);
        QCOMPARE(a.Miktar, 10.0);
        QCOMPARE(a.EczaciKarOrani, 25.0);
        QCOMPARE(a.IskontoTutar[0], 3.5);
        QCOMPARE(a.DepocuFiyati, 12.4);
        // Ten percent of the line amount of 36 that ublFaturalari expects for the same line.
        QCOMPARE(a.KdvTutari, 3.6);
        // no MIKYAZ piece (a lower-case key is not one): the invoiced quantity;
        // a piece with two colons is ignored
        const TEFaturaIlacItemDto &b = l.at(0).IlacItems.at(1);
        QCOMPARE(b.Miktar, 1.0);
        QCOMPARE(b.EczaciKarOrani, 0.0);
        QCOMPARE(b.DepocuFiyati, 8.1);
        // the standard line discount
        p->LoadAndParseIadeUblXml(ubl(QStringLiteral("ticari.xml")), cedSelcukEcza, {});
        const TEFaturaIlacItemDto &t = p->GetEFaturaAll().at(0).IlacItems.at(0);
        // The rate is 10 percent of 5 times 20, so rate and amount are both 10 here, though one is
        // a percentage and the other money.
        QCOMPARE(t.Iskonto[0], 10.0);
        QCOMPARE(t.IskontoTutar[0], 10.0);
        QCOMPARE(p->GetEFaturaAll().at(0).IlacItems.at(2).Adi, QStringLiteral("MAJEZIK 100 MG 15 TABLET"));
    }

    void ublListesi()
    {
        auto p = parser(cedSelcukEcza);
        p->LoadAndParseIadeUblListXml(ubl(QStringLiteral("iade.xml")), {}, {});
        // Copied, because p loads once more at the end of the test.
        const auto l = p->GetEFaturaListAll();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).FaturaTipi, QStringLiteral("IADE"));
        // The list must show the same total and VAT as the invoice reader gives for this file in
        // ublFaturalari.
        QCOMPARE(l.at(0).Tutar, 49.5);
        QCOMPARE(l.at(1).Tutar, 22.0);
        QCOMPARE(l.at(0).KDVTutar, 4.5);
        QCOMPARE(l.at(0).DepoAdi, QStringLiteral("ÖRNEK ECZA DEPOSU A.Ş."));
        QCOMPARE(l.at(1).FaturaNo, QStringLiteral("IAD2024000000012"));
        QCOMPARE(l.at(0).Aciklama, QStringLiteral("İNTERNETTEN AKTARILMIŞ ONAYLANMIŞ İADE FATURASI"));
        // Counts the opening tag alone, so one hit means one invoice in the second row's text.
        QCOMPARE(QString::fromUtf8(l.at(1).FatXml).count(QStringLiteral("<cbc:IssueDate>")), 1);
        QCOMPARE(hata([&] { p->LoadAndParseIadeUblListXml(dosya("<Baska/>"), {}, {}); }),
                 QStringLiteral("eFatura Root Node Bulunamadı!"));
    }

    void ublYanlisAdAlani()
    {
        // cbc elements of another namespace are not UBL's.
        QFile f(ubl(QStringLiteral("temel.xml")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray b = f.readAll();
        // The prefix cbc stays and only its namespace changes. If this text were no longer in the
        // file, the document would load and the check below would fail, so a replacement without
        // effect does not go unnoticed.
        b.replace("xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\"",
                  "xmlns:cbc=\"urn:baska\"");
        auto p = parser(cedSelcukEcza);
        // The refusal names the first element that is now missing, so the message must contain
        // cbc:IssueDate.
        QVERIFY(hata([&] { p->LoadAndParseIadeUblXml(dosya(b), cedSelcukEcza, {}); })
                    .contains(QStringLiteral("cbc:IssueDate")));
    }

    // --- the cooperatives' return file ---------------------------------------------
    void iadeDosyasi_data()
    {
        QTest::addColumn<QString>("belge");
        QTest::addColumn<QString>("no");
        QTest::addColumn<QDate>("tarih");
        QTest::addColumn<QString>("hataMetni");
        const QString depo = QStringLiteral("<UNITINFO><SUPPLIERPARTYNAME>BURSA ECZA KOOP.</SUPPLIERPARTYNAME>"
                                            "<URETICINO>8680000000111</URETICINO><SUPPLIERTAXNO>999</SUPPLIERTAXNO></UNITINFO>");
        // The second item has only a name and a quantity. Missing prices and VAT in a return file
        // do not refuse it.
        const QString satirlar = QStringLiteral(
            "<INVOICELINE><item><ITEMNAME>PAROL</ITEMNAME><MANUFACTURERSITEMID>8699514010011</MANUFACTURERSITEMID>"
            "<ITEMQUANTITY>2</ITEMQUANTITY><VATPERCENT>10</VATPERCENT><VATAMOUNT>2,4</VATAMOUNT>"
            "<PRICEAMOUNT>12</PRICEAMOUNT><VATINCLUSIVEAMOUNT>26,4</VATINCLUSIVEAMOUNT></item><item><ITEMNAME>B</ITEMNAME>"
            "<ITEMQUANTITY>1</ITEMQUANTITY></item></INVOICELINE>");
        // The invoice number is made from the order number with IADE_ in front. Here <item> is the
        // root; the next row has it inside another element.
        QTest::newRow("tam") << "<item>" + depo + "<INVOICEHEAD><ORDERNUMBER>12345</ORDERNUMBER><ISSUEDATE>2024-03-01"
                                "</ISSUEDATE><TAXINCLUSIVEAMOUNT>26,40</TAXINCLUSIVEAMOUNT></INVOICEHEAD>" + satirlar + "</item>"
                             << "IADE_12345" << QDate(2024, 3, 1) << QString();
        // A date that cannot be read is replaced by the current day here, whereas the invoice
        // reader refuses the document.
        QTest::newRow("sarılmış, tarih okunmaz: bugün")
            << "<iade><item>" + depo + "<INVOICEHEAD><ORDERNUMBER>7</ORDERNUMBER><ISSUEDATE>dün</ISSUEDATE>"
               "</INVOICEHEAD>" + satirlar + "</item></iade>"
            << "IADE_7" << QDate::currentDate() << QString();
        // Without <UNITINFO> the supplier is unknown and the file is refused. The inner message
        // follows a common start that says which kind of file failed.
        QTest::newRow("depo bilgisi yok") << "<item><INVOICEHEAD/></item>" << QString() << QDate()
                                          << "İade dosyası okunamadı: Depo Node Bulunamadı!";
        QTest::newRow("bozuk") << "<item><UNITINFO></item>" << QString() << QDate() << "XML belgesi okunamadı";
    }
    void iadeDosyasi()
    {
        QFETCH(QString, belge);
        QFETCH(QString, no);
        QFETCH(QDate, tarih);
        QFETCH(QString, hataMetni);
        auto p = parser(cedBursaEczaKoop);
        // The empty last argument reads without a filter; hata catches the refusals that the last
        // two rows expect.
        const QString h = hata([&] { p->LoadAndParseIadeEFaturaXml(dosya(belge.toUtf8()), cedBursaEczaKoop, {}); });
        QVERIFY2(hataMetni.isEmpty() ? h.isEmpty() : h.startsWith(hataMetni), qPrintable(h));
        if (!hataMetni.isEmpty()) {
            // The header comes before the lines in reading, so a refused file must be seen to
            // leave nothing half read in the list.
            QVERIFY(p->GetEFaturaAll().isEmpty());
            return;
        }
        const TEFaturaDto &f = p->GetEFaturaAll().at(0);
        QCOMPARE(f.FaturaNo, no);
        QCOMPARE(f.FaturaTarihi.date(), tarih);
        QCOMPARE(f.FaturaTipi, QStringLiteral("IADE"));
        // Marks the invoice as read from a return file, different from the approved returns in
        // ublFaturalari.
        QCOMPARE(f.AktarimTipi, dfatIadeDosyadan);
        QCOMPARE(f.FirmaAdi, QStringLiteral("BURSA ECZA KOOP."));
        QCOMPARE(f.GlnNo, QStringLiteral("8680000000111"));
        QCOMPARE(f.FirmaID, cedBursaEczaKoop);
        QCOMPARE(f.Aciklama, QStringLiteral("DOSYADAN AKTARILMIŞ FATURA"));
        QCOMPARE(f.IlacItems.size(), 2);
        // The line amount includes VAT: 2 at 12 make 24, plus 2,4 gives 26.4. The decimal commas
        // of the file are read on the way.
        QCOMPARE(f.IlacItems.at(0).Tutar, 26.4);
        QCOMPARE(f.IlacItems.at(0).KdvTutari, 2.4);
        QCOMPARE(f.IlacItems.at(0).Miktar, 2.0);
        // a parser without the return map cannot read one
        auto s = parser(cedSelcukEcza);
        // The same valid file given to a parser for another wholesaler: the refusal depends on the
        // parser, not on the content.
        QCOMPARE(hata([&] { s->LoadAndParseIadeEFaturaXml(dosya(belge.toUtf8()), cedSelcukEcza, {}); }),
                 QStringLiteral("Bu deponun iade dosyası okunamaz."));
    }

    // --- damaged and hostile documents ------------------------------------------------
    void bozukBelgeler_data()
    {
        QTest::addColumn<QByteArray>("belge");
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("hataBasi");
        // The company name is full of letters that differ between the encodings, so a wrong choice
        // shows up in FirmaAdi even if the XML itself still parses.
        const QByteArray ic = "<e-fatura><sirket>İLAÇ ŞİRKETİ</sirket><fatura><sayfano>1</sayfano>"
                              "<tarih>01.01.2020</tarih></fatura></e-fatura>";
        const QString firma = QStringLiteral("İLAÇ ŞİRKETİ");
        QTest::newRow("kapanmayan eleman") << QByteArray("<e-fatura><fatura>") << QString() << "XML belgesi okunamadı";
        QTest::newRow("boş") << QByteArray() << QString() << "XML belgesi okunamadı";
        QTest::newRow("UTF-8 BOM ile") << QByteArray("\xEF\xBB\xBF") + ic << firma << QString();
        QTest::newRow("UTF-8 BOM ve beyanla")
            << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + ic << firma << QString();
        QByteArray u16;
        {
            const QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + QString::fromUtf8(ic);
            // The code units are copied as they lie in memory, two bytes each. That agrees with
            // the mark FF FE, low byte first, on a little-endian machine.
            u16 = QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
        }
        QTest::newRow("UTF-16 BOM ile") << u16 << firma << QString();
        // Without the two mark bytes, the encoding must be told from the bytes themselves, since
        // the declaration cannot be read before it is known.
        QTest::newRow("UTF-16 BOM'suz") << u16.mid(2) << firma << QString();
        // Without a declaration XML counts as UTF-8, but these bytes are not valid UTF-8: İ is the
        // byte DD with a plain L behind it. The reader must then turn to Windows-1254.
        QTest::newRow("Windows-1254 beyansız") << TextCodec_1254(QString::fromUtf8(ic)) << firma << QString();
        QTest::newRow("Windows-1254 beyanlı")
            << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1254\"?>") + TextCodec_1254(QString::fromUtf8(ic))
            << firma << QString();
        // Expanded, &c; would be 5 times 5 times 10, or 250 characters, which is harmless in size.
        // The document is refused for having a DOCTYPE at all, so no entity is expanded.
        QTest::newRow("iç içe varlıklı DOCTYPE")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE e-fatura [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">"
                          "<!ENTITY c \"&b;&b;&b;&b;&b;\">]><e-fatura><sirket>&c;</sirket></e-fatura>")
            << QString() << "XML belgesi bir DOCTYPE tanımı içeriyor";
        // The entity points to a file on the machine. It is refused with the same message as the
        // row before, for the same reason.
        QTest::newRow("dış varlık")
            << QByteArray("<!DOCTYPE e-fatura [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><e-fatura><sirket>&x;</sirket></e-fatura>")
            << QString() << "XML belgesi bir DOCTYPE tanımı içeriyor";
        // No DOCTYPE here, just an entity that nobody declared. The expected start is short
        // because either of two longer messages would do.
        QTest::newRow("tanımsız varlık") << QByteArray("<e-fatura><sirket>&y;</sirket></e-fatura>") << QString()
                                         << "XML belgesi";
        // The filling alone is 50 MB and the tags add 38 bytes, so the file lies just above that
        // size.
        QByteArray buyuk = "<e-fatura><sirket>";
        buyuk += QByteArray(50 * 1024 * 1024, 'a');
        buyuk += "</sirket></e-fatura>";
        QTest::newRow("50 MB") << buyuk << QString() << "XML dosyası çok büyük (50 MB)";
    }
    void bozukBelgeler()
    {
        QFETCH(QByteArray, belge);
        QFETCH(QString, firma);
        QFETCH(QString, hataBasi);
        auto p = parser(cedAsEcza);
        const QString yol = dosya(belge);
        const QString h = hata([&] { p->LoadAndParseEFaturaXml(yol, cedAsEcza, {}); });
        QVERIFY2(hataBasi.isEmpty() ? h.isEmpty() : h.startsWith(hataBasi), qPrintable(h));
        // Rows that succeed compare the decoded name; the others check that nothing was stored.
        if (hataBasi.isEmpty())
            QCOMPARE(p->GetEFaturaAll().at(0).FirmaAdi, firma);
        else
            QVERIFY(p->GetEFaturaAll().isEmpty());
    }

    // An <e-fatura> whose element nests 110,000 deep (770 KB) crashed the
    // walk of the tree: every reader of the files refuses it, naming the file.
    void derinBelge_data()
    {
        QTest::addColumn<QString>("okuyucu");
        QTest::newRow("invoice") << "fatura";
        QTest::newRow("list") << "liste";
        QTest::newRow("SOAP list") << "soap";
        QTest::newRow("approved return (UBL)") << "ubl";
        QTest::newRow("return file") << "iade";
    }
    void derinBelge()
    {
        QFETCH(QString, okuyucu);
        // Hides the member n inside this function, as in buyukListe.
        const int n = 110000;
        // Takes the common header with an opened <fatura> and cuts off the closing root tag, so
        // that the nested elements and both closing tags can follow.
        QByteArray b = efatura(QStringLiteral("<fatura>")).chopped(QByteArrayLiteral("</e-fatura>").size());
        // The nest is well formed, each <a> having its </a>, so the refusal can only come from the
        // depth.
        b += QByteArray("<a>").repeated(n) + QByteArray("</a>").repeated(n) + "</fatura></e-fatura>";
        // Cuts the 38 characters of the declaration, which may not stand inside an envelope.
        if (okuyucu == QLatin1String("soap"))
            b = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" + b.mid(38)
                + "</soap:Body></soap:Envelope>";
        // Kept in a variable because the expected message contains the path.
        const QString yol = dosya(b);
        // The readers need parsers that support them: a return file needs the return map, and the
        // envelope a wholesaler that sends one.
        auto p = parser(okuyucu == QLatin1String("iade") ? cedBursaEczaKoop
                                                          : okuyucu == QLatin1String("soap") ? cedOptikSaglik : cedAsEcza);
        // The list and the SOAP list go through the same call at the end; the parser chosen above
        // makes the difference.
        const QString h = hata([&] {
            if (okuyucu == QLatin1String("fatura"))
                p->LoadAndParseEFaturaXml(yol, cedAsEcza, {});
            else if (okuyucu == QLatin1String("ubl"))
                p->LoadAndParseIadeUblXml(yol, cedAsEcza, {});
            else if (okuyucu == QLatin1String("iade"))
                p->LoadAndParseIadeEFaturaXml(yol, cedBursaEczaKoop, {});
            else
                p->LoadAndParseEFaturaListXml(yol, {}, {});
        });
        // The path in the message is in the form of the platform, so the expected text has to
        // convert it as well.
        QCOMPARE(h, QStringLiteral("\"%1\" dosyası 256 düzeyden derin iç içe yapı içeriyor; okunmadı.")
                        .arg(QDir::toNativeSeparators(yol)));
        // Checks both lists, since the readers fill different ones.
        QVERIFY(p->GetEFaturaAll().isEmpty());
        QVERIFY(p->GetEFaturaListAll().isEmpty());
    }

    // --- the downloader contract ----------------------------------------------------------
    void indirici()
    {
        // The two kinds of request want the date in different forms: eight digits, year first, for
        // headers, and day first with slashes for approved returns.
        QCOMPARE(TEFaturaDownloader::FormatDateHeader(gun(2024, 3, 5)), QStringLiteral("20240305"));
        QCOMPARE(TEFaturaDownloader::FormatIadeUblDateHeader(gun(2024, 3, 5)), QStringLiteral("05/03/2024"));
        // A wholesaler without a registered downloader gets the general one and not a null
        // pointer. It delivers an empty header list, but refuses approved returns with a message.
        auto diger = EFaturaXmlDownloaderFactory::GetDownloader(cedVetIsEcza);
        QVERIFY(dynamic_cast<TOtherDownloader *>(diger.get()));
        QVERIFY(diger->DownloadEFaturaHeadersXml().isEmpty());
        QVERIFY(!diger->FaturaXmlDownloaded);
        QCOMPARE(hata([&] { diger->DownloadEFaturaIadeUbl(); }),
                 QStringLiteral("Bu depodan onaylanmış iade faturaları alınamıyor."));
        QCOMPARE(hata([&] { diger->DownloadEFaturaIadeUblHeaders(); }),
                 QStringLiteral("Bu depodan onaylanmış iade faturaları alınamıyor."));
        struct TSahte : TEFaturaDownloader {
            QString DownloadEFaturaHeadersXml() override { return QStringLiteral("error"); }
            QString DownloadEFaturaXml() override
            {
                FaturaAlimKontrol();
                return {};
            }
        };
        {
            // The registration lasts as long as kayit lives. Were the returned object not kept in
            // a variable, it would end at once and the lookup below would not find TSahte.
            THookRegistration kayit = EFaturaXmlDownloaderFactory::Register(cedSelcukEcza, [] {
                return std::make_unique<TSahte>();
            });
            auto d = EFaturaXmlDownloaderFactory::GetDownloader(cedSelcukEcza);
            QVERIFY(dynamic_cast<TSahte *>(d.get()));
            // The check looks at the list of wanted invoices first and then at the handler, so the
            // empty list is reported although the handler is missing too.
            QCOMPARE(hata([&] { d->DownloadEFaturaXml(); }), QStringLiteral("Alinacak Fatura Listesi Boş!"));
            // One empty entry is enough to pass the first check and bring out the second.
            d->AlinacakFaturaListesi << TAlinacakFatura{};
            QCOMPARE(hata([&] { d->DownloadEFaturaXml(); }), QStringLiteral("Alınan Fatura İçin Handler Tanımlanmamış!"));
        }
        // kayit is gone with its block, so the same wholesaler now gets the general downloader
        // again. This also leaves the factory as it was for other tests.
        QVERIFY(dynamic_cast<TOtherDownloader *>(EFaturaXmlDownloaderFactory::GetDownloader(cedSelcukEcza).get()));
    }

private:
    // Only declared here, as the header with the conversion is included below the class.
    static QByteArray TextCodec_1254(const QString &s);
};

#include "common/TextCodec.h"

QByteArray TestEFaturaParser::TextCodec_1254(const QString &s)
{
    // Supplies the bytes for the two Windows-1254 rows of bozukBelgeler.
    return TextCodec::toWindows1254(s);
}

// Creates a main with a QCoreApplication, so the tests run without a display. The include after it
// brings in the meta-object code that Q_OBJECT needs for a class declared in a source file.
QTEST_GUILESS_MAIN(TestEFaturaParser)
#include "tst_efaturaparser.moc"
