/*
 * Drives a grid's editing from the keyboard and mouse, and holds small set-up helpers for number
 * formats, combo items, tool bars and tree lists. Prepare attaches one properties object to a
 * grid; the grid then passes its key, mouse and focus events to it, and a true result means the
 * event is used up. The event methods decide by the flags Prepare set and by the model's State(),
 * then act through the model and the grid. Row marks live in the model, and changes made to them
 * here first go through accept().
 */
#include "ui/DevExpressHelpers.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDates.h"
#include "data/VeritabaniHatasi.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxDBTreeList.h"
#include "ui/Norvik_cxGrid.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QToolBar>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace kalmora::ui {

// The bare throw raises the current exception again to sort it by type; with none being handled it
// would end the program. EAbort is caught first so that no broader catch below can show it.
void ShowHandlerException()
{
    try {
        throw;
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), HataMesaji(e));
    }
}

bool IsCheckCell(const TGridModel *aModel, const QModelIndex &aIndex)
{
    return aModel && aIndex.isValid() && aIndex.column() < aModel->Columns().size() &&
           aModel->Columns().at(aIndex.column()).Properties == CheckBoxProperties &&
           (aIndex.flags() & Qt::ItemIsEditable);
}

TDevExpressGridProperties::TDevExpressGridProperties(TNorvik_cxGrid *aGrid) : QObject(aGrid), GridView(aGrid) {}

TGridModel *TDevExpressGridProperties::model() const
{
    return GridView->DataSource();
}

TDevExpressGridProperties *TDevExpressGridProperties::Prepare(TNorvik_cxGrid *AGridView, bool AIncSearch,
                                                              bool AFilter, bool ADelete, bool AEdit, bool AInsert,
                                                              bool AInsertOnEnter, bool ADeleteColumn,
                                                              bool AMultiSelect, bool AAdviceColumn)
{
    TDevExpressGridProperties *p = AGridView->GridProperties;
    if (!p) {
        p = new TDevExpressGridProperties(AGridView); // owned by the grid
        AGridView->GridProperties = p;
        // The connections are made on the first call only, so the grid needs its DataSource by
        // then for the marks to be dropped with the rows.
        if (TGridModel *m = p->model()) {
            // The marks go whenever the rows go.
            connect(m, &TGridModel::RowAboutToBeDeleted, p, [p] { p->ClearSelection(); });
            connect(m, &TGridModel::DataSetClosed, p, [p] { p->ClearSelection(); });
        }
        // The button columns of the first call stay; later calls only set the flags.
        p->PrepareAdviceColumn(AAdviceColumn);
        p->PrepareDeleteColumn(ADeleteColumn);
    }
    p->IncSearch = AIncSearch;
    p->Filtering = AFilter;
    p->Editing = AEdit;
    p->Deleting = ADelete;
    p->Inserting = AInsert;
    p->InsertOnEnter = AInsertOnEnter;
    p->ShowDeleteColumn = ADeleteColumn;
    p->ShowAdviceColumn = AAdviceColumn;
    // Grid mode goes on before SetMultiSelect, which turns it off again when rows can be marked;
    // in the opposite order a multi-select grid would stay in grid mode.
    if (TGridModel *m = p->model())
        m->SetGridMode(true);
    p->SetMultiSelect(AMultiSelect);

    AGridView->horizontalHeader()->setSectionsMovable(false);
    // Column sorting by a header click; nothing is sorted before the first click.
    if (!AGridView->isSortingEnabled()) {
        // Enabling sorting sorts at once by the indicator's section, so the indicator is set to -1
        // beforehand. The check above keeps a later Prepare from dropping the user's sort.
        AGridView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        AGridView->setSortingEnabled(true);
    }
    // The captions' row; the filter row, when shown, lies below it.
    AGridView->horizontalHeader()->setFixedHeight(AGridView->FilterRowVisible() ? 46 : 23);
    AGridView->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    AGridView->SetFitColumns(true);
    AGridView->verticalHeader()->setDefaultSectionSize(21);
    AGridView->SetDataOptions(false, AEdit, ADelete, ADelete);
    AGridView->SetCellSelect(true);
    return p;
}

TDevExpressGridProperties *TDevExpressGridProperties::GetGridProperties(TNorvik_cxGrid *AGridView)
{
    // Null for a null grid and for one that Prepare has not set up; the static SelectAll,
    // ClearSelection and SelectFocusedRecord then do nothing.
    return AGridView ? AGridView->GridProperties : nullptr;
}

bool TDevExpressGridProperties::FocusFirstAvailableItem(TNorvik_cxGrid *AGridView)
{
    return AGridView && AGridView->FocusFirstAvailableItem();
}

void TDevExpressGridProperties::AppendRecord(TNorvik_cxGrid *AGridView, bool AFocusFirstAvailableItem, bool AShowEdit)
{
    TGridModel *m = AGridView ? AGridView->DataSource() : nullptr;
    // A negative result from Append means no row was added, so neither focus nor editor may go to
    // whatever row is current.
    if (!m || m->Append() < 0)
        return;
    if (AFocusFirstAvailableItem)
        AGridView->FocusFirstAvailableItem();
    if (AShowEdit)
        AGridView->OpenEditor();
}

void TDevExpressGridProperties::SelectAll(TNorvik_cxGrid *AGridView)
{
    if (auto *p = GetGridProperties(AGridView))
        p->SelectAll();
}

void TDevExpressGridProperties::ClearSelection(TNorvik_cxGrid *AGridView)
{
    if (auto *p = GetGridProperties(AGridView))
        p->ClearSelection();
}

void TDevExpressGridProperties::SelectFocusedRecord(TNorvik_cxGrid *AGridView)
{
    if (auto *p = GetGridProperties(AGridView))
        p->SelectFocusedRecord();
}

// --- button columns -------------------------------------------------------------

void TDevExpressGridProperties::PrepareDeleteColumn(bool AShowColumn)
{
    ShowDeleteColumn = AShowColumn;
    // SetButtonColumns takes both columns at once, so the other one is passed on as the grid has
    // it now; a plain false would remove it.
    GridView->SetButtonColumns(AShowColumn, GridView->HasAdviceColumn());
}

void TDevExpressGridProperties::PrepareAdviceColumn(bool AShowColumn)
{
    ShowAdviceColumn = AShowColumn;
    GridView->SetButtonColumns(GridView->HasDeleteColumn(), AShowColumn);
}

void TDevExpressGridProperties::DeleteAction()
{
    TGridModel *m = model();
    const int row = GridView->currentIndex().row();
    if (!Deleting || !m || row < 0)
        return;
    // A row the user may not delete is refused before any question.
    if (!(m->State() == TDataSetState::dsInsert && row == m->EditRow()) && !m->MayDeleteShown(row))
        return;
    const bool confirmed = !GridView->DeletingConfirmation() ||
                           Tools::Interaction().Ask(QStringLiteral("Onay"), QStringLiteral("Kayıt silinsin mi?"),
                                                    {mbOK, mbCancel}, {}, mbOK) == mrOk;
    if (!confirmed)
        return;
    // A row still being inserted is not stored yet, so cancelling is the whole deletion; going on
    // to DeleteShown would hit whichever row then stands at this index.
    if (m->State() == TDataSetState::dsInsert && row == m->EditRow()) {
        m->Cancel();
        return;
    }
    if (m->State() == TDataSetState::dsEdit)
        m->Cancel();
    m->DeleteShown(row);
}

void TDevExpressGridProperties::AdviceAction()
{
    if (GridView->OnAdviceColumnClick)
        GridView->OnAdviceColumnClick(GridView);
}

// --- multi-selection -------------------------------------------------------------

bool TDevExpressGridProperties::accept(int aRow, bool aIsSelect) const
{
    // Stays true without an OnSelectRecord handler, so each change is then allowed. The handler
    // gets the marks as they are before the change, with the row and the direction, and can decide
    // by what is already marked.
    bool accepted = true;
    if (GridView->OnSelectRecord)
        GridView->OnSelectRecord(GridView, SelectedRecords(), aRow, aIsSelect, accepted);
    return accepted;
}

void TDevExpressGridProperties::SetMultiSelect(bool aValue)
{
    FMultiSelect = aValue;
    if (aValue && model())
        model()->SetGridMode(false);
    GridView->viewport()->update();
}

QList<int> TDevExpressGridProperties::SelectedRecords() const
{
    return model() ? model()->MarkedRows() : QList<int>();
}

void TDevExpressGridProperties::SelectAll()
{
    // Clearing first makes the marking order run from top to bottom. A row whose unmarking
    // accept() refused is still marked and is passed over below.
    ClearSelection();
    TGridModel *m = model();
    if (!m)
        return;
    m->SetGridMode(false);
    // The rows the filter row leaves shown.
    for (int row = 0; row < m->rowCount(); ++row)
        if (!GridView->isRowHidden(row) && !m->IsMarked(row) && accept(row, true))
            m->SetMarked(row, true);
    GridView->viewport()->update();
}

void TDevExpressGridProperties::ClearSelection()
{
    TGridModel *m = model();
    if (!m)
        return;
    // A copy is walked, because SetMarked changes the model's marks during the loop. Going
    // backwards offers the row marked last to accept() first; a refused row keeps its mark.
    const QList<int> marked = m->MarkedRows();
    for (auto it = marked.crbegin(); it != marked.crend(); ++it)
        if (accept(*it, false))
            m->SetMarked(*it, false);
    GridView->viewport()->update();
}

void TDevExpressGridProperties::SelectFocusedRecord()
{
    TGridModel *m = model();
    const int row = GridView->currentIndex().row();
    if (m && row >= 0 && !m->IsMarked(row) && accept(row, true))
        m->SetMarked(row, true);
}

// --- keys -----------------------------------------------------------------------

void TDevExpressGridProperties::runHandler(const std::function<void(QKeyEvent *)> &aHandler, QKeyEvent *aEvent)
{
    if (!aHandler)
        return;
    try {
        aHandler(aEvent);
    } catch (...) {
        ShowHandlerException();
    }
}

void TDevExpressGridProperties::openEditorWithF4()
{
    if (!GridView->OpenEditor())
        return;
    if (QWidget *editor = GridView->ActiveEditor()) {
        // An editor without a button leaves F4 to the grid: it must not come back here.
        FSendingF4 = true;
        // sendEvent delivers before it returns, so the flag covers just this delivery: an F4 the
        // editor passes on to KeyDown is consumed there at once instead of opening the editor
        // again.
        QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QApplication::sendEvent(editor, &f4);
        FSendingF4 = false;
    }
}

bool TDevExpressGridProperties::KeyDown(QKeyEvent *aEvent)
{
    if (FSendingF4)
        return true;
    runHandler(OnKeyDown, aEvent);
    if (!aEvent->text().isEmpty())
        runHandler(OnKeyPress, aEvent);
    TGridModel *m = model();
    if (!m || !m->Active())
        return false;
    const TDataSetState state = m->State();
    const int key = aEvent->key();
    // The keypad flag is masked out so that a keypad Insert counts as the plain key.
    const Qt::KeyboardModifiers mods = aEvent->modifiers() & ~Qt::KeypadModifier;

    if (key == Qt::Key_Space && mods == Qt::NoModifier && state == TDataSetState::dsBrowse && FMultiSelect) {
        const int row = GridView->currentIndex().row();
        if (row >= 0) {
            // accept() is asked about the new value; if it refuses, the mark stays as it was but
            // the focus still moves on to the next row.
            const bool marked = m->IsMarked(row);
            if (accept(row, !marked))
                m->SetMarked(row, !marked);
            GridView->viewport()->update();
            if (row + 1 < m->rowCount() || m->canFetchMore({})) {
                if (row + 1 >= m->rowCount())
                    m->fetchMore({});
                GridView->setCurrentIndex(m->index(row + 1, std::max(0, GridView->currentIndex().column())));
            }
        }
        return true; // a space would otherwise start the cell's editor
    }
    if (key == Qt::Key_Escape && state == TDataSetState::dsEdit)
        return true;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Editing && state == TDataSetState::dsBrowse &&
        GridView->currentIndex().isValid()) {
        GridView->SetCellSelect(true);
        m->Edit(GridView->currentIndex().row());
        GridView->FocusFirstAvailableItem();
        return true;
    }
    if (key == Qt::Key_Insert && mods == Qt::NoModifier && Inserting && GridView->FInserting) {
        if (state == TDataSetState::dsBrowse)
            AppendRecord(GridView, true, false);
        // State() is asked again, as the local copy predates the append. If the append did not
        // bring dsInsert, no editor opens; in a row already being inserted, Insert just opens the
        // cell's editor.
        if (m->State() == TDataSetState::dsInsert)
            openEditorWithF4();
        return true;
    }
    // Delete, F4, the digit rule and the search below take only keys without these modifiers; a
    // combination such as Ctrl+Delete goes back to the grid.
    if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (key == Qt::Key_Delete) {
        const int focused = GridView->currentIndex().isValid() ? GridView->currentIndex().row() : -1;
        if (GridView->Deleting() && m->rowCount() > 0 && (focused < 0 || m->MayDeleteShown(focused)) &&
            Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Kayıt Silinecektir! Onaylıyormusunuz?"),
                                      mbNo)) {
            QList<int> rows;
            for (const QModelIndex &i : GridView->selectionModel()->selectedRows())
                rows << i.row();
            if (rows.isEmpty() && GridView->currentIndex().isValid())
                rows << GridView->currentIndex().row();
            // Deleted from the highest row down, so the remaining indexes stay right: 7, 5, 2
            // works, while deleting 2 first would turn the old row 5 into 4. The first row that is
            // not deleted ends the run.
            std::sort(rows.begin(), rows.end(), std::greater<>());
            for (int row : rows) {
                if (!m->DeleteShown(row))
                    break;
            }
        }
        return true;
    }
    if (key == Qt::Key_F4) {
        openEditorWithF4();
        return true;
    }
    // The digit rule goes first: on a grid with Inserting a digit starts a row, otherwise it can
    // become part of the search text.
    return digitRule(aEvent) || incrementalSearch(aEvent);
}

bool TDevExpressGridProperties::incrementalSearch(QKeyEvent *aEvent)
{
    TGridModel *m = model();
    const QModelIndex current = GridView->currentIndex();
    if (!IncSearch || !m || !current.isValid() || GridView->ActiveEditor() || m->State() != TDataSetState::dsBrowse)
        return false;
    if (current.row() != FSearchRow)
        FSearchText.clear(); // the user moved: a new search
    QString text = FSearchText;
    if (aEvent->key() == Qt::Key_Escape) {
        // With no search running, Escape and Backspace are left to the grid.
        if (text.isEmpty())
            return false;
        FSearchText.clear();
        return true;
    }
    if (aEvent->key() == Qt::Key_Backspace) {
        if (text.isEmpty())
            return false;
        text.chop(1);
    } else if (!aEvent->text().isEmpty() && aEvent->text().at(0).isPrint()) {
        text += aEvent->text();
    } else {
        return false;
    }
    if (text.isEmpty()) {
        FSearchText.clear();
        return true;
    }
    const QLocale turkish(QLocale::Turkish);
    // Both sides are put in upper case by the same Turkish rules, which makes the comparison
    // ignore case.
    const QString wanted = turkish.toUpper(text);
    const int column = current.column();
    const auto matches = [&](int row) {
        return turkish.toUpper(m->index(row, column).data(Qt::DisplayRole).toString()).startsWith(wanted);
    };
    int found = -1;
    // Starts at the focused row itself, so a longer text can stay on it, and fetches more rows
    // when it runs past those loaded. With Ali, Ankara, Bora and the focus on Ali, "a" stays on
    // row 0, "an" moves to row 1, and a following "x" finds nothing and leaves "an" as the text.
    for (int row = current.row(); found < 0; ++row) {
        if (row >= m->rowCount()) {
            if (!m->canFetchMore({}))
                break;
            m->fetchMore({});
        }
        if (row < m->rowCount() && matches(row))
            found = row;
    }
    // With no match from the focused row down, the search wraps to the top and ends just before
    // that row.
    for (int row = 0; found < 0 && row < current.row(); ++row)
        if (matches(row))
            found = row;
    if (found < 0)
        return true; // a letter that finds nothing is not taken
    FSearchText = text;
    // Remembered so the next key can tell whether the focus was moved in between; a mismatch
    // starts a new text.
    FSearchRow = found;
    GridView->setCurrentIndex(m->index(found, column));
    return true;
}

bool TDevExpressGridProperties::digitRule(QKeyEvent *aEvent)
{
    TGridModel *m = model();
    const int key = aEvent->key();
    if (!m || !Inserting || key < Qt::Key_0 || key > Qt::Key_9 || GridView->ActiveEditor() ||
        m->State() != TDataSetState::dsBrowse)
        return false;
    AppendRecord(GridView, true, true);
    QWidget *editor = GridView->ActiveEditor();
    if (!editor)
        return false;
    // The keypad's digits count as the main keyboard's.
    const QString digit(QChar(u'0' + (key - Qt::Key_0)));
    auto *line = qobject_cast<QLineEdit *>(editor);
    // Composite editors such as spin boxes and combo boxes hold their QLineEdit as a child.
    if (!line)
        line = editor->findChild<QLineEdit *>();
    if (line) {
        // The digit replaces whatever the new row's cell starts with, and the cursor goes behind
        // it with nothing selected, so 7 then 5 reads 75.
        line->clear();
        line->setText(digit);
        line->end(false);
    }
    return true; // the digit is in the editor already
}

bool TDevExpressGridProperties::EditKeyDown(QWidget *aEditor, QKeyEvent *aEvent)
{
    const int key = aEvent->key();
    const Qt::KeyboardModifiers mods = aEvent->modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && mods == Qt::ControlModifier) {
        const QModelIndex current = GridView->currentIndex();
        const int column = GridView->NextEditableColumn(current.column(), key == Qt::Key_Right);
        if (column >= 0) {
            // The target cell is worked out before posting, and the typed value is posted while
            // the focus is still on the cell it belongs to.
            GridView->PostEditor();
            GridView->setCurrentIndex(current.sibling(current.row(), column));
            GridView->OpenEditor();
        }
        return true;
    }
    if (key == Qt::Key_Insert && mods == Qt::NoModifier && KeyDown(aEvent))
        return true;
    runHandler(OnEditKeyDown, aEvent);
    if (!aEvent->text().isEmpty())
        runHandler(OnEditKeyPress, aEvent);
    Q_UNUSED(aEditor);
    return digitRule(aEvent);
}

// --- mouse and focus ----------------------------------------------------------------

void TDevExpressGridProperties::GridEntered()
{
    TGridModel *m = model();
    // Zero rows alone does not prove an empty table: rows may still be waiting to be fetched,
    // hence canFetchMore().
    if (m && m->Active() && Inserting && InsertOnEnter && m->State() == TDataSetState::dsBrowse &&
        m->rowCount() == 0 && !m->canFetchMore({}))
        AppendRecord(GridView, true, true);
}

bool TDevExpressGridProperties::MouseDown(QMouseEvent *aEvent)
{
    TGridModel *m = model();
    const QModelIndex cell = GridView->indexAt(aEvent->position().toPoint());
    // A check-box cell of an editable view toggles without an editor.
    if (aEvent->button() == Qt::LeftButton && GridView->Editing() && IsCheckCell(m, cell)) {
        GridView->setFocus();
        GridView->setCurrentIndex(cell);
        // Toggles only if the focus really arrived at the cell; the click is consumed either way.
        if (GridView->currentIndex() == cell)
            m->ToggleCheck(cell.row(), cell.column());
        return true;
    }
    // What passes this test is a left click on the empty area while browsing, which appends a row
    // and opens its editor; a click on a cell is left to the grid.
    if (aEvent->button() != Qt::LeftButton || !m || !m->Active() || !Inserting ||
        m->State() != TDataSetState::dsBrowse || GridView->indexAt(aEvent->position().toPoint()).isValid())
        return false;
    GridView->setFocus();
    AppendRecord(GridView, true, true);
    return true;
}

bool TDevExpressGridProperties::CellDoubleClick(QMouseEvent *aEvent)
{
    TGridModel *m = model();
    const QModelIndex index = GridView->indexAt(aEvent->position().toPoint());
    if (aEvent->button() != Qt::LeftButton || !m || !index.isValid() || !Editing ||
        !(index.flags() & Qt::ItemIsEditable))
        return false;
    GridView->SetCellSelect(true);
    GridView->setCurrentIndex(index);
    m->Edit(index.row());
    GridView->OpenEditor();
    return true;
}

// --- formats -------------------------------------------------------------------------

QString TDevExpressHelpers::CurrencyFormat(quint8 Decimal, bool isSharp)
{
    const QString tail = isSharp ? QStringLiteral(".#########") : QStringLiteral(".000000000");
    // Decimal is widened to int before the addition, so 255 does not wrap, and left() stops at the
    // string's ten characters: 12 gives the same nine places as 9.
    return QStringLiteral(",0") + tail.left(Decimal + 1);
}

void TDevExpressHelpers::SetDateNullFormat(const QList<QObject *> &CurrObjects, const QDateTime &aDate,
                                           const QString &aText)
{
    for (QObject *object : CurrObjects) {
        auto *edit = qobject_cast<TNorvik_cxDateEdit *>(object);
        if (!edit)
            continue;
        edit->SetDate(aDate.date());
        edit->setText(aText);
        // Only the lower bound moves, to the empty date; the upper one is read back and kept.
        edit->SetRange(Tools::EmptyDate(), edit->MaxDate());
    }
}

void TDevExpressHelpers::SetCurrencyFormat(quint8 Decimal, const QList<std::pair<TGridModel *, int>> &CurrObjects,
                                           bool isSharp)
{
    const QString format = CurrencyFormat(Decimal, isSharp);
    for (const auto &[model, column] : CurrObjects) {
        if (!model || column < 0 || column >= model->columnCount())
            continue;
        TGridColumn &c = model->Column(column);
        // A column that already has Properties keeps them and gets only the format.
        if (c.Properties.isEmpty())
            c.Properties = QStringLiteral("CurrencyEditWithButtons");
        c.DisplayFormat = format;
        // Writing through the column reference does not notify the views, so the change is
        // announced here for the whole column.
        emit model->dataChanged(model->index(0, column), model->index(model->rowCount() - 1, column));
    }
}

void TDevExpressHelpers::AddImageComboBoxItem(QComboBox *AProperties, const QString &ADescription,
                                              const QVariant &AValue, qint16 AIndex)
{
    if (!AProperties)
        return;
    bool numeric = false;
    const int number = AValue.toString().toInt(&numeric);
    // Decided through the value's text: the number 5 and the text "5" both become the integer 5,
    // while 5.5, "A" and a number too large for int keep their value and type.
    const QVariant value = AValue.typeId() == QMetaType::Bool || !numeric ? AValue : QVariant(number);
    // An AIndex past the end is brought back to it: 9 in a combo of 3 items inserts at 3. A
    // negative one appends.
    if (AIndex >= 0)
        AProperties->insertItem(std::min<int>(AIndex, AProperties->count()), ADescription, value);
    else
        AProperties->addItem(ADescription, value);
}

namespace {

// Keeps a bar's separators between shown buttons: one hidden by the window
// (with the button it parted) leaves no run of separators nor one at an end.
class TSeparatorTidier : public QObject {
public:
    explicit TSeparatorTidier(QToolBar *aBar) : QObject(aBar), FBar(aBar)
    {
        // PrepareBarManager looks for this name to avoid a second tidier on the bar. The bar is
        // also the parent, so both go together.
        setObjectName(QStringLiteral("SeparatorTidier"));
        aBar->installEventFilter(this);
        Tidy();
    }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override
    {
        // Tidy changes the visibility of separators, which itself sends ActionChanged to the bar;
        // FBusy keeps that from starting it again.
        if (aWatched == FBar && !FBusy
            && (aEvent->type() == QEvent::ActionAdded || aEvent->type() == QEvent::ActionRemoved
                || aEvent->type() == QEvent::ActionChanged))
            Tidy();
        return false;
    }

private:
    // Marks the separators hidden here, so that Tidy may show them again and can tell them from
    // those the window hid.
    static constexpr const char *HiddenByTidier = "kalmoraSeparatorTidied";

    void Tidy()
    {
        FBusy = true;
        QAction *pending = nullptr; // a separator after shown buttons, waiting for one more
        bool buttonBefore = false;
        const auto hide = [](QAction *aSeparator) {
            if (aSeparator->isVisible()) {
                aSeparator->setProperty(HiddenByTidier, true);
                aSeparator->setVisible(false);
            }
        };
        // One pass in bar order: a separator after a shown button waits as pending and is shown
        // only when another shown button follows. With A, sep1, a hidden B, sep2 and C, sep1
        // waits, sep2 is hidden because buttonBefore is false by then, and C brings sep1 out.
        for (QAction *a : FBar->actions()) {
            if (!a->isSeparator()) {
                if (a->isVisible()) {
                    if (pending) {
                        pending->setVisible(true);
                        pending->setProperty(HiddenByTidier, QVariant());
                        pending = nullptr;
                    }
                    buttonBefore = true;
                }
                continue;
            }
            // One the window hid itself stays hidden.
            if (!a->isVisible() && !a->property(HiddenByTidier).toBool())
                continue;
            if (buttonBefore && !pending)
                pending = a;
            else
                hide(a);
            buttonBefore = false;
        }
        // No shown button followed, so this separator would stand at the end of the bar.
        if (pending)
            hide(pending);
        FBusy = false;
    }

    QToolBar *FBar;
    bool FBusy = false;
};

} // namespace

void TDevExpressHelpers::PrepareBarManager(QObject *ABarManager)
{
    QList<QToolBar *> bars;
    if (auto *window = qobject_cast<QMainWindow *>(ABarManager)) {
        // No menu to hide or customise the bars.
        window->setContextMenuPolicy(Qt::PreventContextMenu);
        // findChildren goes through the whole object tree, so bars inside child widgets are locked
        // too.
        bars = window->findChildren<QToolBar *>();
    } else if (auto *bar = qobject_cast<QToolBar *>(ABarManager)) {
        bars << bar;
    }
    for (QToolBar *bar : bars) {
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->toggleViewAction()->setEnabled(false);
        bar->setContextMenuPolicy(Qt::PreventContextMenu);
        // A repeated call finds the tidier of the first one and adds no other.
        if (!bar->findChild<QObject *>(QStringLiteral("SeparatorTidier"), Qt::FindDirectChildrenOnly))
            new TSeparatorTidier(bar);
    }
}

void TDevExpressTreeProperties::Prepare(TNorvik_cxDBTreeList *ATreeList)
{
    if (ATreeList)
        ATreeList->FocusedCellColor = QColor(107, 185, 240);
}

} // namespace kalmora::ui
