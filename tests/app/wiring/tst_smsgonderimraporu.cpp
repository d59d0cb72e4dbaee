// The SMS delivery report on a real database and the stand-in gateway on
// 127.0.0.1: the batches with their counts, the messages of the focused
// one, and "Kontrol Et" asking the gateway for the marked batches' states
// in a worker: states 1 to 3 move the rows, 0 and anything else do not; a
// batch the gateway refuses is named and the others are checked.

#include "data/AppManager.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "main/MainMenu.h"
#include "main/forms/FSmsGonderimRaporu.h"
#include "main/forms/SmsPencereleri.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/main/SmsTestSupport.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QtTest>

using namespace kalmora::test;
using namespace smsfx;

// Drives the report window from end to end: initTestCase() opens the database, registers the SMS
// windows, stores a provider account, starts the gateway thread and inserts five waiting messages
// in two batches. The tests then work the window's grids and actions and read the rows back. Both
// tests share those rows, and Qt Test runs the slots in the order they are declared, so listeler()
// has to come first: it expects four messages still waiting, and kontrolEt() moves two of them.
class TestSmsGonderimRaporu : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    THookRegistrations hesap;
    std::unique_ptr<ServerThread> thread;

    // The name is built from the last two digits of the number, so 05321110011 gives HASTA 11.
    // Rows with the same aTimerId form one batch in the window, and FIRMA_TIPI matches the
    // provider that initTestCase() makes active.
    void Mesaj(const QString &aTimerId, const QString &aGsm, int aDurum)
    {
        o.d.Exec(QStringLiteral("INSERT INTO SMS_REPORT (ID, ROW_VERSION, UNVANI, TARIH, TIMER_ID, GSM, DURUM, SMS_ICERIK, "
                                "FIRMA_TIPI) VALUES (?, 1, ?, '2026-12-01 10:00', ?, ?, ?, 'Selam', ?)"),
                 {++o.d.nextId, QStringLiteral("HASTA ") + aGsm.right(2), aTimerId, aGsm, aDurum, int(smsMobilisim)});
    }
    // Reads one field from every row as text, in row order, so a whole column can be compared or
    // searched at once.
    static QStringList sutun(kalmora::ui::TGridModel *m, const QString &aAlan)
    {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->FieldValue(i, aAlan).toString();
        return r;
    }

private slots:
    void initTestCase()
    {
        o.Open();
        hesap = SmsPencereleri::Register();
        TProgramParametreleriService service;
        auto p = service.LoadParametre();
        p->SMS_FirmaID = smsMobilisim;
        p->SMSFirma.append(TSMSFirma(smsMobilisim, QStringLiteral("eczane"), QStringLiteral("gizli"), QString(),
                                     QStringLiteral("RED"), QStringLiteral("Iptal icin #ANAHTAR# yazin")));
        service.SaveParametre(*p);
        // Loads the parameters again into the application manager, so the window works with the
        // provider just saved.
        TAppManager::GetInstance().ProgramParametreleriniYukle();
        thread = gatewayServer();
        // Points the gateway calls at the local server, which must already be running for its
        // settings to be taken.
        SmsTools::SetAyarlar(gatewaySettings(thread->server()));
        // All five start in state 1, so a row the check moved can be told from one it left alone.
        Mesaj(QStringLiteral("77001"), QStringLiteral("05321110011"), 1);
        Mesaj(QStringLiteral("77001"), QStringLiteral("05321110012"), 1);
        Mesaj(QStringLiteral("77001"), QStringLiteral("05321110013"), 1);
        Mesaj(QStringLiteral("77001"), QStringLiteral("05321110014"), 1);
        Mesaj(QStringLiteral("88002"), QStringLiteral("05321110021"), 1);
        // The gateway knows the first batch only.
        thread->server().setResponder(detailPath, [](const QByteArray &aBody) {
            // The answer is chosen by looking for the batch number in the request body; a request
            // for 88002 gets the 404 status.
            if (!aBody.contains("77001"))
                return ok("{" + status(404, "Not Found") + "}");
            // Targets carry the country code 90 while the rows hold 05321110011, so the check has
            // to match two spellings of one number. The last status is a string on purpose, to
            // cover a value that is not a number.
            return ok("{\"SmsHistoryDetails\":["
                      "{\"Target\":\"905321110011\",\"Status\":2},"
                      "{\"Target\":\"905321110012\",\"Status\":3},"
                      "{\"Target\":\"905321110013\",\"Status\":0},"
                      "{\"Target\":\"905321110014\",\"Status\":\"x\"}]," + status(200) + "}");
        });
    }
    void cleanupTestCase()
    {
        // Undone in the reverse order of initTestCase(): the server, then the registrations, then
        // the database.
        thread.reset();
        hesap.Reset();
        o.Close();
    }

    // Registered, so the SMS windows' button opens it; the batches with
    // their counts and the focused batch's messages.
    void listeler()
    {
        QVERIFY(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFSmsGonderimRaporu")));
        TFSmsGonderimRaporu e;
        QVERIFY(showActive(&e));
        QCOMPARE(sutun(e.Gruplar(), QStringLiteral("TimerId")).size(), 2);
        QVERIFY(sutun(e.Gruplar(), QStringLiteral("TimerId")).contains(QStringLiteral("77001")));
        // The row is searched by its batch number, so the test does not depend on the order of the
        // batches. Focusing it is what fills the message grid.
        for (int r = 0; r < e.Gruplar()->rowCount(); ++r)
            if (e.Gruplar()->FieldValue(r, QStringLiteral("TimerId")).toString() == QLatin1String("77001"))
                e.MasterGrid()->setCurrentIndex(e.Gruplar()->index(r, 0));
        // Retried, because the messages may arrive some time after the focus moves.
        QTRY_COMPARE(e.Mesajlar()->rowCount(), 4);
        QCOMPARE(sutun(e.Mesajlar(), QStringLiteral("Durum")), QStringList(4, QStringLiteral("Beklemede")));
    }

    // Nothing marked: the warning; both marked: the first batch's rows move
    // to delivered and not delivered, states 0 and "x" leave theirs, and the
    // batch the gateway refused is named.
    void kontrolEt()
    {
        TFSmsGonderimRaporu e;
        QVERIFY(showActive(&e));
        auto record = std::make_shared<TInteractionRecord>();
        // From here to the end of the test the window's messages, questions and progress steps go
        // to the record instead of the screen.
        Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
        e.btnKontrol->trigger();
        QCOMPARE(record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Kontol edilecek SMS leri işaretlemelisiniz!")});
        e.btnHepsi->trigger();
        QCOMPARE(e.Gruplar()->MarkedRows().size(), 2);
        // The record and the database are read right after this call with no waiting, so the
        // action may return only when its worker has finished and the rows are written.
        e.btnKontrol->trigger();
        QVERIFY(record->Texts(QStringLiteral("question"))
                    .contains(QStringLiteral("Onay|İşaretli 2 adet SMS grubu kontrol edilecek.\r\nDevam etmek istiyor musunuz?")));
        // 77001 may be checked first or second, so both positions out of 2 are accepted.
        QVERIFY(record->Steps.contains(QStringLiteral("77001 nolu SMS grubu kontrol ediliyor...(1->2)"))
                || record->Steps.contains(QStringLiteral("77001 nolu SMS grubu kontrol ediliyor...(2->2)")));
        QVERIFY2(record->Texts(QStringLiteral("message")).contains(QStringLiteral("Hata|Şu SMS gruplarının durumu alınamadı: 88002")),
                 qPrintable(record->Texts(QStringLiteral("message")).join(u'\n')));
        QCOMPARE(o.d.Value(QStringLiteral("SELECT DURUM FROM SMS_REPORT WHERE GSM = '05321110011'")).toInt(), 2);
        QCOMPARE(o.d.Value(QStringLiteral("SELECT DURUM FROM SMS_REPORT WHERE GSM = '05321110012'")).toInt(), 3);
        QCOMPARE(o.d.Value(QStringLiteral("SELECT DURUM FROM SMS_REPORT WHERE GSM = '05321110013'")).toInt(), 1);
        QCOMPARE(o.d.Value(QStringLiteral("SELECT DURUM FROM SMS_REPORT WHERE GSM = '05321110014'")).toInt(), 1);
        QCOMPARE(o.d.Value(QStringLiteral("SELECT DURUM FROM SMS_REPORT WHERE GSM = '05321110021'")).toInt(), 1);
        // The counts shown follow.
        for (int r = 0; r < e.Gruplar()->rowCount(); ++r)
            if (e.Gruplar()->FieldValue(r, QStringLiteral("TimerId")).toString() == QLatin1String("77001")) {
                // The same window is read without reopening it. Of the four messages one went to
                // 2, one to 3 and two stayed at 1, which gives 1, 1 and 2.
                QCOMPARE(e.Gruplar()->FieldValue(r, QStringLiteral("Gonderildi")).toInt(), 1);
                QCOMPARE(e.Gruplar()->FieldValue(r, QStringLiteral("Iletilmedi")).toInt(), 1);
                QCOMPARE(e.Gruplar()->FieldValue(r, QStringLiteral("Beklemede")).toInt(), 2);
            }
    }
};

// Supplies main() with the application object the widgets need. The include after it brings in the
// meta-object code, since a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestSmsGonderimRaporu)
#include "tst_smsgonderimraporu.moc"
