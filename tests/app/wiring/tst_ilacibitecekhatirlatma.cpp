// The medication-end reminder headless on a real database and the stand-in
// SMS gateway on 127.0.0.1: the patients whose drug ends today or tomorrow,
// the reminder filled with the drug, its end date and the card's real
// balance, the opted-out and fixed-line numbers left out, a credit equal to
// the numbers sending without a question, and a declined credit question
// or a refused batch leaving no report rows.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "app/wiring/Wiring.h"
#include "common/ApplicationConsts.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "main/forms/FIlaciBitecekHastalaraHatirlatma.h"
#include "main/forms/FSmsSifre.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/main/SmsTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QtTest>

using namespace kalmora::test;
using namespace smsfx;
using Ekran = TFIlaciBitecekHastalaraHatirlatma;

class tst_IlaciBitecekHatirlatma : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    std::unique_ptr<kalmora::app::TWiring> m_wiring;
    std::unique_ptr<ServerThread> m_thread;
    CannedServer &server() { return m_thread->server(); }

    // A patient with a drug (bought on a retail sale) ending on aBitim.
    int hasta(const QString &aAdi, const QString &aGsm, const QString &aIlac, const QDate &aBitim)
    {
        const int id = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("H%1").arg(id)},
                                                  {"DURUM", "T"}});
        d.w->insert(QStringLiteral("HASTA"), {{"CARI_ID", id}, {"ADI", aAdi}, {"SOYADI", "TEST"}, {"GSM", aGsm}});
        const QDateTime t(QDate::currentDate().addDays(-20), QTime(10, 0));
        const int fis = d.Fis(ApplicationConsts::sftPerakendeSatis, t, id);
        const int urun = d.Urun(QStringLiteral("86900000%1").arg(id, 5, 10, QLatin1Char('0')), aIlac);
        const int h = d.Hareket(fis, urun, ApplicationConsts::sftPerakendeSatis, 2, 1, t);
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET ILAC_BITIM_TARIHI = ? WHERE ID = ?"), {QDateTime(aBitim, QTime(0, 0)), h});
        return id;
    }
    static std::unique_ptr<Ekran> ekran()
    {
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("SMS Hesap Bilgileri"), {}, [](QWidget *dialog) {
            auto *sifre = dialog->findChild<TFSmsSifre *>();
            if (!sifre)
                sifre = qobject_cast<TFSmsSifre *>(dialog);
            if (sifre)
                QTest::mouseClick(sifre->btnTamam, Qt::LeftButton);
        });
        auto e = TFRepoForm::CreateAndSetupForm<Ekran>(nullptr, {});
        e->show();
        if (!dialogs.waitAllAnswered())
            qWarning("the account dialog did not show");
        return e;
    }
    static void listele(Ekran &e)
    {
        const int once = e.RaporSayisi();
        QAction *raporAl = e.findChild<QAction *>(QStringLiteral("btnRaporAl"));
        QVERIFY(raporAl);
        raporAl->trigger();
        QTRY_COMPARE(e.RaporSayisi(), once + 1);
    }
    int raporSatiri(const QString &aWhere = QStringLiteral("TRUE"))
    {
        return m_db.Value(QStringLiteral("SELECT count(*) FROM SMS_REPORT WHERE ") + aWhere).toInt();
    }

    int ayse = 0;

private slots:
    void initTestCase()
    {
        m_db.Open();
        d.OpenOn(kalmora::test::connect(m_db.name, QStringLiteral("hatirlatma")));
        const QDate bugun = QDate::currentDate();
        ayse = hasta(QStringLiteral("AYŞE"), QStringLiteral("+90 532 123 4567"), QStringLiteral("ŞURUP"), bugun);
        hasta(QStringLiteral("BEKİR"), QStringLiteral("0212 123 45 67"), QStringLiteral("DAMLA"), bugun);
        hasta(QStringLiteral("CEM"), QStringLiteral("905329990000"), QStringLiteral("KREM"), bugun.addDays(1));
        hasta(QStringLiteral("DENİZ"), QStringLiteral("532123456"), QStringLiteral("MERHEM"), bugun.addDays(1));
        hasta(QStringLiteral("EMRE"), QStringLiteral("0533 765 43 21"), QStringLiteral("TABLET"), bugun.addDays(1));
        hasta(QStringLiteral("FATMA"), QStringLiteral("0533 111 11 11"), QStringLiteral("SPREY"), bugun.addDays(5));
        // AYŞE owes 125.
        d.Exec(QStringLiteral("INSERT INTO CKBHAREKET (ID, CARI_ID, BORC, ALACAK, FARK, TUTAR, FIS_TIPI, HAREKET_TIPI, "
                              "ISLEM_TARIHI, ROW_VERSION) VALUES (?, ?, 125, 0, 125, 125, 1, 1, now(), 1)"),
               {++d.nextId, ayse});
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);
        kalmora::orm::ObjectManager manager(*m_db.connection);
        fixture::AktifKalfa(manager);
        TProgramParametreleriService service;
        auto p = service.LoadParametre();
        p->SMS_FirmaID = smsMobilisim;
        p->SMSFirma.clear();
        p->SMSFirma.append(TSMSFirma(smsMobilisim, QStringLiteral("eczane"), QStringLiteral("gizli-1"), QStringLiteral("B7"),
                                     QString(), QString()));
        service.SaveParametre(*p);
        TAppManager::GetInstance().ProgramParametreleriniYukle();
    }
    void cleanupTestCase()
    {
        closeShownWindows();
        m_wiring.reset();
        d.Close();
        m_db.Close();
    }
    void init()
    {
        m_thread = smsfx::gatewayServer();
        SmsTools::SetAyarlar(gatewaySettings(server()));
        fixture::SetSectionRights(QStringLiteral("hizmetler.smsgönderme"), true, true, true);
        m_db.Exec(QStringLiteral("DELETE FROM SMS_REPORT"));
    }
    void cleanup()
    {
        closeShownWindows();
        m_thread.reset();
    }

    // Today's and tomorrow's ends listed; AYŞE and EMRE get the reminder
    // (CEM opted out, BEKİR's is a fixed line, DENİZ's too short); a credit
    // of two sends without a question.
    void listsAndSends()
    {
        gatewayAnswers(server(), 2, "GW-000000000101", "905329990000");
        auto e = ekran();
        QCOMPARE(e->ceKontorMiktari->text(), QStringLiteral("2"));
        QCOMPARE(e->dtBaslangicTarihi->Date(), QDate::currentDate());
        QCOMPARE(e->dtBitisTarihi->Date(), QDate::currentDate().addDays(1));
        QVERIFY(e->btnSmsGonderimRaporu->isEnabled());
        listele(*e);
        QStringList adlar;
        for (const TGenelMesajGonderimDto &s : e->MesajGonderimListesi())
            adlar << s.HesapUnvani;
        QCOMPARE(adlar, (QStringList{"AYŞE TEST", "BEKİR TEST", "CEM TEST", "DENİZ TEST", "EMRE TEST"}));
        QStringList basliklar;
        for (int c = 0; c < e->dsMain->columnCount(); ++c)
            if (!e->MasterGrid->isColumnHidden(c))
                basliklar << e->dsMain->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QVERIFY(basliklar.contains(QStringLiteral("İlaç Bitim Tarihi")) && basliklar.contains(QStringLiteral("Adı Soyadı")));
        e->mmSmsIcerik->setPlainText(
            QStringLiteral("Sayın [\"UNVANI\"], [\"ILACADI\"] [\"ILAC_BIT_TARIH\"] bitiyor. Borç: [\"BAKIYE\"]"));
        TRecordedInteraction recorded;
        recorded.Record->Answers = {mrYes};
        e->btnSmsGonder->trigger();
        QCOMPARE(recorded.Record->Texts("question").size(), 1);
        QCOMPARE(sentNumbers(server().lastBody(sendPath)), (QStringList{"905321234567", "905337654321"}));
        const QString bugun = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        QVERIFY(m_db.Value(QStringLiteral("SELECT SMS_ICERIK FROM SMS_REPORT WHERE GSM = '05321234567'"))
                    .toString()
                    .startsWith(QStringLiteral("Sayın AYŞE TEST, ŞURUP %1 bitiyor. Borç: 125,00").arg(bugun)));
        QCOMPARE(raporSatiri(QStringLiteral("DURUM = 1 AND TIMER_ID = 'GW-000000000101'")), 2);
        QCOMPARE(recorded.Record->Texts("message"), (QStringList{"Bilgi|Sms Mesajları gönderildi."}));
    }

    // A credit short of the numbers asks; declined, or the batch refused by
    // the gateway, nothing is left in the report.
    void declinedOrRefusedLeavesNoRows_data()
    {
        QTest::addColumn<bool>("reddedildi");
        QTest::newRow("credit question declined") << false;
        QTest::newRow("batch refused") << true;
    }
    void declinedOrRefusedLeavesNoRows()
    {
        QFETCH(bool, reddedildi);
        gatewayAnswers(server(), reddedildi ? 5 : 1, "GW-000000000102", "905329990000");
        if (reddedildi)
            server().setAnswer(sendPath, ok("{" + status(401, "Unauthorized") + "}"));
        auto e = ekran();
        listele(*e);
        e->mmSmsIcerik->setPlainText(QStringLiteral("Hatırlatma"));
        TRecordedInteraction recorded;
        recorded.Record->Answers = {mrYes, mrNo};
        e->btnSmsGonder->trigger();
        QCOMPARE(recorded.Record->Texts("question").size(), reddedildi ? 1 : 2);
        QCOMPARE(raporSatiri(), 0);
        QVERIFY(!recorded.Record->Texts("message").contains(QStringLiteral("Bilgi|Sms Mesajları gönderildi.")));
    }
};

QTEST_MAIN(tst_IlaciBitecekHatirlatma)
#include "tst_ilacibitecekhatirlatma.moc"
