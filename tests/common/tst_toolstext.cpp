#include "common/ToolsNumbers.h"
#include "common/ToolsText.h"

#include <QDomDocument>
#include <QtTest>

#include <clocale>
#include <string>

namespace {

// Runs a check once under each process locale: casing must not change with it.
template <class Check>
void underEveryLocale(Check check)
{
    const QLocale savedDefault;
    const char *current = std::setlocale(LC_ALL, nullptr);
    const std::string savedC = current ? current : "C";
    const struct {
        QLocale locale;
        const char *cName;
    } locales[] = {
        {QLocale::c(), "C"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "en_US.UTF-8"},
        {QLocale(QLocale::Azerbaijani), "az_AZ.UTF-8"},
        {QLocale(QLocale::Turkish, QLocale::Turkey), "tr_TR.UTF-8"},
    };
    for (const auto &l : locales) {
        QLocale::setDefault(l.locale);
        std::setlocale(LC_ALL, l.cName); // not every locale is installed; then C stays
        check();
    }
    QLocale::setDefault(savedDefault);
    std::setlocale(LC_ALL, savedC.c_str());
}

} // namespace

class TestToolsText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstLettersUpperCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dotted capital and dotless") << QStringLiteral("  ALİ IŞIK ") << QStringLiteral("Ali Işık");
        QTest::newRow("dotted small first") << QStringLiteral("istanbul izmir") << QStringLiteral("İstanbul İzmir");
        QTest::newRow("dotless small first") << QStringLiteral("ılgaz") << QStringLiteral("Ilgaz");
        QTest::newRow("capital I inside") << QStringLiteral("IĞDIR") << QStringLiteral("Iğdır");
        QTest::newRow("other Turkish letters") << QStringLiteral("ÇAĞLA ÖZÜŞ") << QStringLiteral("Çağla Özüş");
        QTest::newRow("doubled blank kept") << QStringLiteral("mehmet  ali") << QStringLiteral("Mehmet  Ali");
        QTest::newRow("only after blanks") << QStringLiteral("ayşe-nur o'NEIL") << QStringLiteral("Ayşe-nur O'neıl");
        QTest::newRow("empty") << QString() << QString();
    }
    void firstLettersUpperCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        underEveryLocale([&] { QCOMPARE(Tools::MakeFirstLettersUpperCase(text), expected); });
    }

    void emptinessAndValues()
    {
        QVERIFY(Tools::IsEmpty(QStringLiteral("   ")));
        QVERIFY(Tools::IsEmpty(QStringLiteral("\t\r\n ")));
        QVERIFY(Tools::IsEmpty(QString()));
        QVERIFY(!Tools::IsEmpty(QStringLiteral(" a ")));
        QCOMPARE(Tools::TrimBlanks(QStringLiteral("\x1d x \r\n")), QStringLiteral("x"));

        QCOMPARE(Tools::NullToStr(QVariant()), QString());
        QCOMPARE(Tools::NullToStr(QVariant(QMetaType::fromType<QString>())), QString());
        QCOMPARE(Tools::NullToStr(QVariant(5)), QStringLiteral("5"));
        QCOMPARE(Tools::NullToStr(QVariant(QStringLiteral("x"))), QStringLiteral("x"));

        QCOMPARE(Tools::CheckStringValue(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("-")), QStringLiteral("-"));
        QCOMPARE(Tools::CheckStringValue(QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("-")), QStringLiteral("5"));
    }

    void getUtf8_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        auto pair = [](char16_t a, char16_t b) { return QString(QChar(a)) + QChar(b); };
        QTest::newRow("ü") << pair(0xC3, 0xBC) << QStringLiteral("ü");
        QTest::newRow("ı") << pair(0xC4, 0xB1) << QStringLiteral("ı");
        QTest::newRow("İ") << pair(0xC4, 0xB0) << QStringLiteral("İ");
        QTest::newRow("ğ") << pair(0xC4, 0x178) << QStringLiteral("ğ");
        QTest::newRow("Ğ") << pair(0xC4, 0x9E) << QStringLiteral("Ğ");
        QTest::newRow("Ü from ?") << pair(0xC3, u'?') << QStringLiteral("Ü");
        QTest::newRow("Ü from œ") << pair(0xC3, 0x153) << QStringLiteral("Ü");
        QTest::newRow("Ü from 9C") << pair(0xC3, 0x9C) << QStringLiteral("Ü");
        QTest::newRow("ş") << pair(0xC5, 0x178) << QStringLiteral("ş");
        QTest::newRow("Ş") << pair(0xC5, 0x9E) << QStringLiteral("Ş");
        QTest::newRow("ö") << pair(0xC3, 0xB6) << QStringLiteral("ö");
        QTest::newRow("Ö") << pair(0xC3, 0x2013) << QStringLiteral("Ö");
        QTest::newRow("ç") << pair(0xC3, 0xA7) << QStringLiteral("ç");
        QTest::newRow("Ç from ‡") << pair(0xC3, 0x2021) << QStringLiteral("Ç");
        QTest::newRow("Ç from 87") << pair(0xC3, 0x87) << QStringLiteral("Ç");
        QTest::newRow("case ignored") << pair(0xE4, 0xB1) << QStringLiteral("ı");
        QTest::newRow("word") << QStringLiteral("G") + pair(0xC3, 0xBC) + QStringLiteral("ne") + pair(0xC5, 0x178)
                              << QStringLiteral("Güneş");
        QTest::newRow("clean text unchanged") << QStringLiteral("Çalışma Ödül") << QStringLiteral("Çalışma Ödül");
    }
    void getUtf8()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Tools::GetUtf8(text), expected);
    }

    void splittingAndJoining()
    {
        QCOMPARE(Tools::ExtractWords(QStringLiteral("a;b;;c"), u';'), (QStringList{"a", "b", "", "c"}));
        QCOMPARE(Tools::ExtractWords(QStringLiteral("abc"), u';'), QStringList{"abc"});
        QVERIFY(Tools::ExtractWords(QStringLiteral("   "), u';').isEmpty());

        QCOMPARE(Tools::WordCountByDelimiter(u',', QString()), 1);
        QCOMPARE(Tools::WordCountByDelimiter(u',', QStringLiteral("a,b,c")), 3);
        QCOMPARE(Tools::WordCountByDelimiter(u',', QStringLiteral("a,")), 2);

        QCOMPARE(Tools::GetRelativeCode(QStringLiteral("1.2.3")), QStringLiteral("1.2"));
        QCOMPARE(Tools::GetRelativeCode(QStringLiteral("Stok.Kart")), QStringLiteral("Stok"));
        QCOMPARE(Tools::GetRelativeCode(QStringLiteral("Stok")), QString());

        QCOMPARE(Tools::FindAlphaNumericChars(QStringLiteral("a1b2-")), QStringLiteral("ab-"));
        QCOMPARE(Tools::DeleteAlphaNumericChars(QStringLiteral("(0532) 123-45 67")), QStringLiteral("05321234567"));

        QVERIFY(Tools::isExist(3, {1, QStringLiteral("3"), 4.0}));
        QVERIFY(Tools::isExist(4, {4.0}));
        QVERIFY(!Tools::isExist(5, {1, 2, QStringLiteral("x")}));
        QVERIFY(!Tools::isExist(0, {}));
    }

    void extractWordByDelimiter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("middle") << "a,b,c" << 1 << "b";
        QTest::newRow("blanks kept") << " a , b" << 1 << " b";
        QTest::newRow("quoted part") << "\"x,y\",z" << 0 << "x,y";
        QTest::newRow("after quoted part") << "\"x,y\",z" << 1 << "z";
        QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\",z" << 0 << "say \"hi\"";
        QTest::newRow("empty part") << "a,,b" << 1 << "";
        QTest::newRow("trailing delimiter") << "a," << 1 << "";
    }
    void extractWordByDelimiter()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QCOMPARE(Tools::ExtractWordByDelimiter(u',', text, index), expected);
    }

    void extractWordBeyondThePartsRaises()
    {
        QVERIFY_THROWS_EXCEPTION(EListError, Tools::ExtractWordByDelimiter(u',', QStringLiteral("a,b"), 2));
        QVERIFY_THROWS_EXCEPTION(EListError, Tools::ExtractWordByDelimiter(u',', QString(), 0));
        QVERIFY_THROWS_EXCEPTION(EListError, Tools::ExtractWordByDelimiter(u',', QStringLiteral("a"), -1));
    }

    void hexToColor()
    {
        QCOMPARE(Tools::HexToColor(QStringLiteral("FF0000")), 255);
        QCOMPARE(Tools::HexToColor(QStringLiteral("00ff00")), 65280);
        QCOMPARE(Tools::HexToColor(QStringLiteral("0000FF")), 16711680);
        QCOMPARE(Tools::HexToColor(QStringLiteral("102030")), 0x10 + 0x20 * 256 + 0x30 * 65536);
        for (const char *bad : {"#FF0000", "GG0000", "FF00", "", "+10000"})
            QVERIFY_THROWS_EXCEPTION(EConvertError, Tools::HexToColor(QString::fromLatin1(bad)));
    }

    void phoneNumbers()
    {
        QString out = QStringLiteral("unchanged");
        QVERIFY(!Tools::ValidatePhone(QStringLiteral("12345"), out));
        QCOMPARE(out, QStringLiteral("unchanged"));
        QVERIFY(Tools::ValidatePhone(QStringLiteral("(0532) 123 45 67"), out));
        QCOMPARE(out, QStringLiteral("905321234567"));
        QVERIFY(Tools::ValidatePhone(QStringLiteral("5321234567"), out));
        QCOMPARE(out, QStringLiteral("905321234567"));
        QVERIFY(Tools::ValidatePhone(QStringLiteral("+90 532 123 45 67"), out));
        QCOMPARE(out, QStringLiteral("905321234567"));

        QCOMPARE(Tools::GetValidatedPhoneNumber(QStringLiteral("123"), QStringLiteral("0532 123 45 67")),
                 QStringLiteral("905321234567"));
        QCOMPARE(Tools::GetValidatedPhoneNumber(QStringLiteral("0212 555 11 22"), QStringLiteral("0532 123 45 67")),
                 QStringLiteral("902125551122"));
        QCOMPARE(Tools::GetValidatedPhoneNumber(QStringLiteral("123"), QString()), QString());

        QVERIFY(Tools::IsEmptyTelefon(QStringLiteral("(___) ___-__-__")));
        QVERIFY(Tools::IsEmptyTelefon(QStringLiteral("0")));
        QVERIFY(Tools::IsEmptyTelefon(QStringLiteral(" (0___) ___ __ __ ")));
        QVERIFY(Tools::IsEmptyTelefon(QString()));
        QVERIFY(!Tools::IsEmptyTelefon(QStringLiteral("(532) 123-__-__")));
        QVERIFY(!Tools::IsEmptyTelefon(QStringLiteral("00")));
    }

    void nameSplitting_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("adi");
        QTest::addColumn<QString>("sAdi");
        QTest::newRow("two first names") << QStringLiteral("Ayşe Nur Yılmaz") << QStringLiteral("Ayşe Nur")
                                         << QStringLiteral("Yılmaz");
        QTest::newRow("first and last") << QStringLiteral("Ali Işık") << QStringLiteral("Ali") << QStringLiteral("Işık");
        QTest::newRow("single word keeps surname") << QStringLiteral("Cem") << QStringLiteral("Cem")
                                                   << QStringLiteral("(önceki)");
        QTest::newRow("leading blank") << QStringLiteral("  Cem") << QStringLiteral("Cem") << QStringLiteral("(önceki)");
        QTest::newRow("doubled blank") << QStringLiteral("Ayşe  Nur Yılmaz") << QStringLiteral("Ayşe  Nur")
                                       << QStringLiteral("Yılmaz");
        QTest::newRow("empty") << QString() << QString() << QStringLiteral("(önceki)");
    }
    void nameSplitting()
    {
        QFETCH(QString, full);
        QFETCH(QString, adi);
        QFETCH(QString, sAdi);
        QString outAdi;
        QString outSAdi = QStringLiteral("(önceki)");
        Tools::GetAdiSAdi(full, outAdi, outSAdi);
        QCOMPARE(outAdi, adi);
        QCOMPARE(outSAdi, sAdi);
    }

    void uniqueTexts()
    {
        const QString guid = Tools::GenerateGuid();
        QCOMPARE(guid.size(), 38);
        QVERIFY(guid.startsWith(u'{') && guid.endsWith(u'}'));
        QCOMPARE(guid, guid.toUpper());
        QVERIFY(guid != Tools::GenerateGuid());
        const QString uuid = Tools::GenerateUUID();
        QCOMPARE(uuid.size(), 36);
        QVERIFY(!uuid.contains(u'{'));
        const QString file = Tools::GenerateFilename(QStringLiteral(".xml"));
        QVERIFY(file.startsWith(u'{') && file.endsWith(QStringLiteral("}.xml")));
    }

    void randomWords()
    {
        const QString consonants = QStringLiteral("abcçdefgğhjklmnprqsştvwyz");
        const QString vowels = QStringLiteral("aeıioöuü");
        for (int length : {1, 2, 5, 8, 13}) {
            for (int round = 0; round < 50; ++round) {
                const QString word = Tools::RandomWordGenerator(length);
                QCOMPARE(word.size(), length);
                QVERIFY2(word[0].isUpper(), qPrintable(word));
                const QString lower = QString(word[0] == u'I' ? QChar(u'ı') : word[0] == u'İ' ? QChar(u'i') : word[0].toLower())
                    + word.mid(1);
                for (int i = 0; i < lower.size(); ++i)
                    QVERIFY2((i % 2 == 0 ? consonants : vowels).contains(lower[i]), qPrintable(word));
            }
        }
        QVERIFY(Tools::RandomWordGenerator(0).isEmpty());
    }

    void xmlReading()
    {
        QDomDocument document;
        const QString xml = QStringLiteral("<Invoice><cbc:ID schemeID=\"VKN\">  1234567890 </cbc:ID>"
                                           "<cac:Party><cbc:Name>Eczane</cbc:Name></cac:Party>"
                                           "<cbc:Note kind=\"G%1nlük\">x</cbc:Note></Invoice>")
                                .arg(QString(QChar(0xC3)) + QChar(0xBC));
        QVERIFY(document.setContent(xml));
        const QDomElement root = document.documentElement();

        QCOMPARE(Tools::GetNodeValue(root, QStringLiteral("cbc:ID")), QStringLiteral("1234567890"));
        QCOMPARE(Tools::GetNodeValue(root, QStringLiteral("cbc:Missing")), QString());
        QCOMPARE(Tools::GetNodeAttrValue(root, QStringLiteral("cbc:ID"), QStringLiteral("def")), QStringLiteral("VKN"));
        QCOMPARE(Tools::GetNodeAttrValue(root, QStringLiteral("cbc:ID"), QStringLiteral("def"), QStringLiteral("other")),
                 QString());
        QCOMPARE(Tools::GetNodeAttrValue(root, QStringLiteral("cbc:Missing"), QStringLiteral("def")),
                 QStringLiteral("def"));
        QCOMPARE(Tools::GetNodeAttrValue(root, QStringLiteral("cbc:Note"), QString(), QStringLiteral("kind")),
                 QStringLiteral("Günlük"));

        QVERIFY(Tools::isXmlStringUbl(QStringLiteral("<Invoice><cbc:ProfileID>TEMELFATURA</cbc:ProfileID></Invoice>")));
        QVERIFY(!Tools::isXmlStringUbl(QStringLiteral("<Invoice><cbc:ID>1</cbc:ID></Invoice>")));
    }

    void xmlWriting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isText");
        QTest::addColumn<bool>("added");
        QTest::newRow("zero amount skipped") << "0.00" << true << false;
        QTest::newRow("zero skipped") << "0" << true << false;
        QTest::newRow("empty skipped") << "" << true << false;
        QTest::newRow("amount added") << "12.50" << true << true;
        QTest::newRow("zero amount forced") << "0.00" << false << true;
        QTest::newRow("empty forced") << "" << false << true;
    }
    void xmlWriting()
    {
        QFETCH(QString, text);
        QFETCH(bool, isText);
        QFETCH(bool, added);
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("cac:LegalMonetaryTotal"));
        document.appendChild(root);
        const QDomElement element = Tools::AddElementAndText(root, QStringLiteral("cbc:PayableAmount"), text, isText);
        QCOMPARE(!element.isNull(), added);
        QCOMPARE(root.childNodes().count(), added ? 1 : 0);
        if (added) {
            QCOMPARE(root.firstChildElement().tagName(), QStringLiteral("cbc:PayableAmount"));
            QCOMPARE(root.firstChildElement().text(), text);
        }
    }
};

QTEST_GUILESS_MAIN(TestToolsText)
#include "tst_toolstext.moc"
