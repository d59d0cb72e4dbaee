// The service menu's tools: the sample-database run closes its waiting
// window whenever it stops, the token and VAT-flag tools change only their
// own parameter, the exchange rates reach the rates table, the spreadsheet
// imports ask and report, the active-substance list goes out and back in,
// the ORM watcher opens, and the companion programs come only over verified
// HTTPS from a local server.

#include "common/ApplicationExceptions.h"
#include "common/ToolsSettings.h"
#include "data/Stok.h"
#include "db/forms/FOrmWatcher.h"
#include "stock/StokService.h"
#include "common/widgets/ProgressForms.h"
#include "data/AppManager.h"
#include "data/DovizService.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "db/DBFeeder.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/ObjectManager.h"
#include "main/forms/ServisAraclari.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/db/WatchedInteraction.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "tests/harness/ZipArchive.h"

#include <QCryptographicHash>
#include <xlsxwriter.h>

#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Calls the service tools' functions directly, without their menu, and reads the effect back from
// a shared test database, the file system or the recorded messages. Dialogs are replaced by scope
// objects that note each question and message, while the file choice and the download settings
// come from hooks kept in m_kancalar and taken out right after the run. Downloads go to servers
// started by the test itself, plain HTTP for the exchange rates and TLS with a fresh certificate
// for the companion programs. The rows written by one slot stay for the next.
const QByteArray kKurlar = R"(<?xml version="1.0" encoding="UTF-8"?>
<Tarih_Date Tarih="13.12.2024" Date="12/13/2024" Bulten_No="2024/237">
	<Currency CrossOrder="0" Kod="USD" CurrencyCode="USD">
			<Unit>1</Unit>
			<Isim>ABD DOLARI</Isim>
			<ForexSelling>34.9363</ForexSelling>
	</Currency>
	<Currency CrossOrder="9" Kod="EUR" CurrencyCode="EUR">
			<Unit>1</Unit>
			<Isim>EURO</Isim>
			<ForexSelling>36.6672</ForexSelling>
	</Currency>
</Tarih_Date>)";

// A workbook of the given rows below a header (column → text or number).
QString workbook(const QString &path, const QList<QList<QPair<int, QVariant>>> &rows)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    worksheet_write_string(ws, 0, 0, "BAŞLIK", nullptr);
    // Row 0 is the header, so rows[0] lands in the sheet's second row; that is the "Satır 2" named
    // in the VAT message below.
    for (int r = 0; r < rows.size(); ++r)
        for (const auto &[c, v] : rows[r]) {
            // Only a value given as a double becomes a number cell. Barcodes and dates are passed
            // as strings and stay text.
            if (v.typeId() == QMetaType::Double)
                worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c), v.toDouble(), nullptr);
            else
                worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
        }
    // libxlsxwriter writes the file on closing, so the path can be read only after this call.
    workbook_close(wb);
    return path;
}

} // namespace

// Since rows outlive their slot, each slot that inserts products keeps to its own ids: 9001 to
// 9104, 9201 to 9203, and the 9600s, 9700s and 9800s. A new test needs a free range. Slots that
// run once per data row also delete their rows first, or the second data row would collide with
// the first.
class tst_ServisAraclari : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

    fixture::SharedDatabase m_db;
    // Serves the exchange-rate test alone; the download tests start TLS servers of their own.
    kalmora::test::ServerThread m_serverThread;

private slots:
    void initTestCase()
    {
        // Fixes the default locale, so conversions that go through QLocale() do not depend on the
        // machine running the tests.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_db.Open();
    }
    void cleanupTestCase() { m_db.Close(); }

    // Where the run stops, and whether the waiting window is still up.
    void sampleDatabaseWaitWindow_data()
    {
        QTest::addColumn<int>("failingStep"); // -1 none; 0..2 a step; 3 the user change
        QTest::addColumn<bool>("sampleRecords");
        QTest::addColumn<QStringList>("ran");
        QTest::addColumn<QStringList>("messages");
        const QStringList all{"sil", "oluştur", "nesneler", "kullanıcı", "örnekler"};
        // The failing step is part of "ran", because a step logs its name before it throws.
        QTest::newRow("first step fails") << 0 << true << QStringList{"sil"}
                                          << QStringList{"Creation Exception|sil bozuldu"};
        QTest::newRow("a later step fails") << 2 << true << QStringList{"sil", "oluştur", "nesneler"}
                                            << QStringList{"Creation Exception|nesneler bozuldu"};
        QTest::newRow("initial user missing") << 3 << true << QStringList{"sil", "oluştur", "nesneler", "kullanıcı"}
                                              << QStringList{"Creation Exception|kullanıcı bozuldu"};
        // The feeder says why itself.
        QTest::newRow("sample records stop") << -1 << false << all << QStringList{};
        QTest::newRow("everything written") << -1 << true << all << QStringList{};
    }
    // Runs the real sequence with fake steps that only write to a log, so no database is dropped.
    // The log shows how far the run came, and the waiting window is checked both during the run
    // and after it.
    void sampleDatabaseWaitWindow()
    {
        QFETCH(int, failingStep);
        QFETCH(bool, sampleRecords);
        QFETCH(QStringList, ran);
        QFETCH(QStringList, messages);
        kalmora::test::TRecordedInteraction recorded;
        QStringList log;
        // Makes a step that logs its name and throws if its index is the failing one. With
        // failingStep 2, "sil" and "oluştur" return normally, and "nesneler" logs itself and then
        // throws "nesneler bozuldu".
        auto step = [&](const QString &aName, int aIndex) {
            // The name and index are copied because they are parameters of the outer lambda and
            // end with it; the log and the failing index belong to the slot and outlive the step.
            return [&log, &failingStep, aName, aIndex] {
                log << aName;
                if (aIndex == failingStep)
                    throw Exception(aName + QStringLiteral(" bozuldu"));
            };
        };
        const QList<ServisAraclari::TAdim> steps{{"sil", step("sil", 0)},
                                                 {"oluştur", step("oluştur", 1)},
                                                 {"nesneler", step("nesneler", 2)}};
        bool windowUpMeanwhile = false;
        const bool ok = ServisAraclari::OrnekVeritabaniOlustur(steps, step("kullanıcı", 3), [&] {
            log << QStringLiteral("örnekler");
            // Looked up from inside the run, since after a stop the window is gone and could no
            // longer be asked.
            windowUpMeanwhile = TFWaiting::Current() && TFWaiting::Current()->isVisible();
            return sampleRecords;
        });
        // Covers both cases: if the sample step ran, the window was up at that moment; if it never
        // ran, the flag is still false.
        QCOMPARE(windowUpMeanwhile, log.contains(QStringLiteral("örnekler")));
        QCOMPARE(log, ran);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), messages);
        // Success needs both: no step threw, and the sample records reported true. A false from
        // them stops the run without a message from here.
        const bool written = failingStep < 0 && sampleRecords;
        QCOMPARE(ok, written);
        // Only a finished run leaves its window open, with the button enabled for the user to
        // close it. After a stop nobody clicks, so the check below proves that the window closed
        // by itself.
        if (written) {
            TFWaiting *w = TFWaiting::Current();
            QVERIFY(w && w->isVisible());
            QCOMPARE(w->lblMessage->text(), QStringLiteral("Tamamlandı!"));
            QVERIFY(w->btnOk->isEnabled());
            w->btnOk->click();
        }
        QTRY_VERIFY(!TFWaiting::Current());
        // Qt returns null when no override cursor is set, so a wait cursor left behind by a
        // stopped run would fail here.
        QVERIFY(!QApplication::overrideCursor());
    }

    // Each tool changes its own parameter and nothing beside it.
    void parameterTools_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("cetas");
        QTest::addColumn<QString>("its");
        QTest::addColumn<bool>("kdv");
        // The tool's own value is expected empty while the other two keep what the slot stored
        // before the run.
        QTest::newRow("CETAS session") << "cetas" << "" << "token-1" << false;
        QTest::newRow("ITS token") << "its" << "session-1" << "" << false;
        QTest::newRow("VAT change at the next start") << "kdv" << "session-1" << "token-1" << true;
    }
    void parameterTools()
    {
        QFETCH(QString, tool);
        QFETCH(QString, cetas);
        QFETCH(QString, its);
        QFETCH(bool, kdv);
        {
            // Stores the same starting values for every data row, since the row before has already
            // cleared or set one of them. The block ends this service before the tool runs.
            TEczaneParametreleriService service(true);
            auto p = service.LoadParametre();
            p->CetasSession = QStringLiteral("session-1");
            p->ItsToken = QStringLiteral("token-1");
            p->ItsBaseUrl = QStringLiteral("https://its.example.test");
            p->KdvDegisimCalistir = false;
            service.SaveParametre(*p);
        }
        if (tool == QLatin1String("cetas"))
            ServisAraclari::CetasSessionSifirla();
        else if (tool == QLatin1String("its"))
            ServisAraclari::ItsTokenSifirla();
        else
            ServisAraclari::KdvDegisimCalistir();
        // A new service, so the values are loaded again after the tool instead of taken from the
        // object saved above.
        TEczaneParametreleriService service(true);
        const auto stored = service.LoadParametre();
        QCOMPARE(stored->CetasSession, cetas);
        QCOMPARE(stored->ItsToken, its);
        QCOMPARE(stored->KdvDegisimCalistir, kdv);
        // No tool is about this address; it shows that saving the parameters leaves the
        // neighbouring values alone.
        QCOMPARE(stored->ItsBaseUrl, QStringLiteral("https://its.example.test"));
        // The cached copy is the stored one.
        const TEczaneParametreleri *cached = TAppManager::GetInstance().EczaneParametreleri();
        // The program works with this cached copy, so a tool that wrote only to the database would
        // leave the old token in use until a restart.
        QVERIFY(cached);
        QCOMPARE(cached->ItsToken, its);
        QCOMPARE(cached->KdvDegisimCalistir, kdv);
    }

    // A database that missed the rights gets them once, under every holder of the section.
    void eBelgeRightsAdded()
    {
        {
            kalmora::orm::ObjectManager manager(*TDBConnection::GetInstance().Connection());
            TDBFeeder::GetInstance().CreateInitialEntities(manager);
        }
        // Puts the database into the state of one that lacks these codes.
        QVERIFY(m_db.Exec(QStringLiteral("DELETE FROM YETKI WHERE KOD LIKE 'kalmora.satışlar.ebelgeyönetimi%'")));
        auto count = [this](const char *aKod) {
            return m_db.Value(QStringLiteral("SELECT count(*) FROM YETKI WHERE KOD = $1"), {QString::fromUtf8(aKod)})
                .toInt();
        };
        // Counts the rows that carry the parent section; each of them should receive the new
        // codes.
        const int holders = count("kalmora.satışlar");
        // Without a holder the comparisons below would be 0 against 0 and prove nothing.
        QVERIFY(holders > 0);
        ServisAraclari::EBelgeYonetimiYetkisiEkle();
        // The second call must add nothing: with 5 holders the count stays 5 and does not become
        // 10.
        ServisAraclari::EBelgeYonetimiYetkisiEkle();
        QCOMPARE(count("kalmora.satışlar.ebelgeyönetimi"), holders);
        QCOMPARE(count("kalmora.satışlar.ebelgeyönetimi.görüntüle"), holders);
    }

    // Only products whose type differs from their group's change; one without a group keeps its type.
    void stockTypesAligned()
    {
        auto exec = [this](const QString &aSql) { QVERIFY(m_db.Exec(aSql)); };
        exec(QStringLiteral("INSERT INTO STOK_URUN_GRUBU (ID, ADI, KDV_ORANI, STOK_TIPI, KAR_ORANI, ROW_VERSION) "
                            "VALUES (9001, 'İLAÇ', 10, 1, 25, 1), (9002, 'KOZMETİK', 20, 2, 25, 1)"));
        // A has type 2 in a group of type 1 and becomes 1; B has type 1 in a group of type 2 and
        // becomes 2. C already agrees with its group and D has none, so both keep their type and
        // the tool reports 2 changes.
        exec(QStringLiteral("INSERT INTO STOK (ID, ROW_VERSION, BARKOD_1, URUN_ADI, STOK_TIPI, DURUM, ICADEDI, KDV_ORANI, "
                            "URUN_GRUBU_ID) VALUES (9101, 1, '8690000000011', 'A', 2, 'T', 1, 10, 9001), "
                            "(9102, 1, '8690000000028', 'B', 1, 'T', 1, 10, 9002), "
                            "(9103, 1, '8690000000035', 'C', 1, 'T', 1, 10, 9001), "
                            "(9104, 1, '8690000000042', 'D', 2, 'T', 1, 10, NULL)"));
        kalmora::test::TRecordedInteraction recorded;
        // The tool takes no filter, so the products already in the shared database must agree with
        // their groups for the count to be 2.
        QCOMPARE(ServisAraclari::StokTipleriniEsitle(), 2);
        QCOMPARE(m_db.Value(QStringLiteral("SELECT string_agg(ID || ':' || STOK_TIPI, ',' ORDER BY ID) FROM STOK "
                                           "WHERE ID BETWEEN 9101 AND 9104"))
                     .toString(),
                 QStringLiteral("9101:1,9102:2,9103:1,9104:2"));
        // Everything agrees after the first run, so a repeat changes nothing.
        QCOMPARE(ServisAraclari::StokTipleriniEsitle(), 0);
    }

    // One line per barcode, products without a warning type absent, ordered by type.
    void colouredPrescriptionList()
    {
        // The first product has three barcodes and must give three lines, one of them from a short
        // code with blanks around it. The second has warning type 0 and must not appear; the empty
        // barcodes of the third must not produce lines.
        QVERIFY(m_db.Exec(QStringLiteral(
            "INSERT INTO STOK (ID, ROW_VERSION, BARKOD_1, BARKOD_2, BARKOD_5, URUN_ADI, STOK_TIPI, DURUM, ICADEDI, "
            "KDV_ORANI, RRECETE_UYARI_TIP) VALUES "
            "(9201, 1, '8690000000103', ' 12345 ', '8690000000110', 'KIRMIZI', 1, 'T', 1, 10, 1), "
            "(9202, 1, '8690000000127', '', '', 'YOK', 1, 'T', 1, 10, 0), "
            "(9203, 1, '8690000000134', '', '', 'YESIL', 1, 'T', 1, 10, 2)")));
        QTemporaryDir dir;
        // The folder "liste" does not exist yet, so the tool has to create it.
        const QString file = ServisAraclari::RenkliReceteListesiOlustur(dir.filePath(QStringLiteral("liste")));
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("renklireceteliste.txt"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // " 12345 " is trimmed and then filled from the left to 13 characters: 8 blanks and 5
        // digits.
        QCOMPARE(QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{"[BARKOD][UYARI_TIPI]", "[8690000000103][1]", "[        12345][1]", "[8690000000110][1]",
                              "[8690000000134][2]"}));
    }

    // Each import asks what its item asks, reports "Güncelleme Tamamlandı"
    // (with the rows left unread) and writes only when confirmed and the file exists.
    void spreadsheetTools_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("fileChosen");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("stored"); // group | VAT | sale prices of the product afterwards
        const QString fiyatSorusu = QStringLiteral("Onay|Dosyadaki Fiyatlar Güncellencektir. Onaylıyormusunuz?");
        const QString kdvSorusu = QStringLiteral("Onay|Dosyadaki KDV oranları stoklara aktarılacaktır! Onaylıyormusunuz?");
        const QString tamam = QStringLiteral("Uyarı|Güncelleme Tamamlandı");
        // The table column is an int, so the enum values are converted here and turned back in the
        // test slot.
        const int urunler = int(ServisAraclari::TTabloAktarim::Urunler);
        const int fiyat = int(ServisAraclari::TTabloAktarim::FiyatVeUrunGrubu);
        const int kdv = int(ServisAraclari::TTabloAktarim::Kdv);
        // Each product starts as "DİĞER|18|" with no price. This import moves it to another group
        // and takes the VAT rate to 10.
        QTest::newRow("products: no question") << urunler << true << int(mrYes) << QStringList{} << QStringList{tamam}
                                               << "BEŞERİ İLAÇ|10|";
        // An empty file name means the user cancelled: no message and no change.
        QTest::newRow("products: no file chosen") << urunler << false << int(mrYes) << QStringList{} << QStringList{}
                                                  << "DİĞER|18|";
        QTest::newRow("prices: refused") << fiyat << true << int(mrNo) << QStringList{fiyatSorusu} << QStringList{}
                                         << "DİĞER|18|";
        // Group and sale price change here while the VAT rate stays 18, unlike in the product
        // import.
        QTest::newRow("prices: confirmed") << fiyat << true << int(mrYes) << QStringList{fiyatSorusu}
                                           << QStringList{tamam} << "BEŞERİ İLAÇ|18|12.5";
        // The question is asked although no file was chosen; a yes alone must still write nothing.
        QTest::newRow("prices: confirmed without a file") << fiyat << false << int(mrYes) << QStringList{fiyatSorusu}
                                                          << QStringList{} << "DİĞER|18|";
        QTest::newRow("VAT: refused") << kdv << true << int(mrNo) << QStringList{kdvSorusu} << QStringList{}
                                      << "DİĞER|18|";
        // The sheet names the same barcode twice. The first rate cannot be read and is reported
        // with its row, and the second, 20, is still applied: one bad row does not stop the
        // import.
        QTest::newRow("VAT: confirmed, a row unread")
            << kdv << true << int(mrYes) << QStringList{kdvSorusu}
            << QStringList{tamam + QStringLiteral("\n\nOkunamayan değerler (bu satırlarda değişmedi):\n"
                                                  "Satır 2 (8690000000607): KDV oranı okunamadı (\"yüzde on\"), "
                                                  "değiştirilmedi.")}
            << "DİĞER|20|";
    }
    void spreadsheetTools()
    {
        QFETCH(int, tool);
        QFETCH(bool, fileChosen);
        QFETCH(int, answer);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, messages);
        QFETCH(QString, stored);
        // Prices refer to products and products to groups, so the rows are deleted in that order.
        QVERIFY(m_db.Exec(QStringLiteral("DELETE FROM STOK_FIYAT WHERE STOK_ID = 9601")));
        QVERIFY(m_db.Exec(QStringLiteral("DELETE FROM STOK WHERE ID IN (9601, 9602)")));
        // The second group is removed by name because an import of an earlier data row created it,
        // and its id is not known here.
        QVERIFY(m_db.Exec(QStringLiteral("DELETE FROM STOK_URUN_GRUBU WHERE ID = 9600 OR ADI = 'BEŞERİ İLAÇ'")));
        QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO STOK_URUN_GRUBU (ID, ADI, KDV_ORANI, STOK_TIPI, KAR_ORANI, "
                                         "ROW_VERSION) VALUES (9600, 'DİĞER', 18, 2, 25, 1)")));
        QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO STOK (ID, ROW_VERSION, BARKOD_1, URUN_ADI, STOK_TIPI, DURUM, "
                                         "ICADEDI, KDV_ORANI, URUN_GRUBU_ID) VALUES "
                                         "(9601, 1, '8690000000607', 'ÖRNEK', 2, 'T', 1, 18, 9600), "
                                         "(9602, 1, '8690000000614', 'İKİNCİ', 2, 'T', 1, 18, 9600)")));
        QTemporaryDir dir;
        const auto tur = ServisAraclari::TTabloAktarim(tool);
        // Products: A barcode, B name; prices: A, L name, AI price, AK date;
        // VAT: B barcode, E rate (a rate that does not read, then one that does).
        QList<QList<QPair<int, QVariant>>> rows;
        // The column numbers count from zero: 11 is L, 34 is AI (26 + 8) and 36 is AK.
        if (tur == ServisAraclari::TTabloAktarim::Urunler)
            rows = {{{0, "8690000000607"}, {1, "ÖRNEK"}}};
        else if (tur == ServisAraclari::TTabloAktarim::FiyatVeUrunGrubu)
            rows = {{{0, "8690000000607"}, {11, "ÖRNEK"}, {34, 12.5}, {36, "01.02.2025"}}};
        else
            rows = {{{1, "8690000000607"}, {4, "yüzde on"}}, {{1, "8690000000607"}, {4, 20.0}}};
        const QString file = workbook(dir.filePath(QStringLiteral("liste.xlsx")), rows);
        QStringList asked;
        // Stands in for the file dialog and notes its title and filter.
        m_kancalar << ServisAraclari::DosyaSecici.Install([&](const QString &aBaslik, const QString &aFiltre) {
            asked << aBaslik + u'|' + aFiltre;
            return fileChosen ? file : QString();
        });
        kalmora::test::TRecordedInteraction recorded;
        // Queued for every data row, although the product import asks nothing and leaves it
        // unused.
        recorded.Record->Answers.push_back(answer);
        ServisAraclari::TabloAktarimiCalistir(tur);
        // The hook refers to locals of this slot, so it is taken out before the first check that
        // could return early.
        m_kancalar.Reset();
        // The chooser opens exactly once in every case, including those where the question is
        // answered with no.
        QCOMPARE(asked, QStringList{QStringLiteral("Excel Dosyası Seç|Excel Dosyaları (*.xls *.xlsx)")});
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")), questions);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), messages);
        // concat_ws() skips nulls, so without coalesce() a product without a price would read
        // "DİĞER|18" and lose its last bar.
        QCOMPARE(m_db.Value(QStringLiteral(
                                "SELECT concat_ws('|', g.ADI, s.KDV_ORANI, coalesce((SELECT string_agg(f.FIYAT::text, ',') "
                                "FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2), '')) FROM STOK s "
                                "JOIN STOK_URUN_GRUBU g ON g.ID = s.URUN_GRUBU_ID WHERE s.ID = 9601"))
                     .toString(),
                 stored);
        // The other product of the database is no row of the sheet.
        QCOMPARE(m_db.Value(QStringLiteral("SELECT URUN_GRUBU_ID FROM STOK WHERE ID = 9602")).toInt(), 9600);
    }

    // The list carries the ATC description as the substances; products
    // without an ATC code are absent; loaded back from the download folder
    // it links the substances and the SGK code.
    void activeSubstanceListOutAndIn()
    {
        QVERIFY(m_db.Exec(QStringLiteral("DELETE FROM STOK WHERE ID BETWEEN 9701 AND 9703")));
        QVERIFY(m_db.Exec(QStringLiteral("DELETE FROM GRUP WHERE ID IN (9700, 9701)")));
        QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO STOK_URUN_GRUBU (ID, ADI, KDV_ORANI, STOK_TIPI, KAR_ORANI, "
                                         "ROW_VERSION) VALUES (9700, 'ETKEN', 10, 1, 25, 1) ON CONFLICT DO NOTHING")));
        // The second code and its description contain the bar that separates the list's columns.
        // The list must write them with a slash, or the line would break into too many fields when
        // it is loaded.
        QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO GRUP (ID, GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION) VALUES "
                                         "(9700, 'S_ATC', 'N02BE51', 'PARASETAMOL + KAFEİN', 1), "
                                         "(9701, 'S_ATC', 'A01|X', 'ÇİZGİ | İÇEREN', 1)")));
        // Three cases: a complete product, one without an ATC code that must be left out, and one
        // without an SGK code whose last column stays empty.
        QVERIFY(m_db.Exec(QStringLiteral(
            "INSERT INTO STOK (ID, ROW_VERSION, BARKOD_1, URUN_ADI, STOK_TIPI, DURUM, ICADEDI, KDV_ORANI, "
            "URUN_GRUBU_ID, ATC_KODU_ID, SGK_KODU) VALUES "
            "(9701, 1, '8690000000706', 'GRİP', 1, 'T', 1, 10, 9700, 9700, 'E123A'), "
            "(9702, 1, '8690000000713', 'ATCSİZ', 1, 'T', 1, 10, 9700, NULL, 'E999Z'), "
            "(9703, 1, '8690000000720', 'ÇİZGİLİ', 1, 'T', 1, 10, 9700, 9701, '')")));
        QTemporaryDir dir;
        const QString file = ServisAraclari::EtkenMaddeListesiOlustur(dir.filePath(QStringLiteral("liste")));
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("etkenmadde.txt"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray icerik = f.readAll();
        // Only this test's products (the shared database may hold others).
        QStringList lines;
        // The prefix fits all three products of this slot, also the one without an ATC code, so
        // that one would be noticed if it were listed.
        for (const QString &l : QString::fromUtf8(icerik).split(u'\n', Qt::SkipEmptyParts))
            if (l.startsWith(QLatin1String("BARKOD")) || l.startsWith(QLatin1String("86900000007")))
                lines << l;
        QCOMPARE(lines, (QStringList{"BARKOD | ATC KODU | ETKIN MADDE | SGK ESDEGER KODU",
                                     "8690000000706 | N02BE51 | PARASETAMOL + KAFEİN | E123A",
                                     "8690000000720 | A01/X | ÇİZGİ / İÇEREN | "}));

        // Nothing downloaded yet: the load says where it looked.
        const QString program = dir.filePath(QStringLiteral("program"));
        // The exception has to name the path that was tried, so the user can see which file is
        // missing.
        try {
            ServisAraclari::EtkenMaddeDosyasiniYukle(program);
            QFAIL("a missing list was loaded");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(QStringLiteral("download/etkenmadde.txt")), qPrintable(e.Message()));
        }
        QVERIFY(QDir().mkpath(program + QStringLiteral("/download")));
        QVERIFY(QFile::copy(file, program + QStringLiteral("/download/etkenmadde.txt")));
        // Emptied first, so the code found after loading can only have come from the file.
        QVERIFY(m_db.Exec(QStringLiteral("UPDATE STOK SET SGK_KODU = '' WHERE ID = 9701")));
        QVERIFY(ServisAraclari::EtkenMaddeDosyasiniYukle(program).isEmpty());
        // A new service, so the product is read after the load.
        TStokService stoklar(true);
        TStok *grip = stoklar.GetById(9701);
        QVERIFY(grip);
        QCOMPARE(grip->SgkKodu(), QStringLiteral("E123A"));
        // The one description "PARASETAMOL + KAFEİN" is split at the plus sign and linked as two
        // substances.
        QVERIFY(stoklar.GetStokEtkenByAciklama(grip, QStringLiteral("PARASETAMOL")));
        QVERIFY(stoklar.GetStokEtkenByAciklama(grip, QStringLiteral("KAFEİN")));
    }

    // "Aurelius İzleyici" opens the statement watcher, which records while shown.
    void ormWatcherOpens()
    {
        // A QPointer becomes null when its object is deleted; the last check uses this to see that
        // closing really destroyed the window.
        QPointer<TFOrmWatcher> w = ServisAraclari::OrmIzleyiciAc();
        QVERIFY(w && w->isVisible());
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
        // The product itself does not matter, only that a statement on STOK is run while the
        // watcher is open.
        TStokService(true).GetById(9701);
        QTRY_VERIFY(std::any_of(w->Events().begin(), w->Events().end(),
                                [](const TEvent &e) { return e.SqlText.contains(QLatin1String("STOK")); }));
        w->close();
        QTRY_VERIFY(!w);
    }

    // The companion programs from a local HTTPS server: extracted where they
    // belong and the sharing program started only when verified; a missing
    // archive or a wrong digest says so and starts nothing.
    void companionDownloads_data()
    {
        QTest::addColumn<bool>("sharing");
        QTest::addColumn<QString>("published"); // "ok", "none" (404), "bad digest"
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("extracted"); // file expected after the run, relative to the program folder
        QTest::addColumn<QStringList>("started");
        QTest::newRow("sharing program") << true << "ok" << "İndirme tamamlandı|Dosyalar başarıyla indirildi"
                                         << "KalmoraPaylasim" << QStringList{"KalmoraPaylasim"};
        // These files are only extracted; nothing is to be started, so the list is empty even
        // though the download succeeds.
        QTest::newRow("cash-register files") << false << "ok" << "İndirme tamamlandı|Dosyalar başarıyla indirildi"
                                             << "OKC/OkcServis.ini" << QStringList{};
        QTest::newRow("not on the server") << true << "none" << "Uyarı|Dosya indirilemedi" << QString()
                                           << QStringList{};
        // The archive itself is served complete; only the published digest is wrong.
        QTest::newRow("digest does not match") << true << "bad digest" << "Uyarı|KalmoraPaylasim.zip doğrulanamadı"
                                               << QString() << QStringList{};
    }
    void companionDownloads()
    {
        QFETCH(bool, sharing);
        QFETCH(QString, published);
        QFETCH(QString, message);
        QFETCH(QString, extracted);
        QFETCH(QStringList, started);
        QTemporaryDir dir;
        // Made anew for each data row. The server gets the TLS side, and the download is given the
        // certificate to trust through the hook below.
        const auto cert = kalmora::test::TestCertificate::make(dir.path());
        QVERIFY(!cert.certificate.isNull());
        kalmora::test::ServerThread thread(cert.serverTls);
        kalmora::test::CannedServer &srv = thread.server();
        const QString path = sharing ? QStringLiteral("/dosyalar/KalmoraPaylasim/KalmoraPaylasim.zip")
                                     : QStringLiteral("/dosyalar/OKC/OKC_INGENICO.zip");
        const QByteArray archive = kalmora::test::zipArchive(
            dir.filePath(QStringLiteral("kaynak.zip")),
            {{sharing ? QByteArray("KalmoraPaylasim") : QByteArray("OkcServis.ini"), QByteArray("#!/bin/sh\n")}});
        // For "none" the server gets no answer for either path, which is how the missing archive
        // is produced.
        if (published != QLatin1String("none")) {
            srv.setAnswer(path, {200, archive, -1});
            // The digest is published beside the archive under the same name plus ".md5". The
            // wrong one has 32 hex digits as well, so it fails by its value and not by its form.
            srv.setAnswer(path + QStringLiteral(".md5"),
                          {200,
                           published == QLatin1String("ok")
                               ? QCryptographicHash::hash(archive, QCryptographicHash::Md5).toHex()
                               : QByteArray(32, '0'),
                           -1});
        }
        const QString program = dir.filePath(QStringLiteral("program"));
        QStringList run;
        // Gives the tool the server's address, the program folder, the trusted certificate and a
        // start function. That function only notes the path, so no program is run during the test.
        m_kancalar << ServisAraclari::EkProgramOrtami.Install({QUrl(srv.url(QStringLiteral("/dosyalar/"))), program, {cert.certificate},
                                            [&](const QString &p) {
                                                // Noted relative to the program folder, because the
                                                // temporary folder has a different name on each run.
                                                run << QDir(program).relativeFilePath(p);
                                                return true;
                                            }});
        kalmora::test::TRecordedInteraction recorded;
        const auto r = ServisAraclari::EkProgramIndir(sharing ? ServisAraclari::TEkProgram::Paylasim
                                                              : ServisAraclari::TEkProgram::Ingenico);
        // Taken out before the checks: the start function refers to locals of this slot, and the
        // settings test below needs the tool without this address.
        m_kancalar.Reset();
        const QStringList messages = recorded.Record->Texts(QStringLiteral("message"));
        QCOMPARE(messages.size(), 1);
        // Only the beginning is compared, so the message may go on with details.
        QVERIFY2(messages[0].startsWith(message), qPrintable(messages[0]));
        QCOMPARE(run, started);
        // The archive is the first thing requested.
        QCOMPARE(srv.requestPaths().value(0), path);
        const QString zip = QDir(program).filePath(sharing ? QStringLiteral("KalmoraPaylasim.zip")
                                                           : QStringLiteral("OKC_INGENICO.zip"));
        // After a successful run the content is in place and the archive itself has been removed.
        if (!extracted.isEmpty()) {
            QVERIFY(QFile::exists(QDir(program).filePath(extracted)));
            QVERIFY(!QFile::exists(zip));
        }
        // A wrong digest keeps the archive unopened.
        QCOMPARE(QFile::exists(zip), published == QLatin1String("bad digest"));
        QCOMPARE(r.Acildi, !extracted.isEmpty());
    }

    // The download server's address is an https setting of the program.
    void companionServerSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("error");
        QTest::newRow("not set") << QString() << "girilmemiş";
        QTest::newRow("plain http") << "http://indir.example.com" << "https olmalı";
        // The scheme is right but there is no host, which is refused with the same text as plain
        // http.
        QTest::newRow("no host") << "https://" << "https olmalı";
    }
    void companionServerSetting()
    {
        QFETCH(QString, setting);
        QFETCH(QString, error);
        // No hook supplies an address here, so the tool has to take it from the program's
        // settings.
        Tools::WriteProgramAyarIni(QStringLiteral("EkProgramSunucuAdresi"), setting);
        kalmora::test::TRecordedInteraction recorded;
        try {
            ServisAraclari::EkProgramIndir(ServisAraclari::TEkProgram::Paylasim);
            QFAIL("downloaded without a usable address");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(error), qPrintable(e.Message()));
        }
        // The problem reaches the caller as an exception alone; no message is shown on the way.
        QVERIFY(recorded.Record->Entries.isEmpty());
    }

    // The long tools run in a worker thread behind the real progress window,
    // which stays responsive; where it has a stop button, a stop keeps
    // nothing of the stopped run.
    void longToolsStayOffTheGuiThread_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("changed");
        QTest::newRow("product import") << "import" << false << QStringList{"Uyarı|Güncelleme Tamamlandı"} << true;
        QTest::newRow("product import stopped") << "import" << true << QStringList{} << false;
        QTest::newRow("active substances") << "substances" << false << QStringList{} << true;
        QTest::newRow("active substances stopped") << "substances" << true << QStringList{} << false;
        QTest::newRow("companion download") << "download" << false
                                            << QStringList{"İndirme tamamlandı|Dosyalar başarıyla indirildi"} << true;
    }
    // Each tool is reduced to two functions: run() starts it and done() tells whether its effect
    // is there. The same checks then serve all tools, and a stopped run must leave done() false.
    void longToolsStayOffTheGuiThread()
    {
        QFETCH(QString, tool);
        QFETCH(bool, stop);
        QFETCH(QStringList, messages);
        QFETCH(bool, changed);
        // The substance links refer to the product, so they go before it.
        QVERIFY(m_db.Exec(QStringLiteral("DELETE FROM STOK_ETKEN WHERE STOK_ID = 9801")));
        // The imported product is also removed by barcode, since the import gave it an id that is
        // not known here.
        QVERIFY(m_db.Exec(QStringLiteral("DELETE FROM STOK WHERE ID = 9801 OR BARKOD_1 = '8690000000805'")));
        // The group is never deleted, so from the second data row on it already exists and the
        // insert must pass over it.
        QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO STOK_URUN_GRUBU (ID, ADI, KDV_ORANI, STOK_TIPI, KAR_ORANI, "
                                         "ROW_VERSION) VALUES (9800, 'İZLENEN', 10, 1, 25, 1) ON CONFLICT DO NOTHING")));
        QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO STOK (ID, ROW_VERSION, BARKOD_1, URUN_ADI, STOK_TIPI, DURUM, "
                                         "ICADEDI, KDV_ORANI, URUN_GRUBU_ID, SGK_KODU) VALUES "
                                         "(9801, 1, '8690000000812', 'İZLENEN', 1, 'T', 1, 10, 9800, '')")));
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(program + QStringLiteral("/download")));
        // Only the download needs a server. Both it and the certificate are declared out here
        // because they must live until run() has finished, beyond the branch that fills them.
        std::optional<kalmora::test::ServerThread> thread;
        kalmora::test::TestCertificate cert;
        std::function<void()> run;
        std::function<bool()> done;
        if (tool == QLatin1String("import")) {
            const QString file = workbook(dir.filePath(QStringLiteral("urun.xlsx")), {{{0, "8690000000805"}, {1, "YENİ"}}});
            // The file name is copied into the hook, because the hook is used after this branch
            // and its locals have ended.
            m_kancalar << ServisAraclari::DosyaSecici.Install([file](const QString &, const QString &) { return file; });
            run = [] { ServisAraclari::TabloAktarimiCalistir(ServisAraclari::TTabloAktarim::Urunler); };
            done = [this] {
                return m_db.Value(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 = '8690000000805'")).toInt() == 1;
            };
        } else if (tool == QLatin1String("substances")) {
            QFile list(program + QStringLiteral("/download/etkenmadde.txt"));
            QVERIFY(list.open(QIODevice::WriteOnly));
            // One product line with the code S1. The product's SGK_KODU is empty beforehand, so
            // reading S1 means that the load took place.
            list.write("BARKOD | ATC KODU | ETKIN MADDE | SGK ESDEGER KODU\n8690000000812 | X | İZLENEN MADDE | S1\n");
            list.close();
            run = [program] { ServisAraclari::EtkenMaddeDosyasiniYukle(program); };
            done = [this] { return m_db.Value(QStringLiteral("SELECT SGK_KODU FROM STOK WHERE ID = 9801")).toString() == "S1"; };
        } else {
            cert = kalmora::test::TestCertificate::make(dir.path());
            thread.emplace(cert.serverTls);
            const QByteArray archive =
                kalmora::test::zipArchive(dir.filePath(QStringLiteral("k.zip")), {{"OkcServis.ini", "[OKC]\n"}});
            // The path lacks "/dosyalar" because the hook below gives the server's root as base
            // address; the tool adds the rest to whatever base it is given.
            thread->server().setAnswer(QStringLiteral("/OKC/OKC_INGENICO.zip"), {200, archive, -1});
            thread->server().setAnswer(QStringLiteral("/OKC/OKC_INGENICO.zip.md5"),
                                       {200, QCryptographicHash::hash(archive, QCryptographicHash::Md5).toHex(), -1});
            // The start function stays empty, since these files are only extracted.
            m_kancalar << ServisAraclari::EkProgramOrtami.Install({QUrl(thread->server().url(QString())), program, {cert.certificate}, {}});
            run = [] { ServisAraclari::EkProgramIndir(ServisAraclari::TEkProgram::Ingenico); };
            done = [program] { return QFile::exists(program + QStringLiteral("/OKC/OkcServis.ini")); };
        }
        // Installed just before the run, so the one job counted below is the tool's own.
        kalmora::test::TWatchedScope watched;
        watched.Interaction->StopAtFirstStep = stop;
        try {
            run();
        } catch (const EAbort &) {
            // An abort is the expected way out of a stopped run; without a stop it is a failure.
            QVERIFY(stop);
        }
        m_kancalar.Reset();
        QCOMPARE(watched.Interaction->Jobs, 1);
        QVERIFY(watched.Interaction->RanOffGuiThread());
        // Ticks counted while the job was running show that the GUI thread's event loop was still
        // being served.
        QVERIFY(watched.Interaction->TicksDuringWork);
        QCOMPARE(watched.Interaction->Messages, messages);
        // For a stopped tool this demands that nothing remains in the database, not merely that
        // the run ended early.
        QCOMPARE(done(), changed);
    }

    void exchangeRatesStored()
    {
        kalmora::test::CannedServer &http = m_serverThread.server();
        http.setAnswer(QStringLiteral("/kurlar/today.xml"), {200, kKurlar, -1});
        // The result counts the stored rates: the list above holds two currencies, USD and EUR.
        QCOMPARE(ServisAraclari::KurBilgileriniGuncelle(QUrl(http.url(QStringLiteral("/kurlar/today.xml")))), 2);
        TDovizService dovizler(true);
        // The last minute of the list's own day, 13.12.2024, so a rate dated that day is already
        // in force whatever its time.
        const QDateTime gun(QDate(2024, 12, 13), QTime(23, 59));
        QVERIFY(dovizler.GetAktifDoviz(QStringLiteral("USD"), gun));
        QCOMPARE(dovizler.GetAktifDoviz(QStringLiteral("USD"), gun)->Deger(), 34.9363);
        QCOMPARE(dovizler.GetAktifDoviz(QStringLiteral("EUR"), gun)->Deger(), 36.6672);
        // A failed download stores nothing and reaches the caller.
        http.setAnswer(QStringLiteral("/kurlar/bozuk.xml"), {500, QByteArray("hata"), -1});
        // The server's error must come out as an exception, so the caller cannot take a failed
        // download for an empty list.
        QVERIFY_THROWS_EXCEPTION(std::exception, ServisAraclari::KurBilgileriniGuncelle(
                                                     QUrl(http.url(QStringLiteral("/kurlar/bozuk.xml")))));
    }
};

QTEST_MAIN(tst_ServisAraclari)
#include "tst_servisaraclari.moc"
