// The SMS windows headless on a real database and the stand-in gateway on
// 127.0.0.1: the template card opened from the template list, typed,
// a placeholder inserted and saved (and a failed save reported, never
// swallowed); the account dialog filled from the active provider; the bulk
// window asking for the account, reading the credit and the recipient list,
// and sending no more than the credit and nothing to an opted-out number.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "app/wiring/Wiring.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "main/SmsGonderimi.h"
#include "main/forms/FGenelMesajGonderimi.h"
#include "main/forms/FSmsSifre.h"
#include "main/forms/FSmsTanim.h"
#include "main/forms/SmsPencereleri.h"
#include "select/FSmsSec.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/main/SmsTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace kalmora::test;
using namespace smsfx;

namespace {

// Runs the template card, the account dialog, the bulk window and the birthday reminder against
// one database and a local gateway, then checks the stored rows, the request bodies and the
// recorded questions. A bulk test sets the account and the gateway's answers, hooks in its
// recipient list, opens the window through openBulkWindow(), loads the list and sends. Dialog
// answers are queued before the call that opens the dialog, since a modal dialog holds that call
// until it closes. The rights given here are renewed before each test.
void giveSmsRights()
{
    fixture::SetSectionRights(QStringLiteral("hizmetler.smsgönderme"), true, true, true);
}

} // namespace

// The database and the wiring last for the whole run, while init() makes a new gateway server for
// each test, so request counts start at 0 every time.
class tst_SmsPencereleri : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

    fixture::SharedDatabase m_db;
    // Reset by hand in cleanupTestCase(), before the database is closed.
    std::unique_ptr<kalmora::app::TWiring> m_wiring;
    std::unique_ptr<ServerThread> m_thread;
    // Not set back between tests: patients stay in the database for the whole run, and each needs
    // a KOD of its own (SP-1, SP-2 and so on).
    int m_nextId = 0;
    // Valid between init() and cleanup(); outside them there is no server thread to dereference.
    CannedServer &server() { return m_thread->server(); }

    // A patient is two rows: the CARIBASE row comes first because the HASTA row refers to its
    // generated ID. That ID is returned, and the recipient lists carry it.
    int hasta(const QString &adi, const QString &gsm, const QString &gsm2 = QStringLiteral(""))
    {
        const int id = m_db.Value(QStringLiteral("INSERT INTO CARIBASE (KOD, DURUM, ROW_VERSION) VALUES (?, 'T', 1) "
                                                 "RETURNING ID"),
                                  {QStringLiteral("SP-%1").arg(++m_nextId)})
                           .toInt();
        m_db.Exec(QStringLiteral("INSERT INTO HASTA (CARI_ID, ADI, SOYADI, GSM, GSM_2) VALUES (?, ?, 'KAYA', ?, ?)"),
                  {id, adi, gsm, gsm2});
        return id;
    }
    // With false the provider stays selected but its account list is empty, which is the case
    // where the account dialog asks for the reseller code. The list is cleared first so that an
    // account from an earlier test does not remain.
    static void setAccount(bool aWithAccount)
    {
        TProgramParametreleriService service;
        auto p = service.LoadParametre();
        p->SMS_FirmaID = smsMobilisim;
        p->SMSFirma.clear();
        if (aWithAccount)
            p->SMSFirma.append(TSMSFirma(smsMobilisim, QStringLiteral("eczane"), QStringLiteral("gizli-1"),
                                         QStringLiteral("B7"), QString(), QString()));
        service.SaveParametre(*p);
        // Loads the saved values into the application manager, from which the windows opened later
        // take their provider.
        TAppManager::GetInstance().ProgramParametreleriniYukle();
    }
    // The batch number is fixed so that a test can look for it in TIMER_ID after a send. Opted-out
    // numbers are given in the gateway's spelling, with 90 in front.
    void answers(int credit, const QByteArray &optOut)
    {
        gatewayAnswers(server(), credit, "GW-000000000042", optOut);
    }
    // The window shown; the account dialog answered with Tamam (or Vazgeç).
    std::unique_ptr<TFGenelMesajGonderimi> openBulkWindow(bool aTamam, QStringList *aSeenFields = nullptr,
                                                          const QVariantList &aParameters = {})
    {
        auto window = TFRepoForm::CreateAndSetupForm<TFGenelMesajGonderimi>(nullptr, aParameters);
        TDialogAnswers dialogs;
        // Queued before show(), because showing the window is what brings up the account dialog.
        dialogs.expect(QStringLiteral("SMS Hesap Bilgileri"), {}, [&](QWidget *dialog) {
            auto *sifre = dialog->findChild<TFSmsSifre *>();
            // findChild() searches below a widget and does not return the widget itself, so the
            // dialog is also tried as the form.
            if (!sifre)
                sifre = qobject_cast<TFSmsSifre *>(dialog);
            if (sifre && aSeenFields)
                *aSeenFields << sifre->edtKullaniciAdi->text() << sifre->edtSifre->text()
                             << (sifre->edtBayiKodu->isVisibleTo(sifre) ? QStringLiteral("bayi görünür")
                                                                        : QStringLiteral("bayi gizli"));
            if (sifre)
                QTest::mouseClick(aTamam ? sifre->btnTamam : sifre->btnVazgec, Qt::LeftButton);
        });
        window->show();
        // A missing dialog gives a warning and no failure here; the caller's own checks on the
        // returned window decide the test.
        if (!dialogs.waitAllAnswered())
            qWarning("the account dialog did not show");
        return window;
    }

private:
    // Types a template into the new card and saves it with F2.
    void fillNewTemplate(QWidget *dialog, QString &seenCounter)
    {
        // A failed check in this helper leaves the helper alone, not the test; the caller then
        // closes the card if it is still open.
        auto *card = dialog->findChild<TFSmsTanim *>();
        QVERIFY(card);
        QCOMPARE(card->windowTitle(), QStringLiteral("Sms İçerik Tanıtımı"));
        typeText(card->edtIzah, QStringLiteral("DOĞUM GÜNÜ"));
        card->mmIcerik->setFocus();
        typeText(card->mmIcerik, QStringLiteral("Sayın , iyi ki doğdunuz"));
        QTextCursor c = card->mmIcerik->textCursor();
        // "Sayın " is 6 characters long, so the caret stands just before the comma, where the name
        // belongs.
        c.setPosition(6);
        card->mmIcerik->setTextCursor(c);
        QMenu *menu = card->btnAlanEkle->menu();
        // Checked before an entry is taken by position, so a changed menu fails here and not with
        // the wrong placeholder.
        QCOMPARE(menu->actions().size(), 9);
        menu->actions().at(0)->trigger(); // "Ünvanı"
        // The inserted ["UNVANI"] has 10 characters: six letters, two quotes and two brackets. The
        // caret must end up behind it, at 16, so that typing can go on.
        QCOMPARE(card->mmIcerik->textCursor().position(), 6 + 10);
        // Read before F2, since saving closes the card.
        seenCounter = card->LblKalan->text();
        QVERIFY(keyClickActive(card->mmIcerik, Qt::Key_F2));
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        // Made after the database is open and kept for all tests; it registers the windows that
        // the template list and the bulk window open.
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);
        kalmora::orm::ObjectManager manager(*m_db.connection);
        fixture::AktifKalfa(manager);
    }
    void cleanupTestCase()
    {
        // Hooks go first, then the wiring, and the database last, so that nothing is left
        // registered when the connection closes.
        m_kancalar.Reset();
        m_wiring.reset();
        m_db.Close();
    }
    void init()
    {
        // The new server must exist before its settings are handed to SmsTools on the next line,
        // otherwise the calls would still go to the previous test's server.
        m_thread = smsfx::gatewayServer();
        SmsTools::SetAyarlar(gatewaySettings(server()));
        giveSmsRights();
        // The tests count all rows of these two tables, so both must be empty at the start. HASTA
        // is not cleared; patients of earlier tests remain.
        m_db.Exec(QStringLiteral("DELETE FROM SMS_REPORT"));
        m_db.Exec(QStringLiteral("DELETE FROM SMS"));
    }
    // Qt Test calls this after every test, a failed or skipped one included, so no server outlives
    // its test.
    void cleanup() { m_thread.reset(); }

    // The template list's New opens the card (registered now); a typed
    // template with a placeholder at the caret is saved with F2 and listed.
    void templateCardFromTheList()
    {
        TFSmsSec list;
        QVERIFY(showActive(&list));
        QVERIFY(list.btnNew()->isEnabled());
        QString seenCounter;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Sms İçerik Tanıtımı"), {}, [this, &seenCounter](QWidget *dialog) {
            fillNewTemplate(dialog, seenCounter);
            // A failed check above closes the card without its questions.
            if (dialog->isVisible())
                dismissDialog(dialog);
        });
        // Returns once the card has closed, which is why the answers can be checked right away.
        list.btnNew()->trigger();
        QVERIFY(dialogs.allAnswered());
        // The typed text has 23 characters and the placeholder 10, so 33 are used and the counter
        // must read 127/160: it shows what is left, not what is used.
        QCOMPARE(seenCounter, QStringLiteral("%1/160").arg(160 - 33));
        // The stored text is in capitals by the Turkish rules, i to İ and ı to I, with the
        // placeholder intact at the caret's place.
        QCOMPARE(m_db.Value(QStringLiteral("SELECT ICERIK FROM SMS WHERE IZAH = 'DOĞUM GÜNÜ'")).toString(),
                 QStringLiteral("SAYIN [\"UNVANI\"], İYİ Kİ DOĞDUNUZ"));
        // The list shows the new template without being reloaded by the test.
        QCOMPARE(list.BrowseGridModel()->rowCount(), 1);
    }

    // A placeholder inserted into a long text keeps only the first 160 characters.
    void placeholderKeepsTheLimit()
    {
        TFSmsTanim card;
        card.NewEntity();
        // Room for 5 more characters, while the placeholder needs 15.
        card.mmIcerik->setPlainText(QString(155, QLatin1Char('a')));
        QTextCursor c = card.mmIcerik->textCursor();
        c.setPosition(150);
        card.mmIcerik->setTextCursor(c);
        card.AlanEkle(QStringLiteral("[\"EVLILIK_TAR\"]"));
        const QString text = card.mmIcerik->toPlainText();
        // 155 and 15 make 170, so 10 must go. They are cut from the end of the whole text: the 150
        // letters before the caret stay, then the first 10 characters of the placeholder, and the
        // 5 letters behind the caret are lost.
        QCOMPARE(text.size(), 160);
        QCOMPARE(text.mid(150), QStringLiteral("[\"EVLILIK_"));
        // Behind the full placeholder the caret would be at 165, past the end of the text, so it
        // has to stop at 160.
        QCOMPARE(card.mmIcerik->textCursor().position(), 160);
        QCOMPARE(card.LblKalan->text(), QStringLiteral("0/160"));
    }

    // A save that fails (another workstation changed the template) is
    // shown; the stored row stays, the card keeps its changes.
    void failedTemplateSaveIsReported()
    {
        m_db.Exec(QStringLiteral("INSERT INTO SMS (ID, ROW_VERSION, IZAH, ICERIK) VALUES (9101, 1, 'KAMPANYA', 'İndirim')"));
        TFSmsTanim card;
        card.LoadEntity(9101);
        QVERIFY(showActive(&card));
        QCOMPARE(card.mmIcerik->toPlainText(), QStringLiteral("İndirim"));
        // Changes the row behind the card's back. The card still holds version 1 while the row is
        // now at 2, and that difference is what must make the save fail.
        m_db.Exec(QStringLiteral("UPDATE SMS SET ICERIK = 'başkası', ROW_VERSION = 2 WHERE ID = 9101"));
        card.mmIcerik->setFocus();
        // Something has to be typed, so that the card has a change to save and to keep afterwards.
        typeText(card.mmIcerik, QStringLiteral(" bugün"));
        TSeenDialog seen;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Hata"), QStringLiteral("Başkası Tarafından Değiştirilmiş"), noteAndPress(seen));
        pressF2(&card);
        // Waits for the handler to have noted the dialog, for five seconds at most, since the
        // error need not be up when the key press returns.
        QVERIFY(QTest::qWaitFor([&seen] { return !seen.Title.isEmpty(); }, 5000));
        QCOMPARE(seen.Title, QStringLiteral("Hata"));
        QVERIFY2(seen.Text.contains(QStringLiteral("Başkası Tarafından Değiştirilmiş")), qPrintable(seen.Text));
        // Still modified, so the typed text is not lost and the user can act on the error.
        QVERIFY(card.InputControlManager()->Modified());
        QCOMPARE(m_db.Value(QStringLiteral("SELECT ICERIK FROM SMS WHERE ID = 9101")).toString(),
                 QStringLiteral("başkası"));
    }

    // The bulk window: account from the active provider, credit read, the
    // recipient list from its source; with a credit of 2, three good numbers
    // and one opted out, exactly two go and the report rows follow.
    void bulkSendThroughTheWindow()
    {
        setAccount(true);
        // Credit for two messages, and DENİZ's number opted out.
        answers(2, "905320000004");
        // Each patient covers one case: ALİ has the same number twice, AYŞE one good number, CAN a
        // landline and then a mobile number without its leading 0, DENİZ a good number that has
        // opted out.
        const int a = hasta(QStringLiteral("ALİ"), QStringLiteral("0532 000 00 01"), QStringLiteral("0532 000 00 01"));
        const int b = hasta(QStringLiteral("AYŞE"), QStringLiteral("0532 000 00 02"));
        const int c = hasta(QStringLiteral("CAN"), QStringLiteral("0212 000 00 00"), QStringLiteral("5320000003"));
        const int d = hasta(QStringLiteral("DENİZ"), QStringLiteral("05320000004"));
        TGenelMesajFiltresi asked;
        // Takes the place of the query behind the recipient list and keeps the filter it was asked
        // with. The tuples start with the ID, while the list entry takes it after the two numbers.
        m_kancalar << TSmsGonderimi::AliciListesiKaynagiHook.Install([&](const TGenelMesajFiltresi &f) {
            asked = f;
            QList<TGenelMesajGonderimDto> list;
            for (auto [id, ad, t1, t2] : {std::tuple{a, "ALİ", "0532 000 00 01", "0532 000 00 01"},
                                          std::tuple{b, "AYŞE", "0532 000 00 02", ""},
                                          std::tuple{c, "CAN", "0212 000 00 00", "5320000003"},
                                          std::tuple{d, "DENİZ", "05320000004", ""}})
                list.append({QString::fromUtf8(ad), QString::fromUtf8(t1), QString::fromUtf8(t2), id, cgHasta});
            return list;
        });
        QStringList seen;
        auto window = openBulkWindow(true, &seen);
        // With a stored account the dialog opens filled in, and the reseller code stays hidden
        // even though the account has one.
        QCOMPARE(seen, (QStringList{"eczane", "gizli-1", "bayi gizli"}));
        QCOMPARE(window->edtKalanKontor->text(), QStringLiteral("2"));
        QVERIFY(window->btnSmsGonderimRaporu->isEnabled()); // the delivery report window is registered

        // Both numbers of a card are asked for.
        window->ccbGonderilecekCep->SetChecked(1, true);
        window->mmMesajIcerigi->setPlainText(QStringLiteral("Sayın [\"UNVANI\"] ilacınız hazır"));
        window->btnRaporAl->trigger();
        // The list keeps all four patients, CAN's landline and the opted-out DENİZ included;
        // numbers are sorted out when sending.
        QCOMPARE(window->Liste().size(), 4);
        QCOMPARE(window->grdListe->model()->rowCount(), 4);
        QCOMPARE(asked.HesapTipi, QString());

        TRecordedInteraction recorded;
        // Answers are used in the order of the questions: the first for the general one about
        // faulty numbers, the second for the credit.
        recorded.Record->Answers = {mrYes, mrYes};
        window->btnSmsGonder->trigger();
        // ALİ's double number counts once, CAN's landline drops out and DENİZ has opted out, which
        // leaves 3 numbers: 01, 02 and 03. The credit covers 2, so the second question names 3 and
        // 2.
        QCOMPARE(recorded.Record->Texts("question"),
                 (QStringList{"Onay|SMS numarası boş olan ve/veya hatalı kayıtlara SMS gönderilemeyecektir.\r\n"
                              "Onaylıyor musunuz?",
                              "Onay|Kontör miktarınız yeterli olmadığı için,\r\n3 adet GSM numarasından 2 adedine\r\n"
                              "SMS gönderilecektir.\r\nDevam etmek istiyor musunuz?"}));
        // One request carries both numbers. They go in list order and in the gateway's spelling,
        // so 0532 000 00 01 becomes 905320000001.
        QCOMPARE(server().requestCount(sendPath), 1);
        QCOMPARE(sentNumbers(server().lastBody(sendPath)), (QStringList{"905320000001", "905320000002"}));
        QCOMPARE(m_db.Value(QStringLiteral("SELECT count(*) FROM SMS_REPORT WHERE DURUM = 1 AND "
                                           "TIMER_ID = 'GW-000000000042'"))
                     .toInt(),
                 2);
        // The same total without a condition shows that no row was left for a number that was not
        // sent.
        QCOMPARE(m_db.Value(QStringLiteral("SELECT count(*) FROM SMS_REPORT")).toInt(), 2);
        QCOMPARE(m_db.Value(QStringLiteral("SELECT count(*) FROM SMS_REPORT WHERE GSM = '05320000004'")).toInt(), 0);
        const QStringList messages = recorded.Record->Texts("message");
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().startsWith(QStringLiteral("Bilgi|Sms Mesajları gönderildi.")));
        // CAN's number was good but beyond the credit, so the closing message has to name it as
        // not sent.
        QVERIFY(messages.first().contains(QStringLiteral("05320000003")));
        // The account password must not turn up in any text shown to the user.
        for (const auto &e : recorded.Record->Entries)
            QVERIFY(!e.Text.contains(QStringLiteral("gizli-1")));
    }

    // Declining the credit question sends nothing and leaves no rows.
    void declinedSendLeavesNothing()
    {
        setAccount(true);
        // One credit for two good numbers, so the credit question has to come.
        answers(1, "905329999999");
        const int a = hasta(QStringLiteral("ALİ"), QStringLiteral("0532 000 00 11"));
        const int b = hasta(QStringLiteral("AYŞE"), QStringLiteral("0532 000 00 12"));
        m_kancalar << TSmsGonderimi::AliciListesiKaynagiHook.Install([&](const TGenelMesajFiltresi &) {
            return QList<TGenelMesajGonderimDto>{{QStringLiteral("ALİ"), QStringLiteral("0532 000 00 11"), {}, a, cgHasta},
                                                 {QStringLiteral("AYŞE"), QStringLiteral("0532 000 00 12"), {}, b, cgHasta}};
        });
        auto window = openBulkWindow(true);
        window->mmMesajIcerigi->setPlainText(QStringLiteral("Merhaba"));
        window->btnRaporAl->trigger();
        TRecordedInteraction recorded;
        // The general question is accepted and the credit question declined, so the refusal comes
        // at the last point before sending.
        recorded.Record->Answers = {mrYes, mrNo};
        window->btnSmsGonder->trigger();
        QCOMPARE(recorded.Record->Texts("question").size(), 2);
        QCOMPARE(server().requestCount(sendPath), 0);
        QCOMPARE(m_db.Value(QStringLiteral("SELECT count(*) FROM SMS_REPORT")).toInt(), 0);
    }

    // Two rows with one number in two spellings: one message and the
    // duplicate question; a credit equal to the numbers asks nothing more.
    void duplicatesAskedAndCreditEnough()
    {
        setAccount(true);
        // The credit equals the two different numbers in the list, the edge at which the credit
        // question must not appear.
        answers(2, "905329999999");
        const int a = hasta(QStringLiteral("ALİ"), QStringLiteral("05321234567"));
        const int b = hasta(QStringLiteral("VELİ"), QStringLiteral("5321234567"));
        const int c = hasta(QStringLiteral("CAN"), QStringLiteral("05321234568"));
        m_kancalar << TSmsGonderimi::AliciListesiKaynagiHook.Install([&](const TGenelMesajFiltresi &) {
            return QList<TGenelMesajGonderimDto>{{QStringLiteral("ALİ"), QStringLiteral("05321234567"), {}, a, cgHasta},
                                                 {QStringLiteral("VELİ"), QStringLiteral("5321234567"), {}, b, cgHasta},
                                                 {QStringLiteral("CAN"), QStringLiteral("05321234568"), {}, c, cgHasta}};
        });
        auto window = openBulkWindow(true);
        window->mmMesajIcerigi->setPlainText(QStringLiteral("Merhaba"));
        window->btnRaporAl->trigger();
        TRecordedInteraction recorded;
        recorded.Record->Answers = {mrYes, mrYes};
        window->btnSmsGonder->trigger();
        const QStringList questions = recorded.Record->Texts("question");
        // The general question and the one about duplicates; a third would mean that the credit
        // was compared with the three rows and not with the two numbers.
        QCOMPARE(questions.size(), 2);
        QCOMPARE(questions.at(1), QStringLiteral("Onay|1 adet GSM numarasına, tekrarlı kayıt olduğu için "
                                                 "gönderilmeyecektir!\r\nDevam etmek istiyor musunuz?"));
        // 05321234567 and 5321234567 both become 905321234567, so the number goes out once, for
        // the first of the two rows.
        QCOMPARE(sentNumbers(server().lastBody(sendPath)), (QStringList{"905321234567", "905321234568"}));
        QCOMPARE(m_db.Value(QStringLiteral("SELECT count(*) FROM SMS_REPORT WHERE DURUM = 1")).toInt(), 2);
    }

    // Without an account the reseller code is asked; Vazgeç leaves the
    // credit 0, and sending is refused before anything is collected. The
    // birthday start lists the patients born today at once.
    void withoutAccountNothingIsSent()
    {
        setAccount(false);
        // The gateway would report 5, so a credit of 0 in the window shows that it was not asked.
        answers(5, "905329999999");
        TGenelMesajFiltresi asked;
        int calls = 0;
        m_kancalar << TSmsGonderimi::AliciListesiKaynagiHook.Install([&](const TGenelMesajFiltresi &f) {
            asked = f;
            ++calls;
            return QList<TGenelMesajGonderimDto>{};
        });
        QStringList seen;
        const QDate today = QDate::currentDate();
        // Start parameters come as a name followed by its value.
        auto window = openBulkWindow(false, &seen, {QStringLiteral("InitialBirthDay"), today});
        QCOMPARE(seen, (QStringList{"", "", "bayi görünür"}));
        QCOMPARE(window->edtKalanKontor->text(), QStringLiteral("0"));
        QCOMPARE(server().requestCount(creditPath), 0);
        // Counted before the send: opening with a birthday fetches the list once by itself,
        // without the button.
        QCOMPARE(calls, 1);
        QCOMPARE(asked.HesapTipi, QStringLiteral("1"));
        QCOMPARE(asked.DogumTarihi.date(), today);

        window->mmMesajIcerigi->setPlainText(QStringLiteral("Merhaba"));
        TRecordedInteraction recorded;
        window->btnSmsGonder->trigger();
        QCOMPARE(recorded.Record->Texts("message"), QStringList{"Uyarı|SMS gönderimi için yeterli kontörünüz yok!"});
        // The credit is checked before the questions, so the user is not asked to confirm a send
        // that cannot happen.
        QVERIFY(recorded.Record->Texts("question").isEmpty());
        QCOMPARE(server().requestCount(sendPath), 0);
    }

    // The login's birthday step asks only when someone was born today and
    // the user wants the reminder; Yes opens the bulk window on today's
    // patients.
    void birthdayReminder()
    {
        setAccount(false);
        answers(5, "905329999999");
        TKullanici *user = TAppManager::GetInstance().AktifKullanici();
        QVERIFY(user);
        const QString key = QStringLiteral("TFKullanici.DogumGunuHatirlat");
        const QString question = QStringLiteral("Onay|Doğum günü bugün olan hastalara sms göndermek istiyor musunuz?");
        // init() does not clear HASTA, so patients of earlier tests are still here and could match
        // today; they all get one fixed birth date.
        m_db.Exec(QStringLiteral("UPDATE HASTA SET DOGUM_TARIHI = '1970-01-01'"));
        user->SetAyarAsBoolean(key, true);
        {
            // Each stage has its own recorder in its own block, so the questions of one stage
            // cannot be counted in the next.
            TRecordedInteraction recorded; // nobody born today
            SmsPencereleri::DogumGunleri(nullptr);
            QVERIFY(recorded.Record->Texts("question").isEmpty());
        }
        const int id = hasta(QStringLiteral("DOĞAN"), QStringLiteral("05320000021"));
        const QDate today = QDate::currentDate();
        // The year differs from today's, so the match has to be on day and month. The 28 keeps the
        // date valid: 1985 had no 29 February.
        m_db.Exec(QStringLiteral("UPDATE HASTA SET DOGUM_TARIHI = ? WHERE CARI_ID = ?"),
                  {QDateTime(QDate(1985, today.month(), std::min(today.day(), 28)), QTime()), id});
        // On 31 March the patient would be born on 28 March, so no question could be expected; the
        // stages below are skipped on such days.
        if (today.day() > 28)
            QSKIP("the fixture's birthday is the 28th at most");
        // Someone is born today by now, so silence in this stage can come from the user's setting
        // alone.
        user->SetAyarAsBoolean(key, false);
        {
            TRecordedInteraction recorded; // reminder off
            SmsPencereleri::DogumGunleri(nullptr);
            QVERIFY(recorded.Record->Texts("question").isEmpty());
        }
        user->SetAyarAsBoolean(key, true);
        {
            TRecordedInteraction recorded;
            // Declined, so no window may open; no dialog answer is queued for this stage.
            recorded.Record->Answers = {mrNo};
            SmsPencereleri::DogumGunleri(nullptr);
            QCOMPARE(recorded.Record->Texts("question"), QStringList{question});
        }
        TGenelMesajFiltresi asked;
        m_kancalar << TSmsGonderimi::AliciListesiKaynagiHook.Install([&](const TGenelMesajFiltresi &f) {
            asked = f;
            return QList<TGenelMesajGonderimDto>{};
        });
        // The bulk window opens modally (no main window here): its account
        // dialog is answered, then the window is closed.
        TDialogAnswers dialogs;
        // Queued in the order of appearance. This handler stays waiting while the account dialog
        // above the window is answered by the next one, and closes the window once the list has
        // been asked for.
        dialogs.expect(QStringLiteral("Genel Mesaj Gönderimi"), {}, [&](QWidget *window) {
            // Once its list is asked for (after the account dialog), closed.
            QVERIFY(QTest::qWaitFor([&] { return !asked.HesapTipi.isEmpty(); }, TDialogGuard::DeadlineMs));
            dismissDialog(window);
        });
        dialogs.expect(QStringLiteral("SMS Hesap Bilgileri"), {}, [](QWidget *dialog) {
            auto *sifre = qobject_cast<TFSmsSifre *>(dialog) ? qobject_cast<TFSmsSifre *>(dialog)
                                                             : dialog->findChild<TFSmsSifre *>();
            QVERIFY(sifre);
            // Declining the account must not stop the birthday list from being fetched.
            QTest::mouseClick(sifre->btnVazgec, Qt::LeftButton);
        });
        TRecordedInteraction recorded;
        recorded.Record->Answers = {mrYes};
        // Returns after the modal window has closed, so the checks below need no waiting.
        SmsPencereleri::DogumGunleri(nullptr);
        QCOMPARE(recorded.Record->Texts("question"), QStringList{question});
        QVERIFY(dialogs.allAnswered());
        // The same filter as when the window is opened with InitialBirthDay in
        // withoutAccountNothingIsSent().
        QCOMPARE(asked.HesapTipi, QStringLiteral("1"));
        QCOMPARE(asked.DogumTarihi.date(), today);
    }
};

QTEST_MAIN(tst_SmsPencereleri)
#include "tst_smspencereleri.moc"
