// The entity combo and check combo over real providers: picking by keyboard
// alone, the extra entry without object, typed names that no entry has (with
// and without an edit form), the ellipsis button, loading at the first
// drop-down, and the check combo's selected items.

#include "ProviderTestSupport.h"
#include "UiTestSupport.h"

#include "tests/harness/RecordingInteraction.h"
#include "ui/providers/EntityProviders.h"
#include "ui/EnumerationProviders.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "platform/orm/Statement.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QVBoxLayout>

using kalmora::test::TAnsweringDialogs;
using kalmora::test::TProviderDatabase;

namespace {

// Compared with the recorded question as a whole, title and text together; Question.arg("KONYA")
// fills the brackets with the name as typed.
const QString Question = QStringLiteral("Onay|[%1] Bulunamadı! Tanımlamak İstermisiniz?");

// A window with the combo under test and a line edit to leave it for.
struct TWindow {
    // Owns the combo and the line edit as its children. Next is there to receive the focus, so
    // that Tab really leaves the combo and starts its check of the typed text.
    QWidget Window;
    TNorvik_cxEntityComboBox *Combo;
    QLineEdit *Next;

    TWindow()
    {
        auto *layout = new QVBoxLayout(&Window);
        Combo = new TNorvik_cxEntityComboBox(&Window);
        Next = new QLineEdit(&Window);
        layout->addWidget(Combo);
        layout->addWidget(Next);
    }
};

} // namespace

// The tests share one database and run in the order declared. typedNameWithEditForm leaves the
// city BURSA behind, so tests before it can count on three cities and those after it cannot.
class TestEntityCombo : public QObject {
    Q_OBJECT

    TProviderDatabase FDb;
    // The services are built on this manager, so it has to be made before them and to outlive
    // them.
    std::unique_ptr<kalmora::orm::ObjectManager> FManager;
    std::unique_ptr<TSehirService> FSehirService;
    std::unique_ptr<TKurumService> FKurumService;
    // City name to database id, filled as the rows are written, so that no test relies on a
    // particular id.
    QHash<QString, int> FIds;

    // A new provider for each use, so that emptying its list with ImportExternalList in one test
    // does not reach another. All of them read through the shared FSehirService.
    std::shared_ptr<TSehirProvider> NewSehirProvider()
    {
        return std::make_shared<TSehirProvider>(*FSehirService, QStringLiteral("Aciklama"), true, true);
    }
    // The cities' dialog answers with a new city saved meanwhile.
    void InstallCityDialog(TAnsweringDialogs &aDialogs)
    {
        // The lambda keeps a reference to aDialogs while the registration lives inside that same
        // object, so the hook goes when the object does. The caller has to keep aDialogs alive for
        // as long as the combo may open the dialog.
        aDialogs.Kancalar << TProviderEditForms::GenericGrupSecimDialog.Install(
            [&aDialogs](const kalmora::orm::ClassMapping &, TGrupBase *aNew, bool, bool) {
                // aNew is null when the dialog is opened without an entry to offer, as from the
                // ellipsis button; NewText then stays empty.
                aDialogs.Call.NewText = aNew ? aNew->Aciklama() : QString();
                return aDialogs.Answer();
            });
    }

private slots:
    void initTestCase()
    {
        FDb.Open();
        // The code is the first two letters, e.g. "AD" for ADANA. The names begin so that "ANK"
        // and "İZ" each fit one city, while a single A would fit two.
        for (const QString &name : {QStringLiteral("ADANA"), QStringLiteral("ANKARA"), QStringLiteral("İZMİR")})
            FIds.insert(name, FDb.Add(std::make_unique<TSehir>(name.left(2), name)).Id());
        // One row is enough: typedNameWithoutEditFormAsksNothing takes the item at position 0 as
        // its starting choice.
        FDb.Add(std::make_unique<TKurum>(QStringLiteral("SGK"), QStringLiteral("SGK")));
        FManager = FDb.NewManager();
        FSehirService = std::make_unique<TSehirService>(*FManager);
        FKurumService = std::make_unique<TKurumService>(*FManager);
    }
    void cleanupTestCase()
    {
        // Torn down against the order of creation: the services use the manager, and the manager
        // uses the connection that Close() frees.
        FKurumService.reset();
        FSehirService.reset();
        FManager.reset();
        FDb.Close();
    }

    void picksByTypingAndEnter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("start of the name, completed, Enter") << "ANK" << int(Qt::Key_Return) << "ANKARA";
        QTest::newRow("Turkish letters, Enter") << "İZ" << int(Qt::Key_Return) << "İZMİR";
        QTest::newRow("whole name, Tab") << "ADANA" << int(Qt::Key_Tab) << "ADANA";
    }
    void picksByTypingAndEnter()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, chosen);
        kalmora::test::TRecordedInteraction recorded;
        TWindow w;
        // The last argument false fills the list at binding; itemsLoadAtTheFirstDropDown passes
        // true and starts with no items.
        w.Combo->SetProvider(NewSehirProvider(), false, false);
        QVERIFY(kalmora::test::showActive(&w.Window));
        w.Combo->setFocus();
        QTRY_VERIFY(w.Combo->hasFocus());
        // The keys go to the line edit inside the combo, one event per character, so that
        // completion works as it does for a user.
        kalmora::test::typeText(w.Combo->lineEdit(), typed);
        QTest::keyClick(w.Combo->lineEdit(), Qt::Key(key));
        QCOMPARE(w.Combo->currentText(), chosen);
        QCOMPARE(w.Combo->GetSelectedItemId(), FIds.value(chosen));
        // A name that the list has, whether completed or typed in full, must be taken without a
        // question.
        QVERIFY(recorded.Record->Entries.isEmpty());
    }

    void fixedListPicksWithTheListKeys()
    {
        TWindow w;
        w.Combo->SetProvider(std::make_shared<TEvetHayirProvider>(EnumCaptions<TEvetHayir>()), true, false);
        // Starts on the first entry, so that one step down in the list can only end on id 1.
        w.Combo->ChangeSelectedItem(0);
        QVERIFY(kalmora::test::showActive(&w.Window));
        w.Combo->setFocus();
        QTRY_VERIFY(w.Combo->hasFocus());
        QTest::keyClick(w.Combo, Qt::Key_F4);
        QTRY_VERIFY(w.Combo->view()->isVisible());
        // While the list is open its view takes the keys, so Down and Return are sent there and
        // not to the combo.
        QTest::keyClick(w.Combo->view(), Qt::Key_Down);
        QTest::keyClick(w.Combo->view(), Qt::Key_Return);
        QTRY_VERIFY(!w.Combo->view()->isVisible());
        QCOMPARE(w.Combo->GetSelectedItemId(), 1);
        QCOMPARE(w.Combo->currentText(), EnumCaptions<TEvetHayir>().at(1));
    }

    // An extra entry ("Hepsi") has no object: it stands for no id, it does
    // not make the provider read a position it does not have.
    void extraEntryWithoutObjectHasNoId()
    {
        TNorvik_cxEntityComboBox combo;
        combo.SetProvider(NewSehirProvider(), false, false);
        combo.AddItems(QStringLiteral("Hepsi"));
        // Three cities and the extra entry, which comes last at index 3. This holds because the
        // test runs before BURSA is added.
        QCOMPARE(combo.count(), 4);
        combo.setCurrentIndex(3);
        QCOMPARE(combo.currentText(), QStringLiteral("Hepsi"));
        QCOMPARE(combo.GetSelectedItemId(), -1);
        // A real city's id is above 0, so -1 cannot be mistaken for one.
        combo.setCurrentIndex(0);
        QVERIFY(combo.GetSelectedItemId() > 0);

        // Nothing is added to an empty list.
        auto empty = NewSehirProvider();
        // Gives the provider an empty list of its own, so it has no items although the database
        // has cities.
        empty->ImportExternalList({});
        combo.SetProvider(empty, false, false);
        combo.AddItems(QStringLiteral("Hepsi"));
        QCOMPARE(combo.count(), 0);
        QCOMPARE(combo.GetSelectedItemId(), -1);
    }

    void typedNameWithEditForm_data()
    {
        QTest::addColumn<bool>("define");
        // The refused row comes first, while BURSA is not yet in the database.
        QTest::newRow("No: nothing made, nothing chosen") << false;
        QTest::newRow("Yes: the dialog's new entry chosen") << true;
    }
    void typedNameWithEditForm()
    {
        QFETCH(bool, define);
        kalmora::test::TRecordedInteraction recorded;
        // Answers the one question expected. KONYA is never saved, so it stays unknown for the No
        // row, and BURSA becomes known only through the dialog.
        recorded.Record->Answers.push_back(define ? mrYes : mrNo);
        const QString name = define ? QStringLiteral("BURSA") : QStringLiteral("KONYA");
        // The dialog saves the offered city and hands back its id.
        int newId = 0;
        // The result 1 stands for a confirmed dialog, while the cancelled one in
        // ellipsisButtonSelectsTheDialogsChoice gives 2. No ids are passed yet, because the id
        // exists only once the dialog has saved the city.
        TAnsweringDialogs dialogs(1, {});
        dialogs.Kancalar << TProviderEditForms::GenericGrupSecimDialog.Install(
            [&](const kalmora::orm::ClassMapping &, TGrupBase *aNew, bool, bool) {
                dialogs.Call.NewText = aNew ? aNew->Aciklama() : QString();
                // Saved through the writing manager, not the one behind the combo's provider. The
                // combo therefore has to fetch the new city from the database before it can select
                // it.
                newId = FDb.Add(std::make_unique<TSehir>(QStringLiteral("16"), aNew->Aciklama())).Id();
                auto result = dialogs.Answer();
                // Replaces the empty list that Answer() filled in.
                result->SelectedItems() = {newId};
                return result;
            });
        TWindow w;
        w.Combo->SetProvider(NewSehirProvider(), false, false);
        QList<int> closed;
        w.Combo->Properties().SetFuncOfEditFormClosed([&closed](int aId) { closed << aId; });
        QVERIFY(kalmora::test::showActive(&w.Window));
        w.Combo->setFocus();
        QTRY_VERIFY(w.Combo->hasFocus());
        kalmora::test::typeText(w.Combo->lineEdit(), name);
        // Tab leaves the combo, and that sets off the chain: no entry has the name, the question
        // is asked, and on Yes the dialog opens with the name as a new entry.
        QTest::keyClick(w.Combo->lineEdit(), Qt::Key_Tab);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")), QStringList{Question.arg(name)});
        if (define) {
            QCOMPARE(dialogs.Call.NewText, name);
            // The callback gets the id the dialog returned, and it is called once.
            QCOMPARE(closed, QList<int>{newId});
            QCOMPARE(w.Combo->currentText(), name);
            QCOMPARE(w.Combo->GetSelectedItemId(), newId);
        } else {
            QCOMPARE(dialogs.Call.Calls, 0);
            QVERIFY(closed.isEmpty());
            QCOMPARE(w.Combo->GetSelectedItemId(), -1);
            QCOMPARE(w.Combo->currentText(), name); // kept for correcting
            // The refused name must not become an entry. The second term keeps the count right if
            // BURSA was added before, giving 4 instead of 3.
            QCOMPARE(w.Combo->count(), 3 + (FIds.contains(QStringLiteral("BURSA")) ? 1 : 0));
            // The focus comes back to the combo although Tab had moved it on; polled, as this may
            // happen after the key call returns.
            QTRY_VERIFY(w.Combo->hasFocus());
        }
        // Remembered for the count above, since the row stays in the database for the tests that
        // follow.
        if (define)
            FIds.insert(name, newId);
    }

    void typedNameWithoutEditFormAsksNothing()
    {
        kalmora::test::TRecordedInteraction recorded;
        TWindow w;
        // A provider without an edit form: there is nothing to define a new entry with, so the
        // combo has no reason to ask.
        w.Combo->SetProvider(std::make_shared<TKurumProvider>(*FKurumService, QStringLiteral("Adi")), false, false);
        QCOMPARE(w.Combo->ButtonCount(), 1); // the ellipsis went at binding
        // Starts from a chosen item, so that the -1 at the end shows the old choice was dropped
        // and did not survive under the new text.
        w.Combo->ChangeSelectedItem(w.Combo->GetProvider()->GetItemIdAtPos(0));
        QVERIFY(kalmora::test::showActive(&w.Window));
        w.Combo->setFocus();
        QTRY_VERIFY(w.Combo->hasFocus());
        w.Combo->lineEdit()->selectAll();
        kalmora::test::typeText(w.Combo->lineEdit(), QStringLiteral("BAĞKUR"));
        QTest::keyClick(w.Combo->lineEdit(), Qt::Key_Return);
        QVERIFY(recorded.Record->Entries.isEmpty());
        QCOMPARE(w.Combo->GetSelectedItemId(), -1);
    }

    void blankTextClearsTheChoice()
    {
        kalmora::test::TRecordedInteraction recorded;
        TWindow w;
        w.Combo->SetProvider(NewSehirProvider(), false, false);
        w.Combo->ChangeSelectedItem(FIds.value(QStringLiteral("ADANA")));
        QCOMPARE(w.Combo->currentText(), QStringLiteral("ADANA"));
        // Blanks alone count as no text: they clear the choice and are not looked up as an unknown
        // name, which would ask the question.
        w.Combo->lineEdit()->setText(QStringLiteral("   "));
        // Called directly because no window is shown here; the result is the id of the choice, -1
        // for none.
        QCOMPARE(w.Combo->ValidateDisplayValue(), -1);
        QCOMPARE(w.Combo->currentIndex(), -1);
        QVERIFY(recorded.Record->Entries.isEmpty());
    }

    void ellipsisButtonSelectsTheDialogsChoice()
    {
        const int adana = FIds.value(QStringLiteral("ADANA"));
        TAnsweringDialogs dialogs(1, {adana});
        InstallCityDialog(dialogs);
        TNorvik_cxEntityComboBox combo;
        combo.SetProvider(NewSehirProvider(), false, false);
        // A second button, because the city provider has an edit form; the combo over
        // TKurumProvider keeps one.
        QCOMPARE(combo.ButtonCount(), 2);
        QList<int> closed;
        combo.Properties().SetFuncOfEditFormClosed([&closed](int aId) { closed << aId; });
        // Button 1 is the ellipsis. It opens the dialog with no entry offered, so NewText stays
        // empty, and the id that comes back is both reported to the callback and selected.
        combo.ClickButton(1);
        QCOMPARE(dialogs.Call.Calls, 1);
        QVERIFY(dialogs.Call.NewText.isEmpty());
        QCOMPARE(closed, QList<int>{adana});
        QCOMPARE(combo.GetSelectedItemId(), adana);

        // A cancelled dialog selects nothing.
        TAnsweringDialogs cancelled(2, {});
        // Both answering objects are alive from here on, and the test counts on the one installed
        // last: the first would choose ADANA again.
        InstallCityDialog(cancelled);
        combo.ClickButton(1);
        // ADANA was chosen before the click, so cancelling clears the earlier choice rather than
        // keeping it.
        QCOMPARE(combo.currentIndex(), -1);
    }

    void itemsLoadAtTheFirstDropDown()
    {
        TWindow w;
        auto provider = NewSehirProvider();
        // With true as the last argument binding reads nothing; the list is filled when it first
        // opens.
        w.Combo->SetProvider(provider, false, true);
        QCOMPARE(w.Combo->count(), 0);
        QVERIFY(kalmora::test::showActive(&w.Window));
        w.Combo->showPopup();
        const int loaded = w.Combo->count();
        QCOMPARE(loaded, provider->GetItemCount());
        // A lower bound, as the number of cities depends on whether BURSA has been added by now.
        QVERIFY(loaded >= 3);
        w.Combo->hidePopup();
        // Makes a second load visible: if the combo read the provider again, its count would fall
        // to 0.
        provider->ImportExternalList({});
        w.Combo->showPopup(); // not empty: not loaded again
        QCOMPARE(w.Combo->count(), loaded);
        w.Combo->hidePopup();
    }

    void changeSelectedItemToAnUnknownIdSelectsNothing()
    {
        TNorvik_cxEntityComboBox combo;
        combo.SetProvider(std::make_shared<TEvetHayirProvider>(EnumCaptions<TEvetHayir>()), true, false);
        combo.ChangeSelectedItem(1);
        QCOMPARE(combo.currentIndex(), 1);
        // Moves from a valid choice to an id the list does not have; the old choice must go
        // instead of staying beside a request that failed.
        combo.ChangeSelectedItem(77);
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.GetSelectedItemId(), -1);
    }

    // A grid column of city names also stores the chosen city's id in its
    // value field; a name that no city has asks first.
    void gridColumnWritesTheIdIntoItsValueField()
    {
        using namespace kalmora::ui;
        kalmora::test::TRecordedInteraction recorded;
        // Meant for the second row. The first row must not ask, or it would use up this answer.
        recorded.Record->Answers.push_back(mrNo);
        kalmora::orm::ExecuteStatement(FDb.db, QStringLiteral("CREATE TABLE adres (id INTEGER PRIMARY KEY, "
                                                              "sehir_id INTEGER, sehir VARCHAR(50))"));
        // Both rows start with -1 and an empty name, so any write to either field shows.
        kalmora::orm::ExecuteStatement(FDb.db, QStringLiteral("INSERT INTO adres VALUES (1, -1, ''), (2, -1, '')"));
        TGridModel model;
        model.Open(std::make_unique<TSqlCursorRowSource>(*FDb.connection,
                                                         QStringLiteral("SELECT id, sehir_id, sehir FROM adres ORDER BY id")));
        const int sehir = model.FindColumn(QStringLiteral("sehir"));
        const int sehirId = model.FindColumn(QStringLiteral("sehir_id"));
        QVERIFY(sehir >= 0 && sehirId >= 0);
        // Has to be set before ApplyColumnProperties, which picks the column's delegate by this
        // name; the cast below checks that it did.
        model.Column(sehir).Properties = QStringLiteral("EntityComboBox");
        // Declared after the model, so it is destroyed first and does not outlive the data it
        // shows.
        TNorvik_cxGrid grid;
        grid.SetDataSource(&model);
        grid.ApplyColumnProperties();
        auto *column = qobject_cast<TEntityComboBoxDelegate *>(grid.itemDelegateForColumn(sehir));
        QVERIFY(column);
        // The last argument names the field that receives the chosen id, while the column itself
        // stores the name.
        column->Properties().SetProvider(NewSehirProvider(), false, false, column, QStringLiteral("sehir_id"));
        QVERIFY(kalmora::test::showActive(&grid));

        grid.setCurrentIndex(model.index(0, sehir));
        QVERIFY(grid.OpenEditor());
        auto *editor = qobject_cast<TNorvik_cxEntityComboBox *>(grid.ActiveEditor());
        QVERIFY(editor);
        QCOMPARE(editor->ButtonCount(), 2); // the column's provider has an edit form
        editor->lineEdit()->selectAll();
        kalmora::test::typeText(editor->lineEdit(), QStringLiteral("İZMİR"));
        // Posting checks the typed name and writes twice into the same row: İZMİR into sehir and
        // its id into sehir_id.
        grid.PostEditor();
        QCOMPARE(model.data(model.index(0, sehir), Qt::EditRole).toString(), QStringLiteral("İZMİR"));
        QCOMPARE(model.data(model.index(0, sehirId), Qt::EditRole).toInt(), FIds.value(QStringLiteral("İZMİR")));
        QVERIFY(recorded.Record->Entries.isEmpty());

        // Refused: the cell keeps its value, asked once.
        grid.setCurrentIndex(model.index(1, sehir));
        QVERIFY(grid.OpenEditor());
        editor = qobject_cast<TNorvik_cxEntityComboBox *>(grid.ActiveEditor());
        editor->lineEdit()->selectAll();
        kalmora::test::typeText(editor->lineEdit(), QStringLiteral("SİVAS"));
        grid.PostEditor();
        // One entry in the list means one question, although closing an editor can bring both a
        // loss of focus and a commit.
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")), QStringList{Question.arg(QStringLiteral("SİVAS"))});
        // After the No neither field may change: a name without its id, or the other way round,
        // would leave the row contradicting itself.
        QCOMPARE(model.data(model.index(1, sehirId), Qt::EditRole).toInt(), -1);
        QCOMPARE(model.data(model.index(1, sehir), Qt::EditRole).toString(), QString());
    }

    void checkComboSelectedItems()
    {
        // Items A, B, C and a second B (a text that two items carry).
        auto provider = std::make_shared<TStokFisTipiProvider>(
            QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("B")});
        TNorvik_cxEntityCheckComboBox combo;
        combo.SetProvider(provider, true);
        QCOMPARE(combo.count(), 4);
        // With nothing checked the combo shows "Hepsi" and not an empty text.
        QCOMPARE(combo.DisplayText(), QStringLiteral("Hepsi"));
        combo.CheckItem(QStringLiteral("B"));
        // An item can be checked by its text or by its object; position 2 is C.
        combo.CheckItem(provider->GetItemAtPos(2).itemObject);
        QCOMPARE(combo.StatesString(), QStringLiteral("0110")); // only the first B
        QCOMPARE(combo.GetSelectedCount(), 2);
        // Selected items are numbered in list order among the checked ones: 0 is the first B at
        // position 1, and 1 is C at position 2.
        QCOMPARE(combo.GetSelectedItem(0), provider->GetItemAtPos(1).itemObject);
        QCOMPARE(combo.GetSelectedItem(1), provider->GetItemAtPos(2).itemObject);
        QCOMPARE(combo.GetSelectedItem(2), nullptr);
        QCOMPARE(combo.GetSelectedItemId(1), 2);
        // Past the last checked item the id is 0, not -1 as in the single-choice combo. An extra
        // entry gives 0 too, so GetSelectedCount is the way to tell how many there are.
        QCOMPARE(combo.GetSelectedItemId(2), 0);
        QCOMPARE(combo.GetSelectedItemText(0), QStringLiteral("B"));
        QCOMPARE(combo.GetSelectedItemText(2), QString());
        QCOMPARE(combo.GetSelectedItems(), QVariantList({1, 2}));
        QCOMPARE(combo.DisplayText(), QStringLiteral("B;C"));
        // Unchecking by text leaves B alone, so the ids go from 1, 2 to 1.
        combo.UnCheckItem(QStringLiteral("C"));
        QCOMPARE(combo.GetSelectedItems(), QVariantList({1}));
        combo.CheckAll();
        QCOMPARE(combo.GetSelectedCount(), 4);
        combo.UnCheckAll();
        QCOMPARE(combo.GetSelectedItems(), QVariantList());

        // An extra entry checked has no id.
        combo.AddItems(QStringLiteral("Diğer"));
        combo.CheckItem(QStringLiteral("Diğer"));
        // The entry still takes its place in the selection, so GetSelectedItems holds one 0 and is
        // not empty.
        QCOMPARE(combo.GetSelectedItemId(0), 0);
        QCOMPARE(combo.GetSelectedItems(), QVariantList({0}));
    }

    void checkComboTicksByKeyboard()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *combo = new TNorvik_cxEntityCheckComboBox(&window);
        layout->addWidget(combo);
        combo->SetProvider(std::make_shared<TEvetHayirProvider>(EnumCaptions<TEvetHayir>()), true);
        QVERIFY(kalmora::test::showActive(&window));
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        QTest::keyClick(combo, Qt::Key_F4);
        QTRY_VERIFY(combo->view()->isVisible());
        // Which row Down lands on depends on where the list starts, so the test ticks whatever is
        // current and looks up its position afterwards.
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Space);
        QVERIFY(combo->view()->isVisible()); // stays open while ticking
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        QTRY_VERIFY(!combo->view()->isVisible());
        // Esc closes the list but does not take the tick back.
        QCOMPARE(combo->GetSelectedCount(), 1);
        // Finds the ticked position from the states, e.g. "01" gives 1, and expects the provider's
        // id for that position.
        QCOMPARE(combo->GetSelectedItemId(0), combo->GetProvider()->GetItemIdAtPos(combo->StatesString().indexOf(u'1')));
    }
};

QTEST_MAIN(TestEntityCombo)
#include "tst_entitycombo.moc"
