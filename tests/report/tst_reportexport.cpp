// The exports of prepared pages: PDF text read back by pdftotext with its
// fonts embedded, symbols decoded back from a 300 dpi picture, plain text, and
// the spreadsheet read back by the program's own reader.

#include "ReportTestSupport.h"
#include "common/ApplicationExceptions.h"
#include "report/ReportExport.h"
#include "report/ReportJob.h"
#include "report/ReportSymbol.h"
#include "stock/TabloOkuyucu.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace reporttest;

namespace {

// Runs a tool and returns its standard output; fails the test when it is missing or fails.
QString arac(const QString &aProgram, const QStringList &aArguments)
{
    // The tool is looked up on the PATH. A missing one ends the whole test program through qFatal,
    // not just the current test, so the slots after it don't run either.
    const QString path = QStandardPaths::findExecutable(aProgram);
    if (path.isEmpty())
        qFatal("%s is missing (.ci/packages.txt)", qPrintable(aProgram));
    QProcess p;
    p.start(path, aArguments);
    // Output is read only after the process has ended, so it is complete. The wait is capped at 60
    // seconds, and it also returns false when the process could not start.
    if (!p.waitForFinished(60000))
        qFatal("%s did not finish", qPrintable(aProgram));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs a design through the job the way each test needs it: datasets and their names first, then
// the design, then Prepare. Both lists may be empty, as for the symbol tests, whose design uses no
// dataset.
TPreparedReport hazirla(const QByteArray &aDesign, const QList<TRaporVeriSeti> &aSets, const QStringList &aNames)
{
    TReportJob job;
    job.SetReportDatasets(aSets, aNames);
    job.LoadDesign(aDesign);
    return job.Prepare();
}

TRaporVeriSeti fiyatlar()
{
    // veriSeti sets up the text field and no rows; the price field is appended after it. Cells in
    // a row follow the order of Alanlar, so the name comes first and the price second. The price
    // is a real double, which lets the design format it and the spreadsheet keep it as a number.
    TRaporVeriSeti v = veriSeti(QStringLiteral("r"), {QStringLiteral("UrunAdi")}, {});
    v.Alanlar << TRaporVeriAlani{QStringLiteral("Fiyat"), QMetaType::Double, 0};
    v.Satirlar = {{QStringLiteral("İĞNE UÇLU ŞIRINGA çöğüş"), 1234.5}, {QStringLiteral("Gargara"), 7.0}};
    return v;
}

// The margins leave 90 units of the 100 wide page, filled by the title and by the 60 + 30 of the
// two columns. This constant is built before main runs, so tasarim has to work without an
// application object.
const QByteArray kListe = tasarim(
    QStringLiteral(R"(<band type="ReportTitle" height="8"><memo left="0" top="0" width="90" height="8" size="12" bold="1">Fiyat Listesi</memo></band>)"
                   R"(<band type="MasterData" height="6" dataset="R">)"
                   R"(<memo left="0" top="0" width="60" height="6">[{R.UrunAdi}]</memo>)"
                   R"(<memo left="60" top="0" width="30" height="6" align="right" format="#,##0.00 ₺">[{R.Fiyat}]</memo></band>)"),
    QStringLiteral(R"(<page width="100" height="60" left="5" top="5" right="5" bottom="5"/>)"));

} // namespace

class TestReportExport : public QObject {
    Q_OBJECT

private slots:
    void pdfTextsAndFonts();
    void symbolsDecode_data();
    void symbolsDecode();
    void plainText();
    void xlsxReadsBack();
    void unwritableFile();
};

void TestReportExport::pdfTextsAndFonts()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("liste.pdf"));
    ReportExport::Pdf(hazirla(kListe, {fiyatlar()}, {QStringLiteral("R")}), file, QStringLiteral("Fiyat Listesi"));
    // The final "-" sends the text to standard output, where arac picks it up.
    const QString text = arac(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("İĞNE UÇLU ŞIRINGA çöğüş")), qPrintable(text));
    // 1234.5 through "#,##0.00 ₺" gives a dot for thousands, a comma for decimals and two places.
    QVERIFY2(text.contains(QStringLiteral("1.234,50 ₺")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("7,00 ₺")), qPrintable(text));
    // Every font is embedded (pdffonts' "emb" column), the design's own among them.
    const QString listing = arac(QStringLiteral("pdffonts"), {file});
    // The first two lines are the column headings and the dashes under them. Without the emptiness
    // check, a PDF with no fonts would pass the loop unseen.
    const QStringList fonts = listing.split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString &f : fonts) {
        // Columns are counted from the end because a font type such as "CID TrueType" contains a
        // space. The last five words are emb, sub, uni and the two numbers of the object ID, so
        // emb is at size - 5.
        const QStringList cols = f.simplified().split(u' ');
        QVERIFY2(cols.size() > 4 && cols.at(cols.size() - 5) == QLatin1String("yes"), qPrintable(f));
    }
    QVERIFY2(listing.contains(QStringLiteral("LiberationSans")), qPrintable(listing));
}

void TestReportExport::symbolsDecode_data()
{
    QTest::addColumn<QString>("symbology");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ean13") << "ean13" << "8690000000005" << "EAN-13:8690000000005";
    // The check digit is added by the export: 8 + 3×6 + 9 = 35, and 5 more reaches the next
    // multiple of ten.
    QTest::newRow("ean13 from 12 digits") << "ean13" << "869000000000" << "EAN-13:8690000000005";
    QTest::newRow("code128") << "code128" << "ABC-123/x" << "CODE-128:ABC-123/x";
    QTest::newRow("qr") << "qr" << "https://example.org/ürün?a=1" << "QR-Code:https://example.org/ürün?a=1";
    // A pack's code, written in GS1 mode.
    QTest::newRow("datamatrix gs1") << "datamatrix" << "01086900000000052112345ABC1727030110LOT42"
                                    << "01086900000000052112345ABC1727030110LOT42";
    // zbarimg puts the symbol type before the data, dmtxread prints the data alone; hence no
    // prefix on the datamatrix rows.
    QTest::newRow("datamatrix plain") << "datamatrix" << "Serbest metin 123" << "Serbest metin 123";
}

void TestReportExport::symbolsDecode()
{
    QFETCH(QString, symbology);
    QFETCH(QString, data);
    QFETCH(QString, expected);
    const QString quoted = QLatin1Char('\'') + data + QLatin1Char('\'');
    const bool matrix = symbology == QLatin1String("datamatrix") || symbology == QLatin1String("qr");
    // The last arg call fills %3 and %4 in a single pass, so a percent sign in the data is not
    // taken for a placeholder. Escaping keeps characters such as & and < from breaking the XML.
    // Matrix symbols get a square, bar codes a wide box.
    const QByteArray d = tasarim(
        QStringLiteral(R"(<band type="ReportTitle" height="40"><barcode left="5" top="5" width="%1" height="%2" symbology="%3">%4</barcode></band>)")
            .arg(matrix ? 30 : 60)
            .arg(matrix ? 30 : 25)
            .arg(symbology, quoted.toHtmlEscaped()),
        QStringLiteral(R"(<page width="100" height="60" left="5" top="5" right="5" bottom="5"/>)"));
    const TPreparedReport r = hazirla(d, {}, {});
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("s.png"));
    QVERIFY(ReportExport::PageImage(r, 0, 300).save(png));
    QString decoded;
    if (symbology == QLatin1String("datamatrix"))
        decoded = arac(QStringLiteral("dmtxread"), {QStringLiteral("-n"), png}).trimmed();
    else
        decoded = arac(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png}).trimmed();
    QCOMPARE(decoded, expected);
    // The row's tag decides the expected answer, so renaming "datamatrix gs1" means changing it
    // here too. GS1Input must return something for that row and an empty result for the plain
    // text.
    if (symbology == QLatin1String("datamatrix"))
        QCOMPARE(!ReportSymbol::GS1Input(data).isEmpty(), QTest::currentDataTag() == QLatin1String("datamatrix gs1"));
}

void TestReportExport::plainText()
{
    // The right aligned prices end in the same column, so the shorter one gets more padding. No
    // line break follows the last row.
    QCOMPARE(ReportExport::Text(hazirla(kListe, {fiyatlar()}, {QStringLiteral("R")})),
             QStringLiteral("Fiyat Listesi\n"
                            "İĞNE UÇLU ŞIRINGA çöğüş            1.234,50 ₺\n"
                            "Gargara                                7,00 ₺"));
}

void TestReportExport::xlsxReadsBack()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("liste.xlsx"));
    ReportExport::Xlsx(hazirla(kListe, {fiyatlar()}, {QStringLiteral("R")}), file);
    const QList<QStringList> rows = TabloOkuyucu::IlkSayfa(file);
    // One row for the title and one for each of the two records.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(TabloOkuyucu::Hucre(rows.at(0), 0), QStringLiteral("Fiyat Listesi"));
    QCOMPARE(TabloOkuyucu::Hucre(rows.at(1), 0), QStringLiteral("İĞNE UÇLU ŞIRINGA çöğüş"));
    // Prices stay numbers.
    QCOMPARE(TabloOkuyucu::Sayi(TabloOkuyucu::Hucre(rows.at(1), 1)), std::optional<double>(1234.5));
    QCOMPARE(TabloOkuyucu::Sayi(TabloOkuyucu::Hucre(rows.at(2), 1)), std::optional<double>(7));
}

void TestReportExport::unwritableFile()
{
    const TPreparedReport r = hazirla(kListe, {fiyatlar()}, {QStringLiteral("R")});
    // Nothing can be created under /proc, even by root, so opening the file fails for any user.
    const QString file = QStringLiteral("/proc/yok/liste");
    // Each lambda has its own type; wrapping them in std::function gives the list one common type
    // to loop over.
    for (const auto &write : {std::function<void()>([&] { ReportExport::Pdf(r, file + QStringLiteral(".pdf")); }),
                              std::function<void()>([&] { ReportExport::TextFile(r, file + QStringLiteral(".txt")); }),
                              std::function<void()>([&] { ReportExport::Xlsx(r, file + QStringLiteral(".xlsx")); })}) {
        try {
            write();
            QFAIL("written");
        } catch (const Exception &e) {
            // The expected text stops before the extension, so one check fits all three exports.
            QVERIFY2(e.Message().contains(QStringLiteral("yazılamadı: /proc/yok/liste")), qPrintable(e.Message()));
        }
    }
}

QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
