// Data-matrix labels, price tags and address labels: the data-matrix text
// rules, an Excel sheet whose unreadable expiry is skipped and reported
// (never labelled with an empty date), scanned text files, the number of
// price tags and their digits-only barcodes, address labels of the selected
// rows only; each printed through its default design.

#include "report/TabloXlsx.h"
#include "report/data/KarekodEtiketleri.h"
#include "report/stock/forms/FAdresEtiketBasimi.h"
#include "report/stock/forms/FFiyatBandrolBasimi.h"
#include "report/stock/forms/FKareKodYazdirma.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace kalmora::test;
namespace E = KarekodEtiketleri;

namespace {
std::optional<QString> urunYok(const QString &) { return std::nullopt; }
} // namespace

// The slots share one database, one temporary folder and one product. The static file chooser of
// TFKareKodYazdirma is shared too: once set, it outlives the form and the slot that set it, until
// cleanupTestCase resets it.
class TestEtiketler : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    QTemporaryDir dir;
    // Id of the one product in the database, set by initTestCase and added to the price tag list
    // by fiyatBandrolleri.
    int urun = 0;

private slots:
    void initTestCase()
    {
        o.Open();
        for (const char *b : {"TFKareKodYazdirma", "TFFiyatBandrolBasimi", "TFAdresEtiketBasimi"})
            raporfx::TEkranOrtami::Tasarimlar(QLatin1String(b));
        urun = o.d.Urun(QStringLiteral("8690000000011"), QStringLiteral("AĞRI KESİCİ"), o.d.Grup(QStringLiteral("İLAÇ")));
        // The price tag test expects this amount back, as 45.5 in the list and as "45,50" in the
        // printout.
        o.d.Fiyat(urun, 2, QDateTime::currentDateTime().addDays(-3), 45.5);
        // Two accounts of different kinds, entered in reverse alphabetical order so that
        // adresEtiketleri can tell sorting by name from order of entry.
        o.Cari(QStringLiteral("ÇAĞLAR DEPO"), 1);
        o.Cari(QStringLiteral("AYDIN ECZA"), 2);
    }
    void cleanupTestCase()
    {
        // The chooser is static, so a function left in it would stay in force after this class has
        // finished.
        TFKareKodYazdirma::DosyaSecici = nullptr;
        o.Close();
    }

    // Each row gives a barcode, an expiry and the expected text; serial S1 and batch P1 are fixed
    // in kareKodMetni. The text is 01, a 0, the barcode in 13 characters, 21 and the serial, 17
    // and the expiry as yyMMdd, then 10 and the batch.
    void kareKodMetni_data()
    {
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QDate>("miad");
        QTest::addColumn<QString>("beklenen");
        // An expiry on the 17th puts a "w" between the serial and the 17 marker: S1, w, 17,
        // 270317, 10, P1. The next row, with day 1, goes from S1 straight to 17.
        QTest::newRow("17th: w") << QStringLiteral("8690000000011") << QDate(2027, 3, 17)
                                 << QStringLiteral("010869000000001121S1w1727031710P1");
        QTest::newRow("other day") << QStringLiteral("8690000000011") << QDate(2027, 3, 1)
                                   << QStringLiteral("010869000000001121S11727030110P1");
        // The barcode field keeps its width of 13: the 12 characters are followed by one blank,
        // which is the space before 21 in the expected text.
        QTest::newRow("12 characters padded") << QStringLiteral("869000000001") << QDate(2027, 3, 1)
                                              << QStringLiteral("010869000000001 21S11727030110P1");
        // The surplus is cut at the end: 86900000000119 loses its final 9 and gives the same text
        // as the 13-character barcode.
        QTest::newRow("14 characters cut") << QStringLiteral("86900000000119") << QDate(2027, 3, 1)
                                           << QStringLiteral("010869000000001121S11727030110P1");
        // An empty barcode gives an empty text, not a text with a blank barcode field.
        QTest::newRow("no barcode") << QString() << QDate(2027, 3, 1) << QString();
    }
    void kareKodMetni()
    {
        QFETCH(QString, barkod);
        QFETCH(QDate, miad);
        QFETCH(QString, beklenen);
        QCOMPARE(E::KareKod(barkod, QStringLiteral("S1"), miad, QStringLiteral("P1")), beklenen);
    }

    // A heading and 5 rows: one barcode without a product, one unreadable
    // expiry (skipped and reported), a leading zero dropped once.
    void excelSatirlari()
    {
        const QList<QStringList> rows = {
            {QStringLiteral("Barkod"), QStringLiteral("Seri"), QStringLiteral("Parti"), QStringLiteral("Miad")},
            {QStringLiteral("08690000000011"), QStringLiteral("A1"), QStringLiteral("L-1"), QStringLiteral("2027-03-01")},
            {QStringLiteral("008690000000011"), QStringLiteral("A2"), QStringLiteral("L1"), QStringLiteral("2027-03-01")},
            {QStringLiteral("8690000000011"), QStringLiteral("A3"), QStringLiteral("L1"), QStringLiteral("46447")},
            {QStringLiteral("8690000000099"), QStringLiteral("A4"), QStringLiteral("L1"), QStringLiteral("2027-03-01")},
            {QStringLiteral("8690000000011"), QStringLiteral("A5"), QStringLiteral("L1"), QStringLiteral("31.02.2027x")}};
        // Stands in for the product lookup. It knows the barcode with and without one leading
        // zero, so the row that keeps a zero is still accepted and its stored barcode can be
        // checked.
        auto bul = [](const QString &b) -> std::optional<QString> {
            if (b == QStringLiteral("8690000000011") || b == QStringLiteral("08690000000011"))
                return QStringLiteral("AĞRI KESİCİ");
            return std::nullopt;
        };
        QStringList atlanan;
        const QList<TSeriBilgileri> l = E::TablodanAl(rows, bul, &atlanan);
        // Five data rows give three records: the barcode without a product and the unreadable
        // expiry are left out, and the heading yields no record either.
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].Barkod, QStringLiteral("8690000000011"));
        // The batch was given as "L-1" and appears as L1, so the dash does not reach the
        // data-matrix text.
        QCOMPARE(l[0].KareKod, QStringLiteral("010869000000001121A11727030110L1"));
        // 008690000000011 becomes 08690000000011, not 8690000000011.
        QCOMPARE(l[1].Barkod, QStringLiteral("08690000000011")); // only one zero dropped
        // Workbook day numbers count from 30 December 1899, which makes 46447 the first of March
        // 2027.
        QCOMPARE(l[2].MiadTarihi.date(), QDate(2027, 3, 1)); // a workbook day number
        // The unreadable expiry is the single entry reported; the heading and the barcode without
        // a product are dropped silently.
        QCOMPARE(atlanan.size(), 1);
        // The row number counts from 1 and includes the heading, so the sixth entry of rows is
        // reported as row 6, as a spreadsheet numbers it.
        QVERIFY2(atlanan[0].startsWith(QStringLiteral("Satır 6: 8690000000011 / A5")), qPrintable(atlanan.join(u'\n')));
        // An invalid QDate sorts before every valid one, so this also fails for a record that came
        // through with an empty date.
        for (const TSeriBilgileri &s : l)
            QVERIFY(s.MiadTarihi.date() > QDate(2000, 1, 1));
    }

    void seriOlusturVeDosyalar()
    {
        TFKareKodYazdirma e;
        QVERIFY(showActive(&e));
        // nothing to print
        auto bos = std::make_shared<TInteractionRecord>();
        {
            Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(bos));
            e.findChild<QAction *>(QStringLiteral("btnYazdir"))->trigger();
        }
        // The empty list is answered with a warning; the action is triggered inside the scope so
        // that the message is recorded.
        QCOMPARE(bos->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Uyarı|Yazdırılacak KareKod Bulunamadı!")});
        Kontrol<QLineEdit>(&e, QStringLiteral("edtBarkod"))->setText(QStringLiteral("8690000000011"));
        Kontrol<QLineEdit>(&e, QStringLiteral("edtSeriNo"))->setText(QStringLiteral("123"));
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtMiadTarihi"))->SetDate(QDate(2025, 6, 30));
        Kontrol<QLineEdit>(&e, QStringLiteral("edtPartiNo"))->setText(QStringLiteral("A1"));
        Kontrol<QSpinBox>(&e, QStringLiteral("edtAdet"))->setValue(3);
        Kontrol<QPushButton>(&e, QStringLiteral("btnSeriOlustur"))->click();
        // The second click appends to the list: 3 + 3 = 6 records.
        Kontrol<QPushButton>(&e, QStringLiteral("btnSeriOlustur"))->click();
        QCOMPARE(e.SeriBilgileriList().size(), 6);
        // Generating from the input fields looks the name up by barcode, unlike rows typed in the
        // grid, which keep an empty name.
        QCOMPARE(e.SeriBilgileriList().at(0).UrunAdi, QStringLiteral("AĞRI KESİCİ"));
        QCOMPARE(e.dsMain->rowCount(), 6);
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e.KareKodYazdir(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("Karekod Listesi")) && text.contains(QStringLiteral("AĞRI KESİCİ")), qPrintable(text + hata));

        // an Excel sheet appends, its unreadable expiry reported
        const QString xlsx = dir.filePath(QStringLiteral("seriler.xlsx"));
        // The cells are all text, including the dates, and the headings are passed to Yaz
        // separately. The second row has a known barcode and fails on its expiry alone.
        const QList<QStringList> sheet = {{QStringLiteral("08690000000011"), QStringLiteral("X1"), QStringLiteral("L1"), QStringLiteral("2027-03-01")},
                                          {QStringLiteral("08690000000011"), QStringLiteral("X2"), QStringLiteral("L1"), QStringLiteral("bozuk")}};
        TabloXlsx::Yaz(xlsx, QStringLiteral("Sayfa1"),
                       {{QStringLiteral("Barkod")}, {QStringLiteral("Seri")}, {QStringLiteral("Parti")}, {QStringLiteral("Miad")}},
                       int(sheet.size()), [&](int r, int c) { return QVariant(sheet[r][c]); });
        // Takes the place of the file dialog. The path is captured by value because the function
        // stays in the static member after this slot's variables are gone.
        TFKareKodYazdirma::DosyaSecici = [xlsx](QWidget *) { return QStringList{xlsx}; };
        auto record = std::make_shared<TInteractionRecord>();
        {
            Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
            Kontrol<QPushButton>(&e, QStringLiteral("btnDosyadanAl"))->click();
        }
        // 6 records plus the one readable row; X2 is reported and not added.
        QCOMPARE(e.SeriBilgileriList().size(), 7);
        QVERIFY2(record->Texts(QStringLiteral("message")).join(u'\n').contains(QStringLiteral("X2, miad tarihi okunamadı")),
                 qPrintable(record->Texts(QStringLiteral("message")).join(u'\n')));
        // a text file replaces the list; every line makes a record
        const QString txt = dir.filePath(QStringLiteral("okunan.txt"));
        QFile f(txt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The second line's barcode, 8690000000099, has no product in this database and is still
        // taken, unlike in the sheet import, which requires a product.
        f.write("010869000000001121S9-172703011042\r\n010869000000009921T1-172703011043\r\n");
        // Closing flushes the buffered text to disk; it has to happen before the form reads the
        // file.
        f.close();
        TFKareKodYazdirma::DosyaSecici = [txt](QWidget *) { return QStringList{txt}; };
        Kontrol<QPushButton>(&e, QStringLiteral("btnDosyadanAl"))->click();
        // The 7 earlier records are gone and the two lines are the whole list.
        QCOMPARE(e.SeriBilgileriList().size(), 2);
        // The dash after S9 is removed from the scanned text; everything else is kept as read.
        QCOMPARE(e.SeriBilgileriList().at(0).KareKod, QStringLiteral("010869000000001121S9172703011042"));
        Kontrol<QPushButton>(&e, QStringLiteral("btnTemizle"))->click();
        QCOMPARE(e.dsMain->rowCount(), 0);
    }

    // Packs edited and added in the grid: posting a row composes its
    // data-matrix text from the row's fields (the product's name is not
    // looked up again); a row without an expiry is refused; after a sort of
    // the grid an edit still changes its own pack; the file and the
    // printout follow the list.
    void kareKodGridDuzenleme()
    {
        TFKareKodYazdirma e;
        QVERIFY(showActive(&e));
        Kontrol<QLineEdit>(&e, QStringLiteral("edtBarkod"))->setText(QStringLiteral("8690000000011"));
        Kontrol<QLineEdit>(&e, QStringLiteral("edtSeriNo"))->setText(QStringLiteral("123"));
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtMiadTarihi"))->SetDate(QDate(2025, 6, 30));
        Kontrol<QLineEdit>(&e, QStringLiteral("edtPartiNo"))->setText(QStringLiteral("A1"));
        Kontrol<QSpinBox>(&e, QStringLiteral("edtAdet"))->setValue(1);
        Kontrol<QPushButton>(&e, QStringLiteral("btnSeriOlustur"))->click();
        kalmora::ui::TNorvik_cxGrid *g = e.MasterGrid;
        kalmora::ui::TGridModel *m = e.dsMain;
        QVERIFY(!g->isColumnHidden(m->FindColumn(QStringLiteral("MiadTarihi"))));
        QVERIFY(g->isColumnHidden(m->FindColumn(QStringLiteral("KareKod"))));
        // Types a value into one cell the way a user would: makes the cell current, opens its
        // editor and fills it, leaving the editor open and the row unposted. The checks inside
        // return from this lambda only, so the calling slot runs on after a failure.
        const auto yaz = [&](int aSatir, const char *aAlan, const QString &aMetin) {
            g->setCurrentIndex(m->index(aSatir, m->FindColumn(QLatin1String(aAlan))));
            QVERIFY(g->OpenEditor());
            QWidget *editor = g->ActiveEditor();
            QVERIFY(editor);
            // A QDateEdit is edited section by section, so its date is set directly instead of
            // being typed over as a whole.
            if (auto *tarih = qobject_cast<QDateEdit *>(editor)) {
                tarih->setDate(QDate::fromString(aMetin, QStringLiteral("dd.MM.yyyy")));
                return;
            }
            // Selects the old content first, so that the typed text replaces it instead of being
            // added to it.
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, aMetin);
        };
        // Down on the row posts it; the editor left open is closed without writing.
        const auto yazVeBitir = [&] {
            QTest::keyClick(g->ActiveEditor(), Qt::Key_Down);
            if (QWidget *editor = g->ActiveEditor())
                QTest::keyClick(editor, Qt::Key_Escape);
        };
        // Return and Insert are sent to the grid itself, which therefore takes the focus first.
        g->setFocus();

        // The serial of the typed pack changed in its row (Enter edits it).
        g->setCurrentIndex(m->index(0, m->FindColumn(QStringLiteral("Barkod"))));
        QTest::keyClick(g, Qt::Key_Return);
        // Return on a browsed row starts editing it; posting must bring the state back to
        // dsBrowse, as checked after yazVeBitir.
        QCOMPARE(m->State(), kalmora::ui::TDataSetState::dsEdit);
        yaz(0, "SeriNo", QStringLiteral("999"));
        yazVeBitir();
        QCOMPARE(m->State(), kalmora::ui::TDataSetState::dsBrowse);
        QCOMPARE(e.SeriBilgileriList().size(), 1);
        QCOMPARE(e.SeriBilgileriList().at(0).SeriNo, QStringLiteral("999"));
        // Composed anew from the row: 01, 0, 8690000000011, 21, 999, 17, 250630, 10, A1. The old
        // serial 123 leaves no trace.
        QCOMPARE(e.SeriBilgileriList().at(0).KareKod, QStringLiteral("0108690000000011219991725063010A1"));
        // The name found when the pack was generated survives the edit.
        QCOMPARE(e.SeriBilgileriList().at(0).UrunAdi, QStringLiteral("AĞRI KESİCİ"));

        // A new pack: Insert, its fields typed, the 17th of a month.
        QTest::keyClick(g, Qt::Key_Insert);
        QCOMPARE(m->State(), kalmora::ui::TDataSetState::dsInsert);
        // The row number is taken from the model rather than assumed, and stays valid for the four
        // fields and for the check after posting.
        const int yeni = m->EditRow();
        yaz(yeni, "Barkod", QStringLiteral("8690000000011"));
        yaz(yeni, "SeriNo", QStringLiteral("S7"));
        yaz(yeni, "MiadTarihi", QStringLiteral("17.03.2027"));
        yaz(yeni, "PartiNo", QStringLiteral("B9"));
        yazVeBitir();
        QCOMPARE(m->State(), kalmora::ui::TDataSetState::dsBrowse);
        QCOMPARE(e.SeriBilgileriList().size(), 2);
        // The rule for the 17th holds for typed rows too: S7, w, 17, 270317, 10, B9.
        QCOMPARE(e.SeriBilgileriList().at(1).KareKod, QStringLiteral("010869000000001121S7w1727031710B9"));
        QCOMPARE(e.SeriBilgileriList().at(1).UrunAdi, QString());
        // The composed text is written back to the grid row as well, so the hidden KareKod column
        // and the list agree.
        QCOMPARE(m->FieldValue(yeni, QStringLiteral("KareKod")).toString(), QStringLiteral("010869000000001121S7w1727031710B9"));

        // Without an expiry the row is not taken.
        {
            // Has to be alive while the row is being posted, since the warning is raised by the
            // Down key.
            TRecordedInteraction interaction;
            QTest::keyClick(g, Qt::Key_Insert);
            const int eksik = m->EditRow();
            yaz(eksik, "Barkod", QStringLiteral("8690000000011"));
            QTest::keyClick(g->ActiveEditor(), Qt::Key_Down);
            QCOMPARE(interaction.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|Miad Tarihi alanına geçerli bir değer girmelisiniz!")});
            // The refused row stays in insert state with its input, so the user can correct it.
            QCOMPARE(m->State(), kalmora::ui::TDataSetState::dsInsert);
            // The editor is closed before Cancel drops the row. Without the cancel, the unfinished
            // row would still be pending when the counts and the sort below are reached.
            if (QWidget *editor = g->ActiveEditor())
                QTest::keyClick(editor, Qt::Key_Escape);
            m->Cancel();
        }
        QCOMPARE(e.SeriBilgileriList().size(), 2);
        QCOMPARE(m->rowCount(), 2);

        // Sorted by serial, descending: the new pack first; its batch edited.
        m->sort(m->FindColumn(QStringLiteral("SeriNo")), Qt::DescendingOrder);
        QCOMPARE(m->FieldValue(0, QStringLiteral("SeriNo")).toString(), QStringLiteral("S7"));
        g->setCurrentIndex(m->index(0, m->FindColumn(QStringLiteral("Barkod"))));
        QTest::keyClick(g, Qt::Key_Return);
        yaz(0, "PartiNo", QStringLiteral("B10"));
        yazVeBitir(); // onto the other row: posted
        QCOMPARE(m->State(), kalmora::ui::TDataSetState::dsBrowse);
        // Sorting moves the grid rows and not the list. The edit in grid row 0 must reach index 1,
        // while index 0 keeps batch A1.
        QCOMPARE(e.SeriBilgileriList().at(1).PartiNo, QStringLiteral("B10"));
        QCOMPARE(e.SeriBilgileriList().at(1).KareKod, QStringLiteral("010869000000001121S7w1727031710B10"));
        QCOMPARE(e.SeriBilgileriList().at(0).PartiNo, QStringLiteral("A1"));

        // The file: one line a pack, in the list's order.
        const QString dosya = dir.filePath(QStringLiteral("duzenlenen.txt"));
        {
            auto record = std::make_shared<TInteractionRecord>();
            auto secen = std::make_unique<TDosyaSecen>(record);
            // The file name has to be set before the interaction is moved into the scope, after
            // which secen is empty.
            secen->Dosya = dosya;
            Tools::TInteractionScope scope(std::move(secen));
            Kontrol<QPushButton>(&e, QStringLiteral("btnDosyayaKaydet"))->click();
        }
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Skipping empty parts drops the piece after a final line break. Serial 999 comes first
        // here although the grid shows S7 first.
        QCOMPARE(QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("0108690000000011219991725063010A1"),
                              QStringLiteral("010869000000001121S7w1727031710B10")}));
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e.KareKodYazdir(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("S7")) && text.contains(QStringLiteral("B10")) && text.contains(QStringLiteral("999")),
                 qPrintable(text + hata));
    }

    void fiyatBandrolleri()
    {
        TFFiyatBandrolBasimi e;
        QVERIFY(showActive(&e));
        e.UrunEkle(urun); // before any query
        QCOMPARE(e.Liste().size(), 1);
        // An added product starts with one tag.
        QCOMPARE(e.Liste().at(0).BasimAdedi, 1);
        QCOMPARE(e.Liste().at(0).Fiyat, 45.5);
        // Liste gives access to the form's own records, so these assignments change what would be
        // printed without passing through the grid.
        e.Liste()[0].BasimAdedi = 3;
        e.Liste()[0].Barkod = QStringLiteral("869-000A000011");
        const auto basim = TFFiyatBandrolBasimi::BasimListesi(e.Liste());
        // Each record is repeated as often as its number of tags says, so one product with 3 tags
        // gives 3 entries.
        QCOMPARE(basim.size(), 3);
        // The dash and the letter A are removed and the digits keep their order: 869-000A000011
        // becomes 869000000011.
        QCOMPARE(basim.at(2).Barkod, QStringLiteral("869000000011"));
        e.Liste()[0].Barkod = QStringLiteral("8690000000011");
        // The list was changed behind the grid's back, so the grid is refreshed before a cell is
        // edited.
        e.Goster();
        // the grid edits the number of tags
        e.dsMain->setData(e.dsMain->index(0, e.dsMain->FindColumn(QStringLiteral("BasimAdedi"))), 2, Qt::EditRole);
        QCOMPARE(e.Liste().at(0).BasimAdedi, 2);
        e.cbxRaporTasarim->setCurrentIndex(e.cbxRaporTasarim->findText(QStringLiteral("Varsayılan")));
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e.BandrolYazdir(); }, &hata);
        // The name must occur exactly twice, once for each of the 2 tags set in the grid; the
        // price is printed with a decimal comma and two places.
        QVERIFY2(text.count(QStringLiteral("AĞRI KESİCİ")) == 2 && text.contains(QStringLiteral("45,50")), qPrintable(text + hata));
        // the two named tag designs are kept
        e.cbxRaporTasarim->setCurrentIndex(e.cbxRaporTasarim->findText(QStringLiteral("Raf Etiketi (Varsayılan)")));
        auto record = std::make_shared<TInteractionRecord>();
        {
            Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
            e.findChild<QAction *>(QStringLiteral("btnTasarimSil"))->trigger();
        }
        // Deleting this built-in design is refused with an error message, although its name is not
        // plain "Varsayılan".
        QCOMPARE(record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Hata|Varsayılan Tasarımı Silemezsiniz!")});
        e.btnShowReportClick();
        QVERIFY(!e.Liste().isEmpty());
    }

    void adresEtiketleri()
    {
        TFAdresEtiketBasimi e;
        QVERIFY(showActive(&e));
        e.btnShowReportClick();
        QCOMPARE(e.dsMain->rowCount(), 2);
        // Sorted by name: AYDIN ECZA comes first although it was entered second.
        QCOMPARE(e.dsMain->FieldValue(0, QStringLiteral("HesapUnvani")).toString(), QStringLiteral("AYDIN ECZA"));
        // The address is hidden in the grid but remains a field of the model, where FindColumn
        // still finds it.
        QVERIFY(e.MasterGrid->isColumnHidden(e.dsMain->FindColumn(QStringLiteral("Adres"))));
        // With nothing marked there are no labels: the current row does not count as a selection.
        QCOMPARE(e.Etiketler().Satirlar.size(), 0);
        e.dsMain->SetMarked(1, true);
        QCOMPARE(e.Etiketler().Satirlar.size(), 1);
        // Marks the remaining row as well; btnKaldir below clears all marks again.
        e.findChild<QAction *>(QStringLiteral("btnHepsi"))->trigger();
        QCOMPARE(e.Etiketler().Satirlar.size(), 2);
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e.EtiketYazdir(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("ÇAĞLAR DEPO")) && text.contains(QStringLiteral("AYDIN ECZA")), qPrintable(text + hata));
        e.findChild<QAction *>(QStringLiteral("btnKaldir"))->trigger();
        QCOMPARE(e.Etiketler().Satirlar.size(), 0);
        // Another label type changes what is queried, so the list is fetched again; neither of the
        // two accounts belongs to this type.
        Kontrol<QComboBox>(&e, QStringLiteral("lcbEtiketTipi"))->setCurrentIndex(2);
        e.btnShowReportClick(); // doctors: none here
        QCOMPARE(e.dsMain->rowCount(), 0);
    }
};

QTEST_MAIN(TestEtiketler)
#include "tst_etiketler.moc"
