// One SMS send from cards to the gateway and back, on a real database and
// the stand-in gateway on 127.0.0.1: the numbers collected (mobile only,
// once, opt-outs left out), the text filled for the card with its real
// balance, the report rows written before the send and moved to the
// gateway's whole id or deleted with it, no more messages than the credit,
// and the delivery states polled into the rows.
#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"
#include "common/ApplicationExceptions.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/Sms.h"
#include "data/SmsReport.h"
#include "data/SmsService.h"
#include "main/SmsGonderimi.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/main/SmsTestSupport.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using kalmora::test::CannedServer;
using kalmora::test::ServerThread;
using kalmora::test::TRecordedInteraction;
using namespace smsfx;

namespace {

const QString sifre = QStringLiteral("çok-gizli-şifre");

TGenelMesajGonderimDto row(int id, const QString &gsm, const QString &gsm2 = {}, int grup = cgHasta)
{
    return {QStringLiteral("KART %1").arg(id), gsm, gsm2, id, grup};
}

} // namespace

class TstSmsGonderimi : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    std::unique_ptr<ServerThread> m_thread;
    int m_nextId = 700000;
    CannedServer &server() { return m_thread->server(); }

    int hasta(const QString &adi, const QString &gsm)
    {
        const int id = m_db.Value(QStringLiteral("INSERT INTO CARIBASE (KOD, DURUM, ROW_VERSION) VALUES (?, 'T', 1) "
                                                 "RETURNING ID"),
                                  {QStringLiteral("H-%1").arg(++m_nextId)})
                           .toInt();
        m_db.Exec(QStringLiteral("INSERT INTO HASTA (CARI_ID, ADI, SOYADI, GSM, DOGUM_TARIHI) "
                                 "VALUES (?, ?, 'YILMAZ', ?, '1980-03-07')"),
                  {id, adi, gsm.isNull() ? QStringLiteral("") : gsm});
        return id;
    }
    void hareket(int cariId, double borc, double alacak)
    {
        QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO CKBHAREKET (ID, CARI_ID, BORC, ALACAK, FARK, TUTAR, FIS_TIPI, "
                                         "HAREKET_TIPI, ISLEM_TARIHI, ROW_VERSION) VALUES (?, ?, ?, ?, ?, ?, 1, 1, now(), 1)"),
                          {++m_nextId, cariId, borc, alacak, borc - alacak, qAbs(borc - alacak)}));
    }
    int rows(const QString &where = QStringLiteral("TRUE"), const QVariantList &params = {})
    {
        return m_db.Value(QStringLiteral("SELECT count(*) FROM SMS_REPORT WHERE ") + where, params).toInt();
    }
    void answers(int credit, const QByteArray &messageId = "SMS-2026121806354400012345",
                 const QByteArray &optOut = "905329990000")
    {
        gatewayAnswers(server(), credit, messageId, optOut);
    }
    TSmsGonderimi gonderim(const QString &mesaj)
    {
        TSmsGonderimi g({QStringLiteral("eczane"), sifre, QString()}, smsMobilisim);
        g.Basla(mesaj);
        return g;
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        // The database objects every database has (a card's balance reads its summary).
        TScriptRunner::Execute(m_db.db, DatabaseObjectsScript());
        TProgramParametreleriService service;
        auto p = service.LoadParametre();
        p->SMS_FirmaID = smsMobilisim;
        p->SMSFirma.append(TSMSFirma(smsMobilisim, QStringLiteral("eczane"), sifre, QString(), QStringLiteral("RED"),
                                     QStringLiteral("Iptal icin #ANAHTAR# yazin")));
        service.SaveParametre(*p);
        TAppManager::GetInstance().ProgramParametreleriniYukle();
    }
    void cleanupTestCase() { m_db.Close(); }
    void init()
    {
        m_thread = gatewayServer();
        SmsTools::SetAyarlar(gatewaySettings(server()));
        m_db.Exec(QStringLiteral("DELETE FROM SMS_REPORT"));
    }
    void cleanup() { m_thread.reset(); }

    // Only mobile numbers go, in the international form; the report keeps "0" and ten digits.
    void numbers_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with zero and blanks") << "0532 123 45 67" << "905321234567";
        QTest::newRow("ten digits") << "5321234567" << "905321234567";
        QTest::newRow("+90") << "+90 532 123 4567" << "905321234567";
        QTest::newRow("90 without plus") << "905321234567" << "905321234567";
        QTest::newRow("landline") << "0212 123 45 67" << "";
        QTest::newRow("too short") << "532 123 45" << "";
        QTest::newRow("mobile behind other digits") << "1 0532 123 45 67" << "";
        QTest::newRow("empty") << "" << "";
    }
    void numbers()
    {
        QFETCH(QString, phone);
        QFETCH(QString, expected);
        QCOMPARE(TSmsGonderimi::UluslararasiNumara(phone), expected);
    }

    // Every placeholder of the card, the balance being the card's own ledger
    // (never "0"), the opt-out text appended.
    void templateIsFilledWithTheRealBalance()
    {
        answers(10);
        const int id = hasta(QStringLiteral("AYŞE"), QStringLiteral("05321230001"));
        hareket(id, 1300, 49.5);
        hareket(id, 0.25, 0);
        TSmsGonderimi g = gonderim(QStringLiteral("Sn [\"UNVANI\"] [\"DOGUM_TAR\"] borcunuz [\"BAKIYE\"] TL "
                                                  "[\"EVLILIK_TAR\"]|[\"OZELGRUP1\"]|"));
        TCariBase *cari = nullptr;
        const QString metin = g.FillSmsTemplate(row(id, QStringLiteral("05321230001")), cari);
        QVERIFY(cari);
        QCOMPARE(cari->Id(), id);
        QCOMPARE(metin, QStringLiteral("Sn KART %1 07.03.1980 borcunuz 1.250,75 TL || Iptal icin RED yazin").arg(id));

        // A card that is gone gives no text (and so no message).
        QCOMPARE(g.FillSmsTemplate(row(999999, QStringLiteral("05321230001")), cari), QString());
        QCOMPARE(cari, nullptr);
    }

    // The batch: duplicates counted once, unticked kinds, landlines, a gone
    // card and an opted-out number left out; with a credit of 2 exactly two
    // go, the rest named; the sent rows carry the gateway's whole id.
    void sendHonoursOptOutsAndTheCredit()
    {
        answers(2);
        const int a = hasta(QStringLiteral("A"), {});
        const int b = hasta(QStringLiteral("B"), {});
        const int c = hasta(QStringLiteral("C"), {});
        const int d = hasta(QStringLiteral("D"), {});
        const int e = hasta(QStringLiteral("E"), {});
        TRecordedInteraction recorded;
        TSmsGonderimi g = gonderim(QStringLiteral("Merhaba [\"UNVANI\"]"));
        QCOMPARE(g.IptalListesi(), QStringList{QStringLiteral("5329990000")});
        QVERIFY(g.GeciciId().size() > 10);
        g.CollectSmsNumber(true, QStringLiteral("0532 111 00 01"), row(a, {}));
        g.CollectSmsNumber(true, QStringLiteral("5321110001"), row(b, {}));          // duplicate of a
        g.CollectSmsNumber(false, QStringLiteral("0532 111 00 02"), row(b, {}));     // kind not ticked
        g.CollectSmsNumber(true, QStringLiteral("0532 999 00 00"), row(c, {}));      // opted out
        g.CollectSmsNumber(true, QStringLiteral("0212 111 00 03"), row(c, {}));      // landline
        g.CollectSmsNumber(true, QStringLiteral("0532 111 00 04"), row(999999, {})); // card gone
        g.CollectSmsNumber(true, QStringLiteral("+90 532 111 00 05"), row(d, {}));
        g.CollectSmsNumber(true, QStringLiteral("0532 111 00 06"), row(e, {}));
        QCOMPARE(g.Numaralar(), (QStringList{"905321110001", "905321110005", "905321110006"}));
        QCOMPARE(g.TekrarSayisi(), 1);
        QCOMPARE(rows("DURUM = 0 AND TIMER_ID = ?", {g.GeciciId()}), 3);

        const TSmsGonderimSonucu sonuc = g.SendSmsBatch();
        QVERIFY(!sonuc.Error);
        QCOMPARE(sentNumbers(server().lastBody()), (QStringList{"905321110001", "905321110005"}));
        QVERIFY(!server().lastBody().contains("905329990000"));
        QCOMPARE(sonuc.KontorYetmeyen.size(), 1);
        // Sent rows: the gateway's id whole, waiting; the held-back number has no row.
        QCOMPARE(rows(), 2);
        QCOMPARE(rows("DURUM = 1 AND TIMER_ID = 'SMS-2026121806354400012345'"), 2);
        QCOMPARE(rows("GSM = '05321110006'"), 0);
        QCOMPARE(m_db.Value("SELECT SMS_ICERIK FROM SMS_REPORT WHERE GSM = '05321110005'").toString(),
                 QStringLiteral("Merhaba KART %1 Iptal icin RED yazin").arg(d));
        QCOMPARE(m_db.Value("SELECT CARI_ID FROM SMS_REPORT WHERE GSM = '05321110005'").toInt(), d);
        const QStringList messages = recorded.Record->Texts("message");
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().startsWith(QStringLiteral("Bilgi|Sms Mesajları gönderildi.")));
        QVERIFY(messages.first().contains(QStringLiteral("05321110006")));
    }

    // A single message to an opted-out number: nothing goes, no row stays.
    void singleOptedOutNumberGetsNothing()
    {
        answers(10, "X1", "905321110007");
        const int a = hasta(QStringLiteral("A"), {});
        TSmsGonderimi g = gonderim(QStringLiteral("Selam"));
        g.CollectSmsNumber(true, QStringLiteral("05321110007"), row(a, {}));
        QVERIFY(g.SmsList().isEmpty());
        // Even handed over directly, SmsGonder holds it back.
        const TSmsGonderimSonucu direkt = SmsTools::SmsGonder(QStringLiteral("eczane"), sifre, QStringLiteral("E"),
                                                              {{QStringLiteral("905321110007"), QStringLiteral("x")}},
                                                              g.IptalListesi());
        QCOMPARE(direkt.IptalEdenler.size(), 1);
        QCOMPARE(server().requestCount(sendPath), 0);
        QCOMPARE(rows(), 0);
    }

    // A send that the gateway refuses leaves no row of that send, and no
    // message names the password.
    void refusedSendLeavesNoRows()
    {
        answers(10);
        server().setAnswer(sendPath, ok("{" + status(401, "Unauthorized") + "}"));
        m_db.Exec(QStringLiteral("INSERT INTO SMS_REPORT (ID, ROW_VERSION, UNVANI, TARIH, TIMER_ID, GSM, DURUM, "
                                 "SMS_ICERIK, FIRMA_TIPI) VALUES (880001, 1, 'ESKİ', now(), 'ESKI-1', '05320000000', 1, "
                                 "'x', 2)"));
        const int a = hasta(QStringLiteral("A"), {});
        TRecordedInteraction recorded;
        TSmsGonderimi g = gonderim(QStringLiteral("Selam"));
        g.CollectSmsNumber(true, QStringLiteral("05321110008"), row(a, {}));
        QCOMPARE(rows(), 2);
        const TSmsGonderimSonucu sonuc = g.SendSmsBatch();
        QVERIFY(sonuc.Error);
        QCOMPARE(rows(), 1);
        QCOMPARE(rows("TIMER_ID = 'ESKI-1'"), 1);
        QCOMPARE(recorded.Record->Texts("message"), QStringList{"Uyarı|Kullanıcı adı ve/veya şifre yanlış."});
        for (const auto &entry : recorded.Record->Entries)
            QVERIFY(!entry.Text.contains(sifre));
    }

    // Polling moves each row to the state the gateway reports; the report
    // list counts every state per send.
    void deliveryStatesMoveTheRows()
    {
        answers(10, "77001");
        const int a = hasta(QStringLiteral("A"), {});
        const int b = hasta(QStringLiteral("B"), {});
        const int c = hasta(QStringLiteral("C"), {});
        TRecordedInteraction recorded;
        TSmsGonderimi g = gonderim(QStringLiteral("Selam"));
        g.CollectSmsNumber(true, QStringLiteral("05321110011"), row(a, {}));
        g.CollectSmsNumber(true, QStringLiteral("05321110012"), row(b, {}));
        g.CollectSmsNumber(true, QStringLiteral("05321110013"), row(c, {}));
        QVERIFY(!g.SendSmsBatch().Error);
        QCOMPARE(rows("DURUM = 1 AND TIMER_ID = '77001'"), 3);

        server().setAnswer(detailPath, ok("{\"SmsHistoryDetails\":["
                                          "{\"Target\":\"905321110011\",\"Status\":2},"
                                          "{\"Target\":\"905321110012\",\"Status\":3},"
                                          "{\"Target\":\"905321110013\",\"Status\":7}]," + status(200) + "}"));
        TSmsReportService service;
        QCOMPARE(TSmsGonderimi::DurumlariGuncelle({QStringLiteral("eczane"), sifre, {}}, smsMobilisim,
                                                  QStringLiteral("77001"), service),
                 2);
        QCOMPARE(m_db.Value("SELECT DURUM FROM SMS_REPORT WHERE GSM = '05321110011'").toInt(), int(sdGonderildi));
        QCOMPARE(m_db.Value("SELECT DURUM FROM SMS_REPORT WHERE GSM = '05321110012'").toInt(), int(sdIletilmedi));
        QCOMPARE(m_db.Value("SELECT DURUM FROM SMS_REPORT WHERE GSM = '05321110013'").toInt(), int(sdBeklemede));
        // The row keeps the gateway's id (the held object was read again before it was saved).
        QCOMPARE(rows("TIMER_ID = '77001'"), 3);
        const QJsonObject istek = QJsonDocument::fromJson(server().lastBody()).object();
        QCOMPARE(istek.value(QLatin1String("SmsHistoryID")).toInt(), 77001);
        QCOMPARE(istek.value(QLatin1String("PageSize")).toInt(), 3);
        // Asked again with the same answer: nothing changes.
        QCOMPARE(TSmsGonderimi::DurumlariGuncelle({QStringLiteral("eczane"), sifre, {}}, smsMobilisim,
                                                  QStringLiteral("77001"), service),
                 0);

        // A second send, and a row left over from an interrupted one.
        answers(10, "77002");
        TSmsGonderimi g2 = gonderim(QStringLiteral("İkinci"));
        g2.CollectSmsNumber(true, QStringLiteral("05321110014"), row(a, {}));
        QVERIFY(!g2.SendSmsBatch().Error);
        TSmsGonderimi g3 = gonderim(QStringLiteral("Yarım"));
        g3.CollectSmsNumber(true, QStringLiteral("05321110015"), row(b, {}));

        QMap<QString, QList<int>> sayilar;
        for (const auto &r : service.GetSmsRaporListesi())
            sayilar.insert(r.Value(QStringLiteral("TimerId")).toString(),
                           {r.Value(QStringLiteral("Belirsiz")).toInt(), r.Value(QStringLiteral("Beklemede")).toInt(),
                            r.Value(QStringLiteral("Gonderildi")).toInt(), r.Value(QStringLiteral("Iletilmedi")).toInt(),
                            r.Value(QStringLiteral("Toplam")).toInt()});
        QCOMPARE(sayilar.size(), 3);
        QCOMPARE(sayilar.value(QStringLiteral("77001")), (QList<int>{0, 1, 1, 1, 3}));
        QCOMPARE(sayilar.value(QStringLiteral("77002")), (QList<int>{0, 1, 0, 0, 1}));
        QCOMPARE(sayilar.value(g3.GeciciId()), (QList<int>{1, 0, 0, 0, 1}));

        const QList<TSmsReport *> detay = service.GetSmsDetayListAsCursor(
            QStringLiteral("77001"), service.FindSmsByTimerId(smsMobilisim, QStringLiteral("77001"),
                                                              QStringLiteral("05321110011"))
                                         ->Tarih());
        QCOMPARE(detay.size(), 3);
        QCOMPARE(service.FindSmsByTimerId(smsMobilDev, QStringLiteral("77001"), QStringLiteral("05321110011")), nullptr);
    }

    // A template save that fails reaches the caller; it is never swallowed.
    void templateSaveErrorsAreRaised()
    {
        TSmsService service;
        service.New();
        service.Entity()->SetIzah(QStringLiteral("DOĞUM GÜNÜ"));
        service.Entity()->SetIcerik(QStringLiteral("Nice yıllara"));
        service.Save();
        const int id = service.Entity()->Id();
        QVERIFY(id > 0);
        // Another workstation changed it meanwhile.
        QVERIFY(m_db.Exec(QStringLiteral("UPDATE SMS SET ICERIK = 'başka', ROW_VERSION = ROW_VERSION + 1 WHERE ID = ?"),
                          {id}));
        service.Entity()->SetIcerik(QStringLiteral("benimki"));
        QVERIFY_THROWS_EXCEPTION(EEntityChangedByOthers, service.Save());
        QCOMPARE(m_db.Value(QStringLiteral("SELECT ICERIK FROM SMS WHERE ID = ?"), {id}).toString(),
                 QStringLiteral("başka"));
        const auto liste = service.GetBrowseListAsCursor();
        QCOMPARE(liste.size(), 1);
        QCOMPARE(liste.first().Value(QStringLiteral("Izah")).toString(), QStringLiteral("DOĞUM GÜNÜ"));
    }

    // The gateway password of the account is not stored in plain.
    void accountPasswordStoredProtected()
    {
        const QString stored = m_db.Value(QStringLiteral("SELECT PARAMETREDATA FROM PARAMETRE WHERE PARAMETRE_ID = "
                                                         "'TProgramParametreleri'"))
                                   .toString();
        QVERIFY(stored.contains(QLatin1String("SMSFirma")));
        QVERIFY(!stored.contains(sifre));
        QVERIFY(!stored.contains(QLatin1String("gizli")));
        TProgramParametreleriService service;
        QCOMPARE(service.LoadParametre()->GetSmsFirma(smsMobilisim)->KullaniciSifresi, sifre);
    }
};

QTEST_GUILESS_MAIN(TstSmsGonderimi)
#include "tst_smsgonderimi.moc"
