// The service menu's tools: the sample-database run closes its waiting
// window whenever it stops, the token and VAT-flag tools change only their
// own parameter, and the exchange rates reach the rates table.

#include "common/ApplicationExceptions.h"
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
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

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

} // namespace

class tst_ServisAraclari : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    kalmora::test::ServerThread m_serverThread;

private slots:
    void initTestCase()
    {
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
    void sampleDatabaseWaitWindow()
    {
        QFETCH(int, failingStep);
        QFETCH(bool, sampleRecords);
        QFETCH(QStringList, ran);
        QFETCH(QStringList, messages);
        kalmora::test::TRecordedInteraction recorded;
        QStringList log;
        auto step = [&](const QString &aName, int aIndex) {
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
            windowUpMeanwhile = TFWaiting::Current() && TFWaiting::Current()->isVisible();
            return sampleRecords;
        });
        QCOMPARE(windowUpMeanwhile, log.contains(QStringLiteral("örnekler")));
        QCOMPARE(log, ran);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), messages);
        const bool written = failingStep < 0 && sampleRecords;
        QCOMPARE(ok, written);
        if (written) {
            TFWaiting *w = TFWaiting::Current();
            QVERIFY(w && w->isVisible());
            QCOMPARE(w->lblMessage->text(), QStringLiteral("Tamamlandı!"));
            QVERIFY(w->btnOk->isEnabled());
            w->btnOk->click();
        }
        QTRY_VERIFY(!TFWaiting::Current());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Each tool changes its own parameter and nothing beside it.
    void parameterTools_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("cetas");
        QTest::addColumn<QString>("its");
        QTest::addColumn<bool>("kdv");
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
        TEczaneParametreleriService service(true);
        const auto stored = service.LoadParametre();
        QCOMPARE(stored->CetasSession, cetas);
        QCOMPARE(stored->ItsToken, its);
        QCOMPARE(stored->KdvDegisimCalistir, kdv);
        QCOMPARE(stored->ItsBaseUrl, QStringLiteral("https://its.example.test"));
        // The cached copy is the stored one.
        const TEczaneParametreleri *cached = TAppManager::GetInstance().EczaneParametreleri();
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
        QVERIFY(m_db.Exec(QStringLiteral("DELETE FROM YETKI WHERE KOD LIKE 'kalmora.satışlar.ebelgeyönetimi%'")));
        auto count = [this](const char *aKod) {
            return m_db.Value(QStringLiteral("SELECT count(*) FROM YETKI WHERE KOD = $1"), {QString::fromUtf8(aKod)})
                .toInt();
        };
        const int holders = count("kalmora.satışlar");
        QVERIFY(holders > 0);
        ServisAraclari::EBelgeYonetimiYetkisiEkle();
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
        exec(QStringLiteral("INSERT INTO STOK (ID, ROW_VERSION, BARKOD_1, URUN_ADI, STOK_TIPI, DURUM, ICADEDI, KDV_ORANI, "
                            "URUN_GRUBU_ID) VALUES (9101, 1, '8690000000011', 'A', 2, 'T', 1, 10, 9001), "
                            "(9102, 1, '8690000000028', 'B', 1, 'T', 1, 10, 9002), "
                            "(9103, 1, '8690000000035', 'C', 1, 'T', 1, 10, 9001), "
                            "(9104, 1, '8690000000042', 'D', 2, 'T', 1, 10, NULL)"));
        kalmora::test::TRecordedInteraction recorded;
        QCOMPARE(ServisAraclari::StokTipleriniEsitle(), 2);
        QCOMPARE(m_db.Value(QStringLiteral("SELECT string_agg(ID || ':' || STOK_TIPI, ',' ORDER BY ID) FROM STOK "
                                           "WHERE ID BETWEEN 9101 AND 9104"))
                     .toString(),
                 QStringLiteral("9101:1,9102:2,9103:1,9104:2"));
        QCOMPARE(ServisAraclari::StokTipleriniEsitle(), 0);
    }

    // One line per barcode, products without a warning type absent, ordered by type.
    void colouredPrescriptionList()
    {
        QVERIFY(m_db.Exec(QStringLiteral(
            "INSERT INTO STOK (ID, ROW_VERSION, BARKOD_1, BARKOD_2, BARKOD_5, URUN_ADI, STOK_TIPI, DURUM, ICADEDI, "
            "KDV_ORANI, RRECETE_UYARI_TIP) VALUES "
            "(9201, 1, '8690000000103', ' 12345 ', '8690000000110', 'KIRMIZI', 1, 'T', 1, 10, 1), "
            "(9202, 1, '8690000000127', '', '', 'YOK', 1, 'T', 1, 10, 0), "
            "(9203, 1, '8690000000134', '', '', 'YESIL', 1, 'T', 1, 10, 2)")));
        QTemporaryDir dir;
        const QString file = ServisAraclari::RenkliReceteListesiOlustur(dir.filePath(QStringLiteral("liste")));
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("renklireceteliste.txt"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{"[BARKOD][UYARI_TIPI]", "[8690000000103][1]", "[        12345][1]", "[8690000000110][1]",
                              "[8690000000134][2]"}));
    }

    void exchangeRatesStored()
    {
        kalmora::test::CannedServer &http = m_serverThread.server();
        http.setAnswer(QStringLiteral("/kurlar/today.xml"), {200, kKurlar, -1});
        QCOMPARE(ServisAraclari::KurBilgileriniGuncelle(QUrl(http.url(QStringLiteral("/kurlar/today.xml")))), 2);
        TDovizService dovizler(true);
        const QDateTime gun(QDate(2024, 12, 13), QTime(23, 59));
        QVERIFY(dovizler.GetAktifDoviz(QStringLiteral("USD"), gun));
        QCOMPARE(dovizler.GetAktifDoviz(QStringLiteral("USD"), gun)->Deger(), 34.9363);
        QCOMPARE(dovizler.GetAktifDoviz(QStringLiteral("EUR"), gun)->Deger(), 36.6672);
        // A failed download stores nothing and reaches the caller.
        http.setAnswer(QStringLiteral("/kurlar/bozuk.xml"), {500, QByteArray("hata"), -1});
        QVERIFY_THROWS_EXCEPTION(std::exception, ServisAraclari::KurBilgileriniGuncelle(
                                                     QUrl(http.url(QStringLiteral("/kurlar/bozuk.xml")))));
    }
};

QTEST_MAIN(tst_ServisAraclari)
#include "tst_servisaraclari.moc"
