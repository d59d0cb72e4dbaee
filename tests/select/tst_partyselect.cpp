// The party lists (institutions, doctors, accounts, patients, any party) on
// a real database, headless and driven by keys: Turkish letters in both
// cases and LIKE characters in the search, the status filter, one load per
// typing pause, the balance named alike in the list and the statement, the
// keyboard pick of a selector, New and Edit through the card, rights in
// every handler (the combined list by the card's kind), delete with its
// text and a card in use refused, the patient's notes saved once.
#include "tests/ui/UiTestSupport.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "data/AppManager.h"
#include "data/Hasta.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "invoice/CariService.h"
#include "invoice/forms/CariPencereleri.h"
#include "prescription/DoktorService.h"
#include "prescription/HastaService.h"
#include "prescription/KurumService.h"
#include "prescription/forms/FKurum.h"
#include "prescription/forms/KartPencereleri.h"
#include "select/FCariBaseSec.h"
#include "select/FCariSec.h"
#include "select/FDoktorSec.h"
#include "select/FHastaSec.h"
#include "select/FKurumSec.h"
#include "select/SelectWindows.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/stock/StockFixture.h"
#include "ui/BInfoPanel.h"
#include "ui/EntityControlMapper.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

using namespace kalmora::test;
using namespace ExceptionMessages;

namespace {

// The sections whose rights GiveRights hands out. The combined list has no code here: it is judged
// by the section of the card kind in hand, so these four cover it as well.
const QStringList Bolumler{TFHastaSec::BolumKodu(), TFDoktorSec::BolumKodu(), TFKurumSec::BolumKodu(),
                           TFCariSec::BolumKodu()};

// Every right of the card sections, but those named in aRefused ("section.action").
void GiveRights(const QStringList &aRefused = {})
{
    // One pair per right: "section.action" and whether it is given. A name in aRefused that
    // matches no pair is ignored and everything stays granted, so a misspelled right shows up only
    // when the refusal a test waits for does not come.
    QList<QPair<QString, bool>> haklar = fixture::SectionRights(Bolumler);
    for (auto &hak : haklar)
        hak.second = !aRefused.contains(hak.first);
    fixture::SetRights(haklar);
}

// Builds the list for the kind column of a data row. Any text other than the four known kinds
// gives the combined list; the rows with "base" rely on that, and a mistyped kind ends there too
// instead of failing.
std::unique_ptr<TFKartSecim> NewList(const QString &aKind)
{
    if (aKind == "hasta")
        return std::make_unique<TFHastaSec>();
    if (aKind == "doktor")
        return std::make_unique<TFDoktorSec>();
    if (aKind == "kurum")
        return std::make_unique<TFKurumSec>();
    if (aKind == "cari")
        return std::make_unique<TFCariSec>();
    return std::make_unique<TFCariBaseSec>();
}

// The name field of each kind's rows.
QString NameField(const QString &aKind)
{
    // For patients and doctors "Adi" holds the first name alone. A search that hits the surname is
    // therefore still checked by first name: "ışık" finds İSMAİL IŞIK and the expected entry is
    // "İSMAİL".
    return aKind == "cari" ? QStringLiteral("HesapUnvani") : QStringLiteral("Adi");
}

// Loads the remaining rows before counting, so that rowCount covers the whole result and not just
// a first portion. The names come in the list's own order; an expectation with several names would
// also be a check of the sorting.
QStringList Names(TFKartSecim &aList, const QString &aField)
{
    aList.BrowseGridModel()->LoadAll();
    QStringList names;
    for (int r = 0; r < aList.BrowseGridModel()->rowCount(); ++r)
        names << aList.BrowseGridModel()->FieldValue(r, aField).toString();
    return names;
}

// Runs the timer's handler by hand, so the query for the new text is done when this returns and
// the tests need not wait for the typing pause. The real timer is exercised in
// typingPauseLoadsOnce.
void Search(TFKartSecim &aList, const QString &aText)
{
    aList.edtSearchText()->setText(aText);
    aList.LoadTimerTimer();
}

// Gives the row of a card, or -1 when the list does not show it; tests use the sign as "is
// listed". The number holds only until the next load or sort, so look it up again after each
// action instead of keeping it.
int RowOf(TFKartSecim &aList, int aId)
{
    aList.BrowseGridModel()->LoadAll();
    for (int r = 0; r < aList.BrowseGridModel()->rowCount(); ++r)
        if (aList.BrowseGridModel()->FieldValue(r, QStringLiteral("Id")).toInt() == aId)
            return r;
    return -1;
}

// A key where the user types in the list (its window active).
void KeyToGrid(TFKartSecim &aList, Qt::Key aKey)
{
    // A widget reports focus only while its window is active, so activation comes before setFocus.
    // A failed QVERIFY here leaves just this helper: the failure is recorded, but the calling test
    // runs on.
    QApplication::setActiveWindow(&aList);
    QVERIFY(QTest::qWaitForWindowActive(&aList));
    aList.BrowseGrid()->setFocus();
    QTRY_VERIFY(aList.BrowseGrid()->hasFocus());
    QTest::keyClick(aList.BrowseGrid(), aKey);
}

// Makes a cell of the card's row the current one, which is what F3, Delete and the detail panes
// then act on. A card filtered out of the list fails here instead of leaving another row focused.
void Focus(TFKartSecim &aList, int aId)
{
    const int row = RowOf(aList, aId);
    QVERIFY(row >= 0);
    aList.BrowseGrid()->setCurrentIndex(aList.BrowseGridModel()->index(row, 1));
}

} // namespace

// All tests share one database and the cards made in initTestCase, and Qt Test runs them in the
// order they are declared. Some leave changes behind, such as ledger rows and İSMAİL's
// institution, so a new test should make its own cards or put back what it changes.
class TestPartySelect : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    fixture::SharedDatabase m_db;
    stockfx::StockDb m_stock;
    // The object manager behind the services that create and delete cards for the tests. It works
    // on the connection of m_db and must be gone before that closes; cleanupTestCase resets it
    // first, and the member order gives the same sequence on destruction.
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    // Card ids filled by initTestCase. m_isik is the patient İSMAİL IŞIK, m_pasifHasta the one
    // switched to inactive, and m_uye is ALİ, whose family head is m_ayse.
    int m_ayse = 0, m_isik = 0, m_yuzde = 0, m_pasifHasta = 0, m_uye = 0;
    int m_doktor = 0, m_kurum = 0, m_depo = 0, m_eczane = 0;
    // Raised before each use, so the first ledger row gets 990001. Hareket also uses it as the
    // row's age in seconds.
    int m_nextId = 990000;

    QVariant Value(const QString &sql, const QVariantList &params = {}) { return m_db.Value(sql, params); }

    // Saves a patient through the service, as the program would, and returns the new id. With no
    // reis the patient belongs to no family, which familyPickerListsPatientsOfNoFamily depends on
    // for İSMAİL.
    int Hasta(const QString &adi, const QString &soyadi, const QString &tc, THasta *reis = nullptr)
    {
        THastaService s(*m_setup);
        s.New();
        THasta *h = s.Entity();
        h->SetAdi(adi);
        h->SetSoyadi(soyadi);
        h->SetTcKimlikNo(tc);
        if (reis)
            h->SetAileReisi(reis);
        s.Save();
        return h->Id();
    }
    // A ledger row: debit or credit, FARK the debit minus the credit.
    void Hareket(int cariId, double borc, double alacak)
    {
        // FARK keeps its sign while TUTAR does not: a credit of 250 is stored as FARK -250 and
        // TUTAR 250. The date is now less m_nextId seconds, about eleven and a half days back, and
        // one second further back for each new row, so rows written together do not share a time.
        QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO CKBHAREKET (ID, CARI_ID, BORC, ALACAK, FARK, TUTAR, FIS_TIPI, "
                                         "HAREKET_TIPI, ISLEM_TARIHI, ROW_VERSION) VALUES (?, ?, ?, ?, ?, ?, 1, 1, "
                                         "now() - make_interval(secs => ?), 1)"),
                          {++m_nextId, cariId, borc, alacak, borc - alacak, qAbs(borc - alacak), m_nextId}));
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        // The stock fixture opens on the database that m_db has just opened, so this order is
        // fixed and cleanupTestCase closes the two in reverse.
        m_stock.OpenOn(m_db.db);
        int id = 0;
        // One number counter per card type, with ids 1 to 5, set up before the first card is
        // saved. The prefix is the second and third letter of the key: "TDoktor" gives "Do", while
        // "TCari" and "TCariBase" both give "Ca".
        for (const char *key : {"TCari", "TDoktor", "THasta", "TKurum", "TCariBase"})
            QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO KAYIT_NUMARASI (ID, ANAHTAR, ON_EK, TOPLAM_UZUNLUK, "
                                             "SON_NUMARA, SIFIRLA_DOLDUR, ROW_VERSION) VALUES (?, ?, ?, 7, 0, 'T', 1)"),
                              {++id, QString::fromLatin1(key), QString::fromLatin1(key).mid(1, 2)}));
        m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
        TRol *rol = fixture::NewRol(*m_setup, QStringLiteral("Kalfa"), QStringLiteral("00001"), 0);
        const int user = fixture::NewKullanici(*m_setup, QStringLiteral("kalfa"), QStringLiteral("x"), rol)->Id();
        TKullaniciService users;
        // The active user is set once for the whole run; init only renews the rights.
        // cleanupTestCase clears it before the database is closed.
        TAppManager::GetInstance().SetAktifKullanici(users.GetById(user));

        // The patients are chosen so that each search has a known answer: YILMAZ is shared by AYŞE
        // and ALİ, the others differ in name, and each identity number repeats one digit and ends
        // in 0.
        m_ayse = Hasta(QStringLiteral("AYŞE"), QStringLiteral("YILMAZ"), QStringLiteral("11111111110"));
        m_isik = Hasta(QStringLiteral("İSMAİL"), QStringLiteral("IŞIK"), QStringLiteral("22222222220"));
        // The only patient with a percent sign or an underscore. If "%" worked as a pattern,
        // searching for it would bring every active patient, not this one alone.
        m_yuzde = Hasta(QStringLiteral("%50 İNDİRİMLİ"), QStringLiteral("A_B"), QStringLiteral("33333333330"));
        m_pasifHasta = Hasta(QStringLiteral("ESKİ"), QStringLiteral("HASTA"), QStringLiteral("44444444440"));
        {
            // AYŞE is read through the same object manager that Hasta saves with, and the service
            // that read her stays alive until her family member is stored.
            THastaService s(*m_setup);
            m_uye = Hasta(QStringLiteral("ALİ"), QStringLiteral("YILMAZ"), QStringLiteral("55555555550"),
                          s.GetById(m_ayse));
        }
        // The card is saved like the others and then switched by SQL. From here on the default
        // status filter hides ESKİ, and only statusFilter looks for it.
        QVERIFY(m_db.Exec(QStringLiteral("UPDATE CARIBASE SET DURUM = 'F' WHERE ID = ?"), {m_pasifHasta}));

        TDoktorService doktorlar(*m_setup);
        doktorlar.New();
        doktorlar.Entity()->SetAdi(QStringLiteral("IRMAK"));
        doktorlar.Entity()->SetSoyadi(QStringLiteral("İNCE"));
        doktorlar.Entity()->SetDiplomaNo(QStringLiteral("D-1"));
        doktorlar.Save();
        m_doktor = doktorlar.Entity()->Id();

        TKurumService kurumlar(*m_setup);
        kurumlar.New();
        kurumlar.Entity()->SetAdi(QStringLiteral("SOSYAL GÜVENLİK"));
        kurumlar.Entity()->SetYetkili(QStringLiteral("MÜDÜR BEY"));
        kurumlar.Save();
        m_kurum = kurumlar.Entity()->Id();

        TCariService cariler(*m_setup);
        cariler.New();
        cariler.Entity()->SetHesapUnvani(QStringLiteral("MERKEZ DEPO"));
        cariler.Entity()->SetHesapTipi(chtDepolar);
        cariler.Save();
        m_depo = cariler.Entity()->Id();
        // The same service starts a second card. The wholesaler's id has to be taken before this
        // call, because Entity() then stands for the new account.
        cariler.New();
        cariler.Entity()->SetHesapUnvani(QStringLiteral("KÖŞE ECZANESİ"));
        cariler.Entity()->SetHesapTipi(chtEczaneler);
        cariler.Save();
        m_eczane = cariler.Entity()->Id();

        // These registrations let the lists open the cards as windows, and m_kancalar holds them
        // for the whole run. The hooks for the selector windows are registered only inside
        // selectorPicksByKeyboard.
        m_kancalar << TKartPencereleri::Register();
        m_kancalar << TCariPencereleri::Register();
    }
    // Runs before each test and each data row, so a right refused by one row is granted again for
    // the next.
    void init() { GiveRights(); }
    void cleanup()
    {
        // Also runs after a failed test. A check that fails returns early and can leave a window
        // open, which would take the focus from the keys of the next test.
        closeShownWindows();
    }
    void cleanupTestCase()
    {
        // The reverse of the setup: first the active user is let go, then the object manager, then
        // the stock fixture, and last the database they all stand on.
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
        m_setup.reset();
        m_stock.Close();
        m_db.Close();
    }

    // Turkish letters match in either case (İ/i, I/ı); %, _ and \ are
    // letters like any other, never patterns.
    void searchesTurkishLettersAndLikeCharacters_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("patient, lower ş") << "hasta" << "ayşe" << QStringList{"AYŞE"};
        QTest::newRow("patient, dotless ı of IŞIK") << "hasta" << "ışık" << QStringList{"İSMAİL"};
        QTest::newRow("patient, dotted i of İSMAİL") << "hasta" << "ismail" << QStringList{"İSMAİL"};
        QTest::newRow("patient, percent is a letter") << "hasta" << "%50" << QStringList{"%50 İNDİRİMLİ"};
        QTest::newRow("patient, underscore is a letter") << "hasta" << "a_b" << QStringList{"%50 İNDİRİMLİ"};
        QTest::newRow("patient, a lone percent") << "hasta" << "%" << QStringList{"%50 İNDİRİMLİ"};
        QTest::newRow("patient, by identity number") << "hasta" << "2222222" << QStringList{"İSMAİL"};
        QTest::newRow("doctor, dotless I of IRMAK") << "doktor" << "ırmak" << QStringList{"IRMAK"};
        QTest::newRow("institution, ü") << "kurum" << "güvenlik" << QStringList{"SOSYAL GÜVENLİK"};
        QTest::newRow("account, ö and ş") << "cari" << "köşe" << QStringList{"KÖŞE ECZANESİ"};
        // As a pattern "_" would match any single character and list both accounts; the empty
        // result shows that it is searched as a plain letter.
        QTest::newRow("account, no match") << "cari" << "_" << QStringList{};
    }
    void searchesTurkishLettersAndLikeCharacters()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        std::unique_ptr<TFKartSecim> list = NewList(kind);
        QVERIFY(showActive(list.get()));
        Search(*list, text);
        // Compares the whole list, so one hit too many fails just like a missing one. The status
        // box is left at its starting value "Aktif", which keeps inactive cards out of the result.
        QCOMPARE(Names(*list, NameField(kind)), names);
    }

    void statusFilter_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<bool>("aktif");
        QTest::addColumn<bool>("pasif");
        // The number is the index in the status box, and the two flags say whether AYŞE (active)
        // and ESKİ (inactive) must be listed. Index 0 shows both, 1 only AYŞE, 2 only ESKİ.
        QTest::newRow("Hepsi") << 0 << true << true;
        QTest::newRow("Aktif") << 1 << true << false;
        QTest::newRow("Pasif") << 2 << false << true;
    }
    void statusFilter()
    {
        QFETCH(int, durum);
        QFETCH(bool, aktif);
        QFETCH(bool, pasif);
        TFHastaSec list;
        QVERIFY(showActive(&list));
        QCOMPARE(list.cbDurum()->currentText(), QStringLiteral("Aktif"));
        // For the "Aktif" row this changes nothing, since the box already stands at index 1 and
        // sends no change signal. That row therefore checks the filter the list opens with.
        list.cbDurum()->setCurrentIndex(durum);
        list.LoadTimerTimer();
        QCOMPARE(RowOf(list, m_ayse) >= 0, aktif);
        QCOMPARE(RowOf(list, m_pasifHasta) >= 0, pasif);
    }

    // A burst of typing is one query, after the pause; the same text again none.
    void typingPauseLoadsOnce()
    {
        TFKurumSec list;
        QVERIFY(showActive(&list));
        // Showing the list may load by itself, so the counts below are taken relative to this
        // value.
        const int before = list.LoadCount();
        list.edtSearchText()->setFocus();
        typeText(list.edtSearchText(), QStringLiteral("so"));
        // A gap inside one burst: the next letter has to start the pause again. If the first two
        // letters ran to their own query, the count would already be one higher at the check that
        // follows.
        QTest::qWait(100);
        typeText(list.edtSearchText(), QStringLiteral("s"));
        QCOMPARE(list.LoadCount(), before);
        QTRY_COMPARE_WITH_TIMEOUT(list.LoadCount(), before + 1, 2000);
        // Waits on after the first load to catch a late second one, for instance a timer left over
        // from the first letters.
        QTest::qWait(400);
        QCOMPARE(list.LoadCount(), before + 1);
        QCOMPARE(Names(list, "Adi"), QStringList{"SOSYAL GÜVENLİK"});
        // With false the reload is only wanted if something changed. The text is still "sos", so
        // running the timer's handler makes no query and the count stays.
        list.LoadBrowseList(false);
        list.LoadTimerTimer();
        QCOMPARE(list.LoadCount(), before + 1);
        // The status reloads even when it is set back to its value.
        list.cbDurum()->setCurrentIndex(1);
        // The box is already at index 1, so setting it sends no signal; true stands for the forced
        // reload. It has to query again although text and status are the same, which brings the
        // count to before + 2.
        list.LoadBrowseList(true);
        list.LoadTimerTimer();
        QCOMPARE(list.LoadCount(), before + 2);
    }

    // Debit minus credit, named from the card's side in the list: above 0
    // "Borç" (an opening debit note of 150 is the card's debt), below 0
    // "Alacak", 0 "Kapalı"; the statement's rows from the pharmacy's side.
    // The account list tints the debts.
    void balanceNamedInListAndStatement()
    {
        // These rows stay in the database after the test. Both accounts count as in use from then
        // on, so later tests cannot delete them.
        Hareket(m_depo, 0, 250); // the pharmacy owes the wholesaler
        Hareket(m_eczane, 150, 0); // opening debit note: the other pharmacy owes us 120
        Hareket(m_eczane, 0, 30);
        TFCariSec list;
        QVERIFY(showActive(&list));
        // Looks the row up at each call, so it stays right if the list is loaded again in between.
        const auto kind = [&](int id) {
            return list.BrowseGridModel()->FieldValue(RowOf(list, id), TFKartSecim::CalculatedBakiyeTipi()).toString();
        };
        QCOMPARE(kind(m_depo), QStringLiteral("Alacak"));
        // The amount is shown without its sign: 0 - 250 is -250, listed as 250 with "Alacak"
        // telling the side. The other pharmacy has 150 - 30 = 120 and "Borç".
        QCOMPARE(list.BrowseGridModel()->FieldValue(RowOf(list, m_depo), TFKartSecim::CalculatedBakiye()).toDouble(),
                 250.0);
        QCOMPARE(kind(m_eczane), QStringLiteral("Borç"));
        QCOMPARE(list.BrowseGridModel()->FieldValue(RowOf(list, m_eczane), TFKartSecim::CalculatedBakiye()).toDouble(),
                 120.0);

        // The debt row is tinted, the other not (neither focused).
        Focus(list, m_depo);
        QColor background, text;
        QVERIFY(list.BrowseGrid()->CellColors(list.BrowseGridModel()->index(RowOf(list, m_eczane), 1), background, text));
        QCOMPARE(background, TFCariSec::BorcRengi());
        list.BrowseGrid()->setCurrentIndex(list.BrowseGridModel()->index(RowOf(list, m_eczane), 1));
        // Cleared because the colour from the debt row is still in the variable. If CellColors
        // leaves it untouched for a row without a tint, the old value would make the next check
        // fail.
        background = QColor();
        list.BrowseGrid()->CellColors(list.BrowseGridModel()->index(RowOf(list, m_depo), 1), background, text);
        QVERIFY(background != TFCariSec::BorcRengi());

        // The statement of the other pharmacy: its debit row and credit row.
        Focus(list, m_eczane);
        list.btnDetailsMonitor()->trigger();
        QVERIFY(list.btnDetailsMonitor()->isChecked());
        kalmora::ui::TGridModel *ekstre = list.CariEkstreModel();
        QCOMPARE(ekstre->rowCount(), 2);
        QStringList kinds;
        for (int r = 0; r < ekstre->rowCount(); ++r)
            kinds << QString::number(ekstre->FieldValue(r, "Bakiye").toDouble()) + ' '
                         + ekstre->FieldValue(r, "BakiyeTipi").toString();
        // The order of the statement's rows is not tested here, so they are sorted as text, with
        // "-30" before "150". The sides are turned round against the list: the debit of 150 reads
        // "Alacak", the credit of 30 reads "-30 Borç".
        kinds.sort();
        QCOMPARE(kinds, (QStringList{"-30 Borç", "150 Alacak"}));
        QVERIFY(QTest::qWaitForWindowActive(&list));
    }

    void accountTypeAndSwapBalance()
    {
        TFCariSec list;
        // Set before the window is shown, since the list has to open with this account type
        // already chosen and loaded.
        list.setProperty("InitialHesapTipi", int(chtEczaneler));
        QVERIFY(showActive(&list));
        QCOMPARE(list.cbxHesapTipi()->currentText(), QStringLiteral("Eczaneler"));
        QCOMPARE(Names(list, "HesapUnvani"), QStringList{"KÖŞE ECZANESİ"});
        const int takas = list.BrowseGridModel()->FindColumn("TakasBakiye");
        QVERIFY(takas >= 0 && !list.BrowseGrid()->isColumnHidden(takas));
        // A leftover search text that must disappear when the account type changes. If it stayed,
        // the next load would look for "x" and MERKEZ DEPO would be missing.
        list.edtSearchText()->setText("x");
        // The enum value is used directly as the index of the box, so the entries must stand in
        // the order of the enum.
        list.cbxHesapTipi()->setCurrentIndex(chtDepolar);
        QVERIFY(list.edtSearchText()->text().isEmpty());
        list.LoadTimerTimer();
        QCOMPARE(Names(list, "HesapUnvani"), QStringList{"MERKEZ DEPO"});
        // The column is looked up again because another type may bring other columns. Either way
        // of not showing it is accepted: not in the model at all, or hidden in the grid.
        const int gizli = list.BrowseGridModel()->FindColumn("TakasBakiye");
        QVERIFY(gizli < 0 || list.BrowseGrid()->isColumnHidden(gizli));
    }

    // Typing and Enter in a selector's search box pick the row; no row: the
    // window stays, Esc gives no result.
    void selectorPicksByKeyboard_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // member name, empty for none
        QTest::newRow("patient") << "TFHastaSec" << "Hasta Seçimi" << "ayş" << "ayse";
        QTest::newRow("doctor") << "TFDoktorSec" << "Doktor Seçimi" << "ırm" << "doktor";
        QTest::newRow("institution") << "TFKurumSec" << "Kurum Seçimi" << "sosyal" << "kurum";
        QTest::newRow("account") << "TFCariSec" << "Cari Seçimi" << "merkez" << "depo";
        // The combined selector has the same title as the account selector but also finds
        // patients, here by the surname.
        QTest::newRow("any party") << "TFCariBaseSec" << "Cari Seçimi" << "ışık" << "isik";
        QTest::newRow("no match") << "TFHastaSec" << "Hasta Seçimi" << "zzz" << "";
    }
    void selectorPicksByKeyboard()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Turns the name in the data row into a card id. An unknown name gives 0 from ids.value,
        // which is no card's id, so a mistyped row fails at the comparison.
        const QMap<QString, int> ids{{"ayse", m_ayse}, {"doktor", m_doktor}, {"kurum", m_kurum},
                                     {"depo", m_depo}, {"isik", m_isik}};
        // Must be registered before ExecuteAsSelector, which finds the list by its class name.
        // They are reset before the checks, so a failed check cannot leave them active for other
        // tests.
        THookRegistrations kancalar = SelectWindows::Register();
        bool stayedOpen = false;
        TDialogAnswers dialogs;
        // Queued in advance because ExecuteAsSelector returns only when the window is closed; the
        // keys are pressed from this callback while it waits.
        dialogs.expectWindow<TFKartSecim>(title, [&](QWidget *dialog) {
            auto *list = dialog->findChild<TFKartSecim *>();
            QTRY_VERIFY(list->edtSearchText()->hasFocus());
            typeText(list->edtSearchText(), text);
            // Return follows the typing without waiting for the pause, so the pick has to come
            // from the text just typed and not from the rows loaded when the window opened.
            QTest::keyClick(list->edtSearchText(), Qt::Key_Return);
            // A picked row closes the window at once. If nothing matched it is still visible and
            // Escape has to end it, otherwise ExecuteAsSelector would not come back.
            stayedOpen = dialog->isVisible();
            if (stayedOpen)
                QTest::keyClick(list->edtSearchText(), Qt::Key_Escape);
        });
        const auto result = TFRepoSecim::ExecuteAsSelector(kind, nullptr);
        kancalar.Reset();
        QVERIFY(result);
        if (expected.isEmpty()) {
            QVERIFY(stayedOpen);
            QCOMPARE(result->Result(), int(FormResultCode::Cancel));
            QVERIFY(result->SelectedItems().isEmpty());
        } else {
            QCOMPARE(result->Result(), int(FormResultCode::Ok));
            QCOMPARE(result->SelectedItems(), QList<int>{ids.value(expected)});
        }
    }

    // Insert opens a new card; the saved card is in the list at once. F3
    // opens the focused card.
    void newAndEditOpenTheCard()
    {
        TFKurumSec list;
        QVERIFY(showActive(&list));
        QString title;
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFKurum>(QStringLiteral("Kurum Tanımları"), [&title](QWidget *dialog) {
            auto *card = dialog->findChild<TFKurum *>();
            title = card->windowTitle();
            QApplication::setActiveWindow(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            card->edtAdi->setFocus();
            QTRY_VERIFY(card->edtAdi->hasFocus());
            // Typed in small letters and looked up below as 'YENİ KURUM': the edit turns the text
            // into Turkish capitals, i into İ. F2 then saves and closes the card.
            typeText(card->edtAdi, QStringLiteral("yeni kurum"));
            QTest::keyClick(card->edtAdi, Qt::Key_F2);
        });
        // The card runs as a dialog inside this key press, so title is filled and the card is
        // closed when the call returns.
        KeyToGrid(list, Qt::Key_Insert);
        QVERIFY(title.startsWith(QStringLiteral("Kurum")));
        const int yeni = Value("SELECT CARI_ID FROM KURUM WHERE ADI = 'YENİ KURUM'").toInt();
        // A query without a row gives a null value, which toInt turns into 0; an id above 0 proves
        // that the card was saved.
        QVERIFY(yeni > 0);
        QVERIFY(RowOf(list, yeni) >= 0);

        // F3 opens the focused card, and after the insert that may be the new one, so the focus is
        // moved on purpose.
        Focus(list, m_kurum);
        QString shown;
        dialogs.expectWindow<TFKurum>(QStringLiteral("Kurum Tanımları"), [&shown](QWidget *dialog) {
            auto *card = dialog->findChild<TFKurum *>();
            shown = card->edtAdi->text();
            QApplication::setActiveWindow(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            card->edtAdi->setFocus();
            QTRY_VERIFY(card->edtAdi->hasFocus());
            QTest::keyClick(card->edtAdi, Qt::Key_Escape);
        });
        KeyToGrid(list, Qt::Key_F3);
        QCOMPARE(shown, QStringLiteral("SOSYAL GÜVENLİK"));
        // Removes the card again so that later tests find the institutions of the setup. One
        // service reads it and the other deletes it, both on the same object manager.
        TKurumService(*m_setup).Delete(TKurumService(*m_setup).GetById(yeni));
    }

    // Every route to New, Edit and Delete asks for the right of the list's
    // section; the combined list asks for the right of the card's kind.
    void refusesWithoutTheRight_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("message");
        // Each row takes away exactly one right and names the key that needs it and the message
        // that must appear. Enter in an ordinary list means Edit, so it asks for the same right as
        // F3.
        QTest::newRow("institutions, Insert") << "kurum" << "Insert" << "tanımlar.kurumtanımları.yeni" << YeniYetkisiYok;
        QTest::newRow("doctors, F3") << "doktor" << "F3" << "tanımlar.doktortanımları.düzelt" << DuzeltYetkisiYok;
        QTest::newRow("accounts, Enter") << "cari" << "Enter" << "tanımlar.caritanımları.düzelt" << DuzeltYetkisiYok;
        QTest::newRow("patients, Delete key") << "hasta" << "Delete" << "tanımlar.hastatanımları.sil" << SilYetkisiYok;
        QTest::newRow("any party, patient, Delete key")
            << "base" << "Delete" << "tanımlar.hastatanımları.sil" << SilYetkisiYok;
        QTest::newRow("any party, patient, F3") << "base" << "F3" << "tanımlar.hastatanımları.düzelt" << DuzeltYetkisiYok;
        QTest::newRow("any party, patient, Insert") << "base" << "Insert" << "tanımlar.hastatanımları.yeni" << YeniYetkisiYok;
    }
    void refusesWithoutTheRight()
    {
        QFETCH(QString, kind);
        QFETCH(QString, route);
        QFETCH(QString, refused);
        QFETCH(QString, message);
        GiveRights({refused});
        // Collects messages and questions from here on, so no real message box waits for an
        // answer.
        TRecordedInteraction recorded;
        std::unique_ptr<TFKartSecim> list = NewList(kind);
        QVERIFY(showActive(list.get()));
        // The right depends on the kind of card, so the combined list is narrowed to AYŞE to make
        // sure that the key meets a patient.
        if (kind == "base")
            Search(*list, QStringLiteral("ayşe"));
        // With an empty list F3, Enter and Delete would have no card to act on, and a missing
        // message would say nothing about rights.
        QVERIFY(list->BrowseGridModel()->rowCount() > 0);
        list->BrowseGrid()->setFocus();
        const Qt::Key key = route == "Insert" ? Qt::Key_Insert
                            : route == "F3"   ? Qt::Key_F3
                            : route == "Enter" ? Qt::Key_Return
                                              : Qt::Key_Delete;
        QTest::keyClick(list->BrowseGrid(), key);
        QVERIFY2(recorded.Record->Texts("message").join("\n").contains(message),
                 qPrintable(recorded.Record->Texts("message").join("\n")));
        // The refusal has to come before the confirmation question, and below, no card may have
        // been opened either.
        QVERIFY(recorded.Record->Texts("question").isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // With the patient's delete right refused, the combined list still
    // deletes a doctor: each kind has its own right.
    void combinedListDeletesByTheKindsRight()
    {
        TDoktorService s(*m_setup);
        s.New();
        s.Entity()->SetAdi(QStringLiteral("GEÇİCİ"));
        s.Entity()->SetSoyadi(QStringLiteral("DOKTOR"));
        s.Save();
        // The doctor is made only for this test and has no ledger rows, so nothing but a missing
        // right could stop the delete.
        const int gecici = s.Entity()->Id();
        GiveRights({QStringLiteral("tanımlar.hastatanımları.sil")});
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(mrYes);
        TFCariBaseSec list;
        QVERIFY(showActive(&list));
        list.cbxSecimGrubu()->setCurrentIndex(csgDoktor);
        Search(list, QStringLiteral("geçici"));
        Focus(list, gecici);
        list.BrowseGrid()->setFocus();
        QTest::keyClick(list.BrowseGrid(), Qt::Key_Delete);
        // The combined list says "Kart" where the single lists name the kind. The recorded text is
        // the title, a bar and the question; one entry also shows that it was asked only once.
        QCOMPARE(recorded.Record->Texts("question"),
                 QStringList{"Onay|[GEÇİCİ DOKTOR] Adlı Kart Silinecektir! Onaylıyormusunuz?"});
        QCOMPARE(Value("SELECT count(*) FROM DOKTOR WHERE CARI_ID = ?", {gecici}).toInt(), 0);
    }

    // Delete asks with the card's name (No by default); a card with ledger
    // rows is refused with the service's message and stays.
    void deleteAsksAndRefusesACardInUse_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("question");
        QTest::newRow("patient") << "hasta" << "Onay|[%1 KART] Adlı Hasta Silinecektir! Onaylıyormusunuz?";
        QTest::newRow("doctor") << "doktor" << "Onay|[%1 KART] Adlı doktor Silinecektir! Onaylıyormusunuz?";
        QTest::newRow("institution") << "kurum" << "Onay|[%1] Adlı Kurum Silinecektir! Onaylıyormusunuz?";
        QTest::newRow("account") << "cari" << "Onay|[%1] Adlı Cari Silinecektir! Onaylıyormusunuz?";
    }
    void deleteAsksAndRefusesACardInUse()
    {
        QFETCH(QString, kind);
        QFETCH(QString, question);
        QList<int> ids;
        const QStringList adlar{QStringLiteral("SİLİNECEK"), QStringLiteral("SİLİNECEK B")};
        // Two cards of the kind under test: the first can be deleted, the second gets a ledger row
        // after the loop. The second card stays in the database once the test is over.
        for (int i = 0; i < 2; ++i) {
            if (kind == "hasta") {
                // The counter becomes the last digit, 99999999990 and 99999999991, so the two
                // patients have different identity numbers.
                ids << Hasta(adlar.at(i), QStringLiteral("KART"), QStringLiteral("9999999999%1").arg(i));
            } else if (kind == "doktor") {
                TDoktorService s(*m_setup);
                s.New();
                s.Entity()->SetAdi(adlar.at(i));
                s.Entity()->SetSoyadi(QStringLiteral("KART"));
                s.Save();
                ids << s.Entity()->Id();
            } else if (kind == "kurum") {
                TKurumService s(*m_setup);
                s.New();
                s.Entity()->SetAdi(adlar.at(i));
                s.Save();
                ids << s.Entity()->Id();
            } else {
                TCariService s(*m_setup);
                s.New();
                s.Entity()->SetHesapUnvani(adlar.at(i));
                s.Entity()->SetHesapTipi(chtDiger);
                s.Save();
                ids << s.Entity()->Id();
            }
        }
        Hareket(ids.at(1), 10, 0);
        TRecordedInteraction recorded;
        // Answers in the order of the questions: No keeps the first card, Yes deletes it, and the
        // last Yes is given for the second card, which the service then refuses.
        recorded.Record->Answers = {mrNo, mrYes, mrYes};
        std::unique_ptr<TFKartSecim> list = NewList(kind);
        QVERIFY(showActive(list.get()));
        Search(*list, QStringLiteral("silinecek"));
        Focus(*list, ids.at(0));
        list->PressDelete(); // No: kept
        QVERIFY(RowOf(*list, ids.at(0)) >= 0);
        // Focused anew, since the row may have moved or lost the focus during the first attempt.
        Focus(*list, ids.at(0));
        list->PressDelete(); // Yes: gone
        QVERIFY(RowOf(*list, ids.at(0)) < 0);
        Focus(*list, ids.at(1));
        list->PressDelete(); // in use: refused
        // The first card is asked about twice and the second once. For patients and doctors the
        // surname KART is part of the question, so %1 fills in only the first name.
        QCOMPARE(recorded.Record->Texts("question"),
                 (QStringList{question.arg(adlar.at(0)), question.arg(adlar.at(0)), question.arg(adlar.at(1))}));
        QVERIFY2(recorded.Record->Texts("message").join("\n").contains(EntityInUse),
                 qPrintable(recorded.Record->Texts("message").join("\n")));
        QCOMPARE(Value("SELECT count(*) FROM CARIBASE WHERE ID = ?", {ids.at(0)}).toInt(), 0);
        QCOMPARE(Value("SELECT count(*) FROM CARIBASE WHERE ID = ?", {ids.at(1)}).toInt(), 1);
        // Forces a fresh query, so the last check reads the card from the database and not from
        // rows that the refused delete left in the list.
        list->LoadBrowseList(true);
        list->LoadTimerTimer();
        QVERIFY(RowOf(*list, ids.at(1)) >= 0);
    }

    // Typing into the notes writes nothing until the note is left, another
    // patient is focused or the list closes; then once.
    void patientNotesSavedOnce_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::newRow("note left") << "focus";
        QTest::newRow("other patient focused") << "row";
        QTest::newRow("list closed") << "close";
    }
    void patientNotesSavedOnce()
    {
        QFETCH(QString, leave);
        // Each way of leaving starts without a note; otherwise the text saved by the previous data
        // row would still be there.
        QVERIFY(m_db.Exec(QStringLiteral("UPDATE HASTA SET NOTLAR = NULL WHERE CARI_ID = ?"), {m_ayse}));
        auto list = std::make_unique<TFHastaSec>();
        QVERIFY(showActive(list.get()));
        // Brings both AYŞE and ALİ, as the "row" case needs a second patient to move to.
        Search(*list, QStringLiteral("yılmaz"));
        Focus(*list, m_ayse);
        QCOMPARE(list->AktifKart()->Id(), m_ayse);
        // The version is kept in CARIBASE although the note is in HASTA. It rises by one per save
        // of the patient, so the difference below counts the writes in the database itself,
        // independent of the list's own counter.
        const int versiyon = Value("SELECT ROW_VERSION FROM CARIBASE WHERE ID = ?", {m_ayse}).toInt();
        list->reNotlar()->setFocus();
        QTRY_VERIFY(list->reNotlar()->hasFocus());
        typeText(list->reNotlar(), QStringLiteral("şeker"));
        QCOMPARE(list->NotKayitSayisi(), 0);
        QVERIFY(Value("SELECT NOTLAR FROM HASTA WHERE CARI_ID = ?", {m_ayse}).isNull());
        if (leave == "focus")
            list->edtSearchText()->setFocus();
        else if (leave == "row")
            Focus(*list, m_uye);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(list->NotKayitSayisi(), 1);
        // The note is stored as bytes and has to be read back with MemoText. The memo also writes
        // capitals: "şeker" is saved as "ŞEKER".
        QCOMPARE(TEntityControlMapper::MemoText(
                     Value("SELECT NOTLAR FROM HASTA WHERE CARI_ID = ?", {m_ayse}).toByteArray()),
                 QStringLiteral("ŞEKER"));
        QCOMPARE(Value("SELECT ROW_VERSION FROM CARIBASE WHERE ID = ?", {m_ayse}).toInt(), versiyon + 1);
        // Destroying the list is one more chance to save. The version must not rise again, as the
        // note was already written.
        list.reset();
        QCOMPARE(Value("SELECT ROW_VERSION FROM CARIBASE WHERE ID = ?", {m_ayse}).toInt(), versiyon + 1);
    }

    // With the pharmacy's "show notes" the notes stand in a column of their own.
    void notesColumn()
    {
        QVERIFY(m_db.Exec(QStringLiteral("UPDATE HASTA SET NOTLAR = ? WHERE CARI_ID = ?"),
                          {TEntityControlMapper::MemoBlob(QStringLiteral("İLAÇ ALERJİSİ\nPENİSİLİN")), m_isik}));
        // Both settings run on the same note, so the column appears because of the setting and not
        // because a note exists.
        for (const bool goster : {false, true}) {
            TFHastaSec list;
            list.SetNotlarShow(goster);
            QVERIFY(showActive(&list));
            Search(list, QStringLiteral("ismail"));
            const int column = list.BrowseGridModel()->FindColumn("NotlarMetni");
            QCOMPARE(column >= 0 && !list.BrowseGrid()->isColumnHidden(column), goster);
            // The search leaves only İSMAİL, so his note is in row 0. The line break inside it has
            // to survive the way through the database.
            if (goster)
                QCOMPARE(list.BrowseGridModel()->FieldValue(0, "NotlarMetni").toString(),
                         QStringLiteral("İLAÇ ALERJİSİ\nPENİSİLİN"));
        }
        QVERIFY(m_db.Exec(QStringLiteral("UPDATE HASTA SET NOTLAR = NULL WHERE CARI_ID = ?"), {m_isik}));
    }

    // The family-member picker lists patients of no family: neither the
    // head AYŞE nor her member ALİ.
    void familyPickerListsPatientsOfNoFamily()
    {
        TFHastaSec list;
        list.setProperty("isOnlyAileReisleri", true);
        QVERIFY(showActive(&list));
        Search(list, QStringLiteral("yılmaz"));
        // The same search shows AYŞE and ALİ in an ordinary patient list, so the empty result
        // comes from the property set above.
        QCOMPARE(Names(list, "Adi"), QStringList{});
        Search(list, QStringLiteral("ismail"));
        QCOMPARE(Names(list, "Adi"), QStringList{"İSMAİL"});
    }

    void institutionFilterAndContext()
    {
        {
            // Gives İSMAİL an institution, so that the context has an ActiveKurumID to show. The
            // link is not undone and remains for the tests after this one.
            THastaService s(*m_setup);
            THasta *h = s.GetById(m_isik);
            h->SetKurum(s.KurumService().GetById(m_kurum));
            s.Save(h);
        }
        TFHastaSec list;
        QVERIFY(showActive(&list));
        Search(list, QString());
        Focus(list, m_isik);
        // Opening the menu is what writes the focused patient into the global context. popup
        // returns at once, unlike exec, so the menu can be hidden right away and the values read
        // afterwards.
        list.popOzel()->popup(QPoint());
        list.popOzel()->hide();
        TBStringList &context = GlobalContextList();
        QCOMPARE(context.Values(QStringLiteral("ActiveHastaID")), QString::number(m_isik));
        QCOMPARE(context.Values(QStringLiteral("ActiveKurumID")), QString::number(m_kurum));
        QCOMPARE(context.Values(QStringLiteral("ActiveCariGrup")), QStringLiteral("1"));
        QCOMPARE(context.Values(QStringLiteral("HastaTCNo")), QStringLiteral("22222222220"));
        QCOMPARE(context.Values(QStringLiteral("HastaIsmi")), QStringLiteral("İSMAİL IŞIK"));
        // The first line of the info panel carries the patient's name as its caption and has no
        // value of its own.
        QCOMPARE(list.BilgiDegeri(0), QString());
        QCOMPARE(list.InfoPanel()->Items().Items(0)->Caption(), QStringLiteral("İSMAİL IŞIK"));
    }

    // With the search in the chosen column, a click on the number column's
    // caption searches the identity numbers; the choice comes back.
    void columnSearchRestored()
    {
        {
            TFHastaSec list;
            list.SetSeciliKolonaGoreAra(true);
            QVERIFY(showActive(&list));
            QVERIFY(list.cbxSearchType()->isVisible());
            list.cbxSearchType()->setCurrentIndex(0); // Başında
            const int no = list.BrowseGridModel()->FindColumn("No");
            // The header's signal is sent directly, which stands for a click on the caption
            // without needing its position on the screen.
            list.BrowseGrid()->horizontalHeader()->sectionClicked(no);
            QCOMPARE(list.SearchColumn(), escTcKimlik);
            Search(list, QStringLiteral("2222"));
            QCOMPARE(Names(list, "Adi"), QStringList{"İSMAİL"});
            // Every patient's number in the setup ends in 0 and none begins with it. A search
            // anywhere in the number would list them all; the empty result proves that only the
            // beginning is compared.
            Search(list, QStringLiteral("0"));
            QCOMPARE(Names(list, "Adi"), QStringList{});
        }
        // The first list is already destroyed when this one opens, so the column can only come
        // from what was stored. The search mode is not switched on here; just the remembered
        // column is checked.
        TFHastaSec again;
        QVERIFY(showActive(&again));
        QCOMPARE(again.SearchColumn(), escTcKimlik);
    }

    // "Hepsi" lists every kind from one query and New drops its menu
    // instead of opening a card; institutions show their contact person.
    void combinedListGroups()
    {
        TFCariBaseSec list;
        list.setProperty("InitialCariSecimGrubu", int(csgHepsi));
        QVERIFY(showActive(&list));
        QCOMPARE(list.cbxSecimGrubu()->currentText(), QStringLiteral("Hepsi"));
        // The pause after typing in this list, in milliseconds.
        QCOMPARE(list.LoadTimer()->interval(), 200);
        QStringList kinds;
        list.BrowseGridModel()->LoadAll();
        for (int r = 0; r < list.BrowseGridModel()->rowCount(); ++r)
            kinds << list.BrowseGridModel()->FieldValue(r, "CariTipi").toString();
        kinds.removeDuplicates();
        for (const char *k : {"Hasta", "Doktor", "Kurum"})
            QVERIFY2(kinds.contains(QLatin1String(k)), qPrintable(kinds.join(',')));
        // With every kind listed, New cannot know which card is meant, so it has to offer the
        // menu. The check for a modal window below makes sure that no card opened beside it.
        list.PressNew();
        QTRY_VERIFY(list.popYeni()->isVisible());
        list.popYeni()->hide();
        QVERIFY(!QApplication::activeModalWidget());

        // As with the account types, the enum value serves as the index of the box and the two
        // orders must agree.
        list.cbxSecimGrubu()->setCurrentIndex(csgKurum);
        list.LoadTimerTimer();
        const int yetkili = list.BrowseGridModel()->FindColumn("Yetkili");
        QVERIFY(yetkili >= 0 && !list.BrowseGrid()->isColumnHidden(yetkili));
        QCOMPARE(list.BrowseGridModel()->headerData(yetkili, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Yetkilisi"));
        // The contact person comes from the institution saved in initTestCase.
        QCOMPARE(list.BrowseGridModel()->FieldValue(RowOf(list, m_kurum), "Yetkili").toString(),
                 QStringLiteral("MÜDÜR BEY"));
    }

    void ePrescriptionLines_data()
    {
        QTest::addColumn<QByteArray>("blob");
        QTest::addColumn<QStringList>("rows");
        // Each line is a number, a bar and a date, ended by CR LF. The closing line break must not
        // add an empty entry, and a last line without one still counts.
        QTest::newRow("number and date") << QByteArray("1A2B|01.02.2024\r\n") << QStringList{"1A2B/01.02.2024"};
        QTest::newRow("two lines, last without break")
            << QByteArray("X1|01.01.2024\r\nX2|02.01.2024") << QStringList{"X1/01.01.2024", "X2/02.01.2024"};
        // Text without a bar is kept, with an empty first part: "/ESKİ KAYIT" is an empty number
        // joined to the whole line.
        QTest::newRow("no bar: all in the second column") << QByteArray("ESKİ KAYIT\r\n") << QStringList{"/ESKİ KAYIT"};
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }
    void ePrescriptionLines()
    {
        QFETCH(QByteArray, blob);
        QFETCH(QStringList, rows);
        QStringList got;
        // NoListesi needs neither a window nor the database, so the splitting is tested on raw
        // bytes. Joining the two parts with a slash shows an empty part clearly.
        for (const auto &p : TFHastaSec::NoListesi(blob))
            got << p.first + '/' + p.second;
        QCOMPARE(got, rows);
    }

    void ePrescriptionPageOfThePatient()
    {
        QVERIFY(m_db.Exec(QStringLiteral("UPDATE HASTA SET ERECETE_NO = ? WHERE CARI_ID = ?"),
                          {QByteArray("3K4L|05.06.2024\r\n"), m_ayse}));
        TFHastaSec list;
        QVERIFY(showActive(&list));
        Search(list, QStringLiteral("ayşe"));
        // The page is chosen while the details are still closed; opening them has to fill the page
        // that is in front for the focused patient.
        list.pcAdditionalInfoBottom()->setCurrentWidget(list.gvEReceteler());
        list.btnDetailsMonitor()->trigger();
        QCOMPARE(list.gvEReceteler()->rowCount(), 1);
        QCOMPARE(list.gvEReceteler()->item(0, 0)->text(), QStringLiteral("3K4L"));
        QCOMPARE(list.gvEReceteler()->item(0, 1)->text(), QStringLiteral("05.06.2024"));
    }
};

QTEST_MAIN(TestPartySelect)
#include "tst_partyselect.moc"
