/*
 * Runs a list whose rows are edited in the grid, keeping the values in memory and leaving the
 * storage to the descendant. OpenRows puts the descendant's rows into a TDegerSatirlari, and the
 * grid model edits them there. Whatever posts a row goes through the model's BeforePost to
 * BeforeRowPost, which checks the right and calls SaveRow; a false result keeps the row in
 * editing. The buttons and Enter settle a pending row through PostRow or CancelRow before they
 * move on.
 */
#include "select/FSatirDuzenlemeliSecim.h"

#include "common/ToolsDialogs.h"
#include "data/YetkiManager.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QToolBar>

using kalmora::ui::IGridRowSource;
using kalmora::ui::TDataSetState;
using kalmora::ui::TGridColumn;
using kalmora::ui::TGridField;
using kalmora::ui::TGridModel;

namespace {

// The rows as values; what is posted stays here, the form writes it through its service.
class TDegerSatirlari : public IGridRowSource {
public:
    TDegerSatirlari(QList<TGridField> aFields, QList<QVariantList> aRows)
        : FFields(std::move(aFields)), FRows(std::move(aRows))
    {
    }
    QList<TGridField> Fields() const override { return FFields; }
    // Only the read position goes back to the start; inserted, posted and deleted rows stay as
    // they are now.
    void Reopen(int) override { FRead = 0; }
    QList<QVariantList> Fetch(int aCount) override
    {
        // With five rows, Fetch(3) returns three rows and then two, as mid stops at the end of the
        // list. FRead is then 5 and AtEnd is true.
        const QList<QVariantList> rows = FRows.mid(FRead, aCount);
        FRead += int(rows.size());
        return rows;
    }
    bool AtEnd() const override { return FRead >= FRows.size(); }
    void InsertRow(int aRow) override
    {
        // The empty row only holds the place until Post fills it. It counts as read, since
        // otherwise the next Fetch would return a row that was already delivered.
        FRows.insert(aRow, QVariantList());
        ++FRead;
    }
    void CancelInsert(int aRow) override { Delete(aRow); }
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        FRows[aRow] = aValues;
        return aValues;
    }
    void Delete(int aRow) override
    {
        FRows.removeAt(aRow);
        // A row removed before the read position moves the rest up by one, so the position
        // follows; without this the next Fetch would skip a row.
        if (aRow < FRead)
            --FRead;
    }
    void Reorder(const QList<int> &aOldRows) override
    {
        // Each entry is the old index of the row that goes to that place: {2, 0, 1} turns A, B, C
        // into C, A, B. An index left out would drop its row, so the list must name every row
        // once.
        QList<QVariantList> rows;
        for (int old : aOldRows)
            rows << FRows.at(old);
        FRows = rows;
    }

private:
    QList<TGridField> FFields;
    QList<QVariantList> FRows;
    int FRead = 0;
};

// Closes a cell editor without writing its text (what it held is in the row already).
void EditorKapat(kalmora::ui::TNorvik_cxGrid *aGrid)
{
    // The editor is closed by sending it an Escape key press. sendEvent delivers at once, so the
    // event may live on the stack.
    if (QWidget *editor = aGrid->ActiveEditor()) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(editor, &esc);
    }
}

} // namespace

TFSatirDuzenlemeliSecim::TFSatirDuzenlemeliSecim(QWidget *aOwner) : TFRepoSecim(aOwner)
{
    // No search box, no comfortable mode, no details.
    cxTabSheet1()->parentWidget()->parentWidget()->hide();
    for (QAction *a : {btnGridMode(), btnDetail(), btnDetailsMonitor()})
        a->setVisible(false);
    FbtnSave = new QAction(QStringLiteral("Kaydet"), this);
    FbtnSave->setObjectName(QStringLiteral("btnSave"));
    FbtnCancel = new QAction(QStringLiteral("Vazgeç"), this);
    FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Both actions are inserted before btnGridMode, which is hidden but still marks the place in
    // the toolbar; Kaydet therefore stands left of Vazgeç.
    BarManager()->insertAction(btnGridMode(), FbtnSave);
    BarManager()->insertAction(btnGridMode(), FbtnCancel);
    connect(FbtnSave, &QAction::triggered, this, [this] {
        PostRow();
        BrowseGrid()->setFocus();
    });
    connect(FbtnCancel, &QAction::triggered, this, [this] {
        CancelRow();
        BrowseGrid()->setFocus();
    });

    // Cells are edited only through the list's actions; a letter typed in a
    // browsed row searches. Rows are deleted by "Sil" / Delete alone.
    BrowseGrid()->SetDataOptions(false, false, false, false);
    if (auto *properties = kalmora::ui::TDevExpressGridProperties::GetGridProperties(BrowseGrid())) {
        properties->Inserting = false;
        // F5 would read the rows again over a row still being typed.
        properties->OnKeyDown = [this, keyDown = properties->OnKeyDown](QKeyEvent *aEvent) {
            // The key is swallowed only while a row is being edited; otherwise the handler that
            // was installed before gets it, if there was one.
            if (aEvent->key() == Qt::Key_F5 && Editing())
                return;
            if (keyDown)
                keyDown(aEvent);
        };
    }
    // Every post of a row (button, Enter, F2, leaving the row, Select) passes here.
    TGridModel *model = BrowseGridModel();
    // The handler already on the model is kept and asked first. If it refuses, BeforeRowPost does
    // not run and nothing is written.
    model->BeforePost = [this, check = model->BeforePost] { return (!check || check()) && BeforeRowPost(); };
    // True lets Enter go on to its usual selection; false means that the key was used up by moving
    // to the next cell.
    FExecuteEnterKey = [this] {
        if (!Editing())
            return true;
        NextCell();
        return false;
    };
}

TFSatirDuzenlemeliSecim::~TFSatirDuzenlemeliSecim()
{
    // The model is closed here, while the form is still whole, rather than during the destruction
    // of the base class.
    BrowseGridModel()->Close();
}

void TFSatirDuzenlemeliSecim::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    if (FShown)
        return;
    // Set before the work starts, so a later show neither loads the list again nor appends a
    // second row, even when this load failed.
    FShown = true;
    RunAction([&] {
        // A row in editing takes typed keys once the user may change rows.
        BrowseGrid()->setEditTriggers(HasRight(yatDuzelt) || HasRight(yatYeni)
                                          ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                          : QAbstractItemView::NoEditTriggers);
        LoadBrowseList(false);
        if (FAddEntityOnShow) {
            // The opener's new entry, left for the user to finish.
            CheckRight(yatYeni);
            // If the right check above throws, this is not reached and no row is added. The
            // descendant fills the row only after Append has put it into insert state.
            BrowseGridModel()->Append();
            FillAddedRow();
            BrowseGrid()->FocusFirstAvailableItem();
        }
    });
    // The opener's new row waits in an open cell editor: the keys go there, else the grid
    // would swallow them while a cell is being edited.
    if (QWidget *editor = BrowseGrid()->ActiveEditor())
        editor->setFocus();
    else
        BrowseGrid()->setFocus();
}

void TFSatirDuzenlemeliSecim::OpenRows(QList<TGridColumn> aColumns, const QList<QVariantList> &aRows)
{
    QList<TGridField> fields;
    for (TGridColumn &c : aColumns) {
        // The field is described before the ID column is locked below, so its read-only flag is
        // the one the caller gave. Fields follow the column order, which the values in aRows must
        // follow too.
        fields.append({c.FieldName, c.Required, false, c.ReadOnly});
        if (c.FieldName == QLatin1String("ID")) {
            c.ReadOnly = true;
            c.Focusable = false;
            c.Visible = false;
        }
    }
    TGridModel *model = BrowseGridModel();
    // The old rows are closed before the columns are replaced, so the model does not hold rows
    // under columns that do not belong to them.
    model->Close();
    model->Columns() = aColumns;
    model->Open(std::make_unique<TDegerSatirlari>(fields, aRows));
    model->LoadAll();
    BrowseGrid()->ApplyColumnProperties();
    // The search starts before the first column. When no column can be edited the result is
    // negative, and max turns it into column 0.
    if (model->rowCount() > 0)
        BrowseGrid()->setCurrentIndex(model->index(0, std::max(0, BrowseGrid()->NextEditableColumn(-1, true))));
}

QVariant TFSatirDuzenlemeliSecim::Value(int aRow, const QString &aField) const
{
    return BrowseGridModel()->FieldValue(aRow, aField);
}

void TFSatirDuzenlemeliSecim::SetEditValue(const QString &aField, const QVariant &aValue)
{
    BrowseGridModel()->SetValue(BrowseGridModel()->FindColumn(aField), aValue);
}

void TFSatirDuzenlemeliSecim::ReloadLater()
{
    // The call is queued because SaveRow runs inside the model's Post, and reopening the model
    // there would take the rows away under it. With the form as context, Qt drops the call if the
    // form is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            RunAction([&] {
                EditorKapat(BrowseGrid());
                LoadBrowseList(true);
            });
        },
        Qt::QueuedConnection);
}

bool TFSatirDuzenlemeliSecim::HasRight(TYetkiAksiyonTipi aAksiyon) const
{
    return BolumKodu().isEmpty() || TYetkiManager::GetInstance().GetAktifKullaniciYetkisi(aAksiyon, BolumKodu());
}

void TFSatirDuzenlemeliSecim::CheckRight(TYetkiAksiyonTipi aAksiyon) const
{
    if (!BolumKodu().isEmpty())
        TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(aAksiyon, BolumKodu());
}

bool TFSatirDuzenlemeliSecim::Editing() const
{
    // An open cell editor counts as editing even when the model is not in an edit state, so its
    // text is not passed over by Enter, F5 or Select.
    return BrowseGridModel()->IsEditing() || BrowseGrid()->ActiveEditor();
}

bool TFSatirDuzenlemeliSecim::BeforeRowPost()
{
    const TGridModel *model = BrowseGridModel();
    // The state is read before SaveRow and decides both the right that is checked and whether a
    // record is created or changed.
    const bool isNew = model->State() == TDataSetState::dsInsert;
    try {
        CheckRight(isNew ? yatYeni : yatDuzelt);
        return SaveRow(model->EditRow(), isNew);
    } catch (...) {
        // The exception is shown and ends here, and Post only sees a refusal. The row keeps its
        // typed values for another try.
        kalmora::ui::ShowHandlerException();
        return false;
    }
}

bool TFSatirDuzenlemeliSecim::PostRow()
{
    // The text in the open cell goes into the row first; without this the last typed cell would be
    // missing from what is written. With no row in editing afterwards there is nothing to post,
    // which counts as success.
    BrowseGrid()->PostEditor();
    if (!BrowseGridModel()->IsEditing())
        return true;
    if (!BrowseGridModel()->Post())
        return false;
    EditorKapat(BrowseGrid());
    return true;
}

void TFSatirDuzenlemeliSecim::CancelRow()
{
    // The editor goes first, so that none stays open over a row whose values are put back or which
    // disappears.
    EditorKapat(BrowseGrid());
    BrowseGridModel()->Cancel();
}

void TFSatirDuzenlemeliSecim::NextCell()
{
    kalmora::ui::TNorvik_cxGrid *grid = BrowseGrid();
    grid->PostEditor();
    const QModelIndex current = grid->currentIndex();
    const int column = grid->NextEditableColumn(current.column(), true);
    // No editable cell is left in the row, so Enter writes it. If the post is refused, the row
    // stays in editing.
    if (column < 0) {
        PostRow();
        return;
    }
    EditorKapat(grid);
    grid->setCurrentIndex(current.sibling(current.row(), column));
    grid->OpenEditor();
}

void TFSatirDuzenlemeliSecim::btnNewClick()
{
    // A row still in editing is written first. When that is refused no new row is started, so the
    // refused input stays in view.
    if (!PostRow())
        return;
    if (BrowseGridModel()->Append() < 0)
        return;
    BrowseGrid()->setFocus();
    BrowseGrid()->FocusFirstAvailableItem();
    BrowseGrid()->OpenEditor();
}

void TFSatirDuzenlemeliSecim::btnEditClick()
{
    TGridModel *model = BrowseGridModel();
    const int row = BrowseGrid()->currentIndex().row();
    // A second edit is not started over a running one, and without a current cell the row is -1.
    if (Editing() || row < 0)
        return;
    model->Edit(row);
    BrowseGrid()->setFocus();
    BrowseGrid()->SetCellSelect(true);
    BrowseGrid()->FocusFirstAvailableItem();
    BrowseGrid()->OpenEditor();
}

void TFSatirDuzenlemeliSecim::btnDeleteClick()
{
    TGridModel *model = BrowseGridModel();
    const int row = BrowseGrid()->currentIndex().row();
    if (model->rowCount() == 0 || row < 0)
        return;
    if (model->State() == TDataSetState::dsInsert && row == model->EditRow()) {
        CancelRow(); // never written: nothing to delete
        return;
    }
    // The last argument names the No button, and anything but a confirmation leaves the row and a
    // running edit untouched.
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), SilmeSorusu(), mbNo))
        return;
    CancelRow();
    // The record goes before the grid row: an exception from DeleteRow leaves this method before
    // model->Delete, and the list still shows the record.
    DeleteRow(row);
    model->Delete(row);
}

void TFSatirDuzenlemeliSecim::btnSelectClick()
{
    // A row still being edited is written first; refused, nothing is chosen.
    if (Editing() && !PostRow())
        return;
    ReturnMarkedOrFocused();
}
