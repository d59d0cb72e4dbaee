/*
 * Supplies lookup lists to combo boxes and grid columns, which hold a key and show the list text
 * that belongs to it. A provider takes its rows from its own items, a given row source or a
 * registered query; the query runs only at Open, while the other two open at once. The combo box
 * uses the provider's data set directly as its model, and until that is in place it keeps an
 * assigned key in FPendingValue. Grid columns get a delegate that translates keys while painting
 * and creates the same combo box as editor. Combo boxes and delegates hold plain pointers to the
 * provider, so it has to outlive their use of it.
 */
#include "ui/Norvik_cxLookupComboBox.h"

#include "common/ApplicationExceptions.h"
#include "common/BUniQuery.h"
#include "ui/DevExpressHelpers.h"
#include "ui/EditPropertiesRegistry.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/QueryRegistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QProxyStyle>

using kalmora::ui::IGridRowSource;
using kalmora::ui::TGridField;
using kalmora::ui::TGridModel;

namespace {

// The provider's own items as rows "Id", "DisplayText".
class TLookupItemRowSource : public IGridRowSource {
public:
    // Only a reference to the item list is held, so the list must live as long as this source is
    // read.
    explicit TLookupItemRowSource(const std::vector<TLookupComboBoxItem> &aItems) : FItems(aItems) {}
    QList<TGridField> Fields() const override
    {
        return {{QStringLiteral("Id"), false, false, true}, {QStringLiteral("DisplayText"), false, false, true}};
    }
    void Reopen(int) override { FFetched = 0; }
    // Continues where the last call stopped: with 5 items, Fetch(3) returns three rows, the next
    // Fetch(3) the remaining two, and AtEnd is true from then on.
    QList<QVariantList> Fetch(int aCount) override
    {
        QList<QVariantList> rows;
        for (; aCount > 0 && FFetched < int(FItems.size()); --aCount, ++FFetched)
            rows.append({FItems[FFetched].Id(), FItems[FFetched].DisplayText()});
        return rows;
    }
    bool AtEnd() const override { return FFetched >= int(FItems.size()); }

private:
    const std::vector<TLookupComboBoxItem> &FItems;
    int FFetched = 0;
};

// Every row of an opened query, fields named as the query names them.
std::unique_ptr<kalmora::ui::TFixedRowSource> QueryRows(TBUniQuery &aQuery)
{
    // Names and values are copied out in one forward pass, so the query can be destroyed as soon
    // as this returns, and a unidirectional query is enough.
    QStringList fields;
    for (int i = 0; i < aQuery.FieldCount(); ++i)
        fields << aQuery.Fields(i).FieldName();
    QList<QVariantList> rows;
    for (; !aQuery.Eof(); aQuery.Next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            row.append(aQuery.Fields(i).Value());
        rows.append(std::move(row));
    }
    return std::make_unique<kalmora::ui::TFixedRowSource>(fields, std::move(rows));
}

// A grid column over a lookup list: edits with the lookup combo box, shows
// the list text of the key the cell holds.
class TLookupColumnDelegate : public kalmora::ui::TEditControlDelegate {
public:
    TLookupColumnDelegate(TLookupComboBoxDataProvider *aProvider, const QString &aKey, const QString &aList,
                          bool aWithButtons, QObject *aParent)
        : TEditControlDelegate(
              [aProvider, aKey, aList, aWithButtons](QWidget *aEditorParent) {
                  // Runs for each editor the delegate creates; all of them share the one provider
                  // and its rows.
                  std::unique_ptr<TNorvik_cxLookupComboBox> combo =
                      aWithButtons ? std::make_unique<TNorvik_cxLookupComboBoxWithButtons>(aEditorParent)
                                   : std::make_unique<TNorvik_cxLookupComboBox>(aEditorParent);
                  combo->SetListSource(aProvider, aKey, aList);
                  return std::unique_ptr<QWidget>(std::move(combo));
              },
              aParent),
          FProvider(aProvider), FKey(aKey), FList(aList)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *aOption, const QModelIndex &aIndex) const override
    {
        TEditControlDelegate::initStyleOption(aOption, aIndex);
        // The cell itself holds the key. The text is searched for in the provider's rows each time
        // the cell is prepared for painting, so the cost grows with the length of the list.
        aOption->text = FProvider->DisplayTextOf(aIndex.data(Qt::EditRole), FKey, FList);
        aOption->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }

private:
    TLookupComboBoxDataProvider *FProvider;
    QString FKey;
    QString FList;
};

// Long lists drop down under the box, as many rows as fit, instead of as a
// menu around the current row (which measures every row first).
class TListBelowStyle : public QProxyStyle {
public:
    int styleHint(StyleHint aHint, const QStyleOption *aOption, const QWidget *aWidget,
                  QStyleHintReturn *aReturn) const override
    {
        if (aHint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(aHint, aOption, aWidget, aReturn);
    }
};

QStyle *listBelowStyle()
{
    // setStyle does not take ownership, so one shared style belongs to the application. The
    // QPointer turns null when the application deletes it, and the next call then creates a new
    // one.
    static QPointer<TListBelowStyle> style;
    if (!style) {
        style = new TListBelowStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

// --- data provider ------------------------------------------------------------------------

TLookupComboBoxDataProvider::TLookupComboBoxDataProvider(QObject *aOwner) : FDataSet(std::make_unique<TGridModel>())
{
    // The provider, not aOwner, frees the data set; kept for the callers'
    // shape of creating it.
    Q_UNUSED(aOwner);
    // A pick list reads all its rows at once.
    FDataSet->SetGridMode(false);
}

TLookupComboBoxDataProvider::~TLookupComboBoxDataProvider()
{
    // Closed explicitly while the provider's other members, among them the item list the rows may
    // come from, still exist.
    FDataSet->Close();
}

void TLookupComboBoxDataProvider::AddItemToInternalList(int aId, const QString &aDisplayText)
{
    FInternalList.emplace_back(aId, aDisplayText);
}

void TLookupComboBoxDataProvider::BindInternalList()
{
    // A query bound earlier is dropped, or a later Open would replace these rows with its result.
    FPending = nullptr;
    FDataSet->Open(std::make_unique<TLookupItemRowSource>(FInternalList));
}

void TLookupComboBoxDataProvider::BindExternalList(std::unique_ptr<IGridRowSource> aList)
{
    FPending = nullptr;
    FDataSet->Open(std::move(aList));
}

void TLookupComboBoxDataProvider::BindQuery(const QSqlDatabase &aConnection, const QString &aQueryName,
                                            const QList<QPair<QString, QVariant>> &aParams)
{
    // Checked before anything is changed: an unknown name throws here, at binding, and leaves the
    // present rows and any pending query as they were.
    if (!TQueryRegistry::Instance().IsRegistered(aQueryName))
        throw Exception(TQueryRegistry::NotRegisteredMessage(aQueryName));
    FDataSet->Close();
    // Connection, name and parameters are captured by value because the query runs later, when the
    // caller's variables may be gone.
    FPending = [aConnection, aQueryName, aParams]() -> std::unique_ptr<IGridRowSource> {
        const std::unique_ptr<TBUniQuery> query = TQueryRegistry::Instance().CreateQuery(aQueryName, aConnection);
        query->SetUniDirectional(true);
        for (const auto &[name, value] : aParams)
            query->ParamByName(name).SetValue(value);
        query->Open();
        return QueryRows(*query);
    };
}

void TLookupComboBoxDataProvider::Open()
{
    if (!FPending)
        return;
    // FPending is cleared only after the query has succeeded. If it throws, the binding stays and
    // the next Open tries again; after a success, further calls return at once without reading
    // anew.
    auto source = FPending();
    FPending = nullptr;
    FDataSet->Open(std::move(source));
}

bool TLookupComboBoxDataProvider::IsOpen() const
{
    return FDataSet->Active();
}

// Returns an empty text for a null key, an unknown field name or a key that is not in the list.
// Where a key occurs more than once, the first row gives the text.
QString TLookupComboBoxDataProvider::DisplayTextOf(const QVariant &aKey, const QString &aKeyFieldNames,
                                                   const QString &aListFieldNames) const
{
    const int key = FDataSet->FindColumn(aKeyFieldNames);
    const int list = FDataSet->FindColumn(aListFieldNames);
    if (aKey.isNull() || key < 0 || list < 0)
        return {};
    for (int row = 0; row < FDataSet->rowCount(); ++row)
        if (FDataSet->Value(row, key) == aKey)
            return FDataSet->Value(row, list).toString();
    return {};
}

void TLookupComboBoxDataProvider::DecorateColumn(kalmora::ui::TNorvik_cxGrid *aGrid, int aColumn,
                                                 TLookupComboBoxDataProvider *aProvider, const QString &aKeyFieldNames,
                                                 const QString &aListFieldNames)
{
    bool withButtons = false;
    if (TGridModel *model = aGrid->DataSource(); model && aColumn >= 0 && aColumn < model->Columns().size()) {
        // A reference, so the assignment below changes the model's column. A column already marked
        // as the variant with buttons keeps its mark and gets that editor; any other becomes a
        // plain lookup column.
        QString &properties = model->Column(aColumn).Properties;
        withButtons = properties == kalmora::ui::LookupComboBoxWithButtons;
        if (!withButtons)
            properties = QStringLiteral("LookupComboBoxEx");
    }
    // The rows must be there to show the texts of the keys.
    aProvider->Open();
    auto *delegate = new TLookupColumnDelegate(aProvider, aKeyFieldNames, aListFieldNames, withButtons, aGrid);
    // Kept when the grid renews its columns' delegates (a refresh).
    delegate->setProperty(kalmora::ui::TNorvik_cxGrid::KeptColumnDelegate, true);
    // The view does not own its column delegates; this one is freed through its parent, the grid.
    aGrid->setItemDelegateForColumn(aColumn, delegate);
}

std::unique_ptr<TLookupComboBoxDataProvider>
TLookupComboBoxDataProvider::BuildWithList(QObject *aOwner, kalmora::ui::TNorvik_cxGrid *aGrid, int aColumn,
                                           const QString &aKeyFieldNames, const QString &aListFieldNames,
                                           std::unique_ptr<IGridRowSource> aList)
{
    // The caller receives the provider and has to keep it while the grid uses the column, since
    // the delegate only points to it.
    auto provider = std::make_unique<TLookupComboBoxDataProvider>(aOwner);
    provider->BindExternalList(std::move(aList));
    DecorateColumn(aGrid, aColumn, provider.get(), aKeyFieldNames, aListFieldNames);
    return provider;
}

// --- lookup combo box ---------------------------------------------------------------------

TNorvik_cxLookupComboBox::TNorvik_cxLookupComboBox(QWidget *aParent) : QComboBox(aParent)
{
    CreateInput(this, true);
    // Long lists: the rows are measured by the first one, not one by one.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    setStyle(listBelowStyle());
    auto *list = new QListView(this);
    list->setUniformItemSizes(true);
    setView(list);
    // Starts with no row chosen, which EditValue reports as null, or as -1 when FChangeNullValue
    // is set.
    setCurrentIndex(-1);
    // activated comes from the user's choice alone, while currentIndexChanged also follows changes
    // made by code; so only the former counts as editing.
    connect(this, &QComboBox::activated, this, [this] { InputProperties()->Editing(); });
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit EditValueChanged(); });
}

void TNorvik_cxLookupComboBox::SetListSource(TLookupComboBoxDataProvider *aProvider, const QString &aKeyFieldNames,
                                             const QString &aListFieldNames)
{
    FProvider = aProvider;
    FKeyField = aKeyFieldNames;
    FListField = aListFieldNames;
    // With a provider that is not open yet nothing is read here; showPopup does that later.
    if (FProvider && FProvider->IsOpen())
        ShowRows();
}

void TNorvik_cxLookupComboBox::ShowRows()
{
    // Read before setModel, which moves the current row. The pending value must then be cleared,
    // because EditValue prefers it and would go on hiding the row chosen in the list.
    const QVariant wanted = FPendingValue.isValid() ? FPendingValue : EditValue();
    FPendingValue = {};
    TGridModel *rows = FProvider->DataSet();
    setModel(rows);
    // An unknown list field falls back to the first column.
    setModelColumn(std::max(0, rows->FindColumn(FListField)));
    SetEditValue(wanted);
}

int TNorvik_cxLookupComboBox::KeyColumn() const
{
    return FProvider ? FProvider->DataSet()->FindColumn(FKeyField) : -1;
}

QVariant TNorvik_cxLookupComboBox::EditValue() const
{
    // A key assigned before the rows were read is reported unchanged, although the box cannot show
    // its text yet.
    if (FPendingValue.isValid())
        return FPendingValue;
    const int key = KeyColumn();
    // The row number means something only in the provider's own data set; while another model is
    // in place, it must not be used to look up a key.
    if (currentIndex() < 0 || key < 0 || model() != FProvider->DataSet())
        return FChangeNullValue ? QVariant(-1) : QVariant();
    const QVariant value = FProvider->DataSet()->Value(currentIndex(), key);
    if (value.isNull() && FChangeNullValue)
        return -1;
    return value;
}

void TNorvik_cxLookupComboBox::SetEditValue(const QVariant &aValue)
{
    if (!FProvider || model() != FProvider->DataSet()) {
        // Not read yet: kept, and chosen once the rows are there.
        FPendingValue = aValue.isNull() ? QVariant() : aValue;
        return;
    }
    // With the keys 3, 7 and 9, the value 7 chooses row 1, while 8 or null leaves -1 and clears
    // the choice. The first of several equal keys is taken.
    int row = -1;
    const int key = KeyColumn();
    if (key >= 0 && !aValue.isNull()) {
        const TGridModel *rows = FProvider->DataSet();
        for (int r = 0; r < rows->rowCount(); ++r)
            if (rows->Value(r, key) == aValue) {
                row = r;
                break;
            }
    }
    setCurrentIndex(row);
}

bool TNorvik_cxLookupComboBox::KeepsNavigationKeys() const
{
    // True while the list is dropped down, when the arrow keys are needed for moving within it.
    return view() && view()->isVisible();
}

void TNorvik_cxLookupComboBox::showPopup()
{
    // The rows are read when the list first drops down.
    if (FProvider && (!FProvider->IsOpen() || model() != FProvider->DataSet())) {
        try {
            // Does nothing if another box sharing the provider has already read the rows; ShowRows
            // then only connects this box to them. On failure the message is shown and the list
            // stays closed, so no exception passes into Qt's event handling.
            FProvider->Open();
            if (FProvider->IsOpen())
                ShowRows();
        } catch (...) {
            kalmora::ui::ShowHandlerException();
            return;
        }
    }
    QComboBox::showPopup();
}

void TNorvik_cxLookupComboBox::keyPressEvent(QKeyEvent *aEvent)
{
    // A typed letter drops the list down, whatever it holds, and starts the
    // search in it.
    const QString text = aEvent->text();
    // Digits and the space count as well. Enter, Tab and Esc carry control characters and fail
    // isPrint, and combinations with Ctrl or Alt keep their usual meaning.
    if (FImmediateDropDown && !view()->isVisible() && !text.isEmpty() && text.at(0).isPrint() &&
        !(aEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        showPopup();
        // The list may have stayed closed after a failed read; the key then takes the normal path
        // below.
        if (view()->isVisible()) {
            QKeyEvent copy(aEvent->type(), aEvent->key(), aEvent->modifiers(), text, aEvent->isAutoRepeat(),
                           ushort(aEvent->count()));
            QApplication::sendEvent(view(), &copy);
            aEvent->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(aEvent);
}

// --- lookup combo box with buttons ------------------------------------------------------

TNorvik_cxLookupComboBoxWithButtons::TNorvik_cxLookupComboBoxWithButtons(QWidget *aParent)
    : TNorvik_cxLookupComboBox(aParent)
{
    // Typed characters belong to the edit field here. Immediate drop-down would also go through
    // the overridden showPopup and run the button handler on a keystroke.
    SetImmediateDropDown(false);
    setEditable(true);
    // Typed text picks a row; it never becomes a row of its own.
    setInsertPolicy(QComboBox::NoInsert);
}

void TNorvik_cxLookupComboBoxWithButtons::showPopup()
{
    // With a handler set, the call replaces the drop-down altogether: no list appears, and the
    // base's reading of the rows is skipped too. The handler gets this box and button index 0.
    if (!FOnButtonClick) {
        TNorvik_cxLookupComboBox::showPopup();
        return;
    }
    try {
        FOnButtonClick(this, 0);
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}
