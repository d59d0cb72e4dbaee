/*
 * Drives the search edit with simulated keys against rows written into a test database, and checks
 * the listed texts, the chosen record and the card or selection list it asks for. Each test writes
 * its rows first, puts a service over the shared object manager, hands a provider on that service
 * to the edit, shows the window and types. Cards and lists are not built: two hooks take over the
 * runners, note the class, id and parameters, and return an answer set beforehand. Messages and
 * questions are read from a recorder, which also supplies the replies, so it must exist before the
 * key that triggers them.
 */
#include "UiTestSupport.h"

#include <QSignalSpy>

#include "invoice/CariBaseService.h"
#include "invoice/CariService.h"
#include "prescription/DoktorService.h"
#include "data/EntityModel.h"
#include "prescription/HastaService.h"
#include "prescription/KurumService.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokService.h"
#include "tests/db/ListsFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/FRepoForm.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace kalmora::test;

namespace {

// What a card or a selection list was opened with, and what it answers.
struct TOpened {
    QString ClassName;
    // 0 means a new record. The selector hook also stores 0, since a selection list is opened
    // without an id.
    int LoadEntityId = 0;
    TFormParameters Parameters;
    QVariant Parameter(const QString &aName) const
    {
        // The first parameter of that name wins. A missing one gives an invalid QVariant, which
        // reads as 0 or an empty string, so a comparison with 0 cannot tell "not passed" from
        // "passed as 0".
        for (const auto &[name, value] : Parameters)
            if (name == aName)
                return value;
        return {};
    }
};

// Cards and selection lists stand in here: they record how they were opened
// and answer with the id the test gives (none: left without saving or
// choosing); a card can change its record first, as a real card saves it
// through a service of its own.
struct TFakeWindows {
    QList<TOpened> Opened;
    // Read when a window is opened, not when the hooks are installed, so a test can change or
    // reset it between two openings. Empty means the user left without a result.
    std::optional<int> Answer;
    // Runs only when Answer is set: a card left without saving changes nothing.
    std::function<void()> SaveInCard;
    // Keeps the hook registrations with this object. Both hooks capture this, so an instance must
    // not be copied or moved, and must live as long as the edit may open a window.
    THookRegistrations Kancalar;

    TFakeWindows()
    {
        // The registry only needs to know these names, so a bare QWidget does for each. A class
        // that a provider opens but that is absent here would be reported as not registered
        // instead of reaching the hooks.
        for (const char *name : {"TFKurum", "TFKurumSec", "TFCari", "TFCariSec", "TFHasta", "TFHastaSec", "TFStok",
                                 "TFStokSec", "TFCariBaseSec", "TFDoktor"})
            TWindowRegistry::Instance().Register(QString::fromLatin1(name), [](QWidget *, const TFormParameters &) {
                return std::make_unique<QWidget>();
            });
        Kancalar << TSearchButtonForms::CardRunner.Install([this](const QString &aClass, int aId, const TFormParameters &aParameters) {
            // Noted before the answer is looked at, so a card that is left unsaved counts in
            // Opened as well.
            Opened.append({aClass, aId, aParameters});
            auto result = std::make_shared<TFormResult>();
            result->SetResult(Answer ? FormResultCode::Ok : FormResultCode::Closed);
            // -1 stands for no record when there is no answer; the result code is then Closed.
            result->SetValue(QStringLiteral("EntityId"), Answer.value_or(-1));
            // The record is changed before the runner returns, as with a real modal card, so
            // whatever the edit reads afterwards already finds the new values.
            if (Answer && SaveInCard)
                SaveInCard();
            return result;
        });
        Kancalar << TSearchButtonForms::SelectorRunner.Install([this](const QString &aClass, const TFormParameters &aParameters) {
            Opened.append({aClass, 0, aParameters});
            auto result = std::make_shared<TSelectionResult<int>>();
            // A selector without an answer returns Cancel and an empty selection, where the card
            // hook returns Closed.
            result->SetResult(Answer ? FormResultCode::Ok : FormResultCode::Cancel);
            if (Answer)
                result->SelectedItems().append(*Answer);
            return result;
        });
    }
    ~TFakeWindows()
    {
        // Clears every name the registry holds, not just those registered above. A test that
        // registers a class of its own loses it here too; unregisteredCardSaysSo relies on nothing
        // being left behind.
        for (const QString &name : TWindowRegistry::Instance().ClassNames())
            TWindowRegistry::Instance().Unregister(name);
    }
};

// A window holding one search edit, shown and focused.
struct TSearchWindow {
    // Must stay declared before edit: members are built in declaration order, and the edit takes
    // the form as its parent. The form then deletes the edit, so the raw pointer is valid just as
    // long as the window.
    TFRepoForm form;
    TNorvik_cxSearchButtonEdit *edit;
    TSearchWindow() : edit(new TNorvik_cxSearchButtonEdit(&form))
    {
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(edit);
        layout->addWidget(new QLineEdit(&form));   // somewhere to go on to
        form.resize(400, 120);
    }
    bool Show()
    {
        if (!showActive(&form))
            return false;
        edit->setFocus();
        // False when the edit did not get the focus, so QVERIFY(window.Show()) stops a test before
        // keys are sent to an edit that is not ready.
        return edit->hasFocus();
    }
    // Where a key goes: the open list, else the edit (as the platform routes it).
    QWidget *Target() const
    {
        QWidget *popup = QApplication::activePopupWidget();
        return popup ? popup : edit;
    }
    void Type(const QString &aText)
    {
        // The target is looked up again for each character, because the list may open in the
        // middle of a word: in "PAROL" the first three letters go to the edit and the rest to the
        // list opened by the third. Key_unknown leaves the event's text as the only thing to go
        // by, which suits letters such as İ and Ş.
        for (const QChar c : aText)
            QTest::sendKeyEvent(QTest::Click, Target(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    void Key(Qt::Key aKey) { QTest::keyClick(Target(), aKey); }
};

} // namespace

// Holds one connection and one object manager per test, made in init and dropped in cleanup.
// Services take the manager by reference, so they are locals of the test and end before cleanup
// runs.
class tst_SearchEdit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void searchFromTheThirdCharacter_data();
    void searchFromTheThirdCharacter();
    void pickByKeyboard();
    void turkishCapitalsKeepTheirDots();
    void longListScrollsToAllRowsInOrder();
    void patientsAndCombinedSearch();
    void cardSavedFromTheEditIsShownAsSaved_data();
    void cardSavedFromTheEditIsShownAsSaved();
    void newAccountTakesTheProvidersType_data();
    void newAccountTakesTheProvidersType();
    void sameNameShownAndFirstOpened();
    void newPatientNameSplit();
    void starOpensTheSelectionList();
    void unregisteredCardSaysSo();

private:
    // Writes a patient, account, doctor or institution and returns its id. aDurum false makes it
    // an inactive record.
    int Party(const QString &aTable, const QVariantMap &aRow, bool aDurum = true);
    int Urun(const QString &aAdi);

    QSqlDatabase FDb;
    std::unique_ptr<RowWriter> FWriter;
    std::unique_ptr<kalmora::orm::Connection> FConnection;
    std::unique_ptr<kalmora::orm::ObjectManager> FManager;
    // Raised before use, so the first row gets 101. It is not reset between tests; within a test a
    // later row has a higher id, which the tests on equal names depend on.
    int FNextId = 100;
};

void tst_SearchEdit::initTestCase()
{
    // Once for the whole run, and ahead of init, where the first object manager is made.
    RegisterEntityModel();
}

void tst_SearchEdit::init()
{
    // The tests count on starting without earlier rows: searchFromTheThirdCharacter expects
    // exactly its own seven products on each data row.
    FDb = objectsDatabase();
    FWriter = std::make_unique<RowWriter>(FDb);
    FConnection = std::make_unique<kalmora::orm::Connection>(FDb);
    // The manager works on the connection by reference, hence the order here and the reverse order
    // in cleanup.
    FManager = std::make_unique<kalmora::orm::ObjectManager>(*FConnection);
}

void tst_SearchEdit::cleanup()
{
    // Manager first, then the connection it refers to, then the writer.
    FManager.reset();
    FConnection.reset();
    FWriter.reset();
}

int tst_SearchEdit::Party(const QString &aTable, const QVariantMap &aRow, bool aDurum)
{
    // One id serves both tables: it is ID in CARIBASE and CARI_ID in the kind's own table. The
    // base row goes in first because the second row refers to it. The searches return this same id
    // as itemId.
    const int id = ++FNextId;
    FWriter->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("K%1").arg(id)},
                                                 {"DURUM", aDurum ? "T" : "F"}});
    QVariantMap row = aRow;
    row.insert(QStringLiteral("CARI_ID"), id);
    FWriter->insert(aTable, row);
    return id;
}

int tst_SearchEdit::Urun(const QString &aAdi)
{
    const int id = ++FNextId;
    // The id is part of the barcode, so products with the same name still differ: id 101 gives
    // 869101.
    FWriter->insert(QStringLiteral("STOK"), {{"ID", id}, {"ROW_VERSION", 1}, {"BARKOD_1", QStringLiteral("869%1").arg(id)},
                                             {"URUN_ADI", aAdi}, {"DURUM", "T"}});
    return id;
}

void tst_SearchEdit::searchFromTheThirdCharacter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<bool>("droppedDown");
    QTest::newRow("two letters search nothing") << "PA" << QStringList{} << false;
    // The match is inside the name, so APARTMAN is found by its second to fourth letters. The
    // result comes in name order without regard to case, not in the order the rows were written.
    QTest::newRow("the third letter searches")
        << "PAR" << QStringList{"APARTMAN ŞURUP", "PAROL 500 MG", "parol çocuk"} << true;
    QTest::newRow("inside the name, any case") << "ROL" << QStringList{"PAROL 500 MG", "parol çocuk"} << true;
    QTest::newRow("Turkish letters") << "İRİ" << QStringList{"ASPİRİN"} << true;
    QTest::newRow("blanks count for the text, not for the threshold") << "  PA" << QStringList{} << false;
    // Taken as a pattern, "0%_" would also find "1000 SAF" and "PAROL 500 MG". Only the name that
    // really holds these three characters may be listed.
    QTest::newRow("a LIKE wildcard is a character") << "0%_" << QStringList{"100%_SAF"} << true;
    // The text is written into the statement as a value: quotes and
    // backslashes are characters of the name, never of the statement.
    QTest::newRow("a quote is a character") << "D'V" << QStringList{"D'VİT \\ 'A'"} << true;
    // Three characters: T, a blank and one backslash (doubled only for C++). The inner blank
    // counts towards the three, unlike the leading blanks of "  PA".
    QTest::newRow("a backslash is a character") << "T \\" << QStringList{"D'VİT \\ 'A'"} << true;
    QTest::newRow("a quote ending the text") << "'A'" << QStringList{"D'VİT \\ 'A'"} << true;
    // Longer than the threshold, so it does reach the database. The row count at the end of the
    // test shows that it was searched for and not executed.
    QTest::newRow("a statement in the text finds nothing") << "'); DROP TABLE STOK; --" << QStringList{} << false;
    QTest::newRow("nothing found: empty and closed") << "XYZ" << QStringList{} << false;
}

void tst_SearchEdit::searchFromTheThirdCharacter()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    QFETCH(bool, droppedDown);
    for (const char *name : {"PAROL 500 MG", "parol çocuk", "APARTMAN ŞURUP", "ASPİRİN", "100%_SAF", "1000 SAF",
                             "D'VİT \\ 'A'"})
        Urun(QString::fromUtf8(name));
    TStokService service(*FManager);
    TSearchWindow window;
    window.edit->SetProvider(std::make_shared<TStokSearchButtonProvider>(service));
    QVERIFY(window.Show());
    window.Type(typed);
    QCOMPARE(window.edit->ItemTexts(), listed);
    QCOMPARE(window.edit->IsListDroppedDown(), droppedDown);
    // Searching must not complete or replace what the user typed, and must not choose a record,
    // not even when a single row is found, as "İRİ" does with ASPİRİN.
    QCOMPARE(window.edit->currentText(), typed);
    QVERIFY(!window.edit->CurrentItemObject());
    // All seven products are still there, whatever text was searched for.
    QCOMPARE(scalar(FDb, QStringLiteral("SELECT count(*) FROM STOK")).toInt(), 7);
}

void tst_SearchEdit::pickByKeyboard()
{
    Urun(QStringLiteral("PAROL 500 MG"));
    const int plus = Urun(QStringLiteral("PAROL PLUS"));
    Urun(QStringLiteral("PARAFON"));
    TStokService service(*FManager);
    TRecordedInteraction recorded;
    TSearchWindow window;
    window.edit->SetProvider(std::make_shared<TStokSearchButtonProvider>(service));
    // Set up before the window is shown, so a Changed sent on showing, typing or moving in the
    // list would be counted too. The test wants just the one from the pick.
    QSignalSpy changed(window.edit, &TNorvik_cxSearchButtonEdit::Changed);
    QVERIFY(window.Show());

    window.Type(QStringLiteral("PAR"));
    QVERIFY(window.edit->IsListDroppedDown());
    QCOMPARE(window.edit->ItemTexts().size(), 3);
    // Typing goes on in the edit while the list is open, and searches again.
    window.Type(QStringLiteral("OL"));
    QCOMPARE(window.edit->currentText(), QStringLiteral("PAROL"));
    QCOMPARE(window.edit->ItemTexts(), (QStringList{"PAROL 500 MG", "PAROL PLUS"}));
    QVERIFY(window.edit->IsListDroppedDown());

    // A freshly filled list has no chosen row: the first Down goes to row 0 and the second to row
    // 1, PAROL PLUS.
    window.Key(Qt::Key_Down);
    window.Key(Qt::Key_Down);
    window.Key(Qt::Key_Return);
    QVERIFY(!window.edit->IsListDroppedDown());
    QCOMPARE(window.edit->currentText(), QStringLiteral("PAROL PLUS"));
    QCOMPARE(window.edit->CurrentItemId(), plus);
    auto *stok = dynamic_cast<TStok *>(window.edit->CurrentItemObject());
    QVERIFY(stok);
    QCOMPARE(stok->Id(), plus);
    QCOMPARE(changed.size(), 1);

    // Going on with Enter: the picked record is kept and nothing is asked.
    window.Key(Qt::Key_Return);
    // No message and no question. Enter on a text without a record would ask whether to define it,
    // as newAccountTakesTheProvidersType shows.
    QVERIFY(recorded.Record->Entries.isEmpty());
    QCOMPARE(window.edit->CurrentItemId(), plus);
}

// The found names in the list are drawn whole: the dots of İ, Ö and Ü
// above the capitals and the tails of ş, ç and g below the line lie inside
// their row, as the row's text is placed (centred on its line).
void tst_SearchEdit::turkishCapitalsKeepTheirDots()
{
    Urun(QStringLiteral("ÖZTÜRK İĞNE ŞIRINGASI"));
    Urun(QStringLiteral("ÖZÜT ÇİÇEK yağı"));
    TStokService service(*FManager);
    TSearchWindow window;
    window.edit->SetProvider(std::make_shared<TStokSearchButtonProvider>(service));
    QVERIFY(window.Show());
    // After two letters nothing is searched yet. The third makes "ÖZÜ", which is in ÖZÜT but not
    // in ÖZTÜRK, so one row is listed.
    window.Type(QStringLiteral("ÖZ"));
    window.Type(QStringLiteral("Ü"));
    QTRY_VERIFY(window.edit->IsListDroppedDown());
    QAbstractItemView *list = window.edit->ListView();
    QVERIFY(list->model()->rowCount() >= 1);
    const QFontMetrics fm(list->font());
    // Both rectangles are relative to the baseline: top is negative for what rises above it,
    // bottom positive for what hangs below.
    const QRect caps = fm.tightBoundingRect(QStringLiteral("ÖÜİÇŞĞ"));
    const QRect tails = fm.tightBoundingRect(QStringLiteral("gjpqyşçğ"));
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        const QRect row = list->visualRect(list->model()->index(r, 0));
        // With a row 20 px high, a font height of 16 and an ascent of 13, the line starts at 2 and
        // the baseline is at 15. Capitals may then rise 15 px and tails reach 4 px down, as
        // QRect::bottom() is top + height - 1, here 19.
        const int lineTop = row.top() + (row.height() - fm.height()) / 2;
        const int baseline = lineTop + fm.ascent();
        QVERIFY2(baseline + caps.top() >= row.top() && baseline + tails.bottom() <= row.bottom(),
                 qPrintable(QStringLiteral("row %1: %2 px high, glyphs %3..%4 around the baseline %5")
                                .arg(r).arg(row.height()).arg(caps.top()).arg(tails.bottom()).arg(baseline - row.top())));
    }
    window.edit->hidePopup();
}

void tst_SearchEdit::longListScrollsToAllRowsInOrder()
{
    // More products than a page, written out of name order; two share a
    // name and are listed by id.
    constexpr int kCount = 240;
    // Filled from PAROL 239 down to PAROL 000, so the product numbered n is at index 239 - n, and
    // PAROL 120 is at 119.
    QList<int> ids;
    for (int i = kCount - 1; i >= 0; --i)
        ids << Urun(QStringLiteral("PAROL %1").arg(i, 3, 10, QLatin1Char('0')));
    // With the numbered product there are three rows of this name. The numbered one was written
    // first and has the lowest id, so the expected order is that one, twinA, twinB.
    const int twinA = Urun(QStringLiteral("PAROL 120"));
    const int twinB = Urun(QStringLiteral("PAROL 120"));
    for (const char *name : {"ŞPAR", "ÇPAR", "İPAR", "apar", "ZPAR"})
        Urun(QString::fromUtf8(name));
    TStokService service(*FManager);
    TStokSearchButtonProvider provider(service);
    const TSearchButtonEditItems whole = provider.SearchEntity(QStringLiteral("PAR"));
    // 240 numbered products, the two twins and five names with PAR at the end: 247. The provider
    // returns the whole answer; paging is done by the edit.
    QCOMPARE(whole.size(), kCount + 2 + 5);
    QStringList texts;
    for (const auto &item : whole)
        texts << item.itemText;
    // One past the first PAROL 120, so twin - 1, twin and twin + 1 are the three rows of that
    // name.
    const int twin = int(texts.indexOf(QStringLiteral("PAROL 120"))) + 1;
    QCOMPARE(whole.at(twin - 1).itemId, ids.at(kCount - 1 - 120));
    QCOMPARE(whole.at(twin).itemId, twinA);
    QCOMPARE(whole.at(twin + 1).itemId, twinB);

    TSearchWindow window;
    window.edit->SetProvider(std::make_shared<TStokSearchButtonProvider>(service));
    QVERIFY(window.Show());
    window.Type(QStringLiteral("PAR"));
    QVERIFY(window.edit->IsListDroppedDown());
    QCOMPARE(window.edit->ItemTexts(), texts.mid(0, TNorvik_cxSearchButtonEdit::kPageSize));
    QVERIFY(window.edit->CanFetchMore());

    // A typed name that the list holds further down, not read yet, is a
    // listed record: no new search.
    window.edit->lineEdit()->setText(texts.at(kCount));
    // QLineEdit::setText() does not emit textEdited, which stands for typing by the user, so the
    // signal is sent by hand. For the same reason, setting the text back to PAR below starts no
    // search and leaves the list as it was.
    emit window.edit->lineEdit()->textEdited(texts.at(kCount));
    QCOMPARE(window.edit->ItemTexts().size(), TNorvik_cxSearchButtonEdit::kPageSize);
    QVERIFY(window.edit->CanFetchMore());
    window.edit->lineEdit()->setText(QStringLiteral("PAR"));

    // Going down with the keys past the first page reads the next one; the
    // chosen row stays chosen.
    for (int i = 0; i < TNorvik_cxSearchButtonEdit::kPageSize + 1; ++i)
        window.Key(Qt::Key_Down);
    QVERIFY(window.edit->ItemTexts().size() > TNorvik_cxSearchButtonEdit::kPageSize);
    // The first Down lands on row 0, so kPageSize + 1 of them end on row kPageSize, the first row
    // of the second page.
    QCOMPARE(window.edit->ListView()->currentIndex().row(), TNorvik_cxSearchButtonEdit::kPageSize);

    // Scrolled to its end, the list shows the whole answer in its order.
    QAbstractItemView *list = window.edit->ListView();
    // The guard ends the loop if the list never reports its end; the check after it then fails
    // instead of the test hanging.
    for (int guard = 0; window.edit->CanFetchMore() && guard < 20; ++guard) {
        list->scrollToBottom();
        QCoreApplication::processEvents();
    }
    QVERIFY(!window.edit->CanFetchMore());
    QCOMPARE(window.edit->ItemTexts(), texts);
    QCOMPARE(list->model()->rowCount(), int(whole.size()));
    // Adding the later pages must not move the chosen row, since Enter below picks by it.
    QCOMPARE(list->currentIndex().row(), TNorvik_cxSearchButtonEdit::kPageSize);

    window.Key(Qt::Key_Return);
    QCOMPARE(window.edit->CurrentItemId(), whole.at(TNorvik_cxSearchButtonEdit::kPageSize).itemId);
    QCOMPARE(window.edit->currentText(), texts.at(TNorvik_cxSearchButtonEdit::kPageSize));

    // A record the list holds but has not read yet is selected by its id.
    window.edit->hidePopup();
    window.edit->lineEdit()->clear();
    window.Type(QStringLiteral("PAR"));
    QCOMPARE(window.edit->ItemTexts().size(), TNorvik_cxSearchButtonEdit::kPageSize);
    // The last of 247 records, well beyond the page just read. Selecting by id has to look through
    // the whole answer, not only the rows shown.
    window.edit->SelectItemId(whole.last().itemId);
    QCOMPARE(window.edit->CurrentItemId(), whole.last().itemId);
    QCOMPARE(window.edit->currentText(), texts.last());
}

void tst_SearchEdit::patientsAndCombinedSearch()
{
    const int ali = Party(QStringLiteral("HASTA"), {{"ADI", "ALİ"}, {"SOYADI", "YILMAZ"}, {"TC_KIMLIK_NO", "12345678901"}});
    // Matches the name as well, but is inactive: it must be missing from the patient search and
    // present in the combined one.
    const int pasif = Party(QStringLiteral("HASTA"), {{"ADI", "ALİ"}, {"SOYADI", "KAYA"}, {"TC_KIMLIK_NO", ""}}, false);
    const int cari = Party(QStringLiteral("CARI"), {{"HESAP_UNVANI", "ALİYE ECZANESİ"}, {"HESAP_TIPI", 2}});
    const int doktor = Party(QStringLiteral("DOKTOR"), {{"ADI", "AHMET"}, {"SOYADI", "KALİ"}});
    const int kurum = Party(QStringLiteral("KURUM"), {{"ADI", "ALİ SİGORTA"}});
    THastaService hastalar(*FManager);
    TCariService cariler(*FManager);
    TDoktorService doktorlar(*FManager);
    TKurumService kurumlar(*FManager);
    TCariBaseService taraflar(*FManager);

    // The patient search lists active patients only, with the identity number.
    THastaSearchButtonProvider hasta(hastalar);
    TSearchButtonEditItems found = hasta.SearchEntity(QStringLiteral("ali "));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.at(0).itemText, QStringLiteral("ALİ YILMAZ 12345678901"));
    QCOMPARE(found.at(0).itemId, ali);

    // The combined search: patients (active or not), accounts, doctors, institutions.
    THastaCariDoktorKurumSearchButtonProvider hepsi(csgHepsi, taraflar, &hastalar, &cariler, &doktorlar, &kurumlar);
    QStringList texts;
    QList<int> ids;
    for (const auto &item : hepsi.SearchEntity(QStringLiteral("ALİ"))) {
        texts << item.itemText;
        ids << item.itemId;
        QVERIFY(hepsi.ItemObject(item));
        // The object behind an item carries the id shared with CARIBASE, whichever kind it is, so
        // itemId alone identifies the record across the four kinds.
        QCOMPARE(dynamic_cast<TEntityBase *>(hepsi.ItemObject(item))->Id(), item.itemId);
    }
    // Grouped by kind and sorted by name within a kind: AHMET KALİ, found by the end of the
    // surname, comes after ALİYE ECZANESİ because doctors follow accounts.
    QCOMPARE(texts, (QStringList{"ALİ KAYA (Hasta)", "ALİ YILMAZ (Hasta)", "ALİYE ECZANESİ (Cari)",
                                 "AHMET KALİ (Doktor)", "ALİ SİGORTA (Kurum)"}));
    QCOMPARE(ids, (QList<int>{pasif, ali, cari, doktor, kurum}));

    THastaCariDoktorKurumSearchButtonProvider ikisi(csgHepsi, taraflar, &hastalar, &cariler, nullptr, nullptr);
    // A kind whose service is null is left out: two patients and one account remain.
    QCOMPARE(ikisi.SearchEntity(QStringLiteral("ALİ")).size(), 3);

    // The selection list's record is shown by its kind, without a suffix.
    TFakeWindows windows;
    windows.Answer = kurum;
    const auto browsed = hepsi.ExecuteBrowseForm();
    QVERIFY(browsed);
    QCOMPARE(browsed->itemText, QStringLiteral("ALİ SİGORTA"));
    QVERIFY(dynamic_cast<TKurum *>(browsed->itemObject));
    QCOMPARE(windows.Opened.at(0).ClassName, QStringLiteral("TFCariBaseSec"));
    QCOMPARE(windows.Opened.at(0).Parameter(QStringLiteral("InitialCariSecimGrubu")).toInt(), int(csgHepsi));
}

void tst_SearchEdit::cardSavedFromTheEditIsShownAsSaved_data()
{
    QTest::addColumn<bool>("product");
    QTest::newRow("institution") << false;
    QTest::newRow("product") << true;
}

void tst_SearchEdit::cardSavedFromTheEditIsShownAsSaved()
{
    QFETCH(bool, product);
    // The pick below loads this record into the shared manager under its old name, which the save
    // in the card then makes out of date.
    const int id = product ? Urun(QStringLiteral("PAROL")) : Party(QStringLiteral("KURUM"), {{"ADI", "SOSYAL GÜVENLİK"}});
    TStokService stoklar(*FManager);
    TKurumService kurumlar(*FManager);
    std::shared_ptr<ISearchButtonEditProviderInterface> provider;
    if (product)
        provider = std::make_shared<TStokSearchButtonProvider>(stoklar);
    else
        provider = std::make_shared<TKurumSearchButtonProvider>(kurumlar);
    TFakeWindows windows;
    TSearchWindow window;
    window.edit->SetProvider(provider);
    QVERIFY(window.Show());
    window.Type(product ? QStringLiteral("PAR") : QStringLiteral("SOS"));
    window.Key(Qt::Key_Down);
    window.Key(Qt::Key_Return);
    QCOMPARE(window.edit->CurrentItemId(), id);

    // The card saves the record under a new name through its own service.
    windows.Answer = id;
    // Written straight to the table, past FManager, so the manager's object keeps the old name
    // until it is read again. For the institution only the KURUM row changes and ROW_VERSION in
    // CARIBASE stays as it was, so a refresh that relied on the version would miss it.
    windows.SaveInCard = [&] {
        if (product)
            exec(FDb, QStringLiteral("UPDATE STOK SET URUN_ADI = 'PAROL 500 MG', ROW_VERSION = 2 WHERE ID = ?"), {id});
        else
            exec(FDb, QStringLiteral("UPDATE KURUM SET ADI = 'SGK' WHERE CARI_ID = ?"), {id});
    };
    QTest::keyClick(window.edit, Qt::Key_F4);   // the ellipsis button
    QCOMPARE(windows.Opened.size(), 1);
    QCOMPARE(windows.Opened.at(0).ClassName, product ? QStringLiteral("TFStok") : QStringLiteral("TFKurum"));
    QCOMPARE(windows.Opened.at(0).LoadEntityId, id);
    const QString saved = product ? QStringLiteral("PAROL 500 MG") : QStringLiteral("SGK");
    QCOMPARE(window.edit->currentText(), saved);
    // The earlier results are replaced by the saved record alone.
    QCOMPARE(window.edit->ItemTexts(), QStringList{saved});
    QCOMPARE(window.edit->CurrentItemId(), id);
    if (product)
        QCOMPARE(static_cast<TStok *>(window.edit->CurrentItemObject())->UrunAdi(), saved);
    else
        QCOMPARE(static_cast<TKurum *>(window.edit->CurrentItemObject())->Adi(), saved);

    // Left without saving: the edit stays as it is.
    windows.Answer.reset();
    QTest::keyClick(window.edit, Qt::Key_F4);
    QCOMPARE(window.edit->currentText(), saved);
    QCOMPARE(window.edit->CurrentItemId(), id);
}

void tst_SearchEdit::newAccountTakesTheProvidersType_data()
{
    QTest::addColumn<int>("providerType");
    QTest::addColumn<int>("newCardType");
    QTest::newRow("wholesalers") << int(chtDepolar) << int(chtDepolar);
    QTest::newRow("pharmacies") << int(chtEczaneler) << int(chtEczaneler);
    QTest::newRow("expenses") << int(chtGenelGiderler) << int(chtGenelGiderler);
    // The one row where the two values differ: the list shows every type, but a new account needs
    // one definite type.
    QTest::newRow("every kind: a pharmacy") << int(chtHepsi) << int(chtEczaneler);
}

void tst_SearchEdit::newAccountTakesTheProvidersType()
{
    QFETCH(int, providerType);
    QFETCH(int, newCardType);
    Party(QStringLiteral("CARI"), {{"HESAP_UNVANI", "SELVİ DEPO"}, {"HESAP_TIPI", 1}});
    TCariService cariler(*FManager);
    TFakeWindows windows;
    TRecordedInteraction recorded;
    // The reply to the question asked on Enter; it has to be in place before the key is sent.
    recorded.Record->Answers = {mrYes};
    TSearchWindow window;
    window.edit->SetProvider(std::make_shared<TCariSearchButtonProvider>(cariler, TCariHesapTipi(providerType)));
    QVERIFY(window.Show());
    // No account contains this text, so the list stays closed and Enter goes to the edit, not to a
    // list.
    window.Type(QStringLiteral("YENİ DEPO"));
    QVERIFY(!window.edit->IsListDroppedDown());
    window.Key(Qt::Key_Return);   // the value is entered: not a found account
    QCOMPARE(recorded.Record->Texts(QStringLiteral("question")),
             QStringList{"Onay|[YENİ DEPO] Bulunamadı! Tanımlamak İstermisiniz?"});
    QCOMPARE(windows.Opened.size(), 1);
    QCOMPARE(windows.Opened.at(0).ClassName, QStringLiteral("TFCari"));
    // 0 opens an empty card; the typed name and the type travel as parameters.
    QCOMPARE(windows.Opened.at(0).LoadEntityId, 0);
    QCOMPARE(windows.Opened.at(0).Parameter(QStringLiteral("InitialHesapUnvani")).toString(), QStringLiteral("YENİ DEPO"));
    QCOMPARE(windows.Opened.at(0).Parameter(QStringLiteral("InitialHesapTipi")).toInt(), newCardType);

    // The selection list of the same provider is filtered by its own type.
    QTest::keyClick(window.edit, Qt::Key_Asterisk, Qt::NoModifier);
    QCOMPARE(windows.Opened.size(), 2);
    QCOMPARE(windows.Opened.at(1).ClassName, QStringLiteral("TFCariSec"));
    // For "every kind" this is still chtHepsi, not the pharmacy type the new card was given.
    QCOMPARE(windows.Opened.at(1).Parameter(QStringLiteral("InitialHesapTipi")).toInt(), providerType);
}

void tst_SearchEdit::sameNameShownAndFirstOpened()
{
    const int first = Party(QStringLiteral("KURUM"), {{"ADI", "ÖZEL SİGORTA"}});
    Party(QStringLiteral("KURUM"), {{"ADI", "ÖZEL SİGORTA"}});
    TKurumService kurumlar(*FManager);
    TFakeWindows windows;
    TRecordedInteraction recorded;
    TSearchWindow window;
    window.edit->SetProvider(std::make_shared<TKurumSearchButtonProvider>(kurumlar));
    QVERIFY(window.Show());
    // Sets the text without picking a record, so the button has to find the record by name and
    // comes upon two.
    window.edit->setEditText(QStringLiteral("ÖZEL SİGORTA"));
    window.edit->ClickButton(0);
    QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
             QStringList{"Bilgi|Aynı ada sahip birden fazla kayıt bulundu! Doğru olanı seçiniz!"});
    QCOMPARE(windows.Opened.size(), 1);
    // The lower id, of the row written first. The message does not stop the card from opening.
    QCOMPARE(windows.Opened.at(0).LoadEntityId, first);
}

void tst_SearchEdit::newPatientNameSplit()
{
    Party(QStringLiteral("HASTA"), {{"ADI", "AYŞE"}, {"SOYADI", "KARA"}});
    THastaService hastalar(*FManager);
    TFakeWindows windows;
    TRecordedInteraction recorded;
    // Used up in order: No for the first name, Yes for the second.
    recorded.Record->Answers = {mrNo, mrYes};
    TSearchWindow window;
    window.edit->SetProvider(std::make_shared<THastaSearchButtonProvider>(hastalar));
    QVERIFY(window.Show());
    window.Type(QStringLiteral("ALİ RIZA YILMAZ"));
    window.Key(Qt::Key_Return);
    QCOMPARE(windows.Opened.size(), 0);   // No: nothing
    window.edit->setFocus();
    window.edit->lineEdit()->clear();
    window.Type(QStringLiteral("ALİ RIZA YILDIZ"));
    window.Key(Qt::Key_Return);
    QCOMPARE(windows.Opened.size(), 1);
    QCOMPARE(windows.Opened.at(0).ClassName, QStringLiteral("TFHasta"));
    // The name is split at its last blank: "ALİ RIZA YILDIZ" gives "ALİ RIZA" and "YILDIZ". The
    // second surname differs from the first, so a value left from the refused try would be
    // noticed.
    QCOMPARE(windows.Opened.at(0).Parameter(QStringLiteral("InitialAdi")).toString(), QStringLiteral("ALİ RIZA"));
    QCOMPARE(windows.Opened.at(0).Parameter(QStringLiteral("InitialSoyadi")).toString(), QStringLiteral("YILDIZ"));
    QVERIFY(!window.edit->CurrentItemObject());   // the card was left unsaved
}

void tst_SearchEdit::starOpensTheSelectionList()
{
    const int id = Urun(QStringLiteral("ASPİRİN"));
    TStokService stoklar(*FManager);
    TFakeWindows windows;
    windows.Answer = id;
    TSearchWindow window;
    window.edit->SetProvider(std::make_shared<TStokSearchButtonProvider>(stoklar));
    QVERIFY(window.Show());
    // Opens the list at once, without the three characters a search needs, and the star does not
    // stay in the text.
    window.Type(QStringLiteral("*"));
    QCOMPARE(windows.Opened.size(), 1);
    QCOMPARE(windows.Opened.at(0).ClassName, QStringLiteral("TFStokSec"));
    QCOMPARE(window.edit->currentText(), QStringLiteral("ASPİRİN"));
    QCOMPARE(window.edit->CurrentItemId(), id);

    // With the drop-down button hidden "*" is typed.
    window.edit->Button(1)->setVisible(false);
    window.edit->lineEdit()->clear();
    window.Type(QStringLiteral("*"));
    // Still the one opening from before.
    QCOMPARE(windows.Opened.size(), 1);
    QCOMPARE(window.edit->currentText(), QStringLiteral("*"));
}

void tst_SearchEdit::unregisteredCardSaysSo()
{
    Party(QStringLiteral("KURUM"), {{"ADI", "SGK"}});
    TKurumService kurumlar(*FManager);
    // There is no TFakeWindows here on purpose: neither the card nor the list of institutions is
    // registered, and the runners are the real ones.
    TRecordedInteraction recorded;
    TSearchWindow window;
    window.edit->SetProvider(std::make_shared<TKurumSearchButtonProvider>(kurumlar));
    QVERIFY(window.Show());
    // Button 0 asks for the card and button 1 for the selection list; each gives its own message,
    // so two are expected.
    window.edit->ClickButton(0);
    window.edit->ClickButton(1);
    QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
             (QStringList{"Uyarı|Bu pencere bu sürümde henüz yok.", "Uyarı|Bu pencere bu sürümde henüz yok."}));
    QVERIFY(!window.edit->CurrentItemObject());
}

// Supplies main() with a QApplication, which the widgets need. The moc include has to follow
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_SearchEdit)
#include "tst_searchedit.moc"
