/*
 * Launches sample windows built on TFRepoForm and checks how they take parameters, how they show
 * and what they leave behind. TFSampleKart stands for a card with one input and a result,
 * TFSampleLines for a window around a grid fed from memory. A launch runs in two steps:
 * CreateAndSetupForm builds the window and writes its properties, then Execute takes ownership and
 * shows it modal, as an MDI child or as a free window. Whatever a test needs after that, a share
 * of the result or a QPointer, has to be taken before the form is moved into Execute. Expected
 * dialogs are registered beforehand too, because a modal Execute returns only when its window has
 * closed.
 */
#include "UiTestSupport.h"

#include "common/ApplicationExceptions.h"
#include "tests/ui/GridTestSupport.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoForm.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/FormResult.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"

#include <QDate>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace kalmora::test;
using kalmora::ui::TDevExpressGridProperties;
using kalmora::ui::TNorvik_cxGrid;

namespace {

// A small card: parameters as properties, one text input, a save that hands
// back the saved id and closes when asked to.
class TFSampleKart : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(bool CloseAfterSave MEMBER CloseAfterSave)
    Q_PROPERTY(int EntityId MEMBER EntityId)
    Q_PROPERTY(QString Kod MEMBER Kod)
    Q_PROPERTY(QDate Tarih MEMBER Tarih)
    Q_PROPERTY(quintptr ResultListPointer MEMBER ResultListPointer)
public:
    // The result starts as Closed with EntityId -1, and it stays that way if the window is left
    // without Save. The layout is set on the form itself, so a test can add further widgets
    // through layout().
    explicit TFSampleKart(QWidget *aOwner = nullptr) : TFRepoForm(aOwner)
    {
        setWindowTitle(QStringLiteral("Stok Kartı"));
        auto *layout = new QVBoxLayout(this);
        Adi = new TNorvik_cxTextEdit(this);
        Adi->setObjectName(QStringLiteral("edtAdi"));
        layout->addWidget(Adi);
        FResult->SetResult(FormResultCode::Closed);
        FResult->SetValue(QStringLiteral("EntityId"), -1);
    }

    // Public, not a property: no parameter may reach it.
    int Hidden() const { return 0; }

    // Gives out a share of the result, not a copy: the caller sees what a later Save writes and
    // can still read it once the window is destroyed.
    std::shared_ptr<TFormResult> FormResult() const { return FResult; }

    // Always stores the values and clears the modified state, but sets Ok and closes only with
    // CloseAfterSave. Without it the result holds EntityId 42 while its code is still Closed.
    void Save()
    {
        FResult->SetValue(QStringLiteral("EntityId"), 42);
        FResult->SetValue(QStringLiteral("Adi"), Adi->text());
        InputControlManager()->SetModified(false);
        if (CloseAfterSave) {
            FResult->SetResult(FormResultCode::Ok);
            SetModalResult(FormResultCode::Ok);
        }
    }

    bool CloseAfterSave = false;
    int EntityId = -1;
    QString Kod;
    QDate Tarih;
    // The address of a caller's list carried as an integer, so that it fits into a parameter pair.
    // The card neither owns nor reads the list.
    quintptr ResultListPointer = 0;
    TNorvik_cxTextEdit *Adi;

private:
    std::shared_ptr<TFormResult> FResult = std::make_shared<TFormResult>();
};

// A document-like window: a line grid over rows in memory.
class TFSampleLines : public TFRepoForm {
    Q_OBJECT
public:
    // The model is opened on its rows before the grid is attached, and Prepare runs on a grid that
    // already has its data source.
    TFSampleLines() : TFRepoForm(nullptr)
    {
        auto *layout = new QVBoxLayout(this);
        // The model takes ownership two lines below; Source stays as a plain pointer for reading
        // what was posted and must not be deleted here.
        Source = new kalmora::test::TListRowSource({{.FieldName = QStringLiteral("ad")}},
                                                    {{QStringLiteral("ÇAY")}, {QStringLiteral("OK")}});
        Model.Open(std::unique_ptr<kalmora::ui::IGridRowSource>(Source));
        Grid = new TNorvik_cxGrid(this);
        Grid->SetDataSource(&Model);
        TDevExpressGridProperties::Prepare(Grid, false, false, true, true, true);
        layout->addWidget(Grid);
    }
    // Members are destroyed before the QWidget base deletes its children, so without this the grid
    // would outlive Model while still showing it. Deleting a child also removes it from its
    // parent, so it is not freed twice.
    ~TFSampleLines() override { delete Grid; } // before the model it shows

    // Raises on plus only, as a document raises the line's quantity.
    void HandleGridPlusMinus(int &aKey, bool &aHandled) override
    {
        // Noted before the decision, so the list shows every key offered, including a minus that
        // is then left unhandled.
        PlusMinusKeys << aKey;
        aHandled = aKey == Qt::Key_Plus;
    }
    QList<int> PlusMinusKeys;

    kalmora::ui::TGridModel Model;
    kalmora::test::TListRowSource *Source;
    TNorvik_cxGrid *Grid;
};

// Compared letter for letter with the raised message, which puts the property's name in front:
// "Yok Property Name Not Found! ...".
const QString NotFound = QStringLiteral(" Property Name Not Found! Check It Should Be Published Poperty!");

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name without that ending.
class tst_RepoForm : public QObject {
    Q_OBJECT
private slots:
    void parameters_data();
    void parameters();
    void modalCard();
    void mdiCard();
    void showKind_data();
    void showKind();
    void escInGrid();
    void f2AndCtrlMInGrid();
    void gridPlusMinus();
    void captionMarker_data();
    void captionMarker();
    void formResult();
    void selectionResult();
    void wheelLeavesPlainControlsUnlessFocused_data();
    void wheelLeavesPlainControlsUnlessFocused();
};

// "pairs" alternates names and values. The last three columns are the form's state after the call,
// also for rows that raise, so they show how much was written before the error.
void tst_RepoForm::parameters_data()
{
    QTest::addColumn<QVariantList>("pairs");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("closeAfterSave");
    QTest::addColumn<int>("entityId");
    QTest::addColumn<QString>("kod");

    QTest::newRow("none") << QVariantList{} << QString() << false << -1 << QString();
    QTest::newRow("names without case")
        << QVariantList{QStringLiteral("closeaftersave"), true, QStringLiteral("ENTITYID"), 7, QStringLiteral("kOD"),
                        QStringLiteral("ABC")}
        << QString() << true << 7 << QStringLiteral("ABC");
    // Pairs are written in their order, so the second one turns true back into false.
    QTest::newRow("later pair wins")
        << QVariantList{QStringLiteral("CloseAfterSave"), true, QStringLiteral("CloseAfterSave"), false}
        << QString() << false << -1 << QString();
    QTest::newRow("number as text") << QVariantList{QStringLiteral("EntityId"), QStringLiteral("12")} << QString()
                                    << false << 12 << QString();
    // Three entries cannot form pairs. CloseAfterSave stays false although its own pair is
    // complete: the count is checked before anything is written.
    QTest::newRow("odd") << QVariantList{QStringLiteral("CloseAfterSave"), true, QStringLiteral("Kod")}
                         << QStringLiteral("Every Property Should Have Name and Value!") << false << -1 << QString();
    // Pairs ahead of the failing one are not taken back: Kod keeps "A" when "Yok" raises.
    QTest::newRow("unknown") << QVariantList{QStringLiteral("Kod"), QStringLiteral("A"), QStringLiteral("Yok"), 1}
                             << QStringLiteral("Yok") + NotFound << false << -1 << QStringLiteral("A");
    QTest::newRow("public, not a property") << QVariantList{QStringLiteral("Hidden"), 1}
                                            << QStringLiteral("Hidden") + NotFound << false << -1 << QString();
    // "abc" does not convert to int, so EntityId keeps -1 and the message quotes both name and
    // value. In contrast, "12" above is converted.
    QTest::newRow("value it cannot take") << QVariantList{QStringLiteral("EntityId"), QStringLiteral("abc")}
                                          << QStringLiteral("\"EntityId\" özelliğine \"abc\" değeri yazılamadı.")
                                          << false << -1 << QString();
}

void tst_RepoForm::parameters()
{
    QFETCH(QVariantList, pairs);
    QFETCH(QString, error);

    // The form the launcher would get: checked through SetFormParameters to see
    // what was written before an error.
    TFSampleKart form;
    // Stays empty when nothing is raised, so a single comparison with the error column covers good
    // and bad rows alike.
    QString raised;
    try {
        TFRepoForm::SetFormParameters(&form, pairs);
    } catch (const Exception &e) {
        raised = e.Message();
    }
    QCOMPARE(raised, error);
    QTEST(form.CloseAfterSave, "closeAfterSave");
    QTEST(form.EntityId, "entityId");
    QTEST(form.Kod, "kod");
    // QObject::setProperty adds a dynamic property when the name is not declared. An unknown name
    // such as "Yok" must raise without leaving one behind.
    QVERIFY(form.dynamicPropertyNames().isEmpty());

    // CreateAndSetupForm gives the window or raises (and frees it).
    if (error.isEmpty()) {
        auto created = TFRepoForm::CreateAndSetupForm<TFSampleKart>(nullptr, pairs);
        QVERIFY(created);
        QTEST(created->CloseAfterSave, "closeAfterSave");
        // Creating and setting up does not show the window; that is left to Execute.
        QVERIFY(!created->isVisible());
    } else {
        QVERIFY_THROWS_EXCEPTION(Exception, TFRepoForm::CreateAndSetupForm<TFSampleKart>(nullptr, pairs));
    }
}

// Opened without an MDI owner: modal in a dialog, typed text upper-cased by
// the Turkish filter, the marker while modified, result read after the window
// is gone.
void tst_RepoForm::modalCard()
{
    QList<int> list;
    auto form = TFRepoForm::CreateAndSetupForm<TFSampleKart>(
        nullptr, {QStringLiteral("CloseAfterSave"), true, QStringLiteral("Tarih"), QDate(2026, 12, 18),
                  QStringLiteral("ResultListPointer"), quintptr(&list)});
    QCOMPARE(form->Tarih, QDate(2026, 12, 18));
    QCOMPARE(reinterpret_cast<QList<int> *>(form->ResultListPointer), &list);
    // Taken before the form is moved into Execute, after which only this share and the guarded
    // pointer may be used.
    const std::shared_ptr<TFormResult> result = form->FormResult();
    QPointer<TFSampleKart> watched = form.get();

    bool modal = false;
    QString captionWhileEdited;
    QString captionAfterSave;
    TDialogAnswers dialogs;
    // The lambda runs while Execute is still waiting. It copies what it sees into locals, because
    // the card no longer exists when they are compared.
    dialogs.expectWindow<TFSampleKart>(QStringLiteral("Stok Kartı"), [&](QWidget *dialog) {
        // The card is not the dialog itself but sits inside one, so its window() must be the
        // QDialog.
        modal = qobject_cast<QDialog *>(dialog) && dialog->isModal() && watched->window() == dialog;
        QVERIFY(watched->IsVisible());
        // The card never registers its input; the manager has to know Adi all the same.
        QVERIFY(watched->InputControlManager()->GetControlProperties(watched->Adi));
        watched->Adi->setFocus();
        typeText(watched->Adi, QStringLiteral("istanbul ışık"));
        captionWhileEdited = dialog->windowTitle();
        TFSampleKart *card = watched;
        // Cleared here by hand so that the caption can be read while the window is open; Save
        // clears it as well but closes the dialog at once.
        card->InputControlManager()->SetModified(false);
        captionAfterSave = dialog->windowTitle();
        card->Save();
    });
    QCOMPARE(TFRepoForm::Execute(std::move(form)), FormResultCode::Ok);
    QVERIFY(modal);
    QCOMPARE(captionWhileEdited, QStringLiteral("(Düzeltme) Stok Kartı"));
    QCOMPARE(captionAfterSave, QStringLiteral("Stok Kartı"));
    // The guarded pointer is null as soon as Execute returns, so a modal form is freed without
    // waiting for further events.
    QVERIFY(!watched);
    QCOMPARE(result->Result(), FormResultCode::Ok);
    QCOMPARE(result->GetValue(QStringLiteral("EntityId")).toInt(), 42);
    // Turkish casing keeps the two letters apart: i becomes İ and ı becomes I. Plain upper-casing
    // would give "ISTANBUL" with a dotless I.
    QCOMPARE(result->GetValue(QStringLiteral("Adi")).toString(), QStringLiteral("İSTANBUL IŞIK"));

    // Left with Esc: cancelled, the result keeps its initial code.
    auto second = TFRepoForm::CreateAndSetupForm<TFSampleKart>(nullptr);
    const std::shared_ptr<TFormResult> secondResult = second->FormResult();
    dialogs.expectWindow<TFSampleKart>(QStringLiteral("Stok Kartı"),
                                       [](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    // Two separate codes: Esc makes Execute return Cancel, while the card's own result is written
    // only by Save and keeps Closed and -1.
    QCOMPARE(TFRepoForm::Execute(std::move(second)), FormResultCode::Cancel);
    QCOMPARE(secondResult->Result(), FormResultCode::Closed);
    QCOMPARE(secondResult->GetValue(QStringLiteral("EntityId")).toInt(), -1);
}

// Opened by the main window: a non-modal MDI child that frees itself on close,
// while the opener's share of its result stays valid and keeps what a later
// save writes.
void tst_RepoForm::mdiCard()
{
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    QVERIFY(showActive(&main));

    auto form = TFRepoForm::CreateAndSetupForm<TFSampleKart>(&main, {QStringLiteral("CloseAfterSave"), false});
    std::shared_ptr<TFormResult> result = form->FormResult();
    QPointer<TFSampleKart> card = form.get();
    // A non-modal launch returns 0 right away with the window still open, so the outcome has to be
    // read from the shared result.
    QCOMPARE(TFRepoForm::Execute(std::move(form)), 0);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(area->subWindowList().size(), 1);
    QMdiSubWindow *sub = area->subWindowList().first();
    // Unlike the modal case there is no dialog in between: the card is the subwindow's direct
    // widget.
    QCOMPARE(sub->widget(), card.data());
    QVERIFY(QTest::qWaitForWindowExposed(card));

    card->Adi->setFocus();
    typeText(card->Adi, QStringLiteral("ç"));
    QCOMPARE(card->Adi->text(), QStringLiteral("Ç"));
    QCOMPARE(sub->windowTitle(), QStringLiteral("(Düzeltme) Stok Kartı"));
    card->Save(); // stays open without CloseAfterSave
    QCOMPARE(sub->windowTitle(), QStringLiteral("Stok Kartı"));
    QVERIFY(card);

    sub->close();
    // The card may be deleted only once events are processed, so the check retries instead of
    // testing once.
    QTRY_VERIFY(!card);
    QVERIFY(area->subWindowList().isEmpty());
    // The card's share went with it and nothing else kept one, so the opener holds the last.
    QCOMPARE(result.use_count(), 1);
    QCOMPARE(result->GetValue(QStringLiteral("EntityId")).toInt(), 42);
    QCOMPARE(result->GetValue(QStringLiteral("Adi")).toString(), QStringLiteral("Ç"));
}

void tst_RepoForm::showKind_data()
{
    QTest::addColumn<bool>("mdiOwner");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("modal");

    // Each row forces the opposite of the owner's default, which is an MDI child with a main
    // window and a modal dialog without one.
    QTest::newRow("mdi owner, forced modal") << true << int(fskModal) << true;
    QTest::newRow("no owner, forced non-modal") << false << int(fskNormal) << false;
}

void tst_RepoForm::showKind()
{
    QFETCH(bool, mdiOwner);
    QFETCH(int, kind);
    QFETCH(bool, modal);

    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    QVERIFY(showActive(&main));

    auto form = TFRepoForm::CreateAndSetupForm<TFSampleKart>(mdiOwner ? &main : nullptr);
    QPointer<TFSampleKart> card = form.get();
    bool sawModal = false;
    TDialogAnswers dialogs;
    // Only the modal row expects a dialog. In the other one sawModal simply stays false, which is
    // what the comparison below wants.
    if (modal)
        dialogs.expectWindow<TFSampleKart>(QStringLiteral("Stok Kartı"), [&](QWidget *dialog) {
            sawModal = dialog == card->window();
            card->SetModalResult(FormResultCode::Ok);
        });
    const int code = TFRepoForm::Execute(std::move(form), TFormShowKind(kind));
    QCOMPARE(sawModal, modal);
    // Holds for both rows: a forced modal card leaves no subwindow even though its owner has an
    // MDI area.
    QVERIFY(area->subWindowList().isEmpty());
    if (modal) {
        QCOMPARE(code, FormResultCode::Ok);
        QVERIFY(!card);
    } else {
        QCOMPARE(code, 0);
        // Without an owner or a dialog the card is a top-level window of its own, and closing it
        // must still free it.
        QVERIFY(card && card->isWindow() && card->isVisible());
        card->close();
        QTRY_VERIFY(!card);
    }
}

// Esc ends a grid's insert without closing the window; the next Esc closes it.
void tst_RepoForm::escInGrid()
{
    auto form = std::make_unique<TFSampleLines>();
    QPointer<TFSampleLines> lines = form.get();
    int rowsAfterFirstEsc = -1;
    bool openAfterFirstEsc = false;
    TDialogAnswers dialogs;
    // The test's window has no title.
    dialogs.expectWindow<TFSampleLines>({}, [&](QWidget *dialog) {
        QVERIFY(showActive(dialog)); // keys reach the active window only
        lines->Grid->setFocus();
        lines->Grid->setCurrentIndex(lines->Model.index(0, 0));
        QTest::keyClick(lines->Grid, Qt::Key_Insert);
        QCOMPARE(lines->Model.State(), kalmora::ui::TDataSetState::dsInsert);
        // Insert may have opened a cell editor, which then has the keyboard, so Esc goes to the
        // editor if there is one and otherwise to the grid.
        QWidget *target = lines->Grid->ActiveEditor() ? lines->Grid->ActiveEditor() : lines->Grid;
        QTest::keyClick(target, Qt::Key_Escape);
        // Insert had added a third row; the first Esc must bring the count back to 2.
        rowsAfterFirstEsc = lines->Model.rowCount();
        openAfterFirstEsc = dialog->isVisible();
        // The receiver is looked up again because the first Esc may have closed the editor that
        // target points to.
        QWidget *focus = dialog->focusWidget();
        QVERIFY(keyClickActive(focus ? focus : dialog, Qt::Key_Escape));
    });
    QCOMPARE(TFRepoForm::Execute(std::move(form), fskModal), FormResultCode::Cancel);
    QCOMPARE(rowsAfterFirstEsc, 2);
    QVERIFY(openAfterFirstEsc);
    QVERIFY(!lines);
}

void tst_RepoForm::f2AndCtrlMInGrid()
{
    TFSampleLines form;
    QVERIFY(showActive(&form));
    form.Grid->setFocus();

    // F2 posts the row being edited, the typed cell included.
    form.Grid->setCurrentIndex(form.Model.index(1, 0));
    QTest::keyClick(form.Grid, Qt::Key_Return); // edit the row
    QCOMPARE(form.Model.State(), kalmora::ui::TDataSetState::dsEdit);
    QVERIFY(form.Grid->OpenEditor());
    auto *editor = qobject_cast<QLineEdit *>(form.Grid->ActiveEditor());
    QVERIFY(editor);
    editor->selectAll();
    typeText(editor, QStringLiteral("şeker"));
    // Sent to the cell editor and not to the grid, so the typed text has to be committed before
    // the row is posted.
    QTest::keyClick(editor, Qt::Key_F2);
    QCOMPARE(form.Model.State(), kalmora::ui::TDataSetState::dsBrowse);
    // One entry means the row was posted exactly once, with "şeker" already upper-cased to
    // "ŞEKER".
    QCOMPARE(form.Source->Posted, (QList<QVariantList>{{QStringLiteral("ŞEKER")}}));

    // Ctrl+M in a cell editor acts as Enter: the value goes into the row.
    form.Grid->setCurrentIndex(form.Model.index(0, 0));
    QTest::keyClick(form.Grid, Qt::Key_Return);
    QVERIFY(form.Grid->OpenEditor());
    editor = qobject_cast<QLineEdit *>(form.Grid->ActiveEditor());
    QVERIFY(editor);
    editor->selectAll();
    typeText(editor, QStringLiteral("su"));
    QTest::keyClick(editor, Qt::Key_M, Qt::ControlModifier);
    QCoreApplication::processEvents(); // the delegate commits queued
    QVERIFY(!form.Grid->ActiveEditor());
    QCOMPARE(form.Model.Value(0, 0).toString(), QStringLiteral("SU"));
}

// Keypad plus and minus in a grid are offered to the window; the plain keys are not.
void tst_RepoForm::gridPlusMinus()
{
    TFSampleLines form;
    QVERIFY(showActive(&form));
    form.Grid->setFocus();
    form.Grid->setCurrentIndex(form.Model.index(0, 0));
    QTest::keyClick(form.Grid, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(form.Grid, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(form.Grid, Qt::Key_Plus);
    // The third press lacks the keypad modifier and is missing from the list. Minus is in it
    // although the window left it unhandled.
    QCOMPARE(form.PlusMinusKeys, (QList<int>{Qt::Key_Plus, Qt::Key_Minus}));
}

void tst_RepoForm::captionMarker_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("expected");

    QTest::newRow("set") << QStringLiteral("Stok Kartı") << true << QStringLiteral("(Düzeltme) Stok Kartı");
    // A marker that is already there is not added a second time.
    QTest::newRow("set twice") << QStringLiteral("(Düzeltme) Stok Kartı") << true
                               << QStringLiteral("(Düzeltme) Stok Kartı");
    QTest::newRow("cleared") << QStringLiteral("(Düzeltme) Stok Kartı") << false << QStringLiteral("Stok Kartı");
    QTest::newRow("blanks trimmed") << QStringLiteral("  Stok Kartı ") << false << QStringLiteral("Stok Kartı");
    // The marker is recognised without its blank and written back in the usual form, giving
    // "(Düzeltme) Kart".
    QTest::newRow("marker without blank") << QStringLiteral("(Düzeltme)Kart") << true
                                          << QStringLiteral("(Düzeltme) Kart");
}

void tst_RepoForm::captionMarker()
{
    QFETCH(QString, caption);
    QFETCH(bool, modified);
    QFETCH(QString, expected);
    QCOMPARE(TFRepoForm::ModifiedCaption(caption, modified), expected);

    // The same rows through a live form. The title has to be set first, as SetModified rewrites
    // it; the "blanks trimmed" row shows that it does so even when setting false on a form nobody
    // has edited.
    TFSampleKart form;
    form.setWindowTitle(caption);
    form.InputControlManager()->SetModified(modified);
    QCOMPARE(form.windowTitle(), expected);
}

void tst_RepoForm::formResult()
{
    TFormResult result;
    QCOMPARE(result.Result(), 0);
    QCOMPARE(result.Count(), 0);
    QVERIFY(result.GetValue(QStringLiteral("Kod")).isNull());
    // The default is only handed back, not stored: Count is still 1 after EntityId is set below.
    QCOMPARE(result.GetValue(QStringLiteral("Kod"), 5).toInt(), 5);

    result.SetValue(QStringLiteral("EntityId"), 1);
    result.SetValue(QStringLiteral("EntityId"), 2);
    QCOMPARE(result.Count(), 1);
    QCOMPARE(result.GetValue(QStringLiteral("EntityId")).toInt(), 2);

    // Names in a result are case-sensitive, unlike the names of form parameters, so this adds a
    // second value and leaves EntityId at 2.
    result.SetValue(QStringLiteral("entityid"), 3);
    QCOMPARE(result.Count(), 2);
    QCOMPARE(result.GetValue(QStringLiteral("EntityId")).toInt(), 2);
    QCOMPARE(result.GetValue(QStringLiteral("entityid")).toInt(), 3);
}

void tst_RepoForm::selectionResult()
{
    TSelectionResult<int> result;
    QCOMPARE(result.Result(), 0);
    QVERIFY(result.SelectedItems().isEmpty());
    // SelectedItems gives access to the list itself, so items appended here are seen by the next
    // call, in the order they were added and unsorted.
    result.SelectedItems() << 30 << 10 << 20;
    result.SetResult(FormResultCode::Ok);
    QCOMPARE(result.SelectedItems(), (QList<int>{30, 10, 20}));
    QCOMPARE(result.Result(), FormResultCode::Ok);
}

void tst_RepoForm::wheelLeavesPlainControlsUnlessFocused_data()
{
    QTest::addColumn<bool>("combo");
    QTest::newRow("drop-down") << true;
    QTest::newRow("spin box") << false;
}

// A plain Qt drop-down or spin box on a long card (not one of the own input
// controls): the wheel over it scrolls the card and leaves its value, and
// changes it only once the user is in it.
void tst_RepoForm::wheelLeavesPlainControlsUnlessFocused()
{
    QFETCH(bool, combo);
    TFSampleKart form;
    auto *area = new QScrollArea(&form);
    form.layout()->addWidget(area);
    auto *card = new QWidget;
    // Far taller than the 240 pixel form, so the scroll area has something to scroll.
    card->setMinimumHeight(2000);
    QWidget *control = nullptr;
    // Reads either control as text, so the checks below need not know which one is under test.
    std::function<QString()> value;
    if (combo) {
        auto *c = new QComboBox(card);
        c->addItems({QStringLiteral("Renk Seçilmedi"), QStringLiteral("Kahverengi"), QStringLiteral("Mavi")});
        control = c;
        value = [c] { return c->currentText(); };
    } else {
        auto *c = new QSpinBox(card);
        c->setValue(5);
        control = c;
        value = [c] { return c->text(); };
    }
    control->setGeometry(10, 50, 200, 25);
    area->setWidget(card);
    form.resize(320, 240);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Puts the focus elsewhere first, since showing the form could have given it to the control
    // under test.
    form.Adi->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(form.Adi->hasFocus(), 5000);

    const QString before = value();
    // A real turn of the wheel goes through the application to the control
    // under the mouse, then to its parents while nobody takes it.
    auto wheel = [&] {
        const QPointF at(20, 10);
        // An angle of -120 is one notch down. The drop-down stands on its first item and can only
        // move that way, to "Kahverengi"; the spin box can go from 5 to 4.
        QWheelEvent e(at, control->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(control, &e);
        return e.isAccepted();
    };
    QVERIFY(!wheel());
    QCOMPARE(value(), before);
    // The wheel must not bring the focus either, or the next notch would already change the value.
    QVERIFY(!control->hasFocus());

    control->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(control->hasFocus(), 5000);
    // The same notch is now accepted by the control and has to change its value.
    QVERIFY(wheel());
    QVERIFY(value() != before);
}

// The moc output is included after this because classes with Q_OBJECT are defined in this source
// file itself and not in a header.
QTEST_MAIN(tst_RepoForm)
#include "tst_repoform.moc"
