#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

class QComboBox;
class QModelIndex;
class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace kalmora::ui {

class TGridModel;
class TNorvik_cxGrid;
class TNorvik_cxDBTreeList;

// Gives a grid the system's behaviour in one call (Prepare): Insert appends,
// Enter edits, Delete deletes after a question, F4 opens the cell's button,
// a digit starts a new row with that digit, Space marks rows of the own
// multi-selection; the focused row and marked rows are coloured.
//
// The form's own key handlers (OnKeyDown, OnKeyPress, OnEditKeyDown,
// OnEditKeyPress) run before the grid's handling; an exception raised in
// one is shown to the user and the grid's handling goes on.
class TDevExpressGridProperties : public QObject {
    Q_OBJECT
public:
    // Attaches (or, on a second call, reuses) the grid's properties object
    // and sets its flags and the grid's options.
    static TDevExpressGridProperties *Prepare(TNorvik_cxGrid *AGridView, bool AIncSearch = false, bool AFilter = false,
                                              bool ADelete = false, bool AEdit = false, bool AInsert = false,
                                              bool AInsertOnEnter = false, bool ADeleteColumn = false,
                                              bool AMultiSelect = false, bool AAdviceColumn = false);
    static TDevExpressGridProperties *GetGridProperties(TNorvik_cxGrid *AGridView);
    static bool FocusFirstAvailableItem(TNorvik_cxGrid *AGridView);
    static void AppendRecord(TNorvik_cxGrid *AGridView, bool AFocusFirstAvailableItem, bool AShowEdit);
    static void SelectAll(TNorvik_cxGrid *AGridView);
    static void ClearSelection(TNorvik_cxGrid *AGridView);
    static void SelectFocusedRecord(TNorvik_cxGrid *AGridView);

    TNorvik_cxGrid *GridView = nullptr;
    bool DontDrawCell = false;
    bool IncSearch = false;
    bool Filtering = false;
    bool Editing = false;
    bool Deleting = false;
    bool Inserting = false;
    bool InsertOnEnter = false;
    bool ShowDeleteColumn = false;
    bool ShowAdviceColumn = false;

    // The form's handlers.
    std::function<void(QKeyEvent *)> OnKeyDown;
    std::function<void(QKeyEvent *)> OnKeyPress;
    std::function<void(QKeyEvent *)> OnEditKeyDown;
    std::function<void(QKeyEvent *)> OnEditKeyPress;

    bool MultiSelect() const { return FMultiSelect; }
    // The text of the incremental search so far.
    const QString &SearchText() const { return FSearchText; }
    // On: every row is read (grid mode off) so all of them can be marked.
    void SetMultiSelect(bool aValue);
    // Marked rows in marking order.
    QList<int> SelectedRecords() const;
    void SelectAll();
    void ClearSelection();
    void SelectFocusedRecord();

    // The button columns.
    void PrepareDeleteColumn(bool AShowColumn);
    void PrepareAdviceColumn(bool AShowColumn);
    // The delete button (only with Deleting): after the question, a browsed
    // row is deleted, an edited row's edit is cancelled and the row deleted,
    // an inserted row is given up.
    void DeleteAction();
    // The "Satışa Aktar" button: the grid's OnAdviceColumnClick.
    void AdviceAction();

    // Called by the grid; true when the event was consumed.
    bool KeyDown(QKeyEvent *aEvent);
    bool EditKeyDown(QWidget *aEditor, QKeyEvent *aEvent);
    void GridEntered();
    bool MouseDown(QMouseEvent *aEvent);
    bool CellDoubleClick(QMouseEvent *aEvent);

private:
    explicit TDevExpressGridProperties(TNorvik_cxGrid *aGrid);
    TGridModel *model() const;
    bool accept(int aRow, bool aIsSelect) const;
    // Runs a form handler; what it raises is shown, not passed on.
    void runHandler(const std::function<void(QKeyEvent *)> &aHandler, QKeyEvent *aEvent);
    bool digitRule(QKeyEvent *aEvent);
    // Incremental search: typed letters find the first row, from the focused
    // one on, whose focused cell begins with them (Turkish letters, no case).
    bool incrementalSearch(QKeyEvent *aEvent);
    void openEditorWithF4();
    bool FMultiSelect = false;
    bool FSendingF4 = false;
    QString FSearchText;
    int FSearchRow = -1; // the row the search text was found in
};

// Number formats of amount columns, image-combo items, locked bars.
class TDevExpressHelpers {
public:
    // Adds an item to an image combo: a Boolean or non-numeric value as it
    // is, a numeric one as an integer; at AIndex when it is 0 or more.
    static void AddImageComboBoxItem(QComboBox *AProperties, const QString &ADescription, const QVariant &AValue,
                                     qint16 AIndex);
    // A window's bars stay where they are: no moving, floating, docking
    // elsewhere or customising (acts only on a main window or a toolbar).
    static void PrepareBarManager(QObject *ABarManager);
    // ",0" and the first Decimal + 1 characters of ".#########" (isSharp) or
    // ".000000000": 2 → ",0.00", 0 → ",0.", 3 sharp → ",0.###".
    static QString CurrencyFormat(quint8 Decimal, bool isSharp);
    // Date edits among the objects show aText for aDate (a blank null date)
    // and take any date from the empty date on; other objects are ignored.
    static void SetDateNullFormat(const QList<QObject *> &CurrObjects, const QDateTime &aDate, const QString &aText);
    // Sets the format on columns of grid models (model, column pairs).
    static void SetCurrencyFormat(quint8 Decimal, const QList<std::pair<TGridModel *, int>> &CurrObjects, bool isSharp);
};

// Gives a tree list the focused cell's colour.
class TDevExpressTreeProperties {
public:
    static void Prepare(TNorvik_cxDBTreeList *ATreeList);
};

// Whether the user may tick the cell aIndex (of a view on aModel, or of a
// tree over it: the column is the model's): an editable cell of a check-box
// column. Grids and tree lists toggle such a cell in place, without an editor.
bool IsCheckCell(const TGridModel *aModel, const QModelIndex &aIndex);

// Shows the exception being handled, raised in a handler of the user's
// action (EAbort is silent); call inside a catch block.
void ShowHandlerException();

} // namespace kalmora::ui
