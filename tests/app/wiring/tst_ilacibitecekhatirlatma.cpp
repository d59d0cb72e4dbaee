// The medication-end reminder headless on a real database and the stand-in
// SMS gateway on 127.0.0.1: the patients whose drug ends today or tomorrow,
// the reminder filled with the drug, its end date and the card's real
// balance, the opted-out and fixed-line numbers left out, a credit equal to
// the numbers sending without a question, and a declined credit question
// or a refused batch leaving no report rows, nor a stop of the collecting
// or of the send.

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
#include <atomic>
#include <QLineEdit>
#include <QtTest>

using namespace kalmora::test;
using namespace smsfx;
using Ekran = TFIlaciBitecekHastalaraHatirlatma;

namespace {

// The recording interaction whose progress of the job captioned aBaslik
// reports a stop once it has shown aAdim steps (0: at once).
class TDurduranEtkilesim : public TRecordingInteraction {
public:
    // The base class is initialised before the members, so it gets its copy of the pointer before
    // the member's initialiser moves the parameter away.
    TDurduranEtkilesim(std::shared_ptr<TInteractionRecord> aRecord, QString aBaslik, int aAdim)
        : TRecordingInteraction(aRecord), FRecord(std::move(aRecord)), FBaslik(std::move(aBaslik)), FAdim(aAdim)
    {
    }
    // The base is asked first for each job, so the progress is recorded whether or not it is
    // wrapped. Only an exact match of the caption gets the stopping wrapper; other jobs run as
    // they would with the plain recording interaction.
    std::unique_ptr<IProgress> BeginProgress(const QString &aCaption, const QString &aInfo, int aMax,
                                             bool aAbortable) override
    {
        std::unique_ptr<IProgress> kayit = TRecordingInteraction::BeginProgress(aCaption, aInfo, aMax, aAbortable);
        if (aCaption != FBaslik)
            return kayit;
        return std::make_unique<TDuran>(std::move(kayit), FAdim, aAbortable);
    }

private:
    // Wraps the recorded progress and owns it. Calls are passed on, and only the answer to Aborted
    // is its own.
    class TDuran : public IProgress {
    public:
        TDuran(std::unique_ptr<IProgress> aKayit, int aAdim, bool aDurdurulabilir)
            : FKayit(std::move(aKayit)), FAdim(aAdim), FDurdurulabilir(aDurdurulabilir)
        {
        }
        void SetCaption(const QString &aCaption, const QString &aInfo) override { FKayit->SetCaption(aCaption, aInfo); }
        void SetMax(int aMax) override { FKayit->SetMax(aMax); }
        // Counts the calls, not the position. With a limit of 1, Aborted is false until the first
        // step has been shown and true from then on; with a limit of 0 it is true before any step,
        // since 0 >= 0.
        void Update(int aPosition, const QString &aText) override
        {
            ++FGosterilen;
            FKayit->Update(aPosition, aText);
        }
        // Only a window with a stop button can be stopped.
        bool Aborted() const override { return FDurdurulabilir && FGosterilen >= FAdim; }

    private:
        std::unique_ptr<IProgress> FKayit;
        int FAdim;
        bool FDurdurulabilir;
        // Atomic, so that steps may be shown on one thread while another asks for the stop.
        std::atomic<int> FGosterilen{0};
    };
    std::shared_ptr<TInteractionRecord> FRecord;
    QString FBaslik;
    int FAdim;
};

} // namespace

// The patients, the wiring and the SMS account are set up once, while init gives each test row a
// new gateway and an empty report table. A test opens the window through ekran, fills it through
// listele and triggers the send; the recorded questions and messages, the gateway's requests and
// the rows of SMS_REPORT show the outcome.
class tst_IlaciBitecekHatirlatma : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    std::unique_ptr<kalmora::app::TWiring> m_wiring;
    // Renewed for each row, so canned answers and request counts don't carry over from one to the
    // next.
    std::unique_ptr<ServerThread> m_thread;
    CannedServer &server() { return m_thread->server(); }

    // A patient with a drug (bought on a retail sale) ending on aBitim.
    int hasta(const QString &aAdi, const QString &aGsm, const QString &aIlac, const QDate &aBitim)
    {
        // The shared counter keeps the ids apart; the debt movement in initTestCase draws from it
        // too.
        const int id = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("H%1").arg(id)},
                                                  {"DURUM", "T"}});
        d.w->insert(QStringLiteral("HASTA"), {{"CARI_ID", id}, {"ADI", aAdi}, {"SOYADI", "TEST"}, {"GSM", aGsm}});
        const QDateTime t(QDate::currentDate().addDays(-20), QTime(10, 0));
        const int fis = d.Fis(ApplicationConsts::sftPerakendeSatis, t, id);
        // Eight fixed digits and the id padded to five make a barcode of 13 digits, different for
        // each patient as long as the id has at most five.
        const int urun = d.Urun(QStringLiteral("86900000%1").arg(id, 5, 10, QLatin1Char('0')), aIlac);
        const int h = d.Hareket(fis, urun, ApplicationConsts::sftPerakendeSatis, 2, 1, t);
        // The end date is written onto the finished movement, at midnight. It is independent of
        // the sale, which lies 20 days back for each patient.
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET ILAC_BITIM_TARIHI = ? WHERE ID = ?"), {QDateTime(aBitim, QTime(0, 0)), h});
        return id;
    }
    static std::unique_ptr<Ekran> ekran()
    {
        // The expected dialog is registered before the window is created, because the account
        // dialog comes up while the window opens and has to be answered there.
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("SMS Hesap Bilgileri"), {}, [](QWidget *dialog) {
            // findChild looks only at descendants, so the cast below covers the case where the
            // dialog is itself the account form.
            auto *sifre = dialog->findChild<TFSmsSifre *>();
            if (!sifre)
                sifre = qobject_cast<TFSmsSifre *>(dialog);
            if (sifre)
                QTest::mouseClick(sifre->btnTamam, Qt::LeftButton);
        });
        auto e = TFRepoForm::CreateAndSetupForm<Ekran>(nullptr, {});
        e->show();
        // Only warns, so a dialog that stayed away shows in the log while the caller still gets
        // its window.
        if (!dialogs.waitAllAnswered())
            qWarning("the account dialog did not show");
        return e;
    }
    static void listele(Ekran &e)
    {
        // The count is taken before the trigger and must rise by one. The wait is thus for this
        // report, and rows left from an earlier one can't pass for its result. A failed check
        // leaves only this helper; the calling test runs on, already marked as failed.
        const int once = e.RaporSayisi();
        QAction *raporAl = e.findChild<QAction *>(QStringLiteral("btnRaporAl"));
        QVERIFY(raporAl);
        raporAl->trigger();
        QTRY_COMPARE(e.RaporSayisi(), once + 1);
    }
    // The condition is joined into the SQL as text, so it is meant for the fixed conditions of
    // these tests. Without one, all rows of the table count.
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
        // The numbers are written in different ways on purpose of the checks: with +90 and spaces,
        // with a bare 90, with a leading 0. CEM's must equal the opted-out number passed to
        // gatewayAnswers, and DENİZ's has nine digits. FATMA's drug ends in five days, outside the
        // window's range of today and tomorrow, so she must not be listed.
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
        // Emptied first, so the account appended next is the only one stored.
        p->SMSFirma.clear();
        p->SMSFirma.append(TSMSFirma(smsMobilisim, QStringLiteral("eczane"), QStringLiteral("gizli-1"), QStringLiteral("B7"),
                                     QString(), QString()));
        service.SaveParametre(*p);
        // Loading comes after the save, so the parameters the manager holds include the account
        // just written.
        TAppManager::GetInstance().ProgramParametreleriniYukle();
    }
    void cleanupTestCase()
    {
        // Windows go first, then the wiring, then the two database connections, so nothing is
        // closed while a window that may use it is still open.
        closeShownWindows();
        m_wiring.reset();
        d.Close();
        m_db.Close();
    }
    void init()
    {
        // The server has to exist before the settings, which are made from it. They are set anew
        // for each row because the previous row's server is gone.
        m_thread = smsfx::gatewayServer();
        SmsTools::SetAyarlar(gatewaySettings(server()));
        fixture::SetSectionRights(QStringLiteral("hizmetler.smsgönderme"), true, true, true);
        // raporSatiri counts rows of the whole table, so rows left by an earlier test would spoil
        // the expected 0 and 2.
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
        // The credit of 2 equals the two numbers left to send to, the limit at which no credit
        // question may come. One less would bring it up, as the declined case below shows with a
        // credit of 1.
        gatewayAnswers(server(), 2, "GW-000000000101", "905329990000");
        auto e = ekran();
        QCOMPARE(Kontrol<QLineEdit>(e, QStringLiteral("ceKontorMiktari"))->text(), QStringLiteral("2"));
        QCOMPARE(e->dtBaslangicTarihi->Date(), QDate::currentDate());
        QCOMPARE(e->dtBitisTarihi->Date(), QDate::currentDate().addDays(1));
        QVERIFY(Kontrol<QAction>(e, QStringLiteral("btnSmsGonderimRaporu"))->isEnabled());
        listele(*e);
        QStringList adlar;
        for (const TGenelMesajGonderimDto &s : e->MesajGonderimListesi())
            adlar << s.HesapUnvani;
        // All five are listed, including the three whose numbers are later left out: the numbers
        // are sorted out on sending, not on listing. FATMA is missing because of her date.
        QCOMPARE(adlar, (QStringList{"AYŞE TEST", "BEKİR TEST", "CEM TEST", "DENİZ TEST", "EMRE TEST"}));
        QStringList basliklar;
        // Hidden columns are skipped, so a caption counts only if the user can see it.
        for (int c = 0; c < e->dsMain->columnCount(); ++c)
            if (!e->MasterGrid->isColumnHidden(c))
                basliklar << e->dsMain->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QVERIFY(basliklar.contains(QStringLiteral("İlaç Bitim Tarihi")) && basliklar.contains(QStringLiteral("Adı Soyadı")));
        Kontrol<TNorvik_cxMemo>(e, QStringLiteral("mmSmsIcerik"))->setPlainText(
            QStringLiteral("Sayın [\"UNVANI\"], [\"ILACADI\"] [\"ILAC_BIT_TARIH\"] bitiyor. Borç: [\"BAKIYE\"]"));
        TRecordedInteraction recorded;
        // One answer is enough for the one expected question, the confirmation of the send. The
        // count checked after the trigger would show a credit question as a second one.
        recorded.Record->Answers = {mrYes};
        Kontrol<QAction>(e, QStringLiteral("btnSmsGonder"))->trigger();
        QCOMPARE(recorded.Record->Texts("question").size(), 1);
        // The gateway gets the numbers with 90 in front, while the report row read next holds the
        // same number as 05321234567. A query on SMS_REPORT therefore needs the form with the
        // leading 0.
        QCOMPARE(sentNumbers(server().lastBody(sendPath)), (QStringList{"905321234567", "905337654321"}));
        const QString bugun = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        // Compares only the beginning, so text after the balance is left open. The debt of 125 has
        // to appear as 125,00, with a decimal comma.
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
        // Two numbers are to be sent. A credit of 1 falls short and brings up the second question;
        // a credit of 5 covers them, so the refused row gets past the credit and reaches the
        // gateway.
        gatewayAnswers(server(), reddedildi ? 5 : 1, "GW-000000000102", "905329990000");
        // Set after gatewayAnswers, so that the refusal is the answer in force for the send path.
        if (reddedildi)
            server().setAnswer(sendPath, ok("{" + status(401, "Unauthorized") + "}"));
        auto e = ekran();
        listele(*e);
        Kontrol<TNorvik_cxMemo>(e, QStringLiteral("mmSmsIcerik"))->setPlainText(QStringLiteral("Hatırlatma"));
        TRecordedInteraction recorded;
        // Yes to the send, no to the credit. In the refused row the second answer stays unused,
        // which is why only one question is expected there.
        recorded.Record->Answers = {mrYes, mrNo};
        Kontrol<QAction>(e, QStringLiteral("btnSmsGonder"))->trigger();
        QCOMPARE(recorded.Record->Texts("question").size(), reddedildi ? 1 : 2);
        QCOMPARE(raporSatiri(), 0);
        QVERIFY(!recorded.Record->Texts("message").contains(QStringLiteral("Bilgi|Sms Mesajları gönderildi.")));
    }

    // The collecting and the sending run behind progress windows with a
    // stop button; a stop while the numbers are collected (after the first
    // row's report row was written) or before the gateway is asked sends
    // nothing and leaves no report rows. The window stays usable: a second
    // send goes.
    void stopLeavesNothing_data()
    {
        // The caption picks the job to stop and must match the window's text to the letter;
        // otherwise nothing is wrapped and the send goes through. The step count says how many
        // updates are shown before the stop.
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<int>("adim");
        QTest::newRow("while collecting, after the first row")
            << QStringLiteral("Cep telefonları kontrol ediliyor. Lütfen bekleyiniz ...") << 1;
        QTest::newRow("before the gateway") << QStringLiteral("SMS Gönderimi") << 0;
    }
    void stopLeavesNothing()
    {
        QFETCH(QString, baslik);
        QFETCH(int, adim);
        // With a credit of 5 for two numbers no credit question comes up, so the single yes below
        // is enough and the stop is the only thing that can end the send.
        gatewayAnswers(server(), 5, "GW-000000000103", "905329990000");
        auto e = ekran();
        listele(*e);
        Kontrol<TNorvik_cxMemo>(e, QStringLiteral("mmSmsIcerik"))->setPlainText(QStringLiteral("Hatırlatma [\"ILACADI\"]"));
        {
            // The block ends the scope of the stopping interaction before the second send installs
            // its own recorder; the window itself lives on across both.
            auto record = std::make_shared<TInteractionRecord>();
            record->Answers = {mrYes};
            Tools::TInteractionScope scope(std::make_unique<TDurduranEtkilesim>(record, baslik, adim));
            Kontrol<QAction>(e, QStringLiteral("btnSmsGonder"))->trigger();
            QCOMPARE(record->Texts("question").size(), 1);
            // Proves that the job to be stopped did start. Without it, the zero requests and rows
            // below could also come from a send that ended earlier.
            QVERIFY(!record->Texts("progress").filter(baslik + u'|').isEmpty());
            QCOMPARE(server().requestCount(sendPath), 0);
            QCOMPARE(raporSatiri(), 0);
            QVERIFY(record->Texts("message").isEmpty());
        }
        TRecordedInteraction recorded;
        recorded.Record->Answers = {mrYes};
        Kontrol<QAction>(e, QStringLiteral("btnSmsGonder"))->trigger();
        // The same server counts both attempts, so 1 means that the stopped one added nothing and
        // the second one sent a single batch.
        QCOMPARE(server().requestCount(sendPath), 1);
        QCOMPARE(raporSatiri(QStringLiteral("DURUM = 1 AND TIMER_ID = 'GW-000000000103'")), 2);
        QCOMPARE(recorded.Record->Texts("message"), (QStringList{"Bilgi|Sms Mesajları gönderildi."}));
    }
};

QTEST_MAIN(tst_IlaciBitecekHatirlatma)
#include "tst_ilacibitecekhatirlatma.moc"
