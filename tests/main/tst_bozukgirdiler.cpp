// Damaged and hostile files for every reader of outside files: workbooks
// (.xlsx, .xls), the price-list file and the news stream. Each case is read
// as a pharmacist's machine would meet it; the reader either gives rows or
// raises the program's exception with a Turkish message, never crashes,
// never takes gigabytes. Besides the tables, a bounded run over generated
// mutations of good files. The sanitizer build (./dev.sh sanitize) runs
// this program too.

#include "main/News.h"
#include "stock/FiyatDosyasi.h"
#include "stock/TabloOkuyucu.h"
#include "stock/XlsCikti.h"
#include "tests/harness/Mutasyon.h"
#include "tests/harness/NewsStream.h"

#include "common/ApplicationExceptions.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <zip.h>

#include <cmath>
#include <functional>

namespace {

// A workbook of the given parts, written with libzip (deflated).
bool zipYaz(const QString &aYol, const QList<QPair<QString, QByteArray>> &aParcalar)
{
    // libzip puts its error code here, but the caller only learns that opening failed.
    // ZIP_TRUNCATE empties an archive already at aYol, so a test can write the same file name for
    // row after row.
    int hata = 0;
    zip_t *z = zip_open(QFile::encodeName(aYol).constData(), ZIP_CREATE | ZIP_TRUNCATE, &hata);
    if (!z)
        return false;
    for (const auto &[ad, icerik] : aParcalar) {
        // libzip reads the buffer when the archive is closed.
        void *kopya = malloc(size_t(std::max<qsizetype>(icerik.size(), 1)));
        // At least one byte is allocated above because malloc(0) may return null, while an empty
        // part still needs a buffer. Only the true size is copied and passed on.
        memcpy(kopya, icerik.constData(), size_t(icerik.size()));
        // The last argument hands the copy to libzip, which frees it together with the source, so
        // it must not be freed here.
        zip_source_t *kaynak = zip_source_buffer(z, kopya, zip_uint64_t(icerik.size()), 1);
        // zip_file_add takes over the source only when it succeeds. After a failure it is still
        // ours to free, and zip_source_free accepts null. Discarding then drops the archive
        // without writing it.
        if (!kaynak || zip_file_add(z, ad.toUtf8().constData(), kaynak, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(kaynak);
            zip_discard(z);
            return false;
        }
    }
    // Compression and writing happen in this call, so a full disk or an unwritable path shows up
    // here and not in the loop.
    return zip_close(z) == 0;
}

// The parts of a workbook whose first sheet holds aSayfaIci inside <sheetData>.
QList<QPair<QString, QByteArray>> kitapParcalari(const QByteArray &aSayfaIci)
{
    // The reader's path to the sheet runs from the sheet's r:id "rId1" through the relationships
    // to worksheets/sheet1.xml. Shared string 0 is "Barkod" and 1 is "Fiyat". The sheet must stay
    // the last part, as xlsxBombIsRefused replaces it through last().
    return {{QStringLiteral("xl/workbook.xml"),
             "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
            {QStringLiteral("xl/_rels/workbook.xml.rels"),
             "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
            {QStringLiteral("xl/sharedStrings.xml"), "<sst><si><t>Barkod</t></si><si><t>Fiyat</t></si></sst>"},
            {QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet><sheetData>" + aSayfaIci + "</sheetData></worksheet>"}};
}

using kalmora::test::Bozulmus;

QByteArray dosyaOku(const QString &aYol)
{
    QFile f(aYol);
    // A file that can't be opened gives the same empty array as an empty file, so callers that
    // need content have to check for it.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool dosyaYaz(const QString &aYol, const QByteArray &aIcerik)
{
    QFile f(aYol);
    // The old content is dropped first, so a short mutation keeps no tail of a longer one written
    // before it. A partial write counts as failure.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(aIcerik) == aIcerik.size();
}

// The spreadsheet reader on aYol: the rows, or the message of the exception it raised.
struct TOkuma {
    // Stays empty when the reader raised, since the assignment is then never reached.
    QList<QStringList> Satirlar;
    // Empty means the file was read.
    QString Hata;
};
TOkuma tabloOku(const QString &aYol)
{
    TOkuma o;
    // Only the program's own exception becomes a result. Any other type passes through and fails
    // the test run.
    try {
        o.Satirlar = TabloOkuyucu::IlkSayfa(aYol);
    } catch (const Exception &e) {
        o.Hata = e.Message();
    }
    return o;
}

// Counts the padding cells too: the rows {"Barkod", "", "Fiyat"}, {} and {"", "12.5"} give 3 + 0 +
// 2 = 5.
qsizetype hucreSayisi(const QList<QStringList> &aSatirlar)
{
    qsizetype n = 0;
    for (const QStringList &s : aSatirlar)
        n += s.size();
    return n;
}

// Generated mutations: how many, and how long a run may take at most.
constexpr int kMutasyon = 300;

} // namespace

// One Qt Test object whose slots share a temporary folder, deleted with the object. Table tests
// pair a _data slot, which lists the cases, with a slot of the same name that runs once per row.
// Mutation tests start from a good input and accept either a result or, where the reader may
// refuse, an Exception.
class TestBozukGirdiler : public QObject {
    Q_OBJECT
    QTemporaryDir klasor;

    QString yol(const QString &aAd) const { return klasor.filePath(aAd); }

    // A run over mutations of aIyi, each written to a file and read by aOku;
    // aOku must return normally or raise Exception.
    void mutasyonlar(const QByteArray &aIyi, const QString &aUzanti, const std::function<void(const QString &)> &aOku)
    {
        // The seed is fixed, so each run produces the same mutations and a failure can be
        // repeated.
        QRandomGenerator rastgele(20261218);
        const QString dosya = yol(QStringLiteral("mutasyon") + aUzanti);
        for (int i = 0; i < kMutasyon; ++i) {
            QVERIFY(dosyaYaz(dosya, Bozulmus(aIyi, rastgele)));
            // A refusal is as good an outcome as a result, so the exception is dropped and the
            // loop goes on. A crash or a foreign exception still ends the test.
            try {
                aOku(dosya);
            } catch (const Exception &) {
            }
        }
    }

private Q_SLOTS:
    // Qt Test calls this first and skips the other slots if it fails, so they can rely on the
    // folder.
    void initTestCase() { QVERIFY(klasor.isValid()); }

    // --- Open XML workbooks ---------------------------------------------

    void xlsxSheets_data()
    {
        // An empty hata selects the success check in xlsxSheets. In rows with a message the two
        // counts are not compared, and their zeros are only fillers.
        QTest::addColumn<QByteArray>("sayfa");
        QTest::addColumn<QString>("hata");   // part of the message; empty: read
        QTest::addColumn<int>("satir");      // rows read
        QTest::addColumn<int>("hucre");      // cells read, empty ones included
        const QString adres = QStringLiteral("geçersiz hücre adresi");
        const QString satirNo = QStringLiteral("geçersiz satır numarası");
        const QString buyuk = QStringLiteral("çalışma sayfası çok büyük");
        // Row 1 has two cells. Row 2 has A2 and C2, and the skipped B2 is filled in, giving three:
        // 5 in all.
        QTest::newRow("good") << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
                                            "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>869</t></is></c>"
                                            "<c r=\"C2\"><v>12.5</v></c></row>")
                              << QString() << 2 << 5;
        // b1 counts as column B, so an empty A is put before it: one row, two cells.
        QTest::newRow("lower-case column") << QByteArray("<row r=\"1\"><c r=\"b1\"><v>1</v></c></row>") << QString() << 1 << 2;
        // Without references, each cell takes the next column and each row the next line: 2 + 1
        // cells.
        QTest::newRow("no references") << QByteArray("<row><c><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c></row>")
                                       << QString() << 2 << 3;
        // XFD is 24 * 676 + 6 * 26 + 4 = 16384, the last column allowed. The 16383 cells before it
        // are padding.
        QTest::newRow("last column") << QByteArray("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c></row>") << QString() << 1
                                     << 16384;
        QTest::newRow("reference without column") << QByteArray("<row r=\"1\"><c r=\"1\"><v>1</v></c></row>") << adres
                                                  << 0 << 0;
        // Read in base 26, these letters come to about 217 billion, more than a 32-bit int holds.
        // An overflow must not wrap round to a valid column.
        QTest::newRow("eight letters") << QByteArray("<row r=\"1\"><c r=\"ZZZZZZZZ1\"><v>1</v></c></row>") << adres << 0
                                       << 0;
        // This one is 321,272,406, which does fit in an int, so only the column limit can refuse
        // it.
        QTest::newRow("six letters") << QByteArray("<row r=\"1\"><c r=\"ZZZZZZ1\"><v>1</v></c></row>") << adres << 0 << 0;
        // Column 16385, one past the limit; together with the "last column" row it pins the
        // boundary from both sides.
        QTest::newRow("past the last column") << QByteArray("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>") << adres << 0
                                              << 0;
        QTest::newRow("letters only") << QByteArray("<row r=\"1\"><c r=\"AB\"><v>1</v></c></row>") << adres << 0 << 0;
        QTest::newRow("not a reference") << QByteArray("<row r=\"1\"><c r=\"A1:B2\"><v>1</v></c></row>") << adres << 0 << 0;
        // Two billion still fits in a 32-bit int, so the row limit has to catch it and not the
        // number conversion.
        QTest::newRow("row two billion") << QByteArray("<row r=\"2000000000\"><c r=\"A2000000000\"><v>1</v></c></row>")
                                         << satirNo << 0 << 0;
        // A sheet has at most 1,048,576 rows; this is the next one.
        QTest::newRow("row past the last") << QByteArray("<row r=\"1048577\"/>") << satirNo << 0 << 0;
        QTest::newRow("row zero") << QByteArray("<row r=\"0\"/>") << satirNo << 0 << 0;
        QTest::newRow("row negative") << QByteArray("<row r=\"-3\"/>") << satirNo << 0 << 0;
        QTest::newRow("row not a number") << QByteArray("<row r=\"x\"/>") << satirNo << 0 << 0;
        QTest::newRow("row beyond int") << QByteArray("<row r=\"99999999999999999999\"/>") << satirNo << 0 << 0;
        // Many rows each reaching the last column: small file, far too many cells.
        QByteArray genis;
        // Each reference is valid by itself, but padding makes 400 * 16384 = 6,553,600 cells out
        // of less than 14 KB of XML. The refusal has to come from the running total.
        for (int r = 1; r <= 400; ++r)
            genis += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"XFD" + QByteArray::number(r) + "\"/></row>";
        QTest::newRow("wide rows") << genis << buyuk << 0 << 0;
        // Cells without references after the last column.
        QByteArray uzun = "<row r=\"1\"><c r=\"XFD1\"/>";
        // The cell follows XFD, so its implied column is 16385, and it gets the same message as a
        // written address out of range.
        uzun += "<c><v>1</v></c></row>";
        QTest::newRow("cell after the last column") << uzun << adres << 0 << 0;
        // Only indexes 0 and 1 exist. A bad index does not refuse the sheet: both cells still
        // count, and their text is not checked here.
        QTest::newRow("shared string out of range")
            << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>99999</v></c><c r=\"B1\" t=\"s\"><v>-1</v></c></row>")
            << QString() << 1 << 2;
        // kitapParcalari still appends its closing tags, so the XML fails on mismatched tags, not
        // on a missing end. The expected text is just the common prefix, leaving the parser's
        // wording open.
        QTest::newRow("cut short") << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1") << QStringLiteral("Excel dosyası okunamadı")
                                   << 0 << 0;
        // The tags balance, so depth is the only thing wrong with this cell.
        QTest::newRow("nested 300,000 deep in a cell")
            << "<row r=\"1\"><c r=\"A1\"><v>" + QByteArray("<a>").repeated(300000) + QByteArray("</a>").repeated(300000)
                   + "</v></c></row>"
            << QStringLiteral("xl/worksheets/sheet1.xml bölümü 256 düzeyden derin iç içe yapı içeriyor") << 0 << 0;
    }
    void xlsxSheets()
    {
        QFETCH(QByteArray, sayfa);
        QFETCH(QString, hata);
        QFETCH(int, satir);
        QFETCH(int, hucre);
        const QString dosya = yol(QStringLiteral("sayfa.xlsx"));
        QVERIFY(zipYaz(dosya, kitapParcalari(sayfa)));
        const TOkuma o = tabloOku(dosya);
        if (hata.isEmpty()) {
            QVERIFY2(o.Hata.isEmpty(), qPrintable(o.Hata));
            QCOMPARE(o.Satirlar.size(), satir);
            QCOMPARE(hucreSayisi(o.Satirlar), qsizetype(hucre));
        } else {
            // The prefix is common to the reader's refusals; the part from the table shows that
            // this case was refused for its own reason.
            QVERIFY2(o.Hata.startsWith(QStringLiteral("Excel dosyası okunamadı: ")) && o.Hata.contains(hata),
                     qPrintable(o.Hata));
        }
    }

    void xlsxGoodCellValues()
    {
        const QString dosya = yol(QStringLiteral("iyi.xlsx"));
        QVERIFY(zipYaz(dosya, kitapParcalari("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c></row>"
                                             "<row r=\"3\"><c r=\"B3\"><v>12.5</v></c></row>")));
        const QList<QStringList> s = TabloOkuyucu::IlkSayfa(dosya);
        // The missing B1 becomes an empty string and the missing row 2 an empty row, so positions
        // match the sheet. Rows end at their last cell and are not padded to equal width.
        QCOMPARE(s, (QList<QStringList>{{"Barkod", "", "Fiyat"}, {}, {"", "12.5"}}));
    }

    // A part that unpacks far beyond any sheet (a deflate bomb) is refused
    // before it is unpacked.
    void xlsxBombIsRefused()
    {
        const QString dosya = yol(QStringLiteral("bomba.xlsx"));
        QByteArray sayfa = "<worksheet><sheetData>";
        sayfa += QByteArray(80 * 1024 * 1024, ' ');
        sayfa += "</sheetData></worksheet>";
        QList<QPair<QString, QByteArray>> parcalar = kitapParcalari({});
        // Replaces the sheet, the last part of the list, with 80 MiB of spaces between valid tags.
        parcalar.last().second = sayfa;
        sayfa.clear();
        QVERIFY(zipYaz(dosya, parcalar));
        // Confirms that the file on disk is small, so its own size gives no hint of what it
        // unpacks to.
        QVERIFY(QFileInfo(dosya).size() < 1024 * 1024);
        const TOkuma o = tabloOku(dosya);
        QVERIFY2(o.Hata.contains(QStringLiteral("xl/worksheets/sheet1.xml bölümü çok büyük")), qPrintable(o.Hata));
    }

    void xlsxArchives_data()
    {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("hata");
        QTest::newRow("not an archive") << QByteArray("bu bir çalışma kitabı değil") << QStringLiteral("ZIP arşivi değil");
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("Excel dosyası okunamadı");
    }
    void xlsxArchives()
    {
        QFETCH(QByteArray, icerik);
        QFETCH(QString, hata);
        const QString dosya = yol(QStringLiteral("arsiv.xlsx"));
        QVERIFY(dosyaYaz(dosya, icerik));
        const TOkuma o = tabloOku(dosya);
        QVERIFY2(o.Hata.contains(hata), qPrintable(o.Hata));
    }

    void xlsxMutations()
    {
        const QString iyi = yol(QStringLiteral("kaynak.xlsx"));
        QVERIFY(zipYaz(iyi, kitapParcalari("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
                                           "<row r=\"2\"><c r=\"A2\"><v>8690000000001</v></c><c r=\"B2\"><v>3.5</v></c></row>")));
        // The damage is done to the zipped bytes, not to the XML before packing.
        mutasyonlar(dosyaOku(iyi), QStringLiteral(".xlsx"), [](const QString &aDosya) {
            const QList<QStringList> s = TabloOkuyucu::IlkSayfa(aDosya);
            QVERIFY(s.size() <= 1048576);
        });
    }

    // --- binary workbooks ------------------------------------------------

    // A helper that dies, hangs up early or is missing: a Turkish message,
    // and this program goes on.
    void xlsHelperFailures_data()
    {
        QTest::addColumn<QByteArray>("betik"); // empty: no helper at all
        QTest::addColumn<QString>("hata");
        QTest::newRow("killed by a signal") << QByteArray("#!/bin/sh\nkill -SEGV $$\n") << QStringLiteral("dosya bozuk");
        // The script exits normally, but its only line has no newline at the end. That missing
        // newline is how cut output is told from complete output.
        QTest::newRow("output cut short") << QByteArray("#!/bin/sh\nprintf 'a\\tb'\n") << QStringLiteral("ilk sayfa okunamadı");
        // After C++ and shell unquoting the helper prints a\q and a newline: a complete line whose
        // escape is unknown.
        QTest::newRow("bad escape") << QByteArray("#!/bin/sh\nprintf 'a\\\\q\\n'\n") << QStringLiteral("ilk sayfa okunamadı");
        QTest::newRow("not a workbook") << QByteArray("#!/bin/sh\nexit 2\n")
                                        << QStringLiteral("Excel 97-2003 çalışma kitabı değil");
        QTest::newRow("unknown exit") << QByteArray("#!/bin/sh\nexit 77\n") << QStringLiteral("ilk sayfa okunamadı");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("Excel 97-2003 okuyucusu bulunamadı");
    }
    void xlsHelperFailures()
    {
        QFETCH(QByteArray, betik);
        QFETCH(QString, hata);
        const QString yardimci = yol(QStringLiteral("yardimci.sh"));
        // Removes the script of the previous row, so the "missing" case really finds no file.
        QFile::remove(yardimci);
        if (!betik.isEmpty()) {
            QVERIFY(dosyaYaz(yardimci, betik));
            QVERIFY(QFile::setPermissions(yardimci, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        // The override is undone before the check below, because a failing QVERIFY2 returns at
        // once and xlsMutations needs the real helper afterwards.
        const QByteArray onceki = qgetenv("KALMORA_XLS_OKUYUCU");
        qputenv("KALMORA_XLS_OKUYUCU", QFile::encodeName(yardimci));
        // The workbook itself is good, so the message can only come from the helper's behaviour.
        const TOkuma o = tabloOku(QFINDTESTDATA("../stock/simple2003.xls"));
        qputenv("KALMORA_XLS_OKUYUCU", onceki);
        QVERIFY2(o.Hata.startsWith(QStringLiteral("Excel dosyası okunamadı: ")) && o.Hata.contains(hata),
                 qPrintable(o.Hata));
    }

    void xlsHelperOutputRoundTrip()
    {
        QByteArray cikti;
        // Tab, backslash and line ends have a meaning in the output format, so they survive only
        // if they are escaped on writing and restored on reading.
        XlsCikti::SatirYaz({"a\tb", "c\\d", "e\r\nf"}, cikti);
        XlsCikti::SatirYaz({}, cikti);
        XlsCikti::SatirYaz({"", "son"}, cikti);
        const std::optional<QList<QStringList>> s = XlsCikti::Oku(cikti, 100);
        QVERIFY(s);
        QCOMPARE(*s, (QList<QStringList>{{"a\tb", "c\\d", "e\r\nf"}, {}, {"", "son"}}));
        // The three rows hold 3 + 0 + 2 = 5 cells, so a limit of 4 gives no result at all, not a
        // shortened table.
        QVERIFY(!XlsCikti::Oku(cikti, 4)); // more cells than allowed
    }

    void xlsMutations()
    {
        const QString kaynak = QFINDTESTDATA("../stock/simple2003.xls");
        // Without a working helper each mutation would raise an exception that mutasyonlar
        // accepts, and the test would pass without reading anything.
        QVERIFY(TabloOkuyucu::IlkSayfa(kaynak).size() >= 4); // the helper reads the good file
        const QByteArray iyi = dosyaOku(kaynak);
        QVERIFY(!iyi.isEmpty());
        mutasyonlar(iyi, QStringLiteral(".xls"), [](const QString &aDosya) { TabloOkuyucu::IlkSayfa(aDosya); });
    }

    // --- the price-list file ---------------------------------------------

    void priceListMutations()
    {
        TFiyatDosyasiKaydi k;
        k.STarih = QDate(2025, 3, 7);
        k.Barkodlar[0] = QStringLiteral("8691111111111");
        k.UrunAdi = QStringLiteral("PARASETAMOL 500 MG");
        k.IcAdedi = 20;
        k.KdvOrani = 10;
        k.Fiyat = 45.5;
        k.KamuIndirim = 11;
        const QByteArray iyi = FiyatDosyasi::Yaz({k, k, k}, QDate(2025, 4, 1));
        QRandomGenerator rastgele(18122026);
        for (int i = 0; i < kMutasyon * 10; ++i) {
            // No try here: unlike the workbook readers, this one must return for damaged input
            // too, with whatever records it could keep.
            const TFiyatDosyasi d = FiyatDosyasi::Oku(Bozulmus(iyi, rastgele));
            // Three records went in, and damage must not make more of them.
            QVERIFY(d.Kayitlar.size() <= 3);
            for (const TFiyatDosyasiKaydi &r : d.Kayitlar) {
                QVERIFY(r.STarih.isValid());
                // A damaged number field must not reach the caller as NaN or infinity.
                for (double v : {r.IcAdedi, r.KdvOrani, r.Fiyat, r.KamuIndirim})
                    QVERIFY(std::isfinite(v));
            }
        }
    }

    // --- the news stream --------------------------------------------------

    void newsMutations()
    {
        using namespace kalmora::test;
        const QByteArray iyi =
            newsFile({newsNode(QStringLiteral("Fiyat listesi"), QStringLiteral("18.12.2026 08:00"),
                               QStringLiteral("https://www.example.com"), 2,
                               {newsNode(QStringLiteral("Ayrıntı"), QStringLiteral("t"), QString(), 0)}),
                      newsNode(QStringLiteral("İkinci"), QString(), QString(), 1)});
        const QString dosya = yol(QStringLiteral("news.db"));
        // The good stream is stored first, so the file exists and is readable even if the first
        // mutations are all refused.
        QVERIFY(News::StoreReceivedNews(iyi, dosya));
        QRandomGenerator rastgele(5);
        for (int i = 0; i < kMutasyon * 10; ++i) {
            const QByteArray bozuk = Bozulmus(iyi, rastgele);
            bool okunur = true;
            try {
                // Only whether it raises matters; the verdict is compared with what
                // StoreReceivedNews decides on the same bytes.
                News::ReadNewsStream(bozuk);
            } catch (const Exception &) {
                okunur = false;
            }
            // Only a stream that reads replaces the stored one.
            const bool saklandi = News::StoreReceivedNews(bozuk, dosya);
            // One direction only: what was stored must be readable, but a readable stream may
            // still be turned down.
            QVERIFY(!saklandi || okunur);
            // Outside any try, so an exception here fails the test.
            News::ReadNewsFile(dosya); // the stored file always reads
        }
    }
};

QTEST_MAIN(TestBozukGirdiler)
#include "tst_bozukgirdiler.moc"
