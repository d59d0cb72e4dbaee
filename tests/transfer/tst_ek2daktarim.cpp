// The public discount-rate and equivalent-group list on a real database:
// the fixed-width fields and the rate as golden rows, the file's encodings
// and line ends, the products found by each key in turn, one group number
// per equivalent code, the not-found lines, the new cards for valid lines
// only, the recomputed uninvoiced prescriptions, and a failing save that
// leaves every product as it was.

#include "tests/stock/StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/Recete.h"
#include "data/StokHareket.h"
#include "prescription/ReceteService.h"
#include "transfer/Ek2dAktarim.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A line of the list with its fields at their places.
QString satir(const QString &aBarkod1, const QString &aAdi, const QString &aBarkod2 = {},
              const QString &aBarkod3 = {}, const QString &aKod = {}, const QString &aOran = {})
{
    // Starts as 198 blanks because the last field, the rate, covers columns 194 to 198. A field
    // left empty stays blank, just as an unfilled column would.
    QString s(198, u' ');
    auto koy = [&s](int aBas, int aUzunluk, const QString &aDeger) {
        // Positions count from 1 as in the list's layout, hence the minus one. Padding and cutting
        // to exactly the field width keeps the line at 198 characters: koy(9, 13, ...) replaces
        // indexes 8 to 20 and nothing after them moves, even when a name is longer than 35.
        s.replace(aBas - 1, aUzunluk, aDeger.leftJustified(aUzunluk, u' ', true));
    };
    koy(1, 8, QStringLiteral("00000001"));
    koy(9, 13, aBarkod1);
    koy(27, 35, aAdi);
    koy(98, 13, aBarkod2);
    koy(113, 13, aBarkod3);
    koy(128, 5, aKod);
    koy(194, 5, aOran);
    return s;
}

} // namespace

// Qt Test runs the slots in the order they are declared, on one database opened once. Cards made
// by one slot are not removed here, so each database test works with its own barcode range
// (8690000, 8691111, 8692222, 8693333); a new test needs a range of its own too.
class tst_Ek2dAktarim : public QObject {
    Q_OBJECT

    stockfx::StockDb d;
    // ID of the product group shared by the cards of these tests; kartAc also enters it in the
    // pharmacy's parameters as the group for imported products. Valid only after initTestCase.
    int FGrup = 0;

    QVariant stok(const QString &aKolon, int aId)
    {
        return d.Value(QStringLiteral("SELECT %1 FROM STOK WHERE ID = ?").arg(aKolon), {aId});
    }

private slots:
    void initTestCase()
    {
        d.Open();
        // The 10 and the 25 return in kartAc as the KDV_ORANI and KAR_ORANI expected on a new
        // card, so the two places must be changed together.
        FGrup = d.Grup(QStringLiteral("EK-2D İLAÇ"), 10, 1, 25);
    }
    void cleanupTestCase() { d.Close(); }

    void oran_data()
    {
        // Names and types of the columns must match the QFETCH lines of the slot.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("oran");
        QTest::newRow("percent, comma") << QStringLiteral("%11,5") << 11.5;
        QTest::newRow("point") << QStringLiteral("11.5") << 11.5;
        // A blank between the sign and the number must not end the reading.
        QTest::newRow("percent after blanks") << QStringLiteral("% 28") << 28.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("zero") << QStringLiteral("0") << 0.0;
        // A negative rate and plain text give 0 like an empty field, not an error, so one bad rate
        // does not stop a list of many lines.
        QTest::newRow("negative") << QStringLiteral("-3") << 0.0;
        QTest::newRow("text") << QStringLiteral("abc") << 0.0;
    }
    void oran()
    {
        QFETCH(QString, metin);
        QFETCH(double, oran);
        // The text is read twice, alone and cut out of a line. "%11,5" fills the five columns
        // exactly, while "28" or "abc" comes back with blanks behind it that the reading has to
        // ignore.
        QCOMPARE(TEk2dAktarim::OranOku(metin), oran);
        // The same in its column of a line.
        QCOMPARE(TEk2dAktarim::SatirCoz(satir(QStringLiteral("8699999999999"), QStringLiteral("X"), {}, {}, {}, metin))
                     .KamuIndirimi,
                 oran);
    }

    // Fields by character, the code with its blanks, a short line cut where it ends.
    void alanlar()
    {
        // The Turkish letters stand before the later fields on purpose: each is one character but
        // two bytes in UTF-8, so cutting by bytes would shift the barcodes, the code and the rate
        // behind the name.
        const TEk2dAktarim::TSatir s = TEk2dAktarim::SatirCoz(satir(QStringLiteral("8699514010018"),
                                                                    QStringLiteral("ŞURUP İĞNE ÇÖĞÜ 100 ML"),
                                                                    QStringLiteral("8699514010025"),
                                                                    QStringLiteral("8699514010032"),
                                                                    QStringLiteral(" E12 "), QStringLiteral("%11,5")));
        QCOMPARE(s.Barkod1, QStringLiteral("8699514010018"));
        QCOMPARE(s.UrunAdi, QStringLiteral("ŞURUP İĞNE ÇÖĞÜ 100 ML"));
        QCOMPARE(s.Barkod2, QStringLiteral("8699514010025"));
        QCOMPARE(s.Barkod3, QStringLiteral("8699514010032"));
        // The name loses its padding but the code keeps its blanks: all five characters are the
        // key by which equivalents are grouped.
        QCOMPARE(s.MuadilKodu, QStringLiteral(" E12 "));
        QCOMPARE(s.KamuIndirimi, 11.5);

        // Barcode 2 starts at column 98, so 102 characters keep just its five digits 86995.
        // Barcode 3 at column 113 and everything behind it lie past the end and must come out
        // empty, the rate as 0, without reading outside the line.
        const TEk2dAktarim::TSatir kisa = TEk2dAktarim::SatirCoz(satir(QStringLiteral("8699514010018"),
                                                                       QStringLiteral("KISA"), QStringLiteral("86995"))
                                                                     .left(102));
        QCOMPARE(kisa.UrunAdi, QStringLiteral("KISA"));
        QCOMPARE(kisa.Barkod2, QStringLiteral("86995"));
        QVERIFY(kisa.Barkod3.isEmpty());
        QVERIFY(kisa.MuadilKodu.isEmpty());
        QCOMPARE(kisa.KamuIndirimi, 0.0);
    }

    void dosya_data()
    {
        // Both lines end in blanks because their last fields are empty. They are expected back
        // unchanged, so splitting may remove the line end but not trailing blanks.
        const QString a = satir(QStringLiteral("8699514010018"), QStringLiteral("ŞURUP İĞNE"));
        const QString b = satir(QStringLiteral("8699514010025"), QStringLiteral("ÇÖĞÜ"));
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QStringList>("satirlar");
        QTest::newRow("1254, CR LF") << TextCodec::toWindows1254(a + "\r\n" + b + "\r\n") << QStringList{a, b};
        // The last line has no line end and must still be returned.
        QTest::newRow("1254, LF only") << TextCodec::toWindows1254(a + "\n" + b) << QStringList{a, b};
        // The three signature bytes must not become part of the first line, which would move its
        // columns. The doubled line end makes an empty line that is dropped.
        QTest::newRow("UTF-8 with signature")
            << QByteArray("\xEF\xBB\xBF") + (a + "\r\n\r\n" + b + "\n").toUtf8() << QStringList{a, b};
        // Lines of blanks or tabs count as empty too, which leaves no line at all; dosya expects
        // an exception for such a file.
        QTest::newRow("blank lines") << QByteArray("  \r\n\n\t\r\n") << QStringList{};
    }
    void dosya()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(QStringList, satirlar);
        QCOMPARE(TEk2dAktarim::Satirlar(icerik), satirlar);
        // The directory is deleted with this object at the end of each row, together with the
        // not-found file written below it.
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(QStringLiteral("07032026EK-2D.prn"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(icerik);
        // Closed before reading, since buffered bytes might otherwise not yet be in the file.
        f.close();
        // An empty result is fine for Satirlar, which only splits bytes, but reading a file
        // without lines is an error.
        if (satirlar.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(Exception, TEk2dAktarim::DosyaSatirlari(yol));
        } else {
            QCOMPARE(TEk2dAktarim::DosyaSatirlari(yol), satirlar);
            // The not-found file reads back as written.
            const QString urunYok = TEk2dAktarim::UrunYokDosyasi(klasor.path());
            QVERIFY(urunYok.endsWith(QStringLiteral("/GelFiyat/UrunYok.Txt")));
            // The test does not make the GelFiyat folder, so it must have been created by the time
            // this call has written the file. Reading back with the same reader shows that the
            // not-found file can be used as a list again, Turkish letters and trailing blanks
            // included.
            TEk2dAktarim::UrunYokYaz(urunYok, satirlar);
            QCOMPARE(TEk2dAktarim::DosyaSatirlari(urunYok), satirlar);
        }
    }
    void eksikDosya()
    {
        const QString yol = QStringLiteral("/nonexistent/EK-2D.prn");
        // Caught by hand because the text is compared as well: it must begin with the full path
        // that was asked for.
        try {
            TEk2dAktarim::DosyaSatirlari(yol);
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), yol + QStringLiteral(" dosyası bulunamadı!\nLütfen kontrol ediniz!"));
        }
    }

    void barkod_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<bool>("gecerli");
        // Check digit of EAN-13: digits 1, 3, 5 ... 11 add up to 27, digits 2, 4 ... 12 to 17, and
        // 27 + 3 x 17 = 78. The next multiple of ten is 80, so the last digit must be 2; the row
        // ending in 9 fails for that reason.
        QTest::newRow("valid") << QStringLiteral("8699514010012") << true;
        QTest::newRow("valid, check 0") << QStringLiteral("4006381333931") << true;
        QTest::newRow("wrong check digit") << QStringLiteral("8699514010019") << false;
        QTest::newRow("12 digits") << QStringLiteral("869951401001") << false;
        QTest::newRow("header") << QStringLiteral("BARKOD") << false;
        // Thirteen characters long, so the length alone does not decide.
        QTest::newRow("letters") << QStringLiteral("86995140100AB") << false;
    }
    void barkod()
    {
        QFETCH(QString, barkod);
        QFETCH(bool, gecerli);
        QCOMPARE(TEk2dAktarim::GecerliBarkod(barkod), gecerli);
    }

    // Every key in turn; one group number per code; rates set, an empty
    // rate clears; the header and the unknown listed unchanged.
    void aktar()
    {
        // Read before the cards are made, as the database may already hold group numbers; the new
        // number expected below is derived from it.
        const int eskiEnBuyuk = d.Value(QStringLiteral("SELECT COALESCE(MAX(MUADIL_GRUP_NO), 0) FROM STOK")).toInt();
        // A card without stock type is updated all the same.
        const int b1 = d.Urun(QStringLiteral("8690000000011"), QStringLiteral("BARKOD BİR"), FGrup,
                              {{"KAMU_INDIRIMI", 5}, {"STOK_TIPI", 0}});
        // The list's third barcode matches BARKOD_4 of this card, so the search has to look beyond
        // BARKOD_1.
        const int b3 = d.Urun(QStringLiteral("8690000000028"), QStringLiteral("BARKOD ÜÇ"), FGrup,
                              {{"BARKOD_4", QStringLiteral("8690000000035")}});
        // None of the three barcodes on its line belongs to a card, which leaves the name as the
        // last key.
        const int ad = d.Urun(QStringLiteral("8690000000042"), QStringLiteral("ADIYLA BULUNAN ŞURUP"), FGrup);
        const int m1 = d.Urun(QStringLiteral("8690000000059"), QStringLiteral("MUADİL 1"), FGrup);
        const int m2 = d.Urun(QStringLiteral("8690000000066"), QStringLiteral("MUADİL 2"), FGrup);
        // The only card that already has the code and its group 7. Its line comes after those of
        // m1 and m2, so their number has to be found through the stored code and not through an
        // earlier line.
        const int m3 = d.Urun(QStringLiteral("8690000000073"), QStringLiteral("MUADİL 3"), FGrup,
                              {{"MUADIL_GRUP_NO", 7}, {"MUADIL_KODU", QStringLiteral("E0 07")}});
        // No card has the code E0 08 yet: the first line must take a new number and the second
        // must reuse it.
        const int y1 = d.Urun(QStringLiteral("8690000000080"), QStringLiteral("YENİ GRUP 1"), FGrup);
        const int y2 = d.Urun(QStringLiteral("8690000000097"), QStringLiteral("YENİ GRUP 2"), FGrup);
        const QString baslik = QStringLiteral("SIRA    BARKOD        İLAÇ ADI");
        const QString yok = satir(QStringLiteral("8690000009991"), QStringLiteral("OLMAYAN İLAÇ"),
                                  QStringLiteral("8690000009992"));
        // Ten lines, of which the first and the last match no card. The barcodes here need no
        // correct check digit: 8690000000011 would have to end in 2, yet its card is updated. Only
        // opening new cards tests that digit.
        const QStringList satirlar{
            baslik,
            satir(QStringLiteral("8690000000011"), QStringLiteral("BARKOD BİR"), {}, {}, {}, QString()),
            // Barcode 2 unknown, barcode 3 found.
            satir(QStringLiteral("8699999000001"), QStringLiteral("?"), QStringLiteral("8699999000002"),
                  QStringLiteral("8690000000035"), {}, QStringLiteral("%11,5")),
            satir(QStringLiteral("8699999000003"), QStringLiteral("ADIYLA BULUNAN ŞURUP"), QStringLiteral("8699999000004"),
                  QStringLiteral("8699999000005"), {}, QStringLiteral("28")),
            satir(QStringLiteral("8690000000059"), QStringLiteral("MUADİL 1"), {}, {}, QStringLiteral("E0 07"),
                  QStringLiteral("10")),
            satir(QStringLiteral("8690000000066"), QStringLiteral("MUADİL 2"), {}, {}, QStringLiteral("E0 07"),
                  QStringLiteral("10")),
            satir(QStringLiteral("8690000000073"), QStringLiteral("MUADİL 3"), {}, {}, QStringLiteral("E0 07"),
                  QStringLiteral("10")),
            satir(QStringLiteral("8690000000080"), QStringLiteral("YENİ GRUP 1"), {}, {}, QStringLiteral("E0 08")),
            satir(QStringLiteral("8690000000097"), QStringLiteral("YENİ GRUP 2"), {}, {}, QStringLiteral("E0 08")),
            yok,
        };
        QStringList metinler;
        int sonGosterge = -1, enBuyuk = -1;
        TEk2dAktarim aktarim(*d.connection);
        // With false the prescriptions are not recomputed; receteler covers the other case. The
        // first callback receives the texts, the second the progress value and its maximum.
        const QStringList bulunamayan =
            aktarim.Aktar(satirlar, false,
                          {[&](const QString &aMetin) { metinler << aMetin; },
                           [&](int aDeger, int aEnBuyuk) { sonGosterge = aDeger, enBuyuk = aEnBuyuk; }});
        QCOMPARE(bulunamayan, (QStringList{baslik, yok}));
        // Ten lines less the two not found.
        QCOMPARE(aktarim.GuncellenenUrun(), 8);
        QCOMPARE(metinler.first(), QStringLiteral("Stok kartları güncelleniyor..."));
        // The texts count lines from 1 and follow one opening message, whereas the progress value
        // counts from 0, so the tenth line shows as "10 --> 10" and as 9 of 9.
        QCOMPARE(metinler.at(1), QStringLiteral("1 --> 10"));
        QCOMPARE(metinler.last(), QStringLiteral("10 --> 10"));
        QCOMPARE(sonGosterge, 9);
        QCOMPARE(enBuyuk, 9);

        // The card started with 5, so the 0 can only come from the empty rate field.
        QCOMPARE(stok(QStringLiteral("KAMU_INDIRIMI"), b1).toDouble(), 0.0);
        QCOMPARE(stok(QStringLiteral("KAMU_INDIRIMI"), b3).toDouble(), 11.5);
        QCOMPARE(stok(QStringLiteral("KAMU_INDIRIMI"), ad).toDouble(), 28.0);
        for (int id : {m1, m2, m3}) {
            QCOMPARE(stok(QStringLiteral("MUADIL_GRUP_NO"), id).toInt(), 7);
            QCOMPARE(stok(QStringLiteral("MUADIL_KODU"), id).toString(), QStringLiteral("E0 07"));
            QCOMPARE(stok(QStringLiteral("KAMU_INDIRIMI"), id).toDouble(), 10.0);
        }
        const int yeni = stok(QStringLiteral("MUADIL_GRUP_NO"), y1).toInt();
        // One above the highest number in use, with the 7 of m3 counted in: a former maximum of 0
        // gives 8, one of 20 gives 21.
        QCOMPARE(yeni, std::max(eskiEnBuyuk, 7) + 1);
        QCOMPARE(stok(QStringLiteral("MUADIL_GRUP_NO"), y2).toInt(), yeni);
        // Without a code the group stays.
        QCOMPARE(stok(QStringLiteral("MUADIL_GRUP_NO"), b1).toInt(), 0);
    }

    // A save that fails leaves every product of the run as it was.
    void hataDegistirmez()
    {
        // This card stands first in the list, so its change is made before the second one fails.
        // Its rate of 3 differs from both the new 40 and an unset 0, which makes a lost or kept
        // change visible.
        const int a = d.Urun(QStringLiteral("8691111000012"), QStringLiteral("HATA ÖNCESİ"), FGrup, {{"KAMU_INDIRIMI", 3}});
        const int b = d.Urun(QStringLiteral("8691111000029"), QStringLiteral("HATALI KART"), FGrup);
        // Refuses the update of the second card only and lets others through by returning NEW.
        d.Exec(QStringLiteral("CREATE FUNCTION ek2d_hata() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                              "IF NEW.BARKOD_1 = '8691111000029' THEN RAISE EXCEPTION 'kart kaydedilemez'; END IF; "
                              "RETURN NEW; END $$"));
        // Set up after both cards exist and for updates only, so the failure comes from the import
        // itself.
        d.Exec(QStringLiteral("CREATE TRIGGER ek2d_hata BEFORE UPDATE ON STOK FOR EACH ROW EXECUTE FUNCTION ek2d_hata()"));
        TEk2dAktarim aktarim(*d.connection);
        // Expects the wider std::exception because the error is raised by the database and not by
        // the import's own checks. The code H1 would also give the first card a group number, so
        // two columns must return to their old values.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 aktarim.Aktar({satir(QStringLiteral("8691111000012"), {}, {}, {}, QStringLiteral("H1"),
                                                      QStringLiteral("40")),
                                                satir(QStringLiteral("8691111000029"), {}, {}, {}, {}, QStringLiteral("40"))},
                                               false));
        // The trigger goes first, since PostgreSQL refuses to drop a function that a trigger still
        // uses.
        d.Exec(QStringLiteral("DROP TRIGGER ek2d_hata ON STOK"));
        d.Exec(QStringLiteral("DROP FUNCTION ek2d_hata()"));
        // The failed run must have ended its transaction: PostgreSQL rejects further statements in
        // a failed one until it is rolled back.
        QVERIFY(!d.connection->InTransaction());
        QCOMPARE(stok(QStringLiteral("KAMU_INDIRIMI"), a).toDouble(), 3.0);
        QCOMPARE(stok(QStringLiteral("MUADIL_GRUP_NO"), a).toInt(), 0);
        QCOMPARE(stok(QStringLiteral("KAMU_INDIRIMI"), b).toDouble(), 0.0);
    }

    // New cards only for valid barcodes with a name, in the pharmacy's group.
    void kartAc()
    {
        // For the second line the weighted sum is 21 + 3 x 11 = 54, so the check digit 6 is right.
        // The third line has the same first twelve digits but ends in 4 and gets no card.
        const QStringList satirlar{
            QStringLiteral("SIRA    BARKOD        İLAÇ ADI"),
            satir(QStringLiteral("8692222000016"), QStringLiteral("YENİ KART ŞURUP"), {}, {}, QStringLiteral("K1"),
                  QStringLiteral("%11,5")),
            satir(QStringLiteral("8692222000014"), QStringLiteral("YANLIŞ KONTROL")),
            satir(QStringLiteral("8692222000020"), QString()),
        };
        // Counts by this test's barcode prefix, so cards of the other tests do not matter. It
        // queries anew at each call.
        const auto sayi = [this] {
            return d.Value(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE BARKOD_1 LIKE '8692222%'")).toInt();
        };
        TEk2dAktarim aktarim(*d.connection);
        // No group for imported products: nothing made.
        {
            // The block ends the manager before the import runs, so the parameter is read from the
            // database and not from objects held here.
            kalmora::orm::ObjectManager m(*d.connection);
            TEczaneParametreleriService(m).UpdateParametre([](TEczaneParametreleri &p) { p.AktarUrunGrubuID = 0; });
        }
        try {
            aktarim.KartAc(satirlar);
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), TEk2dAktarim::UrunGrubuYokMesaji);
        }
        // The refusal must come without leaving a card behind, even though the list contains a
        // valid line.
        QCOMPARE(sayi(), 0);
        {
            kalmora::orm::ObjectManager m(*d.connection);
            // The same aktarim object is used again below, so it has to notice the group set after
            // its first, refused call.
            TEczaneParametreleriService(m).UpdateParametre([this](TEczaneParametreleri &p) { p.AktarUrunGrubuID = FGrup; });
        }
        QStringList metinler;
        // Returns the number of cards made. The progress callback may be left empty. Skipped lines
        // are still announced, hence four texts for one card, and there is no opening message as
        // in Aktar.
        QCOMPARE(aktarim.KartAc(satirlar, {[&](const QString &aMetin) { metinler << aMetin; }, {}}), 1);
        QCOMPARE(metinler, (QStringList{"1 --> 4", "2 --> 4", "3 --> 4", "4 --> 4"}));
        QCOMPARE(sayi(), 1);
        const int id = d.Value(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8692222000016'")).toInt();
        QCOMPARE(stok(QStringLiteral("URUN_ADI"), id).toString(), QStringLiteral("YENİ KART ŞURUP"));
        QCOMPARE(stok(QStringLiteral("URUN_GRUBU_ID"), id).toInt(), FGrup);
        // The rates match those given to the group in initTestCase; the list itself has no such
        // fields.
        QCOMPARE(stok(QStringLiteral("KDV_ORANI"), id).toDouble(), 10.0);
        QCOMPARE(stok(QStringLiteral("KAR_ORANI"), id).toDouble(), 25.0);
        QCOMPARE(stok(QStringLiteral("STOK_TIPI"), id).toInt(), int(stIlac));
        QCOMPARE(stok(QStringLiteral("RECETE_HESAP_TIPI"), id).toInt(), int(rhtIlac));
        QCOMPARE(stok(QStringLiteral("RECETE_TIPI"), id).toInt(), int(rtSatisiSerbest));
        QCOMPARE(stok(QStringLiteral("KAMU_INDIRIMI"), id).toDouble(), 11.5);
        // The equivalent code is not used for new cards.
        QCOMPARE(stok(QStringLiteral("MUADIL_GRUP_NO"), id).toInt(), 0);
    }

    // An institution's prescription without invoice carries the new rate.
    void receteler()
    {
        // Made without a rate, so the price before the import carries no discount.
        const int ilac = d.Urun(QStringLiteral("8693333000017"), QStringLiteral("REÇETE İLACI"), FGrup,
                                {{"RECETE_HESAP_TIPI", int(rhtIlac)}});
        int receteId = 0;
        {
            kalmora::orm::ObjectManager m(*d.connection);
            auto kurum = std::make_unique<TKurum>(QStringLiteral("EK2DK"), QStringLiteral("KURUM"));
            kurum->SetKrmFiyYuvTipi(ytNormal);
            // Save takes over the object and returns a reference to it; the plain pointer does not
            // own it and is used only inside this block, while the manager lives.
            TKurum *k = &m.Save(std::move(kurum));
            auto hasta = std::make_unique<THasta>(QStringLiteral("EK2DH"), QStringLiteral("AYŞE"), QStringLiteral("ÖZ"));
            THasta *h = &m.Save(std::move(hasta));
            TReceteService s(m);
            // Default parameter objects are handed in, so the result does not depend on what
            // kartAc stored in the database.
            s.SetEczaneParametreleri(std::make_shared<TEczaneParametreleri>());
            s.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
            s.New(sftReceteliSatis, false);
            s.Entity()->SetHasta(h);
            s.Entity()->SetKurum(k);
            s.Entity()->SetNo(QStringLiteral("EK2D1"));
            s.Entity()->SetAlisTarihi(QDateTime::currentDateTime());
            s.Entity()->SetReceteTarihi(QDateTime::currentDateTime());
            // One piece at 100 in all three prices, which lets the discount be read directly from
            // the institution's price.
            TStokHareketiDto h1;
            h1.FisTipi = sftReceteliSatis;
            h1.HareketTipi = shrtCikis;
            h1.StokId = ilac;
            h1.StokTipi = stIlac;
            h1.Miktar = 1;
            h1.BrutFiyat = 100;
            h1.Fiyat = 100;
            h1.KurumFiyat = 100;
            h1.KdvOrani = 10;
            s.AddUpdateStokHareketi(h1, {}, {}, {}, {}, false, 0, false);
            s.Save();
            // The ID is copied out after saving, because the service and its entity end with the
            // block and the later checks go through SQL.
            receteId = s.Entity()->Id();
        }
        const QString kurumFiyat =
            QStringLiteral("SELECT KURUM_FIYAT FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND STOK_ID = ?");
        // The starting point: without it, the 88.5 below would not prove that the import changed
        // the price.
        QCOMPARE(d.Value(kurumFiyat, {receteId, ilac}).toDouble(), 100.0);
        QStringList metinler;
        TEk2dAktarim aktarim(*d.connection);
        // With true the uninvoiced prescriptions are recomputed after the cards are updated, so
        // the last text is now theirs and not a line count.
        QVERIFY(aktarim.Aktar({satir(QStringLiteral("8693333000017"), {}, {}, {}, {}, QStringLiteral("%11,5"))}, true,
                              {[&](const QString &aMetin) { metinler << aMetin; }, {}})
                    .isEmpty());
        // At least one and not exactly one, as the database may hold other prescriptions that
        // qualify.
        QVERIFY(aktarim.HesaplananRecete() >= 1);
        QCOMPARE(metinler.last(), QStringLiteral("Faturasız kurum reçeteleri güncelleniyor..."));
        // 100 less 11.5 percent is 88.5: the movement already stored was rewritten, not just the
        // card.
        QCOMPARE(d.Value(kurumFiyat, {receteId, ilac}).toDouble(), 88.5);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_Ek2dAktarim)
#include "tst_ek2daktarim.moc"
