#pragma once

#include "common/RttiTools.h"
#include "ui/GridRowSource.h"
#include "ui/InputProperties.h"

#include <QComboBox>
#include <QSqlDatabase>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QSqlDatabase;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
}

// One id/text pair of a lookup list.
class TLookupComboBoxItem {
public:
    TLookupComboBoxItem(int aId, const QString &aDisplayText) : fId(aId), fDisplayText(aDisplayText) {}
    int Id() const { return fId; }
    QString DisplayText() const { return fDisplayText; }

private:
    int fId;
    QString fDisplayText;
};

// The rows a lookup combo box picks from: id/text items the provider builds
// (an enumeration's values, say), a caller's list of rows (entities, or any
// row source; owned from binding on), or a registered query read when the
// list first drops down. The rows are presented by a grid model (the data
// set); fields are named as the source names them ("Id", "DisplayText" for
// the provider's own items).
class TLookupComboBoxDataProvider {
public:
    explicit TLookupComboBoxDataProvider(QObject *aOwner = nullptr);
    ~TLookupComboBoxDataProvider();
    TLookupComboBoxDataProvider(const TLookupComboBoxDataProvider &) = delete;
    TLookupComboBoxDataProvider &operator=(const TLookupComboBoxDataProvider &) = delete;

    void AddItemToInternalList(int aId, const QString &aDisplayText);
    // The internal items become the rows; the data set opens.
    void BindInternalList();
    // A caller's rows become the rows; the data set opens.
    void BindExternalList(std::unique_ptr<kalmora::ui::IGridRowSource> aList);
    // The rows of the registered query aQueryName (TQueryRegistry) with the
    // values of its named parameters; read when a bound combo first drops
    // down (or on Open). Raises for a query that is not registered.
    void BindQuery(const QSqlDatabase &aConnection, const QString &aQueryName,
                   const QList<QPair<QString, QVariant>> &aParams = {});
    // Opens a bound query now (nothing when already open).
    void Open();
    bool IsOpen() const;

    kalmora::ui::TGridModel *DataSet() const { return FDataSet.get(); }
    // The list text of the row whose key field holds aKey; empty when none.
    QString DisplayTextOf(const QVariant &aKey, const QString &aKeyFieldNames, const QString &aListFieldNames) const;

    // Column aColumn of a grid (its data source set) edits with the lookup
    // combo box over aProvider's rows and shows the list text of its key;
    // the column's properties become "LookupComboBoxEx". The provider stays
    // the caller's and must outlive the grid's use of the column.
    static void DecorateColumn(kalmora::ui::TNorvik_cxGrid *aGrid, int aColumn, TLookupComboBoxDataProvider *aProvider,
                               const QString &aKeyFieldNames, const QString &aListFieldNames);
    // A provider over aList (owned by it), the column decorated with it; the
    // caller keeps the provider while the column is used.
    static std::unique_ptr<TLookupComboBoxDataProvider> BuildWithList(QObject *aOwner,
                                                                      kalmora::ui::TNorvik_cxGrid *aGrid, int aColumn,
                                                                      const QString &aKeyFieldNames,
                                                                      const QString &aListFieldNames,
                                                                      std::unique_ptr<kalmora::ui::IGridRowSource> aList);
    const std::vector<TLookupComboBoxItem> &InternalList() const { return FInternalList; }

    // A provider over the values of enumeration T: ordinal as id, caption as
    // text, from the second value on when aSkipFirst; with a grid, its
    // column aColumn decorated with key "Id" and list "DisplayText".
    template <class T>
    static std::unique_ptr<TLookupComboBoxDataProvider> BuildWithEnumeration(QObject *aOwner,
                                                                             const QStringList &aCaptions,
                                                                             bool aSkipFirst,
                                                                             kalmora::ui::TNorvik_cxGrid *aGrid = nullptr,
                                                                             int aColumn = -1)
    {
        auto provider = std::make_unique<TLookupComboBoxDataProvider>(aOwner);
        const std::unique_ptr<TBStringList> pairs = TRttiTools::EnumToStringList<T>(aCaptions);
        for (int i = aSkipFirst ? 1 : 0; i < pairs->Count(); ++i)
            provider->AddItemToInternalList(pairs->Names(i).toInt(), pairs->ValueFromIndex(i));
        provider->BindInternalList();
        if (aGrid)
            DecorateColumn(aGrid, aColumn, provider.get(), QStringLiteral("Id"), QStringLiteral("DisplayText"));
        return provider;
    }

private:
    std::unique_ptr<kalmora::ui::TGridModel> FDataSet;
    std::vector<TLookupComboBoxItem> FInternalList;
    // A bound query waiting for its first drop-down.
    std::function<std::unique_ptr<kalmora::ui::IGridRowSource>()> FPending;
};

// The own lookup combo box: a pick list over a provider's rows whose value
// is the key field of the chosen row. An empty value is -1 (ChangeNullValue,
// the default), so queries and filters that take the chosen id get -1.
// Typing a letter drops the list down (loading it the first time) and
// searches it from that letter on; Enter picks.
class TNorvik_cxLookupComboBox : public QComboBox, public TInputControl {
    Q_OBJECT
    Q_PROPERTY(bool ChangeNullValue READ ChangeNullValue WRITE SetChangeNullValue)
    Q_PROPERTY(bool ImmediateDropDown READ ImmediateDropDown WRITE SetImmediateDropDown)
    Q_PROPERTY(QVariant EditValue READ EditValue WRITE SetEditValue NOTIFY EditValueChanged USER true)
public:
    explicit TNorvik_cxLookupComboBox(QWidget *aParent = nullptr);

    // Shows the provider's rows: aKeyFieldNames is the value, aListFieldNames
    // the shown text (field names as the rows name them).
    void SetListSource(TLookupComboBoxDataProvider *aProvider, const QString &aKeyFieldNames,
                       const QString &aListFieldNames);
    TLookupComboBoxDataProvider *ListSource() const { return FProvider; }

    bool ChangeNullValue() const { return FChangeNullValue; }
    void SetChangeNullValue(bool aValue) { FChangeNullValue = aValue; }
    bool ImmediateDropDown() const { return FImmediateDropDown; }
    void SetImmediateDropDown(bool aValue) { FImmediateDropDown = aValue; }

    QWidget *InputWidget() override { return this; }
    // The key of the chosen row; -1 (or null without ChangeNullValue) for none.
    QVariant EditValue() const override;
    void SetEditValue(const QVariant &aValue);
    void LoadDefaultText(const QString &) override {}
    std::optional<bool> IsFilled(TInputFieldType) const override { return currentIndex() >= 0; }
    bool KeepsNavigationKeys() const override;
    bool IdInEditValue() const override { return true; }
    QVariant IdEditValue() const override { return EditValue(); }
    void SetIdEditValue(int aValue) override { SetEditValue(aValue); }

    void showPopup() override;

signals:
    void EditValueChanged();

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;

private:
    int KeyColumn() const;
    void ShowRows();

    TLookupComboBoxDataProvider *FProvider = nullptr;
    QString FKeyField;
    QString FListField;
    bool FChangeNullValue = true;
    bool FImmediateDropDown = true;
    // A value set before the rows were read: chosen once they are.
    QVariant FPendingValue;
};

// The lookup combo of "LookupComboBoxWithButtons": typing goes into its edit
// part instead of dropping the list down, and when a button handler is set,
// opening the list (F4, Alt+Down, the arrow) runs it for button 0 instead.
class TNorvik_cxLookupComboBoxWithButtons : public TNorvik_cxLookupComboBox {
    Q_OBJECT
public:
    using TButtonClick = std::function<void(QObject *aSender, int aButtonIndex)>;

    explicit TNorvik_cxLookupComboBoxWithButtons(QWidget *aParent = nullptr);
    void SetOnButtonClick(TButtonClick aHandler) { FOnButtonClick = std::move(aHandler); }
    void showPopup() override;

private:
    TButtonClick FOnButtonClick;
};
