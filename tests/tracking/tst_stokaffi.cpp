// The stock amnesty on a real database against the local drug-tracking
// stand-in: the ITS list read from CSV (UTF-8 or the Windows code page, split
// product names, bad dates, 150,001 rows) and from a spreadsheet; the list
// compared with our serial movements up to the day before the list's date
// and sorted by the issuing document; deactivations and sales marking only
// what ITS answered with success, result files only of what has rows and a
// closing message naming only those; ITS going away mid-run; status queries
// marking gone packs in the deactivation list only and stopping between
// requests; the cancel list from scans, text files and an earlier result file.

#include "tests/stock/StockFixture.h"

#include "tests/data/KullaniciTestFixture.h"
#include "tests/tracking/ItsStandin.h"

#include "common/Interaction.h"
#include "common/TextCodec.h"
#include "stock/TabloOkuyucu.h"
#include "tracking/StokAffi.h"

#include <QTemporaryDir>
#include <QtTest>

using kalmora::test::CannedServer;
using namespace stockfx;
using StokAffi::TEylem;
using StokAffi::TSatir;

namespace {

// A progress that stops after a number of updates.
class TDuranIlerleme : public IProgress {
public:
    // The argument is the number of updates let through: 0 is stopped before any work starts, 1
    // stops after the first Update.
    explicit TDuranIlerleme(int aDuracagi) : FKalan(aDuracagi) {}
    void SetCaption(const QString &, const QString &) override {}
    void SetMax(int) override {}
    void Update(int, const QString &) override { --FKalan; }
    // Zero or below, so an update that still arrives after the stop does not set the work going
    // again.
    bool Aborted() const override { return FKalan <= 0; }

private:
    int FKalan;
};

// A list row as ITS would give it, but with Karekod left empty: code that needs the karekod has to
// build it from barcode, serial, batch and expiry. The batch P1 and the expiry 30.06.2028 are
// checked again by cancelListFiles(), so change them together.
TSatir paket(const QString &aBarkod, const QString &aSeriNo, const QString &aAd = QStringLiteral("AFFI İLACI"))
{
    TSatir s;
    s.Barkod = aBarkod;
    s.SeriNo = aSeriNo;
    s.PartiNo = QStringLiteral("P1");
    s.UrunAdi = aAd;
    s.MiadTarihi = QDateTime(QDate(2028, 6, 30), QTime(0, 0));
    return s;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the content,
// and shows duplicates.
QStringList seriler(const std::vector<TSatir> &aListe)
{
    QStringList r;
    for (const TSatir &s : aListe)
        r << s.SeriNo;
    return r;
}

} // namespace

class tst_StokAffi : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    // Works on the connection that m_db opens, so it is opened after m_db and closed before it.
    StockDb d;
    kalmora::test::TItsStandin m_its;
    QTemporaryDir m_dir;
    // Numbers the filler barcodes that seri() makes up, so that they do not repeat.
    int n = 0;

    CannedServer &sunucu() { return m_its.server(); }

    // Returns the full path, or an empty one when the file cannot be opened for writing. The file
    // is closed when f goes out of scope, so the content is on disk before the caller reads it.
    QString dosya(const QString &aAd, const QByteArray &aIcerik)
    {
        const QString yol = m_dir.filePath(aAd);
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(aIcerik);
        return yol;
    }
    // A serial of a new product moved by documents of the kinds and
    // directions given, on the days given.
    int seri(const QString &aBarkod, const QString &aSeriNo, const QList<std::tuple<int, int, QDate>> &aHareketler,
             const QString &aBarkodAlani = QStringLiteral("BARKOD_1"))
    {
        // When the barcode belongs in another field, BARKOD_1 gets a filler such as "X1". The
        // product can then be found only through the field under test, as KH through BARKOD_3 in
        // comparison().
        QVariantMap ek;
        QString birinci = aBarkod;
        if (aBarkodAlani != QLatin1String("BARKOD_1")) {
            ek.insert(aBarkodAlani, aBarkod);
            birinci = QStringLiteral("X%1").arg(++n);
        }
        const int stok = d.Urun(birinci, QStringLiteral("AFFI ÜRÜN %1").arg(aSeriNo), 0, ek);
        // These stand when no movement is given: the serial is then stored as in stock, yet has no
        // movement row at all.
        int sonYon = 1, sonTip = 1;
        // A pass of its own, because the serial row needs the last direction and type while the
        // movement rows below need the serial's id. Last means last in the argument, whatever the
        // dates, so callers list the movements in time order.
        for (const auto &[tip, yon, gun] : aHareketler) {
            sonYon = yon;
            sonTip = tip;
        }
        const int s = d.Seri(stok, aSeriNo, sonYon == 1 ? smdtStokta : smdtCikmis, sonTip,
                             QDateTime(QDate(2029, 1, 31), QTime()), QStringLiteral("L1"), {{"BARKOD", aBarkod}});
        // Each movement gets its own document at 11:00 of its day. Two movements of one day carry
        // the same time, so only the order of insertion tells which came last; KB in comparison(),
        // in and out on one day, depends on this.
        for (const auto &[tip, yon, gun] : aHareketler) {
            const QDateTime t(gun, QTime(11, 0));
            const int fis = d.Fis(tip, t);
            d.SeriHareket(s, d.Hareket(fis, stok, tip, yon, 1, t), tip, yon);
        }
        return stok;
    }
    // The first sheet as rows of text, heading row included.
    QList<QStringList> oku(const QString &aDosya) { return TabloOkuyucu::IlkSayfa(aDosya); }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_its.Hazir(), "openssl could not make the test certificate");
        m_db.Open();
        d.OpenOn(m_db.db);
    }
    void cleanupTestCase()
    {
        d.Close();
        m_db.Close();
    }
    // Runs before each data row too, not just once per test function: deactivation() expects the
    // request log to hold its own single path, and the tests after nothingSent() need the password
    // back that it clears.
    void init() { m_its.Baslat(); }
    void cleanup() { m_its.Durdur(); }

    // The list's date is in its name; without one, today.
    void listDate_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QDate>("tarih");
        // A fixed day in place of the real one, so the expected fallback does not change with the
        // day of the run. It must equal the day listDate() passes in.
        const QDate bugun(2026, 12, 16);
        QTest::newRow("dated") << "/x/ITSLISTE_20240315_123.csv" << QDate(2024, 3, 15);
        QTest::newRow("no date") << "liste.csv" << bugun;
        // Eight digits in the right place, but month 13 and day 45 make no date, so the fallback
        // applies.
        QTest::newRow("impossible date") << "ITSLISTE_20261345_1.csv" << bugun;
        // 20240315 would read as a date, but no second underscore closes it, so it is not taken.
        QTest::newRow("one underscore") << "ITSLISTE_20240315.csv" << bugun;
    }
    void listDate()
    {
        QFETCH(QString, ad);
        QFETCH(QDate, tarih);
        QCOMPARE(StokAffi::ListeTarihi(ad, QDate(2026, 12, 16)), tarih);
        // The base name loses both the folder and the extension. This does not depend on the data
        // row and is simply repeated with each.
        QCOMPARE(StokAffi::DosyaTabani(QStringLiteral("/a/b/ITSLISTE_20240315_123.csv")), QStringLiteral("ITSLISTE_20240315_123"));
    }

    // One CSV line: the separator, quotes, a name holding the separator,
    // a date that does not read.
    void csvLine_data()
    {
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("ayirac");
        // The expiry has a column of its own because it is compared as a date, not as text.
        QTest::addColumn<QStringList>("alanlar"); // barcode, serial, batch, name, karekod
        QTest::addColumn<QDate>("miad");
        QTest::newRow("plain") << "08690000000011;S1;B1;ASPİRİN;2026-05-31;01086900000000112" << ";"
                               << QStringList{"08690000000011", "S1", "B1", "ASPİRİN", "01086900000000112"} << QDate(2026, 5, 31);
        // Seven fields instead of six: "PAROL" and "100 MG" are joined with one space, and the
        // date and the karekod after them must still be found one place further on.
        QTest::newRow("name split over two fields")
            << "08690000000011;S1;B1;PAROL;100 MG;2026-05-31;010869" << ";"
            << QStringList{"08690000000011", "S1", "B1", "PAROL 100 MG", "010869"} << QDate(2026, 5, 31);
        // The commas inside "S,2" and "A, B" are part of the value; splitting there would shift
        // the fields that follow.
        QTest::newRow("quoted with separator") << "\"08690000000011\",\"S,2\",B1,\"A, B\",2027-01-02,\"KK\"" << ","
                                               << QStringList{"08690000000011", "S,2", "B1", "A, B", "KK"} << QDate(2027, 1, 2);
        // An unreadable date costs only the date: the pack stays, and the karekod behind it is
        // still read, its space included.
        QTest::newRow("date that does not read") << "08690000000011;S3;B1;X;2026-13-45;KOD 1" << ";"
                                                 << QStringList{"08690000000011", "S3", "B1", "X", "KOD 1"} << QDate();
        // The line ends after the name, so the karekod has to come out empty and the date null.
        QTest::newRow("no date at all") << "08690000000011;S4;B1;X" << ";"
                                        << QStringList{"08690000000011", "S4", "B1", "X", ""} << QDate();
    }
    void csvLine()
    {
        QFETCH(QString, satir);
        QFETCH(QString, ayirac);
        QFETCH(QStringList, alanlar);
        QFETCH(QDate, miad);
        // The data column holds the separator as a string, the function takes the single
        // character.
        const TSatir s = StokAffi::CsvSatiri(satir, ayirac.at(0));
        // The outer parentheses keep the macro from taking the commas in the braces as separators
        // of its own arguments.
        QCOMPARE((QStringList{s.Barkod, s.SeriNo, s.PartiNo, s.UrunAdi, s.Karekod}), alanlar);
        // A null date-time gives a null date, which equals QDate(), so the rows without a readable
        // date pass through the same comparison.
        QCOMPARE(s.MiadTarihi.date(), miad);
    }

    // A whole file: header, blank and "?" lines skipped, the separator taken
    // from the first data line after "&amp;" went, the Windows code page read.
    void csvFile_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QStringList>("adlar");
        // The fields are separated by commas, but "&amp;" brings a semicolon into the first data
        // line. Were the separator looked for before that text is removed, the semicolon could be
        // taken for it. The removal leaves two spaces in the name.
        const QString metin = QStringLiteral(
            "GTIN,SN,BN,AD,XD,KAREKOD\r\n\r\n?\r\n"
            "08690000000011,S1,B1,ŞURUP &amp; ÇÖZELTİ,2026-05-31,K1\r\n08690000000028,S2,B1,İĞNE,2026-06-30,K2\r\n");
        QTest::newRow("utf-8") << metin.toUtf8() << QStringList{QStringLiteral("ŞURUP  ÇÖZELTİ"), QStringLiteral("İĞNE")};
        QTest::newRow("utf-8 with mark") << (QByteArray("\xEF\xBB\xBF") + metin.toUtf8())
                                         << QStringList{QStringLiteral("ŞURUP  ÇÖZELTİ"), QStringLiteral("İĞNE")};
        // Here the Turkish letters are single bytes: Ş is 0xDE, and followed by a plain U it is
        // not valid UTF-8. That is how such a file can be told from the UTF-8 ones.
        QTest::newRow("windows-1254") << TextCodec::toWindows1254(metin)
                                      << QStringList{QStringLiteral("ŞURUP  ÇÖZELTİ"), QStringLiteral("İĞNE")};
    }
    void csvFile()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(QStringList, adlar);
        // The extension is in capitals on purpose of the check: ".CSV" has to be read like ".csv".
        const std::vector<TSatir> l = StokAffi::ListeOku(dosya(QStringLiteral("liste_20261201_1.CSV"), icerik));
        QStringList bulunan;
        for (const TSatir &s : l)
            bulunan << s.UrunAdi.simplified().replace(QStringLiteral("  "), QStringLiteral(" "));
        // Runs of spaces are folded on both sides, so the gap left by "&amp;" does not decide the
        // result.
        for (QString &a : adlar)
            a = a.simplified();
        QCOMPARE(bulunan, adlar);
        // front() is reached only when the names matched, so the list is not empty here.
        QCOMPARE(l.front().Karekod, QStringLiteral("K1"));
        // A file that does not exist gives an empty list, not an exception.
        QVERIFY(StokAffi::ListeOku(m_dir.filePath(QStringLiteral("yok.csv"))).empty());
    }

    // 150,001 packs: every one read, the last as well.
    void bigCsv()
    {
        QByteArray b = "GTIN;SN;BN;AD;XD;KAREKOD\n";
        // Room for about 64 bytes a line, some 9.6 MB, so that the array need not be moved again
        // and again while it grows.
        b.reserve(150001 * 64);
        // Row 7, for example, becomes 08690000000007;S7;B1;ÜRÜN;2027-01-31;017, with the number
        // padded to make a 14-digit GTIN.
        for (int i = 0; i < 150001; ++i)
            b += "0869" + QByteArray::number(i).rightJustified(10, '0') + ";S" + QByteArray::number(i)
                 + ";B1;ÜRÜN;2027-01-31;01" + QByteArray::number(i) + "\n";
        const std::vector<TSatir> l = StokAffi::ListeOku(dosya(QStringLiteral("buyuk.csv"), b));
        // The serials count from 0, so 150,001 rows end at S150000.
        QCOMPARE(int(l.size()), 150001);
        QCOMPARE(l.back().SeriNo, QStringLiteral("S150000"));
        QCOMPARE(l.back().MiadTarihi.date(), QDate(2027, 1, 31));
    }

    // A spreadsheet: two heading rows, then the packs in columns A-F.
    void spreadsheet()
    {
        const QString yol = m_dir.filePath(QStringLiteral("liste.xlsx"));
        // The title and the GTIN row are the two heading rows. The empty row between the packs has
        // to be passed over without ending the reading, and the last pack carries a date that does
        // not read.
        StokAffi::XlsxYaz(yol, {QStringLiteral("ITS LİSTESİ")},
                          {{QStringLiteral("GTIN"), QStringLiteral("SN")},
                           {QStringLiteral("08690000000011"), QStringLiteral("S1"), QStringLiteral("B1"), QStringLiteral("ŞURUP"),
                            QStringLiteral("2026-05-31"), QStringLiteral("K1")},
                           {},
                           {QStringLiteral("08690000000028"), QStringLiteral("S2"), QStringLiteral("B2"), QStringLiteral("İĞNE"),
                            QStringLiteral("2026-13-45"), QStringLiteral("K2")}});
        const std::vector<TSatir> l = StokAffi::ListeOku(yol);
        QCOMPARE(seriler(l), (QStringList{"S1", "S2"}));
        QCOMPARE(l[0].UrunAdi, QStringLiteral("ŞURUP"));
        QCOMPARE(l[0].MiadTarihi.date(), QDate(2026, 5, 31));
        // As in the CSV, a bad date leaves the expiry null and the rest of the row intact.
        QVERIFY(l[1].MiadTarihi.isNull());
        QCOMPARE(l[1].Karekod, QStringLiteral("K2"));
    }

    // A sheet of 150,001 packs: none is left behind (no row bound of our own).
    void bigSpreadsheet()
    {
        // Holds the second heading row from the start, hence the room for 150,002 rows; the title
        // is handed to XlsxYaz separately.
        std::vector<QStringList> satirlar{{QStringLiteral("GTIN")}};
        satirlar.reserve(150002);
        for (int i = 0; i < 150001; ++i)
            satirlar.push_back({QStringLiteral("0869%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("S%1").arg(i),
                                QStringLiteral("B1"), QStringLiteral("ÜRÜN"), QStringLiteral("2027-01-31"), QString()});
        const QString yol = m_dir.filePath(QStringLiteral("buyuk.xlsx"));
        StokAffi::XlsxYaz(yol, {QStringLiteral("ITS LİSTESİ")}, satirlar);
        // Read back through the same function as the CSV lists, which tells the two kinds of file
        // apart by itself.
        const std::vector<TSatir> l = StokAffi::ListeOku(yol);
        QCOMPARE(int(l.size()), 150001);
        QCOMPARE(l.back().SeriNo, QStringLiteral("S150000"));
    }

    // Each pack judged by its last movement up to the day, sorted by the
    // document that issued it.
    void comparison()
    {
        // With the day at 30.11.2026, once is 20.11. and sonra is 01.12., the first day that no
        // longer counts.
        const QDate tarih(2026, 11, 30);
        const QDate once = tarih.addDays(-10), sonra = tarih.addDays(1);
        seri(QStringLiteral("8690000100011"), QStringLiteral("KP"), {{sftAlisFaturasi, 1, once}, {sftPerakendeSatis, 2, once.addDays(1)}});
        seri(QStringLiteral("8690000100028"), QStringLiteral("KS"), {{sftAlisFaturasi, 1, once}});
        // Sold on 01.12., after the day: its last movement that counts is the purchase, so the
        // pack was still in stock and belongs in no list.
        seri(QStringLiteral("8690000100035"), QStringLiteral("KL"), {{sftAlisFaturasi, 1, once}, {sftPerakendeSatis, 2, sonra}});
        // Issued on the day itself, which still counts; a comparison that stopped short of it
        // would take the pack for one in stock.
        seri(QStringLiteral("8690000100042"), QStringLiteral("KT"), {{sftAlisFaturasi, 1, once}, {sftTakas, 2, tarih}});
        seri(QStringLiteral("8690000100059"), QStringLiteral("KB"), {{sftAlisFaturasi, 1, once}, {sftBorcIlac, 2, once}});
        seri(QStringLiteral("8690000100066"), QStringLiteral("KI"), {{sftAlisFaturasi, 1, once}, {sftAlisIadeFaturasi, 2, once}});
        // In and out by the same document type: only the direction of the last movement says that
        // it left, and its text is expected to be the one for an exit.
        seri(QStringLiteral("8690000100073"), QStringLiteral("KH"), {{sftHizliStokGirisi, 1, once}, {sftHizliStokGirisi, 2, once}},
             QStringLiteral("BARKOD_3"));
        // The serial is known but never moved. It is expected to be treated like KY below, whose
        // product we do not have at all.
        seri(QStringLiteral("8690000100080"), QStringLiteral("KG"), {});
        // Out on a count: no list of its own.
        seri(QStringLiteral("8690000100097"), QStringLiteral("KC"), {{sftAlisFaturasi, 1, once}, {sftSayim, 2, once}});
        std::vector<TSatir> liste;
        // The list carries 14-digit GTINs while the products hold 13 digits, so the match works
        // only without the leading zero. KY has no product in the database.
        for (const auto &[gtin, sn] : std::vector<std::pair<QString, QString>>{
                 {"08690000100011", "KP"}, {"08690000100028", "KS"}, {"08690000100035", "KL"}, {"08690000100042", "KT"},
                 {"08690000100059", "KB"}, {"08690000100066", "KI"}, {"08690000100073", "KH"}, {"08690000100080", "KG"},
                 {"08690000100097", "KC"}, {"08699999999999", "KY"}})
            liste.push_back(paket(gtin, sn));
        const StokAffi::TKarsilastirma k = StokAffi::Karsilastir(*d.manager, liste, tarih);
        // Within each result the packs keep the order of the list. KS and KL, still in stock, and
        // KC, out on a count, appear in none of the three.
        QCOMPARE(seriler(k.Deaktivasyon), (QStringList{"KP", "KH", "KG", "KY"}));
        QCOMPARE(seriler(k.TakasIade), (QStringList{"KT", "KI"}));
        QCOMPARE(seriler(k.BorcIlac), (QStringList{"KB"}));
        const TSatir &p = k.Deaktivasyon[0];
        // The row takes over our 13-digit form of the barcode in place of the GTIN from the list.
        QCOMPARE(p.Barkod, QStringLiteral("8690000100011"));
        QCOMPARE(p.NorvikDurum, int(sftPerakendeSatis));
        QCOMPARE(p.NorvikDurumuStr, QStringLiteral("Perakende Satış"));
        QCOMPARE(p.NorvikIslemTarihi, once.addDays(1));
        QVERIFY(p.Id > 0 && p.NorvikStokHarId > 0 && p.NorvikStokFisId > 0);
        QCOMPARE(k.Deaktivasyon[1].NorvikDurumuStr, QStringLiteral("Hızlı Stok Çıkışı"));
        // KG and KY have no movement to show: type -1, no text and no valid date, which keeps them
        // apart from a real document type.
        for (int i : {2, 3}) {
            QCOMPARE(k.Deaktivasyon[size_t(i)].NorvikDurum, -1);
            QVERIFY(k.Deaktivasyon[size_t(i)].NorvikDurumuStr.isEmpty());
            QVERIFY(!k.Deaktivasyon[size_t(i)].NorvikIslemTarihi.isValid());
        }
        // This counts the serials in stock in the whole table, not just those in the list, so it
        // is checked against the table and not against a fixed number.
        QCOMPARE(k.EldekiSeriSayisi, d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE SON_DURUMU = 1")).toInt());
        // A second comparison on the same connection starts afresh.
        QCOMPARE(StokAffi::Karsilastir(*d.manager, {liste[0]}, tarih).Deaktivasyon.size(), size_t(1));
    }

    // Three deactivations of which ITS accepts two: two rows marked, files of
    // two and one rows, the message naming both; with every pack accepted
    // only the file of accepted packs exists and only it is named.
    void deactivation_data()
    {
        QTest::addColumn<int>("eylem");
        QTest::addColumn<QStringList>("seriNolari");
        QTest::addColumn<int>("alinan");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("kod");
        QTest::newRow("70, one refused") << int(TEylem::Deaktivasyon) << QStringList{"D1", "HD2", "D3"} << 2 << "/deaktivasyon"
                                         << "70";
        QTest::newRow("30, all accepted") << int(TEylem::Imha) << QStringList{"D1", "D3"} << 2 << "/deaktivasyon" << "30";
        QTest::newRow("10, all refused") << int(TEylem::SistemdenCikarma) << QStringList{"HD1"} << 0 << "/deaktivasyon" << "10";
        QTest::newRow("sale, one refused") << int(TEylem::SatisOnay) << QStringList{"HD1", "D2"} << 1 << "/satis" << "";
        QTest::newRow("cancel") << int(TEylem::DeaktivasyonIptal) << QStringList{"D1", "HD2"} << 1 << "/islem" << "40";
    }
    void deactivation()
    {
        QFETCH(int, eylem);
        QFETCH(QStringList, seriNolari);
        QFETCH(int, alinan);
        QFETCH(QString, yol);
        QFETCH(QString, kod);
        const auto e = TEylem(eylem);
        // Of these rows only "cancel" goes to this path.
        sunucu().setResponder(QStringLiteral("/islem"), kalmora::test::ItsPaketKurali);
        std::vector<TSatir> liste;
        for (const QString &s : seriNolari)
            liste.push_back(paket(QStringLiteral("8690000200011"), s));
        StokAffi::TEylemSonucu r = StokAffi::Gonder(*m_its.Istemci(), e, liste);
        QVERIFY(r.Gonderildi);
        // One request for the whole list, on the path of the action. It also makes sure there is a
        // logged request before last() is used below.
        QCOMPARE(m_its.Yollar(), QStringList{yol});
        const QJsonObject govde = QJsonDocument::fromJson(sunucu().requestLog().last().second).object();
        // A sale has no reason code; what marks it as a retail sale is the receiver of thirteen
        // zeros.
        if (!kod.isEmpty())
            QCOMPARE(govde.value(QLatin1String("ds")).toString(), kod);
        else
            QCOMPARE(govde.value(QLatin1String("to")).toString(), QStringLiteral("0000000000000"));
        const int alinamayan = int(seriNolari.size()) - alinan;
        QCOMPARE(r.Alinan, alinan);
        QCOMPARE(r.Alinamayan, alinamayan);
        // One line of information per refused pack, none for the accepted ones.
        QCOMPARE(int(r.ItsInfoStr.size()), alinamayan);
        // Sets isBildirim on the packs the result reports as accepted and returns how many there
        // were; the loop below makes sure that no H pack is among them.
        QCOMPARE(StokAffi::Isaretle(liste, r), alinan);
        for (const TSatir &s : liste)
            QCOMPARE(s.isBildirim, !s.SeriNo.startsWith(QLatin1Char('H')));

        // Nothing in the test creates this folder, so SonuclariYaz has to make it when it is
        // missing.
        const QString klasor = m_dir.filePath(QStringLiteral("ITS"));
        // The name of the data row, without its spaces, keeps the files of the rows apart. The
        // time 9:05:07 checks the padding: it has to become 090507.
        const QString taban = StokAffi::SonucTabani(QString::fromLatin1(QTest::currentDataTag()).remove(u' '),
                                                    QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7)));
        QVERIFY(taban.endsWith(QStringLiteral("_20261216_090507")));
        // Fills the file names and the closing message into r, which is why the checks that follow
        // read r again.
        StokAffi::SonuclariYaz(r, e, klasor, taban);
        const StokAffi::TEylemMetinleri &m = StokAffi::Metinler(e);
        // An empty name stands for a file that was not written, so a caller can tell without
        // looking at the disk.
        QCOMPARE(r.AlinanDosya.isEmpty(), alinan == 0);
        QCOMPARE(r.AlinamayanDosya.isEmpty(), alinamayan == 0);
        QCOMPARE(QFileInfo::exists(klasor + u'/' + taban + m.DosyaEki + QStringLiteral("Alinan.xlsx")), alinan > 0);
        QCOMPARE(QFileInfo::exists(klasor + u'/' + taban + m.DosyaEki + QStringLiteral("Alinamayan.xlsx")), alinamayan > 0);
        // One row more than there are packs, for the heading.
        if (alinan)
            QCOMPARE(int(oku(r.AlinanDosya).size()), alinan + 1);
        if (alinamayan) {
            const QList<QStringList> t = oku(r.AlinamayanDosya);
            QCOMPARE(int(t.size()), alinamayan + 1);
            QCOMPARE(t.at(0), (QStringList{"Karekod", "Aciklama"}));
            // The rows were sent without a karekod, so this one was built: 01, the GTIN
            // 08690000200011, 21, and then the serial beginning with H.
            QVERIFY(t.at(1).at(0).startsWith(QStringLiteral("010869000020001121H")));
            QVERIFY(!t.at(1).at(1).isEmpty());
        }
        // The two counts always open the message, a zero included; the file names follow only for
        // files that exist.
        QVERIFY(r.Mesaj.startsWith(m.AlinanSayi + QString::number(alinan) + QStringLiteral("\r\n") + m.AlinamayanSayi
                                   + QString::number(alinamayan)));
        QCOMPARE(r.Mesaj.contains(m.AlinanDosya), alinan > 0);
        QCOMPARE(r.Mesaj.contains(m.AlinamayanDosya), alinamayan > 0);
        // One such sentence per file written: two when ITS accepted some and refused some,
        // otherwise one.
        QCOMPARE(r.Mesaj.count(QStringLiteral("olarak kaydedildi")), int(alinan > 0) + int(alinamayan > 0));

        // A folder that cannot take the files: the counts stay, the error is said, no file is named.
        const QString engel = m_dir.filePath(QStringLiteral("dosya-klasor-degil"));
        // A plain file where a folder is expected: nothing can be created below it, whatever
        // rights the user has.
        QFile f(engel);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // r still holds the names from the successful call, so this also checks that they are
        // emptied.
        StokAffi::SonuclariYaz(r, e, engel, taban);
        QVERIFY(r.AlinanDosya.isEmpty() && r.AlinamayanDosya.isEmpty());
        QVERIFY(r.Mesaj.startsWith(m.AlinanSayi + QString::number(alinan)));
        QVERIFY(!r.Mesaj.contains(QStringLiteral("olarak kaydedildi")));
        // One error for each file that had rows to write; a file that would have been empty is not
        // reported as failed.
        QCOMPARE(r.Mesaj.count(QStringLiteral("Excel dosyası yazılamadı")), int(alinan > 0) + int(alinamayan > 0));
    }

    // ITS goes away after the first request: what it accepted is marked,
    // the failed request's packs are refused with its message and the rest
    // is not sent at all.
    void itsGoesDownMidRun()
    {
        int istek = 0;
        sunucu().setResponder(QStringLiteral("/satis"), [&istek](const QByteArray &aGovde) {
            if (++istek == 1)
                return kalmora::test::ItsPaketKurali(aGovde);
            // The answer announces 100,000 bytes and delivers only the start of a JSON text, so it
            // breaks off although the request itself arrived.
            CannedServer::Answer kopuk;
            kopuk.body = "{\"productList\":[";
            kopuk.announcedLength = 100000;
            return kopuk;
        });
        // Requests carry 200 packs, so 450 make 200, 200 and 50. The first is accepted, the second
        // breaks off and the third must not go out: 200 accepted, 200 + 50 = 250 refused.
        std::vector<TSatir> liste;
        for (int i = 0; i < 450; ++i)
            liste.push_back(paket(QStringLiteral("8690000300011"), QStringLiteral("M%1").arg(i)));
        StokAffi::TEylemSonucu r = StokAffi::Gonder(*m_its.Istemci(), TEylem::SatisOnay, liste);
        QCOMPARE(m_its.Yollar().size(), 2);
        QCOMPARE(r.Alinan, 200);
        QCOMPARE(r.Alinamayan, 250);
        QCOMPARE(StokAffi::Isaretle(liste, r), 200);
        // The results follow the order of the list, so exactly the packs of the first request, M0
        // to M199, are marked.
        for (int i = 0; i < 450; ++i)
            QVERIFY2(liste[size_t(i)].isBildirim == (i < 200), qPrintable(liste[size_t(i)].SeriNo));
        // Pack 200 is the first of the failed request and carries its error as it stands; pack
        // 449, never sent, carries the same error behind a prefix saying so.
        const QString hata = r.Sonuclar[200].Aciklama;
        QVERIFY(!hata.isEmpty());
        QVERIFY2(r.Sonuclar[449].Aciklama.startsWith(QStringLiteral("Gönderilmedi: ")), qPrintable(r.Sonuclar[449].Aciklama));
        QVERIFY(r.Sonuclar[449].Aciklama.endsWith(hata));
    }

    // A pack ITS leaves out of its answer is no success.
    void unansweredPackIsRefused()
    {
        sunucu().setResponder(QStringLiteral("/deaktivasyon"), [](const QByteArray &aGovde) {
            CannedServer::Answer a = kalmora::test::ItsPaketKurali(aGovde);
            QJsonObject o = QJsonDocument::fromJson(a.body).object();
            QJsonArray l = o.value(QLatin1String("productList")).toArray();
            // Takes U2 out of an otherwise normal answer: the request succeeds, but says nothing
            // about this pack.
            l.removeLast();
            o.insert(QStringLiteral("productList"), l);
            a.body = QJsonDocument(o).toJson(QJsonDocument::Compact);
            return a;
        });
        std::vector<TSatir> liste{paket(QStringLiteral("8690000400011"), QStringLiteral("U1")),
                                  paket(QStringLiteral("8690000400011"), QStringLiteral("U2"))};
        const StokAffi::TEylemSonucu r = StokAffi::Gonder(*m_its.Istemci(), TEylem::Zayiat, liste);
        QCOMPARE(r.Alinan, 1);
        // The pack still has its own entry in the results, so the user sees it among the refused
        // ones.
        QCOMPARE(r.Sonuclar[1].Aciklama, QStringLiteral("İTS bu ürün için cevap vermedi."));
        QCOMPARE(StokAffi::Isaretle(liste, r), 1);
        QVERIFY(!liste[1].isBildirim);
    }

    // Without the ITS user nothing goes out; a stop before the first request sends nothing.
    void nothingSent()
    {
        std::vector<TSatir> liste{paket(QStringLiteral("8690000500011"), QStringLiteral("N1"))};
        // Zero updates allowed: the progress counts as stopped before the first request.
        TDuranIlerleme dur(0);
        StokAffi::TEylemSonucu r = StokAffi::Gonder(*m_its.Istemci(), TEylem::Deaktivasyon, liste, &dur);
        QVERIFY(r.Durduruldu);
        QCOMPARE(r.Alinan, 0);
        // Cleared before Istemci() is called again, so the next client is made without a password.
        m_its.Ayarlar.Password.clear();
        r = StokAffi::Gonder(*m_its.Istemci(), TEylem::Deaktivasyon, liste);
        QVERIFY(!r.Gonderildi);
        // Covers both attempts, since the log was not emptied between them.
        QVERIFY(m_its.Yollar().isEmpty());
    }

    // The status query writes ITS's text; packs ITS reports gone are marked
    // in the deactivation list only.
    void statusQuery_data()
    {
        QTest::addColumn<bool>("deaktivasyonListesi");
        QTest::newRow("deactivation list") << true;
        QTest::newRow("swap and return list") << false;
    }
    void statusQuery()
    {
        QFETCH(bool, deaktivasyonListesi);
        sunucu().setResponder(QStringLiteral("/islem"), [](const QByteArray &aGovde) {
            QJsonArray cevap;
            // Packs whose serial begins with G get 10204, which is expected to count as gone; the
            // others get 11, which must not lead to a mark.
            for (const QJsonValue &v : kalmora::test::ItsUrunleri(aGovde)) {
                QJsonObject p = v.toObject();
                const QString sn = p.value(QLatin1String("sn")).toString();
                cevap.append(QJsonObject{{"gtin", p.value(QLatin1String("gtin"))}, {"sn", sn},
                                         {"uc", sn.startsWith(QLatin1Char('G')) ? 10204 : 11}});
            }
            return CannedServer::Answer{200, QJsonDocument(QJsonObject{{"productList", cevap}}).toJson(QJsonDocument::Compact)};
        });
        std::vector<TSatir> liste{paket(QStringLiteral("8690000600011"), QStringLiteral("G1")),
                                  paket(QStringLiteral("8690000600011"), QStringLiteral("E2"))};
        const StokAffi::TDurumSonucu r = StokAffi::DurumSorgula(*m_its.Istemci(), liste);
        QVERIFY(r.Hata.isEmpty());
        // The return value is the number of packs marked: G1 in the deactivation list, none in the
        // other.
        QCOMPARE(StokAffi::DurumlariUygula(liste, r, deaktivasyonListesi), deaktivasyonListesi ? 1 : 0);
        QCOMPARE(liste[0].isBildirim, deaktivasyonListesi);
        QVERIFY(!liste[1].isBildirim);
        // The text is written in both kinds of list, even where the pack is not marked.
        QVERIFY(!liste[0].ITSDurumStr.isEmpty());
    }

    // A stop between requests ends the queries; a failed request ends them
    // with its message.
    void statusQueryStops()
    {
        sunucu().setResponder(QStringLiteral("/islem"), kalmora::test::ItsPaketKurali);
        std::vector<TSatir> liste;
        for (int i = 0; i < 500; ++i)
            liste.push_back(paket(QStringLiteral("8690000700011"), QStringLiteral("Q%1").arg(i)));
        // One update allowed: of the three requests that 500 packs need, only the first goes out,
        // and its 200 answers are kept.
        TDuranIlerleme dur(1);
        StokAffi::TDurumSonucu r = StokAffi::DurumSorgula(*m_its.Istemci(), liste, &dur);
        QVERIFY(r.Durduruldu);
        QCOMPARE(r.Istek, 1);
        QCOMPARE(int(r.Paketler.size()), 200);
        sunucu().setResponder(QStringLiteral("/islem"), [](const QByteArray &) { return CannedServer::Answer{503, "{}"}; });
        // Asked without a progress, so it is the failed request alone that ends the run after one
        // of three.
        r = StokAffi::DurumSorgula(*m_its.Istemci(), liste);
        QCOMPARE(r.Istek, 1);
        QVERIFY(!r.Hata.isEmpty());
    }

    // A scan cut to its code; text lines that do not parse skipped; an
    // earlier result file read back into the cancel list.
    void cancelList_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("satir");
        QTest::addColumn<QString>("seriNo");
        // The parts are 01 with the GTIN, 21 with the serial, a separator character because the
        // serial has no fixed length, 17 with the expiry 280630 and 10 with the batch P1.
        QTest::newRow("plain") << "010869000080001121C1\u001D17280630" "10P1" << true << "C1";
        QTest::newRow("reader prefix") << "XYZ010869000080001121C2\u001D1728063010P1" << true << "C2";
        // What the reader puts in front may hold control characters too; the code begins at its
        // 010 all the same.
        QTest::newRow("control prefix") << "AB\u0014010869000080001121C3\u001D1728063010P1" << true << "C3";
        // A bare barcode names no pack, so it is refused instead of giving a row without a serial.
        QTest::newRow("plain barcode") << "8690000800011" << false << "";
    }
    void cancelList()
    {
        QFETCH(QString, metin);
        QFETCH(bool, satir);
        QFETCH(QString, seriNo);
        TSatir s;
        QCOMPARE(StokAffi::KarekodSatiri(metin, s), satir);
        // Without a parsed code the fields of s mean nothing, so there is nothing more to compare.
        if (!satir)
            return;
        QCOMPARE(s.Barkod, QStringLiteral("8690000800011"));
        QCOMPARE(s.SeriNo, seriNo);
        QVERIFY(s.Karekod.startsWith(QStringLiteral("010")));
    }
    void cancelListFiles()
    {
        // The literal is split after \x1d because the escape would otherwise swallow the digits
        // that follow. The broken middle line is left out, while the pack scanned twice stays in
        // the list twice.
        const QString txt = dosya(QStringLiteral("iptal.TXT"), "010869000080001121T1\x1d" "1728063010P1\nbozuk satir\n"
                                                              "010869000080001121T1\x1d" "1728063010P1\n");
        QCOMPARE(seriler(StokAffi::IptalListesiOku(txt)), (QStringList{"T1", "T1"}));

        // The accepted-packs file of an earlier deactivation.
        sunucu().setResponder(QStringLiteral("/deaktivasyon"), kalmora::test::ItsPaketKurali);
        std::vector<TSatir> liste{paket(QStringLiteral("8690000800011"), QStringLiteral("R1")),
                                  paket(QStringLiteral("8690000800028"), QStringLiteral("R2"))};
        StokAffi::TEylemSonucu r = StokAffi::Gonder(*m_its.Istemci(), TEylem::Deaktivasyon, liste);
        StokAffi::SonuclariYaz(r, TEylem::Deaktivasyon, m_dir.filePath(QStringLiteral("ITS")), QStringLiteral("geri"));
        // Reads the file under the name that SonuclariYaz put into r, so the two functions have to
        // agree on its layout.
        const std::vector<TSatir> iptal = StokAffi::IptalListesiOku(r.AlinanDosya);
        QCOMPARE(seriler(iptal), (QStringList{"R1", "R2"}));
        QCOMPARE(iptal[1].Barkod, QStringLiteral("8690000800028"));
        // Batch and expiry come from paket() and have survived the way through the file.
        QCOMPARE(iptal[1].PartiNo, QStringLiteral("P1"));
        QCOMPARE(iptal[1].MiadTarihi.date(), QDate(2028, 6, 30));

        // Only the first of the two barcodes asked below gets a product. The other is left out of
        // the result altogether, not returned with an empty name, hence the size of one.
        d.Urun(QStringLiteral("8690000800028"), QStringLiteral("İPTAL İLACI"));
        const QHash<QString, QString> adlar =
            StokAffi::UrunAdlari(*d.manager, {QStringLiteral("8690000800028"), QStringLiteral("8690000800035")});
        QCOMPARE(adlar.size(), 1);
        QCOMPARE(adlar.value(QStringLiteral("8690000800028")), QStringLiteral("İPTAL İLACI"));
    }

    // The reason "70" alone is asked without the warning that it cannot be undone.
    void questions()
    {
        // The leading space belongs to the text searched for.
        const QString geriDonusYok = QStringLiteral(" Bu işlemin geri dönüşü yoktur.");
        QVERIFY(!StokAffi::OnaySorusu(TEylem::Deaktivasyon).contains(geriDonusYok));
        for (TEylem e : {TEylem::Imha, TEylem::Zayiat, TEylem::SistemdenCikarma, TEylem::SatisOnay})
            QVERIFY(StokAffi::OnaySorusu(e).contains(geriDonusYok));
        // One question is pinned to the character, line break included, so that a change in how
        // its parts are joined shows up.
        QCOMPARE(StokAffi::OnaySorusu(TEylem::Imha),
                 QStringLiteral("Seçili karekodlarınız için İmha Bildirimi yapılacaktır.\r\n Bu işlemin geri dönüşü yoktur."
                                "Devam etmek istiyor musunuz?"));
    }
};

// Runs without a GUI application. The include below it is needed because a Q_OBJECT class defined
// in a source file has its generated code compiled along with it.
QTEST_GUILESS_MAIN(tst_StokAffi)
#include "tst_stokaffi.moc"
