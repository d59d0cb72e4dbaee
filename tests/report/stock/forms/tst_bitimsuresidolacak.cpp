// The running-out screen on a small pharmacy whose drugs end today: two
// patients who have not come back (one with a mobile number written with a
// leading zero and spaces, one whose number has five digits), one who has,
// and two patient-card entries of the earlier program (one patient with a
// current card, one without). The rows' colours and bold type, the pop-up's
// patient and prescription items on current and migrated rows, WhatsApp
// reminders queued one per marked row, the campaign SMS screen opened with
// the marked patients.

#include "common/PaylasimMessageDto.h"
#include "common/TextCodec.h"
#include "common/ToolsMessages.h"
#include "common/widgets/ToolsWindows.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/PaylasimTools.h"
#include "report/stock/forms/FStokRapor_BitimSuresiDolacakListesi.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/FRepoForm.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/RecordActionLinks.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

using namespace kalmora::test;
using Ekran = TFStokRapor_BitimSuresiDolacakListesi;

namespace {

// The patient items of the pop-up, by object name. initTestCase makes a plain QAction for each
// name, and acilirMenu walks the same list to check that they are enabled or disabled together, so
// a name added here is covered by both.
const QStringList kHastaEylemleri = {QStringLiteral("actHastaTCNoCopy"), QStringLiteral("actHastaKart"),
                                     QStringLiteral("actHastaIlac"),     QStringLiteral("actHastaDoktor"),
                                     QStringLiteral("actHastaBorcIlac"), QStringLiteral("actHastaIlacBitim")};

// The campaign SMS screen's stand-in: notes the patients it was opened
// with and closes at once.
class TFKampanyaEkrani : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString InitialHastaIdList MEMBER InitialHastaIdList)
public:
    // The screen under test opens this one through the window registry, so the tests hold no
    // pointer to it. What it was opened with is therefore left in the static list, which outlives
    // the window.
    explicit TFKampanyaEkrani(QWidget *aOwner) : TFRepoForm(aOwner) {}
    QString InitialHastaIdList;
    static inline QStringList Acilislar;

protected:
    // The patient list is read when the window is shown, not in the constructor, because a
    // property can only be set once the object exists.
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        Acilislar << InitialHastaIdList;
        // Closing waits for the next turn of the event loop, so the window is not closed from
        // inside its own show event. With this as the context, the call is dropped if the window
        // is destroyed first.
        QTimer::singleShot(0, this, [this] { CloseWindow(); });
    }
};

} // namespace

// initTestCase builds one database that all the tests share, with six listed rows: four of this
// program and two of the earlier one. A test opens its own screen with ekran(), finds rows by
// patient and product with satir(), clicks or marks them, then reads the actions, the global
// context, the message queue or the recorded openings. cleanup() empties only the queue, the
// heartbeat and the recordings, so a test that changes other shared rows or parameters has to put
// them back itself.
class TestBitimSuresiDolacak : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    // Ids of the seeded cards, filled in by initTestCase. The tests compare them with what the
    // screen publishes, so no test depends on a fixed number.
    int agri = 0, bogaz = 0, eskiSurup = 0;
    int ayse = 0, mehmet = 0, zeynep = 0;
    int receteAyse = 0;
    QHash<QString, QAction *> m_eylemler;
    // Holds the hooks whose lambdas capture this object. They have to be released before the
    // fixture closes, which cleanupTestCase does.
    THookRegistrations m_kancalar;
    // One entry for each call of the show-document hook: the document type as a number and the
    // values passed with it. cleanup() empties it, so the sizes a test checks count its own calls.
    QList<std::pair<int, QStringList>> m_acilanBelgeler;
    // Taken once, so that the seeded end dates, the earlier program's day number and the expected
    // message texts all speak of the same day.
    const QDate bugun = QDate::currentDate();

    // Writes a patient as two rows that share one id, the general card and the patient's details.
    // aFbId is the patient's id in the earlier program: Zeynep's 800 ties her current card to the
    // migrated entry with KARTID 800, and the default 0 leaves a patient without such a tie.
    int hasta(const QString &adi, const QString &soyadi, const QString &gsm, const QString &tc, int fbId = 0)
    {
        const int id = ++o.d.nextId;
        o.d.w->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("H%1").arg(id)},
                                                    {"DURUM", "T"}, {"FB_ID", fbId}});
        o.d.w->insert(QStringLiteral("HASTA"), {{"CARI_ID", id}, {"ADI", adi}, {"SOYADI", soyadi}, {"GSM", gsm},
                                                {"TC_KIMLIK_NO", tc}});
        return id;
    }
    // A prescription of the patient bought aGun days ago; its line of the
    // product ends today (or never, aBitiyor false).
    int recete(int aHasta, int aUrun, int aGun, const QString &aSgk, bool aBitiyor = true)
    {
        // Counted back from today: aGun 30 gives ten o'clock in the morning thirty days ago.
        const QDateTime alis(bugun.addDays(-aGun), QTime(10, 0));
        const int fis = o.d.Fis(sftReceteliSatis, alis);
        // The prescription has no id of its own here. It is keyed by its stock document, and so
        // the document's id is what this helper returns and what acilirMenu expects in "ID=...".
        o.d.w->insert(QStringLiteral("RECETE"), {{"STOK_FIS_ID", fis}, {"HASTA_CARI_ID", aHasta}, {"ALIS_TARIHI", alis},
                                                 {"RECETE_TARIHI", alis}, {"ISLEM_NO", aSgk}, {"ERECETE_NO", "2A3B"},
                                                 {"RAPORLU", "T"}});
        const int h = o.d.Hareket(fis, aUrun, sftReceteliSatis, 2, 1, alis);
        // The report flag and the end date are set on the finished line by its id. When aBitiyor
        // is false the end date is not touched, which gives Mehmet a later purchase that adds no
        // row to the list.
        o.d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET RAPORLU_ILAC = 'T' WHERE ID = $1"), {h});
        if (aBitiyor)
            o.d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET ILAC_BITIM_TARIHI = $1 WHERE ID = $2"), {QDateTime(bugun, QTime()), h});
        return fis;
    }
    // A retail line of the patient's card that ends today.
    void perakende(int aHasta, int aUrun, int aGun)
    {
        // No RECETE row is written for this document, so the listed line has neither an SGK number
        // nor a prescription to open. The patient is given to the document itself instead.
        const QDateTime t(bugun.addDays(-aGun), QTime(11, 0));
        const int h = o.d.Hareket(o.d.Fis(sftPerakendeSatis, t, aHasta), aUrun, sftPerakendeSatis, 2, 2, t);
        // A valid date with an empty QTime becomes midnight at the start of that day, the same
        // value recete() writes.
        o.d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET ILAC_BITIM_TARIHI = $1 WHERE ID = $2"), {QDateTime(bugun, QTime()), h});
    }

    // Opens the screen, chooses the patient status and runs the report once. The status is the
    // combo box's index: 0 lists everybody, 1 those who came back, 2 those who did not.
    std::unique_ptr<Ekran> ekran(int aHastaDurumu)
    {
        auto e = std::make_unique<Ekran>();
        // The test macros leave their function with a bare return, which does not compile in a
        // function that returns a value. The lambda gives them a void function; a failure is
        // recorded, but only the lambda ends and the helper goes on.
        [&] { QVERIFY(showActive(e.get())); }();
        Kontrol<QComboBox>(e, QStringLiteral("lcbHastaDurumu"))->setCurrentIndex(aHastaDurumu);
        // The counter is read before F5 and then awaited, because the report does not finish
        // within the key press. Reading rows before the counter has moved would see the state from
        // before the run.
        const int once = e->RaporSayisi();
        e->MasterGrid->setFocus();
        QTest::keyClick(e->MasterGrid, Qt::Key_F5);
        [&] { QTRY_COMPARE(e->RaporSayisi(), once + 1); }();
        return e;
    }
    // The row of the patient and product; aReceteli: 1 a prescription's
    // line (it has an SGK number), 0 a patient-card line, -1 either.
    static int satir(Ekran &e, const QString &aAdiSoyadi, const QString &aUrunAdi, int aReceteli = -1)
    {
        // Ayşe has two rows for AĞRI KESİCİ, one from a prescription and one retail, so name and
        // product alone do not settle which is meant. With aReceteli 1 the SGK number must not be
        // null, with 0 it must be null; the first match wins.
        for (int r = 0; r < e.dsMain->rowCount(); ++r)
            if (e.dsMain->FieldValue(r, QStringLiteral("AdiSoyadi")).toString() == aAdiSoyadi
                && e.dsMain->FieldValue(r, QStringLiteral("UrunAdi")).toString() == aUrunAdi
                && (aReceteli < 0 || e.dsMain->FieldValue(r, QStringLiteral("SgkIslemNo")).isNull() == (aReceteli == 0)))
                return r;
        // tikla() checks for this value, so a row that is not listed is reported there as a failed
        // test.
        return -1;
    }
    static void tikla(Ekran &e, int aSatir)
    {
        QVERIFY(aSatir >= 0);
        // The click lands in the middle of the product cell, in the viewport's coordinates, as a
        // user's would. The current row is compared afterwards, since the pop-up and the stock
        // label are checked for the row that was clicked.
        const QRect hucre = e.MasterGrid->visualRect(e.dsMain->index(aSatir, e.dsMain->FindColumn(QStringLiteral("UrunAdi"))));
        QTest::mouseClick(e.MasterGrid->viewport(), Qt::LeftButton, {}, hucre.center());
        QCOMPARE(e.MasterGrid->currentIndex().row(), aSatir);
    }
    // Clicks the row and marks it with Space.
    static void isaretle(Ekran &e, int aSatir)
    {
        tikla(e, aSatir);
        // Space acts on the current row, which is why the click comes first. The mark is verified
        // at once, so a later wrong message count cannot come from a row that was never marked.
        QTest::keyClick(e.MasterGrid, Qt::Key_Space);
        QVERIFY(e.dsMain->IsMarked(aSatir));
    }
    // Calls the pop-up's handler directly, without showing a menu. Tests call it after choosing a
    // row and before they look at the items' enabled state.
    static void acilir(Ekran &e) { e.popStok->BeforePopup(e.popStok); }
    // The context keeps its values as text, so ids are compared as strings and "-1" stands for no
    // patient.
    static QString baglam(const char *aAd) { return GlobalContextList().Values(QString::fromLatin1(aAd)); }
    QList<QVariantList> kuyruk()
    {
        QList<QVariantList> r;
        // Ordering by ID gives the messages in the order they were queued, which is what
        // whatsapp() compares with the marking order. The text is stored as Windows-1254 bytes and
        // has to be decoded before the Turkish letters can be compared.
        QSqlQuery q = o.d.connection->Select(QStringLiteral("SELECT PHONE_NUMBER, MESSAGE_TEXT, MESSAGE_TYPE FROM SHARING_ITEMS ORDER BY ID"));
        while (q.next())
            r << QVariantList{q.value(0).toString(), TextCodec::fromWindows1254(q.value(1).toByteArray()), q.value(2).toInt()};
        return r;
    }
    // Builds the expected text with the same converter the program has, so the comparison covers
    // the header, the columns and the values, not the converter's own layout.
    static QString mesaj(const QDate &aBitis, const QString &aUrun)
    {
        TPaylasimMessageDto m;
        m.SetHeader(QStringLiteral("BİTİM SÜRESİ DOLACAK İLAÇ LİSTESİ"));
        m.Columns() << TPaylasimMessageItemDto(QStringLiteral("Bitiş Tarihi"), 15, false)
                    << TPaylasimMessageItemDto(QStringLiteral("Ürün Adı"), 25, true);
        m.Rows() << TPaylasimMessageItemDto(aBitis.toString(QStringLiteral("dd.MM.yyyy")), 15, false)
                 << TPaylasimMessageItemDto(aUrun, 25, true);
        return Tools::ConvertPaylasimMessage(m);
    }

private slots:
    void initTestCase()
    {
        // Comes first because everything below writes through the connection that Open() makes.
        // The designs loaded next are needed by yazdir().
        o.Open();
        raporfx::TEkranOrtami::Tasarimlar(QStringLiteral("TFStokRapor_BitimSuresiDolacakListesi"));
        // The main window's record actions, as the pop-ups link them.
        QStringList adlar = kHastaEylemleri;
        // The product card action is kept out of the patient list because it follows the product:
        // it stays enabled for a migrated patient without a current card, when the patient items
        // are off.
        adlar << QStringLiteral("actStokKart");
        for (const QString &ad : adlar) {
            auto *a = new QAction(ad, this);
            a->setObjectName(ad);
            m_eylemler.insert(ad, a);
        }
        // The pop-up asks for its linked actions by name and gets the ones made above. An unknown
        // name yields a null pointer, since value() returns a default for a missing key.
        m_kancalar << RecordActionLinks::Provider.Install([this](const QString &aAd) { return m_eylemler.value(aAd); });
        m_kancalar << Tools::HareketinYeriniGosterHook.Install([this](QObject *, TStokFisTipi aTip, TBStringList &aDeger) {
            m_acilanBelgeler.append({int(aTip), aDeger.ToStringList()});
        });

        agri = o.d.Urun(QStringLiteral("8690000000011"), QStringLiteral("AĞRI KESİCİ"));
        bogaz = o.d.Urun(QStringLiteral("8690000000028"), QStringLiteral("BOĞAZ PASTİLİ"));
        // FB_ID 9100 ties this card to the earlier program's product of the same id. The names
        // differ on purpose, ŞURUP here and ESKİ ŞURUP there, so a migrated row is found by its
        // earlier name while the pop-up must lead to this card.
        eskiSurup = o.d.Urun(QStringLiteral("8690000000035"), QStringLiteral("ŞURUP"), 0, {{"FB_ID", 9100}});
        const QDateTime alis = QDateTime::currentDateTime().addDays(-40);
        // The purchase gives the product a stock of 4, which acilirMenu reads back from the stock
        // label on the migrated row.
        o.d.Hareket(o.d.Fis(sftAlisFaturasi, alis), eskiSurup, sftAlisFaturasi, 1, 4, alis);
        ayse = hasta(QStringLiteral("AYŞE"), QStringLiteral("IŞIK"), QStringLiteral("0532 123 45 67"), QStringLiteral("11111111110"));
        mehmet = hasta(QStringLiteral("MEHMET"), QStringLiteral("KAYA"), QStringLiteral("12345"), QStringLiteral("22222222220"));
        zeynep = hasta(QStringLiteral("ZEYNEP"), QStringLiteral("ESKİ"), QStringLiteral("5301112233"), QStringLiteral("33333333330"), 800);
        // Ayşe gets three rows ending today: this prescription and two retail lines, one of them
        // for the same product. The prescription's id is kept for the check of the document that
        // opens.
        receteAyse = recete(ayse, agri, 30, QStringLiteral("SGK-77"));
        perakende(ayse, bogaz, 20);
        perakende(ayse, agri, 10);
        // Mehmet came back for it two days ago.
        recete(mehmet, agri, 30, QStringLiteral("SGK-78"));
        // The later purchase has no end date, so Mehmet still has a single row, the one bought
        // thirty days ago, now counted as a patient who came back.
        recete(mehmet, agri, 2, QStringLiteral("SGK-79"), false);
        // The earlier program's patient-card entries ending today.
        const int gun = int(QDate(1899, 12, 30).daysTo(bugun));
        // The migrated product and the two migrated patients. 800 is the id Zeynep's current card
        // carries; 801 appears on no current card, which makes Ali the patient without one.
        o.d.w->insert(QStringLiteral("kalmora_fb.STOK"), {{"ID", 9100}, {"BARKOD1", "8690000000035"}, {"URUNADI", "ESKİ ŞURUP"}, {"DURUM", 1}});
        o.d.w->insert(QStringLiteral("kalmora_fb.HASTA"), {{"ID", 800}, {"ADI", "ZEYNEP"}, {"SADI", "ESKİ"}, {"TCKIMNO", "33333333330"},
                                                           {"GSM", "5301112233"}, {"DURUM", 1}});
        o.d.w->insert(QStringLiteral("kalmora_fb.HASTA"), {{"ID", 801}, {"ADI", "ALİ"}, {"SADI", "KARTSIZ"}, {"TCKIMNO", "44444444440"},
                                                           {"GSM", "5302223344"}, {"DURUM", 1}});
        // One entry for each migrated patient, both for product 9100. The end date goes in as a
        // day number counted from 30 December 1899, so 1 January 1900 would be 2 and 1 January
        // 2000 would be 36526.
        for (int eski : {800, 801})
            o.d.w->insert(QStringLiteral("kalmora_fb.EXTINFO"), {{"ISLEMYERI", 35}, {"ISLEMTIPI", 0}, {"KARTID", eski},
                                                                 {"TIPID", 9100}, {"KODU_ADET", 1.0}, {"DOVIZID", gun},
                                                                 {"ERECETENO", "EX1"}});
        // The sharing program's WhatsApp application.
        o.d.Exec(QStringLiteral("INSERT INTO SHARING_APPS (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                                "LAST_MODIFICATION_TIME, ROW_VERSION, APP_CODE, APP_NAME) "
                                "VALUES (0, LOCALTIMESTAMP, 0, LOCALTIMESTAMP, 1, $1, 'Whatsapp')"),
                 {int(psaWhatsapp)});
    }
    // Runs after each test function and after each data row. Without removing the heartbeat, the
    // first check in whatsapp(), that the sharing program is not running, would depend on the
    // order of the tests.
    void cleanup()
    {
        m_acilanBelgeler.clear();
        TFKampanyaEkrani::Acilislar.clear();
        o.d.Exec(QStringLiteral("DELETE FROM SHARING_ITEMS"));
        o.d.Exec(QStringLiteral("DELETE FROM SHARING_HEARTBEAT"));
        closeShownWindows();
    }
    void cleanupTestCase()
    {
        // Assigning an empty set releases the hooks while this object and the database are still
        // there.
        m_kancalar = THookRegistrations();
        o.Close();
    }

    // Green for a patient who came back, crimson otherwise; this program's
    // rows in bold, the earlier program's not.
    void renkler_data()
    {
        // Columns: the status index, then the expected numbers of rows, green rows and bold rows.
        // Six rows are seeded, Mehmet's is the one green row, and the two migrated rows are the
        // ones not in bold.
        QTest::addColumn<int>("hastaDurumu");
        QTest::addColumn<int>("satirlar");
        QTest::addColumn<int>("yesiller");
        QTest::addColumn<int>("kalinlar");
        // Six rows less Mehmet's leaves five, and less the two migrated ones leaves three in bold.
        QTest::newRow("not back (default)") << 2 << 5 << 0 << 3;
        QTest::newRow("came back") << 1 << 1 << 1 << 1;
        QTest::newRow("all") << 0 << 6 << 1 << 4;
    }
    void renkler()
    {
        QFETCH(int, hastaDurumu);
        QFETCH(int, satirlar);
        QFETCH(int, yesiller);
        QFETCH(int, kalinlar);
        TRecordedInteraction interaction;
        // A second screen that is never shown, used to read the default status. The screen from
        // ekran() cannot tell, because the helper sets the status itself.
        Ekran bos;
        QCOMPARE(Kontrol<QComboBox>(&bos, QStringLiteral("lcbHastaDurumu"))->currentIndex(), 2);
        auto e = ekran(hastaDurumu);
        QCOMPARE(e->dsMain->rowCount(), satirlar);
        int yesil = 0, kalin = 0;
        for (int r = 0; r < e->dsMain->rowCount(); ++r) {
            QColor zemin, yazi;
            const QModelIndex i = e->dsMain->index(r, e->dsMain->FindColumn(QStringLiteral("UrunAdi")));
            QVERIFY(e->MasterGrid->CellColors(i, zemin, yazi));
            // A row must have one of the two exact colours. A third colour fails here with its
            // name, instead of showing up later only as a wrong count.
            QVERIFY2(yazi == QColor(0, 128, 0) || yazi == QColor(220, 20, 60), qPrintable(yazi.name()));
            yesil += yazi == QColor(0, 128, 0);
            kalin += e->MasterGrid->CellBold(i);
            // Checked row by row as well as in total, since the right number of bold rows could
            // still be the wrong rows.
            QCOMPARE(e->MasterGrid->CellBold(i), !e->dsMain->FieldValue(r, QStringLiteral("OldData")).toBool());
        }
        QCOMPARE(yesil, yesiller);
        QCOMPARE(kalin, kalinlar);
        QCOMPARE(Kontrol<QLabel>(e, QStringLiteral("lblGelmeyenler"))->text(), QStringLiteral("İlaç Bitim Tarihinde Gelmeyenler"));
        QCOMPARE(Kontrol<QLabel>(e, QStringLiteral("lblGelenler"))->text(), QStringLiteral("İlaç Bitim Tarihi ve Sonrasında Gelenler"));
        QVERIFY(e->MasterGrid->isColumnHidden(e->dsMain->FindColumn(QStringLiteral("GetIlacBitimTarihindeGelen"))));
    }

    // The pop-up on a current prescription row, a retail row, a migrated row
    // with and without a current patient, and an empty result.
    void acilirMenu()
    {
        TRecordedInteraction interaction;
        auto e = ekran(2);
        const QList<QAction *> menu = e->popStok->actions();
        // The expected order in the menu: the product card, the patient items, the prescription
        // items, and last the SMS to the marked patients.
        QVERIFY(menu.indexOf(m_eylemler.value(QStringLiteral("actStokKart"))) < menu.indexOf(m_eylemler.value(QStringLiteral("actHastaTCNoCopy"))));
        QVERIFY(menu.indexOf(m_eylemler.value(QStringLiteral("actHastaIlacBitim"))) < menu.indexOf(Kontrol<QAction>(e, QStringLiteral("actSgkIslemNoKopyala"))));
        QVERIFY(menu.indexOf(Kontrol<QAction>(e, QStringLiteral("actReceteBilgisi"))) < menu.indexOf(Kontrol<QAction>(e, QStringLiteral("actSeciliHastalaraSms"))));

        // Ayşe's prescription: her card, the SGK number, the prescription.
        tikla(*e, satir(*e, QStringLiteral("AYŞE IŞIK"), QStringLiteral("AĞRI KESİCİ"), 1));
        acilir(*e);
        QCOMPARE(baglam("ActiveStokID"), QString::number(agri));
        QCOMPARE(baglam("ActiveHastaID"), QString::number(ayse));
        QCOMPARE(baglam("HastaTCNo"), QStringLiteral("11111111110"));
        QCOMPARE(baglam("HastaIsmi"), QStringLiteral("AYŞE IŞIK"));
        for (const QString &ad : kHastaEylemleri)
            QVERIFY2(m_eylemler.value(ad)->isEnabled(), qPrintable(ad));
        QVERIFY(m_eylemler.value(QStringLiteral("actStokKart"))->isEnabled());
        QVERIFY(Kontrol<QAction>(e, QStringLiteral("actSgkIslemNoKopyala"))->isEnabled());
        QVERIFY(Kontrol<QAction>(e, QStringLiteral("actReceteBilgisi"))->isEnabled());
        // No row is marked and no campaign screen is registered at this point. sms() takes the two
        // conditions apart.
        QVERIFY(!Kontrol<QAction>(e, QStringLiteral("actSeciliHastalaraSms"))->isEnabled());
        // Emptied first, so the text found afterwards must come from the copy action.
        QApplication::clipboard()->clear();
        Kontrol<QAction>(e, QStringLiteral("actSgkIslemNoKopyala"))->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("SGK-77"));
        Kontrol<QAction>(e, QStringLiteral("actReceteBilgisi"))->trigger();
        QCOMPARE(m_acilanBelgeler.size(), 1);
        QCOMPARE(m_acilanBelgeler.first().first, int(sftReceteliSatis));
        QCOMPARE(m_acilanBelgeler.first().second, QStringList{QStringLiteral("ID=%1").arg(receteAyse)});
        // The main window asks the screen for its record when an action runs.
        GlobalContextList().SetValue(QStringLiteral("ActiveHastaID"), QStringLiteral("-1"));
        // The slot is called by name, and directly, so it has finished before the next line. The
        // value was spoiled with "-1" just above; finding Ayşe's id again proves that the call
        // published it anew.
        QVERIFY(QMetaObject::invokeMethod(e.get(), "PublishContext", Qt::DirectConnection));
        QCOMPARE(baglam("ActiveHastaID"), QString::number(ayse));

        // Her retail line: no SGK number, no prescription.
        tikla(*e, satir(*e, QStringLiteral("AYŞE IŞIK"), QStringLiteral("BOĞAZ PASTİLİ")));
        acilir(*e);
        QVERIFY(!Kontrol<QAction>(e, QStringLiteral("actSgkIslemNoKopyala"))->isEnabled());
        QVERIFY(!Kontrol<QAction>(e, QStringLiteral("actReceteBilgisi"))->isEnabled());
        QVERIFY(m_eylemler.value(QStringLiteral("actHastaKart"))->isEnabled());

        // A migrated row: the current cards that carry the earlier ids.
        tikla(*e, satir(*e, QStringLiteral("ZEYNEP ESKİ"), QStringLiteral("ESKİ ŞURUP")));
        // Read before the pop-up handler runs, so the label follows from choosing the row. The 4
        // is the stock of the current card, found through the earlier product's id.
        QCOMPARE(e->lblStokMevcudu->text(), QStringLiteral("Stok Mevcudu : 4"));
        acilir(*e);
        QCOMPARE(baglam("ActiveStokID"), QString::number(eskiSurup));
        QCOMPARE(baglam("ActiveHastaID"), QString::number(zeynep));
        QVERIFY(m_eylemler.value(QStringLiteral("actHastaKart"))->isEnabled());
        QVERIFY(!Kontrol<QAction>(e, QStringLiteral("actReceteBilgisi"))->isEnabled());
        QVERIFY(!Kontrol<QAction>(e, QStringLiteral("actSgkIslemNoKopyala"))->isEnabled()); // the earlier program's "0"

        // A migrated patient without a current card: no patient items.
        tikla(*e, satir(*e, QStringLiteral("ALİ KARTSIZ"), QStringLiteral("ESKİ ŞURUP")));
        acilir(*e);
        // Ali's id 801 leads to no current card, so the context says "-1" although his name from
        // the migrated row is still published.
        QCOMPARE(baglam("ActiveHastaID"), QStringLiteral("-1"));
        QCOMPARE(baglam("HastaIsmi"), QStringLiteral("ALİ KARTSIZ"));
        for (const QString &ad : kHastaEylemleri)
            QVERIFY2(!m_eylemler.value(ad)->isEnabled(), qPrintable(ad));
        QVERIFY(m_eylemler.value(QStringLiteral("actStokKart"))->isEnabled());

        // Nothing listed: every item off, the product of before kept.
        Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("edtBasTar"))->SetDate(bugun.addYears(5));
        Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("edtBitTar"))->SetDate(bugun.addYears(5));
        e->MasterGrid->setFocus();
        const int once = e->RaporSayisi();
        QTest::keyClick(e->MasterGrid, Qt::Key_F5);
        QTRY_COMPARE(e->RaporSayisi(), once + 1);
        QCOMPARE(e->dsMain->rowCount(), 0);
        acilir(*e);
        QVERIFY(!m_eylemler.value(QStringLiteral("actStokKart"))->isEnabled());
        QVERIFY(!m_eylemler.value(QStringLiteral("actHastaKart"))->isEnabled());
        QVERIFY(!Kontrol<QAction>(e, QStringLiteral("actSgkIslemNoKopyala"))->isEnabled());
        QVERIFY(!Kontrol<QAction>(e, QStringLiteral("actReceteBilgisi"))->isEnabled());
        // The product of the last chosen row stays in the context even though its action is off.
        // The document count is still 1, from the one prescription opened at the start.
        QCOMPARE(baglam("ActiveStokID"), QString::number(eskiSurup));
        QCOMPARE(m_acilanBelgeler.size(), 1);
    }

    // One message per marked row, in marking order, to "90" and the last ten
    // digits; a five-digit number is reported and its row skipped.
    void whatsapp()
    {
        auto e = ekran(0);
        // The sharing program gives no sign of life.
        {
            TRecordedInteraction interaction;
            // Nothing is marked yet either, but the message is about the program not running: that
            // check comes before the one for marked rows.
            Kontrol<QAction>(e, QStringLiteral("btnShareWhatsapp"))->trigger();
            QCOMPARE(interaction.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|") + PaylasimTools::NotRunningMessage});
            QVERIFY(Kontrol<QAction>(e, QStringLiteral("btnShareWhatsapp"))->isEnabled());
        }
        o.d.Exec(QStringLiteral("INSERT INTO SHARING_HEARTBEAT (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                                "LAST_MODIFICATION_TIME, ROW_VERSION, MACHINE_NAME, LAST_BEAT) "
                                "VALUES (0, LOCALTIMESTAMP, 0, LOCALTIMESTAMP, 1, 'ECZANE', LOCALTIMESTAMP)"));
        {
            TRecordedInteraction interaction;
            Kontrol<QAction>(e, QStringLiteral("btnShareWhatsapp"))->trigger();
            QCOMPARE(interaction.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|Whatsapp gönderimi için ilaç seçmelisiniz.")});
        }
        // The marking order is retail, Mehmet, prescription, retail. Ayşe's two rows for the same
        // product are marked separately to show that a patient gets one message per row, not one
        // per person.
        isaretle(*e, satir(*e, QStringLiteral("AYŞE IŞIK"), QStringLiteral("BOĞAZ PASTİLİ")));
        isaretle(*e, satir(*e, QStringLiteral("MEHMET KAYA"), QStringLiteral("AĞRI KESİCİ")));
        isaretle(*e, satir(*e, QStringLiteral("AYŞE IŞIK"), QStringLiteral("AĞRI KESİCİ"), 1));
        isaretle(*e, satir(*e, QStringLiteral("AYŞE IŞIK"), QStringLiteral("AĞRI KESİCİ"), 0));
        TRecordedInteraction interaction;
        Kontrol<QAction>(e, QStringLiteral("btnShareWhatsapp"))->trigger();
        QCOMPARE(interaction.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|MEHMET KAYA Hastasının Telefon numarası uyumsuz.")});
        QVERIFY(Kontrol<QAction>(e, QStringLiteral("btnShareWhatsapp"))->isEnabled());
        const QList<QVariantList> q = kuyruk();
        // Four rows were marked and Mehmet's was skipped, which leaves three. The product list
        // below therefore has no entry for him.
        QCOMPARE(q.size(), 3);
        const QStringList urunler = {QStringLiteral("BOĞAZ PASTİLİ"), QStringLiteral("AĞRI KESİCİ"), QStringLiteral("AĞRI KESİCİ")};
        for (int i = 0; i < q.size(); ++i) {
            // "0532 123 45 67" has the digits 05321234567; the last ten are 5321234567, and with
            // 90 in front they give this number. Mehmet's 12345 has too few digits for that.
            QCOMPARE(q[i][0].toString(), QStringLiteral("905321234567"));
            QCOMPARE(q[i][1].toString(), mesaj(bugun, urunler[i]));
            QCOMPARE(q[i][2].toInt(), int(pmtText));
        }
    }

    // Without the sharing program's WhatsApp application the action is not offered.
    void whatsappUygulamasiYok()
    {
        // Gives the single application row another code, so the table is not empty but holds no
        // WhatsApp entry.
        o.d.Exec(QStringLiteral("UPDATE SHARING_APPS SET APP_CODE = $1"), {int(psaTelegram)});
        {
            TRecordedInteraction interaction;
            auto e = ekran(0);
            QVERIFY(!Kontrol<QAction>(e, QStringLiteral("btnShareWhatsapp"))->isVisible());
        }
        // cleanup() does not touch this table, so the code is put back here for the other tests. A
        // new screen is then opened to see the action again.
        o.d.Exec(QStringLiteral("UPDATE SHARING_APPS SET APP_CODE = $1"), {int(psaWhatsapp)});
        TRecordedInteraction interaction;
        auto e = ekran(0);
        QVERIFY(Kontrol<QAction>(e, QStringLiteral("btnShareWhatsapp"))->isVisible());
    }

    // The campaign SMS screen with the marked rows' current patients.
    void sms()
    {
        {
            // Not there yet: not offered.
            TRecordedInteraction interaction;
            auto e = ekran(0);
            QVERIFY(!Kontrol<QAction>(e, QStringLiteral("btnSmsGonder"))->isEnabled());
            // A row is marked so that the item being off can only be due to the absent campaign
            // screen.
            isaretle(*e, satir(*e, QStringLiteral("MEHMET KAYA"), QStringLiteral("AĞRI KESİCİ")));
            acilir(*e);
            QVERIFY(!Kontrol<QAction>(e, QStringLiteral("actSeciliHastalaraSms"))->isEnabled());
        }
        const THookRegistration kayit =
            TWindowRegistry::Instance().Install(Ekran::SmsEkrani, PencereFabrikasi<TFKampanyaEkrani>());
        // Opened after the registration, since the earlier screen was made without it. The
        // registration object stays in scope to the end of the test, past both openings.
        auto e = ekran(0);
        QVERIFY(Kontrol<QAction>(e, QStringLiteral("btnSmsGonder"))->isEnabled());
        {
            TRecordedInteraction interaction;
            Kontrol<QAction>(e, QStringLiteral("btnSmsGonder"))->trigger();
            QCOMPARE(interaction.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|SMS gönderimi için hasta seçmelisiniz.")});
            QVERIFY(TFKampanyaEkrani::Acilislar.isEmpty());
        }
        // Zeynep was seeded last and Ayşe first, so marking from Zeynep to Ayşe runs against the
        // order of the ids. A list sorted by id would not match the expected text.
        isaretle(*e, satir(*e, QStringLiteral("ZEYNEP ESKİ"), QStringLiteral("ESKİ ŞURUP")));
        isaretle(*e, satir(*e, QStringLiteral("ALİ KARTSIZ"), QStringLiteral("ESKİ ŞURUP")));
        isaretle(*e, satir(*e, QStringLiteral("MEHMET KAYA"), QStringLiteral("AĞRI KESİCİ")));
        isaretle(*e, satir(*e, QStringLiteral("AYŞE IŞIK"), QStringLiteral("BOĞAZ PASTİLİ")));
        acilir(*e);
        QVERIFY(Kontrol<QAction>(e, QStringLiteral("actSeciliHastalaraSms"))->isEnabled());
        TRecordedInteraction interaction;
        Kontrol<QAction>(e, QStringLiteral("actSeciliHastalaraSms"))->trigger();
        // Ali has no current card and is left out without a message. Mehmet is included although
        // his number is too short for WhatsApp, because here patient ids are handed over, not
        // numbers.
        QCOMPARE(TFKampanyaEkrani::Acilislar,
                 QStringList{QStringLiteral("%1,%2,%3").arg(zeynep).arg(mehmet).arg(ayse)});
        // The toolbar button opens the same screen from the same marks, which makes the second
        // opening.
        Kontrol<QAction>(e, QStringLiteral("btnSmsGonder"))->trigger();
        QCOMPARE(TFKampanyaEkrani::Acilislar.size(), 2);
        QVERIFY(interaction.Record->Texts(QStringLiteral("message")).isEmpty());
    }

    // A patient special group under the pharmacy's name narrows this
    // program's rows; a group without a name is not offered.
    void ozelGruplar()
    {
        TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleriniYukle();
        QVERIFY(p);
        // The names have to be set before the screen is made. The second group gets only spaces
        // and the third is left alone, so a blank name and an unset one are both checked as not
        // offered.
        p->HastaOzelGrup1 = QStringLiteral("Kronik");
        p->HastaOzelGrup2 = QStringLiteral("  ");
        const int grup = ++o.d.nextId;
        o.d.w->insert(QStringLiteral("GRUP"), {{"ID", grup}, {"ROW_VERSION", 1}, {"GRUP_TYPE", "H_OG_1"}, {"KOD", "K1"},
                                               {"ACIKLAMA", "Kronik Hastalar"}});
        // Ayşe alone joins the group, so with the filter on Mehmet must disappear from this
        // program's rows.
        o.d.Exec(QStringLiteral("UPDATE HASTA SET OZEL_GRUP_1_ID = $1 WHERE CARI_ID = $2"), {grup, ayse});
        TRecordedInteraction interaction;
        Ekran e;
        QVERIFY(showActive(&e));
        QVERIFY(Kontrol<TNorvik_cxEntityCheckComboBox>(&e, QStringLiteral("cbxOzelGrup1"))->isVisible());
        QVERIFY(!Kontrol<TNorvik_cxEntityCheckComboBox>(&e, QStringLiteral("cbxOzelGrup2"))->isVisible() && !Kontrol<TNorvik_cxEntityCheckComboBox>(&e, QStringLiteral("cbxOzelGrup3"))->isVisible());
        bool adli = false;
        // Looks for the label by its text and its buddy together, which shows that the name stands
        // beside its own box and not merely somewhere on the page.
        for (QLabel *l : e.tsGenel->findChildren<QLabel *>())
            adli = adli || (l->text() == QLatin1String("Kronik") && l->buddy() == Kontrol<TNorvik_cxEntityCheckComboBox>(&e, QStringLiteral("cbxOzelGrup1")));
        QVERIFY(adli);
        // Everybody is listed, so that Mehmet would appear if the group did not filter him out;
        // under the default status he would be missing anyway.
        Kontrol<QComboBox>(&e, QStringLiteral("lcbHastaDurumu"))->setCurrentIndex(0);
        Kontrol<TNorvik_cxEntityCheckComboBox>(&e, QStringLiteral("cbxOzelGrup1"))->CheckItem(QStringLiteral("Kronik Hastalar"));
        e.MasterGrid->setFocus();
        QTest::keyClick(e.MasterGrid, Qt::Key_F5);
        // This screen was made without the helper and has not run a report before, so the counter
        // goes from 0 to 1.
        QTRY_COMPARE(e.RaporSayisi(), 1);
        QStringList hastalar;
        // Migrated rows are passed over, because the group narrows this program's rows. What
        // remains must be Ayşe's three lines.
        for (int r = 0; r < e.dsMain->rowCount(); ++r)
            if (!e.dsMain->FieldValue(r, QStringLiteral("OldData")).toBool())
                hastalar << e.dsMain->FieldValue(r, QStringLiteral("AdiSoyadi")).toString();
        QCOMPARE(hastalar, (QStringList{QStringLiteral("AYŞE IŞIK"), QStringLiteral("AYŞE IŞIK"), QStringLiteral("AYŞE IŞIK")}));
        // The parameters object is shared through the application manager and the patient row
        // through the database, so both are put back for the tests that follow.
        p->HastaOzelGrup1.clear();
        p->HastaOzelGrup2.clear();
        o.d.Exec(QStringLiteral("UPDATE HASTA SET OZEL_GRUP_1_ID = NULL"));
    }

    // The default design prints the rows.
    void yazdir()
    {
        TRecordedInteraction interaction;
        auto e = ekran(2);
        QString hata;
        // The print action runs inside yazdirPdf, once the preview's saving has been set up. hata
        // collects the preview's messages and is added to the failure text, so an empty PDF comes
        // with its reason.
        const QString metin = raporfx::yazdirPdf(this, [&] { e->findChild<QAction *>(QStringLiteral("btnYazdir"))->trigger(); }, &hata);
        QVERIFY2(metin.contains(QStringLiteral("AYŞE IŞIK")) && metin.contains(QStringLiteral("BOĞAZ PASTİLİ")), qPrintable(metin + hata));
    }
};

// The file included below holds the meta-object code for the two Q_OBJECT classes. They are
// declared in a source file and not in a header, so it has to be included here, after their
// definitions.
QTEST_MAIN(TestBitimSuresiDolacak)
#include "tst_bitimsuresidolacak.moc"
