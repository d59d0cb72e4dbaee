// The preview window on a real database: a stored design shown over the
// caller's datasets, page navigation and search, the direct print on a named
// printer (a PDF-mode printer here), a missing design named, an unknown
// printer refused, the exports, the serial list printed to PDF through it,
// the share refused without the sharing program's sign of life, deleting and
// restoring designs.

#include "common/ApplicationExceptions.h"
#include "db/DM.h"
#include "data/AppManager.h"
#include "data/PaylasimTools.h"
#include "report/RaporTasarimDeposu.h"
#include "db/RaporTasarimService.h"
#include "report/forms/FRaporOnizleme.h"
#include "report/forms/FRaporTasarimci.h"
#include "report/forms/RaporPencereleri.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/PdfMetni.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/report/forms/OnizlemeTestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollArea>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kalmora::test;

namespace {

// The sizes fix the page count the tests rely on: of the height of 40, the margins take 10 and the
// header 6, which leaves 24, or four detail rows of 6. The test of the exports also compares a
// saved design with these bytes, so any change here changes what is expected there.
const QByteArray kListe = R"(<?xml version="1.0" encoding="UTF-8"?>
<report formatVersion="1">
 <page width="100" height="40" left="5" top="5" right="5" bottom="5"/>
 <band type="PageHeader" name="PageHeader1" height="6">
  <memo name="Baslik" left="0" top="0" width="90" height="6" bold="1">[{Rapor Baslik}]</memo>
 </band>
 <band type="MasterData" name="DetailData1" height="6">
  <memo name="RaporHareketleriUrunAdi" left="0" top="0" width="60" height="6">[{Rapor Hareketleri.UrunAdi}]</memo>
  <memo name="RaporHareketleriFiyat" left="60" top="0" width="30" height="6" align="right" format="#,##0.00 ₺">[{Rapor Hareketleri.Fiyat}]</memo>
 </band>
</report>
)";

// Rows count from 1 and the price is 1.5 times the number, so row 2 costs 3.0 and prints as 3,00
// ₺. The price is a double, which the number format of the design's price memo needs, and the
// names carry Turkish letters so that the text read back from a file also shows whether the
// encoding held.
TRaporVeriSeti urunler(int aAdet)
{
    TRaporVeriSeti v;
    v.Adi = QStringLiteral("Rapor Hareketleri");
    v.Alanlar = {{QStringLiteral("UrunAdi"), QMetaType::QString, 0}, {QStringLiteral("Fiyat"), QMetaType::Double, 0}};
    for (int i = 1; i <= aAdet; ++i)
        v.Satirlar << QVariantList{QStringLiteral("Ürün %1 çöğüş").arg(i), i * 1.5};
    return v;
}

} // namespace

// Drives the preview form through its buttons, its static Execute and its public methods, and
// checks what comes out: pages, files, messages and table rows. The database, the stored design
// TFTest/Liste and the printer hook are set up once and shared, while each test makes its own form
// and its own recorder for messages. deleteAndRestore stores its designs under another section, so
// the shared one stays as the other tests expect it.
class TestRaporOnizleme : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    // Held as a member so that the registrations stay in force for all the tests; cleanupTestCase
    // resets them while the database is still open.
    THookRegistrations m_pencereler;
    // Takes the files that the printer hook and the exports write; the directory goes away with
    // the test object.
    QTemporaryDir m_dir;

    void Tasarim(const QString &aBolum, const QString &aAdi, const QByteArray &aXml)
    {
        TRaporTasarimService service;
        service.SetRaporTasarim(aBolum, aAdi, aXml);
    }

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void previewPagesAndFind();
    void missingDesignInPreview_data();
    void missingDesignInPreview();
    void directPrintOnNamedPrinter();
    void directPrintRefusals_data();
    void directPrintRefusals();
    void exports();
    void serialListToPdf();
    void share_data();
    void share();
    void deleteAndRestore();
};

void TestRaporOnizleme::initTestCase()
{
    m_db.Open();
    Tasarim(QStringLiteral("TFTest"), QStringLiteral("Liste"), kListe);
    // A PDF-mode printer under the name "Kalmora PDF".
    TFRaporOnizleme::SetYaziciHazirla([this](const QString &aName, QPrinter &aPrinter) {
        // Returning false tells the form that the name is no known printer, which the "Olmayan
        // Yazıcı" row of directPrintRefusals depends on.
        if (aName != QLatin1String("Kalmora PDF"))
            return false;
        aPrinter.setOutputFormat(QPrinter::PdfFormat);
        aPrinter.setOutputFileName(m_dir.filePath(QStringLiteral("yazici.pdf")));
        return true;
    });
    m_pencereler = RaporPencereleri::Register();
}

void TestRaporOnizleme::cleanup()
{
    // Runs after every test function and every data row, also when a check has ended it early. A
    // preview left open would otherwise be picked up by acikPencere in the next test.
    closeShownWindows();
}

void TestRaporOnizleme::cleanupTestCase()
{
    m_pencereler.Reset();
    // The hook is static and its lambda captures this test object, so it is emptied before the
    // object goes.
    TFRaporOnizleme::SetYaziciHazirla({});
    m_db.Close();
}

void TestRaporOnizleme::previewPagesAndFind()
{
    TRecordedInteraction interaction;
    std::unique_ptr<TFRaporOnizleme> form = TFRepoForm::CreateAndSetupForm<TFRaporOnizleme>(
        nullptr, {QStringLiteral("RaporBolumAdi"), QStringLiteral("TFTest"), QStringLiteral("RaporTasarimAdi"),
                  QStringLiteral("Liste")});
    // Datasets and title are given before show(), because the pages are prepared from them once
    // the form is shown.
    form->SetReportDatasets({urunler(9)}, {QStringLiteral("Rapor Hareketleri")});
    form->setProperty("RaporBaslik", QStringLiteral("O'Neil'in listesi"));
    form->show();
    // Nine rows at four a page fill pages of 4, 4 and 1. The check polls, since the pages need not
    // be ready when show() returns.
    QTRY_COMPARE(form->Report().Pages.size(), std::size_t(3)); // four rows a page
    QVERIFY(interaction.Record->Entries.isEmpty());
    QCOMPARE(form->Report().PageTexts(0).first(), QStringLiteral("O'Neil'in listesi"));
    auto *label = form->findChild<QLabel *>(QStringLiteral("lblSayfa"));
    QCOMPARE(label->text(), QStringLiteral("Sayfa 1 / 3"));
    form->findChild<QToolButton *>(QStringLiteral("btnSonrakiSayfa"))->click();
    // CurrentPage counts from 0 while the label counts from 1, so index 1 is what the user sees as
    // page 2 of 3.
    QCOMPARE(form->CurrentPage(), 1);
    form->findChild<QToolButton *>(QStringLiteral("btnSonSayfa"))->click();
    QCOMPARE(label->text(), QStringLiteral("Sayfa 3 / 3"));
    // Search goes on from the current page and round to the first.
    auto *aranan = form->findChild<QLineEdit *>(QStringLiteral("edtBul"));
    // The search starts on the last page, and "Ürün 2 çöğüş" stands on the first, so it is found
    // only by wrapping round. The mixed case shows that Turkish letters are matched without regard
    // to case.
    aranan->setText(QStringLiteral("ürün 2 ÇÖĞ"));
    QTest::keyClick(aranan, Qt::Key_Return);
    QCOMPARE(form->CurrentPage(), 0);
    aranan->setText(QStringLiteral("Yok böyle"));
    QTest::keyClick(aranan, Qt::Key_Return);
    // The whole list is compared, so this also proves that the successful search before it gave no
    // message.
    QCOMPARE(interaction.Record->Texts(QStringLiteral("message")), QStringList{"Uyarı|\"Yok böyle\" bulunamadı."});
    form->SetZoom(2.0);
    QVERIFY(form->findChild<QScrollArea *>(QStringLiteral("Preview"))->widget()->width() > 700);
}

void TestRaporOnizleme::missingDesignInPreview_data()
{
    QTest::addColumn<QString>("tasarim");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << "" << "Uyarı|Tasarım Yapılmamış! Öncelikle Bir Tasarım Yapınız!";
    QTest::newRow("unknown name") << "Yok" << "Uyarı|Tasarım Yüklenemedi!";
}

void TestRaporOnizleme::missingDesignInPreview()
{
    QFETCH(QString, tasarim);
    QFETCH(QString, message);
    TRecordedInteraction interaction;
    // The unknown name is accepted when the form is created; the missing design is reported only
    // after show().
    auto form = TFRepoForm::CreateAndSetupForm<TFRaporOnizleme>(
        nullptr, {QStringLiteral("RaporBolumAdi"), QStringLiteral("TFTest"), QStringLiteral("RaporTasarimAdi"), tasarim});
    // Without a name the designer opens after the message; closed unchanged here.
    bool designer = false;
    // The function is shared with its own closure so that it can queue itself again: it looks for
    // the designer every 10 ms, and once it is there notes that and closes it.
    auto kapat = std::make_shared<std::function<void()>>();
    *kapat = [this, kapat, &designer] {
        if (auto *d = acikPencere<TFRaporTasarimci>()) {
            designer = true;
            d->findChild<QAction *>(QStringLiteral("btnKapat"))->trigger();
        } else {
            QTimer::singleShot(10, this, *kapat);
        }
    };
    // Queued before show(), since a designer that runs modally can be reached only from a timer.
    // It is left out for the unknown name, where no designer is expected and the polling would
    // find nothing to close.
    if (tasarim.isEmpty())
        QTimer::singleShot(0, this, *kapat);
    form->show();
    QTRY_COMPARE(interaction.Record->Texts(QStringLiteral("message")), QStringList{message});
    // The message comes before the designer, so having seen the message is not enough; this waits
    // until the timer has met the designer and closed it.
    if (tasarim.isEmpty())
        QTRY_VERIFY(designer);
    QVERIFY(form->Report().Pages.empty());
}

void TestRaporOnizleme::directPrintOnNamedPrinter()
{
    const QString pdf = m_dir.filePath(QStringLiteral("yazici.pdf"));
    // With an older file gone, any text read below can only come from this print.
    QFile::remove(pdf);
    // PrintWithoutShow is passed here as the text "true" and in directPrintRefusals as a bool; the
    // form has to understand both. The call prints before it returns, so the file can be read
    // straight afterwards.
    TFRaporOnizleme::Execute(nullptr, QStringLiteral("TFTest"), QStringLiteral("Liste"), {urunler(2)},
                             {QStringLiteral("Rapor Hareketleri")},
                             {QStringLiteral("PrintWithoutShow"), QStringLiteral("true"), QStringLiteral("UsePrinter"), true,
                              QStringLiteral("PrinterName"), QStringLiteral("Kalmora PDF")},
                             nullptr, nullptr, QStringLiteral("Doğrudan Baskı"));
    QVERIFY(!acikPencere<TFRaporOnizleme>());
    const QString text = kalmora::test::pdfMetni(pdf);
    QVERIFY2(text.contains(QStringLiteral("Doğrudan Baskı")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Ürün 2 çöğüş")), qPrintable(text));
    // Row 2 has the price 2 * 1.5 = 3.0, written with the design's two decimals and a decimal
    // comma.
    QVERIFY2(text.contains(QStringLiteral("3,00 ₺")), qPrintable(text));
}

void TestRaporOnizleme::directPrintRefusals_data()
{
    QTest::addColumn<QString>("tasarim");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("message");
    // The printer in this row is a valid one, so the missing design is the only possible reason
    // for the refusal.
    QTest::newRow("missing design") << "Silinmiş" << "Kalmora PDF"
                                    << "Yazdırılacak rapor tasarımı bulunamadı.\nBölüm: TFTest\nTasarım: Silinmiş";
    QTest::newRow("unknown printer") << "Liste" << "Olmayan Yazıcı"
                                     << "\"Olmayan Yazıcı\" yazıcısı bulunamadı. Yazıcı ayarlarını kontrol ediniz.";
    // Without UsePrinter a direct print goes to the default printer, without a dialog.
    QTest::newRow("no default printer") << "Liste" << ""
                                        << "Varsayılan yazıcı bulunamadı. Yazıcı ayarlarını kontrol ediniz.";
}

void TestRaporOnizleme::directPrintRefusals()
{
    QFETCH(QString, tasarim);
    QFETCH(QString, printer);
    QFETCH(QString, message);
    try {
        // An empty printer name also switches UsePrinter off, so the last row takes the path of
        // the default printer and expects a machine that has none.
        TFRaporOnizleme::Execute(nullptr, QStringLiteral("TFTest"), tasarim, {urunler(1)}, {QStringLiteral("Rapor Hareketleri")},
                                 {QStringLiteral("PrintWithoutShow"), true, QStringLiteral("UsePrinter"), !printer.isEmpty(),
                                  QStringLiteral("PrinterName"), printer});
        // Reached only if Execute did not throw. QFAIL records the failure and returns, so the
        // catch below does not take it for a refusal.
        QFAIL("printed");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), message);
    }
}

void TestRaporOnizleme::exports()
{
    auto record = std::make_shared<TInteractionRecord>();
    auto interaction = std::make_unique<TDosyaSecen>(record);
    // The scope on the next line takes ownership of the interaction. This plain pointer stays
    // usable until the scope ends and is how each export below gets its own file name.
    TDosyaSecen *secen = interaction.get();
    Tools::TInteractionScope scope(std::move(interaction));
    auto form = TFRepoForm::CreateAndSetupForm<TFRaporOnizleme>(
        nullptr, {QStringLiteral("RaporBolumAdi"), QStringLiteral("TFTest"), QStringLiteral("RaporTasarimAdi"),
                  QStringLiteral("Liste")});
    form->SetReportDatasets({urunler(3)}, {QStringLiteral("Rapor Hareketleri")});
    form->show();
    QTRY_VERIFY(!form->Report().Pages.empty());
    secen->Dosya = m_dir.filePath(QStringLiteral("liste.pdf"));
    form->findChild<QAction *>(QStringLiteral("btnPdf"))->trigger();
    QVERIFY(kalmora::test::pdfMetni(secen->Dosya).contains(QStringLiteral("Ürün 3 çöğüş")));
    // Each save ends with a word of where the file went.
    QCOMPARE(record->Texts(QStringLiteral("notification")),
             QStringList{QStringLiteral("Dosya kaydedildi|") + QDir::toNativeSeparators(secen->Dosya)});
    secen->Dosya = m_dir.filePath(QStringLiteral("liste.txt"));
    form->findChild<QAction *>(QStringLiteral("btnText"))->trigger();
    QFile txt(secen->Dosya);
    QVERIFY(txt.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(txt.readAll()).contains(QStringLiteral("Ürün 1 çöğüş")));
    secen->Dosya = m_dir.filePath(QStringLiteral("liste.xlsx"));
    form->findChild<QAction *>(QStringLiteral("btnExcel"))->trigger();
    QVERIFY(QFileInfo(secen->Dosya).size() > 0);
    // One notification each for the PDF, the text and the Excel file; the last must name the Excel
    // file.
    QCOMPARE(record->Texts(QStringLiteral("notification")).size(), 3);
    QCOMPARE(record->Texts(QStringLiteral("notification")).last(),
             QStringLiteral("Dosya kaydedildi|") + QDir::toNativeSeparators(secen->Dosya));
    // The design as it is stored, into a file of the user's choice.
    secen->Dosya = m_dir.filePath(QStringLiteral("tasarim.xml"));
    form->findChild<QAction *>(QStringLiteral("btnTasarimiSakla"))->trigger();
    QFile xml(secen->Dosya);
    QVERIFY(xml.open(QIODevice::ReadOnly));
    // Compared byte for byte: the design has to leave the database exactly as it was stored,
    // without being parsed and written anew.
    QCOMPARE(xml.readAll(), kListe);
    // Notifications are recorded under a kind of their own, so this allows them and rules out only
    // message boxes.
    QVERIFY(record->Texts(QStringLiteral("message")).isEmpty());
}

// The data module's serial list opens the preview over its three datasets;
// from there it goes to PDF.
void TestRaporOnizleme::serialListToPdf()
{
    TRaporTasarimService service;
    QFile shipped(QStringLiteral(":/db/stored/mxsDokumler/TSeri.SeriBilgileri"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    // Stored under the section and name that the report itself gives, so that the preview finds
    // this design when it opens.
    service.SetRaporTasarim(TSeriBilgileriRaporu::Bolum(), TSeriBilgileriRaporu::TasarimAdi(), shipped.readAll());
    auto record = std::make_shared<TInteractionRecord>();
    auto interaction = std::make_unique<TDosyaSecen>(record);
    interaction->Dosya = m_dir.filePath(QStringLiteral("seri.pdf"));
    Tools::TInteractionScope scope(std::move(interaction));
    QString failure;
    // Armed first, because SeriBilgileriYazdir opens the preview modally and returns only after
    // the timer has saved the PDF and closed the window.
    onizlemeyiPdfKaydet(this, record, failure);
    TRaporSeriMiadDto seri;
    seri.Barkod = QStringLiteral("8690000000005");
    seri.SeriNo = QStringLiteral("SN42");
    seri.PartiNo = QStringLiteral("P7");
    // A valid date with an empty QTime gives midnight of that day in Qt.
    seri.MiadTarihi = QDateTime(QDate(2028, 5, 17), QTime());
    seri.KareKod = QStringLiteral("010869000000000521SN42w1728051710P7");
    seri.UrunAdi = QStringLiteral("GÖZ DAMLASI");
    const TRaporHastaDto hasta{QStringLiteral("Şule"), QStringLiteral("Öztürk"), QStringLiteral("11111111110")};
    TSeriBilgileriRaporu::SeriBilgileriYazdir({seri}, &hasta, nullptr);
    // The helper fills failure with the recorded messages when the preview has no pages, so a
    // design that did not load shows its reason here.
    QCOMPARE(failure, QString());
    const QString text = kalmora::test::pdfMetni(m_dir.filePath(QStringLiteral("seri.pdf")));
    // First name and surname are separate fields of the patient, and the design has to print them
    // joined by a space.
    QVERIFY2(text.contains(QStringLiteral("GÖZ DAMLASI")) && text.contains(QStringLiteral("Şule Öztürk"))
                 && text.contains(QStringLiteral("SN42")),
             qPrintable(text));
}

void TestRaporOnizleme::share_data()
{
    QTest::addColumn<QString>("telefon");
    QTest::addColumn<int>("nabizYasi"); // seconds; -1: none
    QTest::addColumn<int>("kuyruk");
    QTest::addColumn<QString>("message");
    // Two queue entries, one for the PDF and one for the command menu; the empty message means
    // that nothing may be said.
    QTest::newRow("fresh heartbeat") << "05320000000" << 5 << 2 << "";
    QTest::newRow("no heartbeat") << "05320000000" << -1 << 0 << QString(PaylasimTools::NotRunningMessage);
    QTest::newRow("stale heartbeat") << "05320000000" << 300 << 0 << QString(PaylasimTools::NotRunningMessage);
    // The heartbeat is fresh in this row, so only the empty number can be the cause of the
    // refusal.
    QTest::newRow("no number") << "" << 5 << 0 << "Uyarı|GSM Numarası hatalı. Kontrol edip yeniden deneyin";
}

// The share goes to the sharing queue only while the sharing program gives a
// fresh sign of life: the PDF, then the command menu, to the number.
void TestRaporOnizleme::share()
{
    QFETCH(QString, telefon);
    QFETCH(int, nabizYasi);
    QFETCH(int, kuyruk);
    QFETCH(QString, message);
    TRecordedInteraction interaction;
    // All data rows share one database. Without this, the heartbeat of the first row would still
    // be there when the second expects none, and its two queue entries would be counted again for
    // the same number.
    for (const char *sql : {"DELETE FROM SHARING_ITEMS", "DELETE FROM SHARING_APPS", "DELETE FROM SHARING_HEARTBEAT"})
        QVERIFY(m_db.Exec(QString::fromLatin1(sql)));
    QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO SHARING_APPS (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                              "LAST_MODIFICATION_TIME, ROW_VERSION, APP_CODE, APP_NAME) "
                              "VALUES (0, LOCALTIMESTAMP, 0, LOCALTIMESTAMP, 1, ?, 'WhatsApp')"),
               {int(psaWhatsapp)}));
    // A negative age inserts no heartbeat at all. Otherwise the beat is dated back by that many
    // seconds on the database's own clock: 5 counts as fresh, while 300, five minutes, is stale.
    if (nabizYasi >= 0)
        QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO SHARING_HEARTBEAT (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                                  "LAST_MODIFICATION_TIME, ROW_VERSION, MACHINE_NAME, LAST_BEAT) "
                                  "VALUES (0, LOCALTIMESTAMP, 0, LOCALTIMESTAMP, 1, 'PC1', LOCALTIMESTAMP - make_interval(secs => ?))"),
                   {nabizYasi}));
    auto form = TFRepoForm::CreateAndSetupForm<TFRaporOnizleme>(
        nullptr, {QStringLiteral("RaporBolumAdi"), QStringLiteral("TFTest"), QStringLiteral("RaporTasarimAdi"),
                  QStringLiteral("Liste"), QStringLiteral("PhoneNumber"), telefon, QStringLiteral("WhatsappFileName"),
                  QStringLiteral("20270301_ürün_tarif.pdf")});
    form->SetReportDatasets({urunler(1)}, {QStringLiteral("Rapor Hareketleri")});
    // The form is not shown in this test, so the design is loaded by hand.
    QVERIFY(form->LoadDesign(QStringLiteral("Liste")));
    // A refusal may arrive as a recorded message or as an exception; both are held against the
    // same expected text, and the queue is counted in either case.
    try {
        form->WhatsappPaylas();
        QCOMPARE(interaction.Record->Texts(QStringLiteral("message")).join(u'\n'), message);
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), message);
    }
    QCOMPARE(m_db.Value(QStringLiteral("SELECT COUNT(*) FROM SHARING_ITEMS WHERE PHONE_NUMBER = ?"), {telefon}).toInt(), kuyruk);
    // The queue holds the file's content rather than a path to it, so the stored bytes themselves
    // must begin as a PDF does.
    if (kuyruk)
        QVERIFY(m_db.Value(QStringLiteral("SELECT MESSAGE_FILE FROM SHARING_ITEMS WHERE MESSAGE_TYPE = ?"), {int(pmtFile)})
                    .toByteArray()
                    .startsWith("%PDF"));
}

void TestRaporOnizleme::deleteAndRestore()
{
    TRecordedInteraction interaction;
    const THookRegistration kanca = TDM::RaporTasarimDeposuFactory.Install(&RaporTasarimDeposu);
    TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
    // Declared before the registration that captures it by reference; locals are destroyed in
    // reverse order, so it outlives that hook.
    TDM dm;
    const THookRegistration varsayilan = TFRaporOnizleme::VarsayilanTasarimYazici.Install(
        [&dm](const QString &aBolum, const QString &aTasarim) { return dm.StoreDesignsToDatabase(aBolum, aTasarim); });
    // The default is stored as text that is no design, so only a real restore can make the later
    // comparison with the shipped file succeed.
    Tasarim(QStringLiteral("TFFiyatGor"), QStringLiteral("Varsayılan"), "bozuldu");
    Tasarim(QStringLiteral("TFFiyatGor"), QStringLiteral("Benim"), kListe);
    auto form = TFRepoForm::CreateAndSetupForm<TFRaporOnizleme>(
        nullptr, {QStringLiteral("RaporBolumAdi"), QStringLiteral("TFFiyatGor"), QStringLiteral("RaporTasarimAdi"),
                  QStringLiteral("Varsayılan")});
    TRaporVeriSeti fis;
    fis.Adi = QStringLiteral("Fiş Hareketleri");
    for (const char *alan : {"Barkod", "UrunAdi", "Miktar", "Fiyat", "IndirimliFiyat", "Tutar"})
        fis.Alanlar << TRaporVeriAlani{QString::fromLatin1(alan), QMetaType::QString, 0};
    fis.Satirlar << QVariantList{QStringLiteral("1"), QStringLiteral("ASPİRİN"), 1, 2.5, 2.5, 2.5};
    // urunler(1) is there for "Benim", whose design is kListe, since the same form is switched to
    // that design further down.
    form->SetReportDatasets({fis, urunler(1)}, {fis.Adi, QStringLiteral("Rapor Hareketleri")});
    // The shipped default is not deleted, whatever the answer.
    QVERIFY_THROWS_EXCEPTION(Exception, form->TasarimiSil());
    // Restored after two questions (no backup).
    interaction.Record->Answers = {mrYes, mrNo};
    form->VarsayilanTasarimiGeriYukle();
    // Only the last message is checked, because the questions asked on the way may be recorded as
    // well.
    QCOMPARE(interaction.Record->Texts(QStringLiteral("message")).last(), QStringLiteral("Uyarı|Varsayılan Tasarım Geri Yüklendi!"));
    QFile shipped(QStringLiteral(":/db/stored/mxsDokumler/TFFiyatGor.Varsayılan"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    // The broken text must be replaced by exactly the bytes of the shipped file.
    QCOMPARE(m_db.Value(QStringLiteral("SELECT TASARIM FROM RAPOR_TASARIM WHERE BOLUMU = 'TFFiyatGor' AND ADI = 'Varsayılan'")).toByteArray(),
             shipped.readAll());
    // A user's design beside it goes after the question.
    form->setProperty("RaporTasarimAdi", QStringLiteral("Benim"));
    // The form now points at "Benim", and a single yes is enough for it to be deleted.
    interaction.Record->Answers = {mrYes};
    form->TasarimiSil();
    // Two designs were stored in this section, and the one left is the default.
    QCOMPARE(m_db.Value(QStringLiteral("SELECT COUNT(*) FROM RAPOR_TASARIM WHERE BOLUMU = 'TFFiyatGor'")).toInt(), 1);
}

QTEST_MAIN(TestRaporOnizleme)
#include "tst_raporonizleme.moc"
