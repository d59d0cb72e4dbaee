// The product campaign screen headless on a real database and the
// stand-in SMS gateway on 127.0.0.1: the account asked and its credit read,
// only the period's buyers listed (names with a quote and a dotted İ), the
// campaign text filled for each ("[\"BAKIYE\"]" always "0", even for a
// patient who owes), the opted-out patient and duplicate numbers left out,
// a credit equal to the numbers sending without a question, the text kept
// at 160 characters, the checks before a send, and the screen opened by
// class name with the patients of the running-out list, listing them at once.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/report/data/UrunKampanyaFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "app/wiring/Wiring.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "main/forms/FSmsSifre.h"
#include "report/stock/forms/FStokRapor_BitimSuresiDolacakListesi.h"
#include "main/forms/FUrunKampanyaBilgileri.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/main/SmsTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kalmora::test;
using namespace smsfx;
using Ekran = TFUrunKampanyaBilgileri;

// Drives the campaign screen through its own buttons, then judges a send by three things: what the
// screen asked or said, what reached the gateway, and what was written to SMS_REPORT. The
// database, the fixture rows and the account are set up once and shared, so a row added by one
// test is still there for the next. The gateway and the report table are fresh for each test. The
// usual path is gatewayAnswers, then ekran, then listele, then the send button. The answers must
// be set before the screen opens, because the screen reads its credit while opening.
class tst_UrunKampanyaBilgileri : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    // Second connection to the database that m_db opens; the fixture's rows are written through
    // it.
    stockfx::StockDb d;
    // Holds the ids of the fixture's patients and product (k.can, k.agri and others), valid once
    // Kur has run.
    kampanyafx::TKampanya k;
    std::unique_ptr<kalmora::app::TWiring> m_wiring;
    // The current test's gateway, created in init and dropped in cleanup, so server() may only be
    // called between the two.
    std::unique_ptr<ServerThread> m_thread;
    CannedServer &server() { return m_thread->server(); }

    // Leaves exactly one SMS account in the stored parameters. The list is cleared before the
    // append, and the application's copy is reloaded after the save, since saving alone writes
    // only through the service.
    static void setAccount()
    {
        TProgramParametreleriService service;
        auto p = service.LoadParametre();
        p->SMS_FirmaID = smsMobilisim;
        p->SMSFirma.clear();
        p->SMSFirma.append(TSMSFirma(smsMobilisim, QStringLiteral("eczane"), QStringLiteral("gizli-1"),
                                     QStringLiteral("B7"), QString(), QString()));
        service.SaveParametre(*p);
        TAppManager::GetInstance().ProgramParametreleriniYukle();
    }
    // The screen shown (made by aYap), the account dialog answered with Tamam.
    template <class F>
    static auto acik(F aYap)
    {
        // The answer is registered before aYap runs, so the account dialog finds it whether it
        // comes up while the screen is being made or while it is being shown.
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("SMS Hesap Bilgileri"), {}, [](QWidget *dialog) {
            auto *sifre = dialog->findChild<TFSmsSifre *>();
            // findChild searches only below a widget, never the widget itself, so the cast covers
            // the case where the dialog is the password form.
            if (!sifre)
                sifre = qobject_cast<TFSmsSifre *>(dialog);
            if (sifre)
                QTest::mouseClick(sifre->btnTamam, Qt::LeftButton);
        });
        auto ekran = aYap();
        ekran->show();
        // A dialog that never came is only warned about. The screen is still returned, and the
        // test goes on to its own checks.
        if (!dialogs.waitAllAnswered())
            qWarning("the account dialog did not show");
        // Whatever pointer type aYap returned is passed on, so the caller owns the screen: an
        // Ekran from ekran(), a plain QWidget from the registry.
        return ekran;
    }
    static std::unique_ptr<Ekran> ekran()
    {
        return acik([] { return TFRepoForm::CreateAndSetupForm<Ekran>(nullptr, {}); });
    }
    // March of the fixture, then "Rapor Al".
    static void listele(Ekran &e)
    {
        // Both ends are set because the screen opens on the current month up to today, not on the
        // fixture's month.
        e.dtBaslangicTarihi->SetDate(QDate(2026, 3, 1));
        e.dtBitisTarihi->SetDate(QDate(2026, 3, 31));
        // The count is read before the trigger and awaited as one more, so the helper also works
        // on a screen that has already listed something, and no caller reads the list before the
        // report is done.
        const int once = e.RaporSayisi();
        QAction *raporAl = e.findChild<QAction *>(QStringLiteral("btnRaporAl"));
        QVERIFY(raporAl);
        raporAl->trigger();
        QTRY_COMPARE(e.RaporSayisi(), once + 1);
    }
    // Reads the message list that a send works from, not the grid, and keeps its order, so
    // comparisons against it check the sorting too.
    static QStringList unvanlar(const Ekran &e)
    {
        QStringList l;
        for (const TGenelMesajGonderimDto &s : e.MesajGonderimListesi())
            l << s.HesapUnvani;
        return l;
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        d.OpenOn(kalmora::test::connect(m_db.name, QStringLiteral("kampanya")));
        // Must come before the insert below, which needs k.ayse.
        k.Kur(d);
        // AYŞE owes 125: the campaign text still shows no balance.
        d.Exec(QStringLiteral("INSERT INTO CKBHAREKET (ID, CARI_ID, BORC, ALACAK, FARK, TUTAR, FIS_TIPI, HAREKET_TIPI, "
                              "ISLEM_TARIHI, ROW_VERSION) VALUES (?, ?, 125, 0, 125, 125, 1, 1, now(), 1)"),
               {++d.nextId, k.ayse});
        // Kept for the whole run and released before the database connections are closed.
        m_wiring = std::make_unique<kalmora::app::TWiring>(nullptr);
        kalmora::orm::ObjectManager manager(*m_db.connection);
        fixture::AktifKalfa(manager);
        setAccount();
    }
    void cleanupTestCase()
    {
        closeShownWindows();
        m_wiring.reset();
        // d is a connection to m_db's database, so it is closed first.
        d.Close();
        m_db.Close();
    }
    // Runs before every test function and every data row. A new gateway starts with no requests
    // counted, and its settings are built from the running server, so the server has to exist
    // first. SMS_REPORT is emptied because the tests count its rows from zero.
    void init()
    {
        m_thread = smsfx::gatewayServer();
        SmsTools::SetAyarlar(gatewaySettings(server()));
        fixture::SetSectionRights(QStringLiteral("hizmetler.smsgönderme"), true, true, true);
        m_db.Exec(QStringLiteral("DELETE FROM SMS_REPORT"));
    }
    void cleanup()
    {
        // Screens go before the gateway they were opened against.
        closeShownWindows();
        m_thread.reset();
    }

    // The period's buyers under the screen's captions; both numbers of
    // every row asked for, DENİZ opted out, a credit of exactly five for
    // the five numbers: the confirmation alone is asked and five go, each
    // text filled for its card with "0" for the balance.
    void listsAndSendsTheCampaign()
    {
        // Credit 5, the id the gateway gives the send, and the opted-out number, which is DENİZ's.
        gatewayAnswers(server(), 5, "GW-000000000077", "905320000004");
        auto e = ekran();
        QCOMPARE(e->windowTitle(), QStringLiteral("Ürün Kampanya Bilgileri"));
        QCOMPARE(Kontrol<QLineEdit>(e, QStringLiteral("ceKontorMiktari"))->text(), QStringLiteral("5"));
        QCOMPARE(e->dtBaslangicTarihi->Date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
        QCOMPARE(e->dtBitisTarihi->Date(), QDate::currentDate());
        // Entry 0 is the first mobile number and entry 1 the second; only the first is ticked when
        // the screen opens.
        QVERIFY(Kontrol<TNorvik_cxEntityCheckComboBox>(e, QStringLiteral("cbxSmsGonCep"))->IsChecked(0));
        QVERIFY(!Kontrol<TNorvik_cxEntityCheckComboBox>(e, QStringLiteral("cbxSmsGonCep"))->IsChecked(1));
        listele(*e);
        QCOMPARE(unvanlar(*e), (QStringList{"AYŞE O'NEİL", "CAN KAYA", "DENİZ SU", "İSMAİL İNCE"}));
        QCOMPARE(e->dsMain->rowCount(), 4);
        QStringList basliklar;
        // The model also has columns that the grid hides, so only the visible ones are compared
        // with the expected captions.
        for (int c = 0; c < e->dsMain->columnCount(); ++c)
            if (!e->MasterGrid->isColumnHidden(c))
                basliklar << e->dsMain->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(basliklar, (QStringList{"Hesap Ünvanı", "Cep Telefon 1", "Cep Telefon 2"}));

        // Adds the second numbers. Without this the four rows would give only their first ones.
        Kontrol<TNorvik_cxEntityCheckComboBox>(e, QStringLiteral("cbxSmsGonCep"))->SetChecked(1, true);
        Kontrol<TNorvik_cxMemo>(e, QStringLiteral("mmSmsIcerik"))->setPlainText(QStringLiteral("Sayın [\"UNVANI\"], kampanya! Borç: [\"BAKIYE\"] TL"));
        TRecordedInteraction recorded;
        recorded.Record->Answers = {mrYes};
        Kontrol<QAction>(e, QStringLiteral("btnSmsGonder"))->trigger();
        QCOMPARE(recorded.Record->Texts("question"),
                 (QStringList{"Onay|SMS numarası boş olan ve/veya hatalı kayıtlara SMS gönderilemeyecektir.\r\n"
                              "Onaylıyor musunuz?"}));
        // All five numbers travel in a single request.
        QCOMPARE(server().requestCount(sendPath), 1);
        const QByteArray govde = server().lastBody(sendPath);
        // Numbers go row by row, not all first numbers and then all second ones: the last two are
        // both İSMAİL's.
        QCOMPARE(sentNumbers(govde), (QStringList{"905321112233", "905334445566", "905320000003", "905320000002",
                                                  "905440000002"}));
        // The sent text has its Turkish letters folded to ASCII ("Sayın AYŞE" goes out as "Sayin
        // AYSE"), while the report row checked below keeps them. The 125 that AYŞE owes appears in
        // neither.
        QVERIFY(govde.contains("Sayin AYSE O'NEIL, kampanya! Borc: 0 TL"));
        // One report row per number sent, each carrying the id that the gateway was told to answer
        // with.
        QCOMPARE(m_db.Value(QStringLiteral("SELECT count(*) FROM SMS_REPORT WHERE DURUM = 1 AND "
                                           "TIMER_ID = 'GW-000000000077'"))
                     .toInt(),
                 5);
        QVERIFY(m_db.Value(QStringLiteral("SELECT SMS_ICERIK FROM SMS_REPORT WHERE GSM = '05321112233'"))
                    .toString()
                    .startsWith(QStringLiteral("Sayın AYŞE O'NEİL, kampanya! Borç: 0 TL")));
        QCOMPARE(m_db.Value(QStringLiteral("SELECT count(*) FROM SMS_REPORT WHERE GSM = '05320000004'")).toInt(), 0);
        QCOMPARE(recorded.Record->Texts("message"), (QStringList{"Bilgi|Sms Mesajları gönderildi."}));
        QCOMPARE(Kontrol<QLineEdit>(e, QStringLiteral("ecbSmsGonderen"))->text(), QStringLiteral("ECZANEM"));
        // Nothing shown to the user may contain the password that setAccount stored.
        for (const auto &entry : recorded.Record->Entries)
            QVERIFY(!entry.Text.contains(QStringLiteral("gizli-1")));
    }

    // A number edited in the grid and a row deleted (Delete, answered Yes):
    // the send reads the list as it now stands.
    void editedAndDeletedRowsAreWhatIsSent()
    {
        // The opted-out number here belongs to none of the listed rows, so DENİZ's number is sent
        // in this test.
        gatewayAnswers(server(), 5, "GW-000000000079", "905329999999");
        auto e = ekran();
        listele(*e);
        // The grid needs an active window to receive the Delete key further down.
        QVERIFY(showActive(e.get()));
        const int telefon = e->dsMain->FindColumn(QStringLiteral("Telefon"));
        // The phone number may be edited in the grid, the account name may not.
        QVERIFY(!e->dsMain->Column(telefon).ReadOnly);
        QVERIFY(e->dsMain->Column(e->dsMain->FindColumn(QStringLiteral("HesapUnvani"))).ReadOnly);
        e->dsMain->Edit(0);
        e->dsMain->SetValue(telefon, QStringLiteral("0532 999 88 77"));
        QVERIFY(e->dsMain->Post());
        // Post has written the edit through to the message list, spaces and all, exactly as it was
        // typed.
        QCOMPARE(e->MesajGonderimListesi().value(0).Telefon, QStringLiteral("0532 999 88 77"));

        e->MasterGrid->setFocus();
        // Row 1 is CAN KAYA in the name order.
        e->MasterGrid->setCurrentIndex(e->dsMain->index(1, telefon));
        {
            // Its own scope, so that this recorder is gone before the one for the send is made and
            // the two questions are not mixed.
            TRecordedInteraction recorded;
            recorded.Record->Answers = {mrYes};
            QTest::keyClick(e->MasterGrid, Qt::Key_Delete);
            QCOMPARE(recorded.Record->Texts("question"), QStringList{"Onay|Kayıt Silinecektir! Onaylıyormusunuz?"});
        }
        QCOMPARE(unvanlar(*e), (QStringList{"AYŞE O'NEİL", "DENİZ SU", "İSMAİL İNCE"}));
        QCOMPARE(e->dsMain->rowCount(), 3);

        Kontrol<TNorvik_cxMemo>(e, QStringLiteral("mmSmsIcerik"))->setPlainText(QStringLiteral("Kampanya"));
        TRecordedInteraction recorded;
        recorded.Record->Answers = {mrYes};
        Kontrol<QAction>(e, QStringLiteral("btnSmsGonder"))->trigger();
        // The number is normalised only on sending: "0532 999 88 77" loses its spaces and its
        // leading 0 becomes 90, giving 905329998877. CAN's number is gone with his row.
        QCOMPARE(sentNumbers(server().lastBody(sendPath)),
                 (QStringList{"905329998877", "905320000004", "905320000002"}));
    }

    // A credit below the numbers asks with the real count; No sends nothing
    // and leaves no report row.
    void shortCreditAsksAndNoLeavesNothing()
    {
        gatewayAnswers(server(), 2, "GW-000000000078", "905329999999");
        auto e = ekran();
        listele(*e);
        Kontrol<TNorvik_cxMemo>(e, QStringLiteral("mmSmsIcerik"))->setPlainText(QStringLiteral("Kampanya"));
        TRecordedInteraction recorded;
        // Answers are used in order: Yes to the usual confirmation, No to the credit question that
        // follows it.
        recorded.Record->Answers = {mrYes, mrNo};
        Kontrol<QAction>(e, QStringLiteral("btnSmsGonder"))->trigger();
        // Only first numbers are ticked, so four rows give 4 numbers against a credit of 2.
        QCOMPARE(recorded.Record->Texts("question").value(1),
                 QStringLiteral("Onay|Kontör miktarınız yeterli olmadığı için,\r\n4 adet GSM numarasından 2 adedine\r\n"
                                "SMS gönderilecektir.\r\nDevam etmek istiyor musunuz?"));
        QCOMPARE(server().requestCount(sendPath), 0);
        QCOMPARE(m_db.Value(QStringLiteral("SELECT count(*) FROM SMS_REPORT")).toInt(), 0);
    }

    // The text field keeps its first 160 characters, typed or pasted.
    void textKeepsTheBound_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<int>("uzunluk");
        // The bound counts characters, not bytes: 160 of the 200 "ş" stay, although each takes two
        // bytes in UTF-8.
        QTest::newRow("pasted over the bound") << QString(200, u'ş') << QString() << 160;
        QTest::newRow("exactly the bound") << QString(160, u'a') << QString() << 160;
        // 159 characters leave room for one more, so of "BCD" only the B is kept.
        QTest::newRow("typed past the bound") << QString(159, u'A') << QStringLiteral("BCD") << 160;
        QTest::newRow("short") << QStringLiteral("Kampanya") << QStringLiteral("!") << 9;
    }
    void textKeepsTheBound()
    {
        QFETCH(QString, metin);
        QFETCH(QString, yazilan);
        QFETCH(int, uzunluk);
        gatewayAnswers(server(), 5, "GW-1", "905329999999");
        auto e = ekran();
        Kontrol<TNorvik_cxMemo>(e, QStringLiteral("mmSmsIcerik"))->setPlainText(metin);
        if (!yazilan.isEmpty()) {
            Kontrol<TNorvik_cxMemo>(e, QStringLiteral("mmSmsIcerik"))->setFocus();
            // setPlainText leaves the cursor at the start; without this move the keys would land
            // in front of the text and the comparison with metin + yazilan would fail.
            Kontrol<TNorvik_cxMemo>(e, QStringLiteral("mmSmsIcerik"))->moveCursor(QTextCursor::End);
            QTest::keyClicks(Kontrol<TNorvik_cxMemo>(e, QStringLiteral("mmSmsIcerik")), yazilan);
        }
        const QString sonuc = Kontrol<TNorvik_cxMemo>(e, QStringLiteral("mmSmsIcerik"))->toPlainText();
        QCOMPARE(sonuc.size(), uzunluk);
        // Checks which characters were kept as well as how many: the cut is at the end, and a text
        // within the bound is unchanged.
        QCOMPARE(sonuc, (metin + yazilan).left(uzunluk));
    }

    // The checks before a send, each with its warning; nothing is asked or sent.
    void checksBeforeSending_data()
    {
        // Each row breaks one condition and satisfies the other three, so the warning can only
        // come from that one.
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("kontor");
        QTest::addColumn<bool>("numara");
        QTest::addColumn<bool>("liste");
        QTest::addColumn<QString>("uyari");
        // Three spaces, not an empty text: a message of blanks counts as not entered.
        QTest::newRow("blank text") << "   " << 5 << true << true << "SMS gönderimi için mesaj girilmemiş!";
        // A credit of 0 is refused outright, whereas a credit that covers part of the numbers
        // leads to a question, as in shortCreditAsksAndNoLeavesNothing.
        QTest::newRow("no credit") << "Kampanya" << 0 << true << true << "SMS gönderimi için yeterli kontörünüz yok!";
        QTest::newRow("no number kind") << "Kampanya" << 5 << false << true
                                        << "SMS gönderimi için Gönderilecek Cep numarasını seçmelisiniz!";
        QTest::newRow("no rows") << "Kampanya" << 5 << true << false << "SMS listesinde kayıt mevcut değil!";
    }
    void checksBeforeSending()
    {
        QFETCH(QString, mesaj);
        QFETCH(int, kontor);
        QFETCH(bool, numara);
        QFETCH(bool, liste);
        QFETCH(QString, uyari);
        gatewayAnswers(server(), kontor, "GW-2", "905329999999");
        auto e = ekran();
        // The credit must already have arrived here, otherwise the rows that expect another
        // warning could stop at the credit check.
        QCOMPARE(e->Kontor(), kontor);
        if (liste)
            listele(*e);
        // Entry 0 is ticked by default, so false leaves no number kind chosen.
        Kontrol<TNorvik_cxEntityCheckComboBox>(e, QStringLiteral("cbxSmsGonCep"))->SetChecked(0, numara);
        Kontrol<TNorvik_cxMemo>(e, QStringLiteral("mmSmsIcerik"))->setPlainText(mesaj);
        TRecordedInteraction recorded;
        Kontrol<QAction>(e, QStringLiteral("btnSmsGonder"))->trigger();
        // The whole list is compared, so a second warning would fail the test as well.
        QCOMPARE(recorded.Record->Texts("message"), QStringList{QStringLiteral("Uyarı|") + uyari});
        QVERIFY(recorded.Record->Texts("question").isEmpty());
        QCOMPARE(server().requestCount(sendPath), 0);
    }

    // "Sms Gonder" of the running-out list with CAN's row marked: the real
    // screen opens on CAN, listed at once although he bought outside the
    // screen's default period.
    void opensFromTheRunningOutList()
    {
        gatewayAnswers(server(), 5, "GW-4", "905329999999");
        const QDate bugun = QDate::currentDate();
        const QDateTime t(bugun.addDays(-20), QTime(11, 0));
        const int fis = d.Fis(sftPerakendeSatis, t, k.can);
        const int h = d.Hareket(fis, k.agri, sftPerakendeSatis, 2, 1, t);
        // The end date is set to today directly on the sale line, which brings CAN into the
        // running-out list. The sale is not removed afterwards; the test that follows asks for
        // other patients.
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET ILAC_BITIM_TARIHI = ? WHERE ID = ?"), {QDateTime(bugun, QTime()), h});

        TFStokRapor_BitimSuresiDolacakListesi liste;
        QVERIFY(showActive(&liste));
        const int once = liste.RaporSayisi();
        liste.findChild<QAction *>(QStringLiteral("btnRaporAl"))->trigger();
        QTRY_COMPARE(liste.RaporSayisi(), once + 1);
        // The row is looked up by name, so the test does not depend on where CAN stands among the
        // listed patients.
        int satir = -1;
        for (int r = 0; r < liste.dsMain->rowCount(); ++r)
            if (liste.dsMain->FieldValue(r, QStringLiteral("AdiSoyadi")).toString() == QStringLiteral("CAN KAYA"))
                satir = r;
        QVERIFY(satir >= 0);
        const QRect hucre = liste.MasterGrid->visualRect(
            liste.dsMain->index(satir, liste.dsMain->FindColumn(QStringLiteral("UrunAdi"))));
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // grid itself.
        QTest::mouseClick(liste.MasterGrid->viewport(), Qt::LeftButton, {}, hucre.center());
        QCOMPARE(liste.MasterGrid->currentIndex().row(), satir);
        // Space marks the current row, which is why the click and the check of the current index
        // come first.
        QTest::keyClick(liste.MasterGrid, Qt::Key_Space);
        QVERIFY(liste.dsMain->IsMarked(satir));

        // Filled inside the dialog callback and compared after the dialog has closed, when the
        // screen itself can no longer be read.
        QStringList listelenen;
        QString acilis;
        TDialogAnswers dialogs;
        // acik cannot be used here because the list creates the screen itself, so the account
        // dialog is answered by a registration of its own.
        dialogs.expect(QStringLiteral("SMS Hesap Bilgileri"), {}, [](QWidget *dialog) {
            auto *sifre = dialog->findChild<TFSmsSifre *>();
            if (!sifre)
                sifre = qobject_cast<TFSmsSifre *>(dialog);
            if (sifre)
                QTest::mouseClick(sifre->btnTamam, Qt::LeftButton);
        });
        dialogs.expect(QStringLiteral("Ürün Kampanya Bilgileri"), {}, [&](QWidget *dialog) {
            auto *e = dialog->findChild<Ekran *>();
            if (!e) {
                // A dialog of that title without the screen is closed as well, so it does not stay
                // open; the comparisons at the end then fail on the empty results.
                dismissDialog(dialog);
                return;
            }
            // The count reaches 1 although nobody pressed "Rapor Al": the screen lists by itself
            // when it is given patients.
            QTRY_COMPARE_WITH_TIMEOUT(e->RaporSayisi(), 1, 10000);
            acilis = e->InitialHastaIdList;
            listelenen = unvanlar(*e);
            dismissDialog(dialog);
        });
        Kontrol<QAction>(&liste, QStringLiteral("btnSmsGonder"))->trigger();
        QVERIFY(dialogs.waitAllAnswered());
        // A single marked patient is passed as the bare id, with no comma.
        QCOMPARE(acilis, QString::number(k.can));
        QCOMPARE(listelenen, QStringList{QStringLiteral("CAN KAYA")});
    }

    // The running-out list opens the screen by its class name with the
    // marked patients: they are listed at once, whenever they bought, and
    // a patient who bought nothing is not.
    void opensWithTheRunningOutPatients()
    {
        gatewayAnswers(server(), 5, "GW-3", "905329999999");
        QCOMPARE(TFStokRapor_BitimSuresiDolacakListesi::SmsEkrani, QStringLiteral("TFUrunKampanyaBilgileri"));
        // This patient has a mobile number, so only the lack of a purchase can keep the row out.
        const int hicAlmayan = k.Hasta(d, QStringLiteral("EMRE"), QStringLiteral("HİÇ"), QStringLiteral("05320000009"));
        // ZEKİ is given before İSMAİL, while the result below is in name order, so the order of
        // the ids does not matter. ZEKİ is also absent from the March list of the first test,
        // which shows that the period does not limit patients who are passed in.
        const QString idler = QStringLiteral("%1,%2,%3").arg(k.zeki).arg(k.ismail).arg(hicAlmayan);
        std::unique_ptr<QWidget> w = acik([&] {
            return TWindowRegistry::Instance().Create(TFStokRapor_BitimSuresiDolacakListesi::SmsEkrani, nullptr,
                                                      {{QStringLiteral("InitialHastaIdList"), idler}});
        });
        // The registry returns a plain QWidget; the cast proves that the name led to the campaign
        // screen.
        auto *e = qobject_cast<Ekran *>(w.get());
        QVERIFY(e);
        QCOMPARE(e->InitialHastaIdList, idler);
        QTRY_COMPARE(e->RaporSayisi(), 1);
        QCOMPARE(unvanlar(*e), (QStringList{"İSMAİL İNCE", "ZEKİ ÖNCE"}));
        // The row carries the patient's id as well as the name, so it is tied to the right card.
        QCOMPARE(e->MesajGonderimListesi().value(1).HiddenCariId, k.zeki);
        QCOMPARE(e->Kontor(), 5);
    }
};

QTEST_MAIN(tst_UrunKampanyaBilgileri)
#include "tst_urunkampanyabilgileri.moc"
