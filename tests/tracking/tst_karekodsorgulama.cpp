// The ownership query's rules on the drug-tracking portal: which page is
// which, where the query starts, which pages get the credentials, the GTIN
// asked, and the stakeholders read from the result's cells into the asked
// pack's rows.

#include "tracking/KarekodSorgulama.h"

#include <QtTest>

using namespace KarekodSorgulama;

// Checks the KarekodSorgulama functions on plain strings and URLs, without network or database.
// The tests follow a query from start to end: recognising the page, choosing the start address,
// deciding whether a page may get the credentials, forming the GTIN, reading stakeholders from
// cell text and writing them into the scanned rows. They share no state, so their order does not
// matter. The macro lets the page enum travel through QVariant, which the data tables and QFETCH
// depend on, so it has to come before the class.
Q_DECLARE_METATYPE(TSahiplikSayfasi)

class tst_KarekodSorgulama : public QObject {
    Q_OBJECT

private slots:
    void pagesByText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<TSahiplikSayfasi>("sayfa");
        // This text also contains "Sorgulama", so the password field has to be looked for before
        // the query page's word.
        QTest::newRow("login") << R"(<input name="login_password" type="password">Sorgulama)" << TSahiplikSayfasi::Giris;
        // The result page carries "Sorgulama" too; its "GTIN - SN" heading must win over the word,
        // or a finished query would look like a fresh one.
        QTest::newRow("result before query") << "<td>GTIN - SN</td> Sorgulama" << TSahiplikSayfasi::Sonuc;
        QTest::newRow("query") << "<h1>Ürün Sorgulama</h1>" << TSahiplikSayfasi::Sorgu;
        QTest::newRow("other") << "<h1>Bakım çalışması</h1>" << TSahiplikSayfasi::Diger;
    }
    void pagesByText()
    {
        QFETCH(QString, html);
        QFETCH(TSahiplikSayfasi, sayfa);
        QCOMPARE(SahiplikSayfasi(html), sayfa);
    }

    void startAddress_data()
    {
        QTest::addColumn<QString>("urunSorgulama");
        QTest::addColumn<QString>("portal");
        QTest::addColumn<QString>("adres");
        // An address of the pharmacy's own is used as it stands, with its query part, and the
        // portal address is ignored.
        QTest::newRow("the pharmacy's own") << "https://its.example.tr/sorgu?x=1" << "https://portal.example.tr/"
                                            << "https://its.example.tr/sorgu?x=1";
        // Only scheme and host of the portal address survive; its path is replaced, so login.php
        // turns into index.php with an empty query.
        QTest::newRow("the portal's public page") << "" << "https://portal.example.tr/its-os/login.php"
                                                  << "https://portal.example.tr/its-os/index.php?";
        // Blanks alone count as not set, so the portal address is used, and its port 8443 must
        // stay in the result.
        QTest::newRow("a port kept") << "  " << "https://127.0.0.1:8443/" << "https://127.0.0.1:8443/its-os/index.php?";
        QTest::newRow("nothing set") << "" << "" << "";
        // Text without a scheme and host yields an empty URL in place of a relative one.
        QTest::newRow("no address") << "sorgu sayfası" << "portal" << "";
    }
    void startAddress()
    {
        QFETCH(QString, urunSorgulama);
        QFETCH(QString, portal);
        QFETCH(QString, adres);
        QCOMPARE(SahiplikAdresi(urunSorgulama, portal).toString(), adres);
    }

    void credentialsOnlyOnTheQueryHost_data()
    {
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<bool>("uygun");
        const QString b = QStringLiteral("https://its.example.tr/its-os/index.php?");
        QTest::newRow("same host") << "https://its.example.tr/its-os/login.php" << b << true;
        // Host names are not case-sensitive, and QUrl lowers them when parsing.
        QTest::newRow("host in other case") << "https://ITS.example.tr/login" << b << true;
        QTest::newRow("plain http") << "http://its.example.tr/its-os/login.php" << b << false;
        // The start host is merely the beginning of this one, so the whole host has to be
        // compared, not a prefix.
        QTest::newRow("another host") << "https://its.example.tr.evil.test/login" << b << false;
        // The start address names no port and so means 443 for https; 8443 differs from it.
        QTest::newRow("another port") << "https://its.example.tr:8443/login" << b << false;
        QTest::newRow("user in the address") << "https://x@its.example.tr/login" << b << false;
        // Host and scheme agree here, yet the answer is no: agreement is not enough, https is
        // required.
        QTest::newRow("started over http") << "http://its.example.tr/login" << "http://its.example.tr/" << false;
    }
    void credentialsOnlyOnTheQueryHost()
    {
        QFETCH(QString, sayfa);
        QFETCH(QString, baslangic);
        QFETCH(bool, uygun);
        QCOMPARE(SahiplikGirisiUygun(QUrl(sayfa), QUrl(baslangic)), uygun);
    }

    void gtinAsked_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QString>("gtin");
        // A barcode that does not begin with "0" gets one in front, which makes 13 digits 14.
        QTest::newRow("13 digits") << "8699504090126" << "08699504090126";
        QTest::newRow("leading zero kept") << "08699504090126" << "08699504090126";
        // The first character decides, not the length: this one already begins with "0" and stays
        // at 13 digits.
        QTest::newRow("13 digits from zero") << "0699504090126" << "0699504090126";
    }
    void gtinAsked()
    {
        QFETCH(QString, barkod);
        QFETCH(QString, gtin);
        QCOMPARE(PortalGtin(barkod), gtin);
    }

    void stakeholdersRead_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("sahip");
        QTest::addColumn<QStringList>("beklenen"); // name, GLN, city, e-mail, phone
        // The cell is read by line position: name with GLN, city, e-mail, phone.
        QTest::newRow("owner")
            << "GÜNEŞ ECZANESİ (8680001234567)\nANKARA\ngunes@example.tr\n0312 000 00 00" << true
            << QStringList{"GÜNEŞ ECZANESİ", "8680001234567", "ANKARA", "gunes@example.tr", "0312 000 00 00"};
        // The empty third line keeps its place as a missing e-mail, so "0232 1" is still read as
        // the phone. The GLN is found without parentheses, and the blanks around each line are
        // cut.
        QTest::newRow("owner with CR LF and blanks")
            << "  DEPO A.Ş. 8681112223334 \r\n İZMİR \r\n\r\n 0232 1 " << true
            << QStringList{"DEPO A.Ş.", "8681112223334", "İZMİR", "", "0232 1"};
        QTest::newRow("owner without GLN") << "BİLİNMEYEN" << true << QStringList{"BİLİNMEYEN", "", "", "", ""};
        QTest::newRow("second") << "ALICI ECZANE (8680009998887)\nBURSA\na@b.tr\n0224" << false
                                << QStringList{"ALICI ECZANE", "8680009998887", "BURSA", "a@b.tr", "0224"};
        // What follows the closing parenthesis belongs to neither name nor GLN and is dropped; the
        // lines that are absent come out empty.
        QTest::newRow("second with text after its GLN") << "ALICI (8680009998887) devir\nBURSA" << false
                                                        << QStringList{"ALICI", "8680009998887", "BURSA", "", ""};
        QTest::newRow("second without parentheses") << "ALICI" << false << QStringList{"ALICI", "", "", "", ""};
    }
    void stakeholdersRead()
    {
        QFETCH(QString, metin);
        QFETCH(bool, sahip);
        QFETCH(QStringList, beklenen);
        // The two cells have separate readers. In the table above, a GLN without parentheses
        // occurs only in the owner's cell.
        const TPaydas p = sahip ? SahipOku(metin) : IkinciPaydasOku(metin);
        QCOMPARE((QStringList{p.KurumAdi, p.GLNNo, p.Sehir, p.Email, p.Telefon}), beklenen);
    }

    // The owner cell filled: only the owner; empty: sender and receiver. Only
    // the asked pack's rows take them, also when its barcode began with "0".
    void resultIntoTheAskedRows()
    {
        std::vector<TKarekodSorgulaDto> satirlar(4);
        satirlar[0].Barkod = QStringLiteral("8699504090126");
        satirlar[0].SeriNo = QStringLiteral("S1");
        satirlar[1].Barkod = QStringLiteral("8699504090126");
        satirlar[1].SeriNo = QStringLiteral("S2");
        satirlar[2].Barkod = QStringLiteral("0699504090126");
        satirlar[2].SeriNo = QStringLiteral("S1");
        satirlar[3] = satirlar[0]; // scanned twice

        // The cells come as sender, owner, receiver. The owner's is filled, so the other two must
        // leave no trace in the rows.
        QVERIFY(SahiplikYaz(satirlar, QStringLiteral("08699504090126"), QStringLiteral("S1"),
                            {QStringLiteral("GÖNDEREN (8680000000001)"), QStringLiteral("SAHİP 8680000000002\nADANA"),
                             QStringLiteral("ALICI (8680000000003)")}));
        for (size_t i : {size_t(0), size_t(3)}) {
            QCOMPARE(satirlar[i].Sahip.KurumAdi, QStringLiteral("SAHİP"));
            QCOMPARE(satirlar[i].Sahip.Sehir, QStringLiteral("ADANA"));
            QVERIFY(satirlar[i].Ikinci.KurumAdi.isEmpty());
        }
        // Row 1 has the right barcode but another serial number. Row 2 has the right serial
        // number, but its barcode gives the GTIN 0699504090126, not the one asked.
        QVERIFY(satirlar[1].Sahip.KurumAdi.isEmpty());
        QVERIFY(satirlar[2].Sahip.KurumAdi.isEmpty());

        // The GTIN has the 13 digits that PortalGtin gives for row 2's barcode. With the owner
        // cell empty, the sender goes into Sahip and the receiver into Ikinci.
        QVERIFY(SahiplikYaz(satirlar, QStringLiteral("0699504090126"), QStringLiteral("S1"),
                            {QStringLiteral("GÖNDEREN 8680000000001"), QString(), QStringLiteral("ALICI (8680000000003)")}));
        QCOMPARE(satirlar[2].Sahip.KurumAdi, QStringLiteral("GÖNDEREN"));
        QCOMPARE(satirlar[2].Sahip.GLNNo, QStringLiteral("8680000000001"));
        QCOMPARE(satirlar[2].Ikinci.KurumAdi, QStringLiteral("ALICI"));
        QCOMPARE(satirlar[2].Ikinci.GLNNo, QStringLiteral("8680000000003"));

        // No row has this serial number, so the result is false, which tells the caller that
        // nothing was written.
        QVERIFY(!SahiplikYaz(satirlar, QStringLiteral("08699504090126"), QStringLiteral("YOK"), {QStringLiteral("X")}));
    }
};

QTEST_GUILESS_MAIN(tst_KarekodSorgulama)
#include "tst_karekodsorgulama.moc"
