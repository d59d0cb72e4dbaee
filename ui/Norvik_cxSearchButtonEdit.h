#pragma once

#include "ui/Norvik_Edits.h"
#include "ui/SearchButtonEditProvider.h"

#include <memory>

class QAbstractItemView;
class QCompleter;
class TSearchButtonEditItemsModel;

// A combo box that finds one record out of a large table while the user
// types: from the third character on it asks its provider for the matching
// records and drops down their names, typing going on in the edit; picking
// one (Down, Enter) makes that record the current item. Button 0 (ellipsis,
// F4) opens the record's card or a new one, button 1 (drop-down) and the "*"
// key the selection list; a typed name that is no found record leads, after
// a question, to a new card. Without a provider it is a plain combo box.
class TNorvik_cxSearchButtonEdit : public TNorvik_cxComboBox {
    Q_OBJECT
    Q_PROPERTY(bool AskForNewEntity READ AskForNewEntity WRITE SetAskForNewEntity)
public:
    enum TButtonKind { bkEllipsis, bkDropDown, bkGlyph };

    explicit TNorvik_cxSearchButtonEdit(QWidget *aParent = nullptr);

    // Clears the list and binds the provider (nullptr unbinds).
    void SetProvider(std::shared_ptr<ISearchButtonEditProviderInterface> aEntityProvider);
    std::shared_ptr<ISearchButtonEditProviderInterface> Provider() const { return FEntityProvider; }

    bool AskForNewEntity() const { return FAskForNewEntity; }
    void SetAskForNewEntity(bool aValue) { FAskForNewEntity = aValue; }

    // The current record: its entity (the provider's service owns it), id
    // and text; nullptr, 0 and empty when none.
    kalmora::orm::Entity *CurrentItemObject() const;
    int CurrentItemId() const;
    QString CurrentItemText() const;
    // The texts of the listed records read so far; a long list is read a
    // page at a time as it is scrolled (CanFetchMore: more follow).
    QStringList ItemTexts() const;
    bool CanFetchMore() const;
    void FetchMore();
    static constexpr int kPageSize = 100;
    // The listed record of aId becomes the current one; with no listed
    // record of that id (or aId 0) there is none, and the text is emptied.
    void SelectItemId(int aId);
    // The record of aId, asked of the provider, becomes the only listed and
    // the current one without counting as the user's change (a stored
    // choice shown again); none, and an empty text, when it does not exist.
    void ShowItemId(int aId);

    int ButtonCount() const { return int(FButtons.size()); }
    QAction *Button(int aIndex) const;
    TButtonKind ButtonKind(int aIndex) const;
    int AddButton(TButtonKind aKind);
    // Runs the click of a visible, enabled button, as a mouse click would.
    void ClickButton(int aIndex);
    bool ClickKey() override;
    bool KeepsNavigationKeys() const override;

    // The drop-down list of the found records.
    QAbstractItemView *ListView() const;
    bool IsListDroppedDown() const;
    void showPopup() override;
    void hidePopup() override;

signals:
    // A record was picked or came back from a card or the selection list.
    void Changed(QObject *aSender);
    void ButtonClick(int aIndex);

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;

private:
    struct TButton {
        QAction *Action;
        TButtonKind Kind;
    };

    void TextEdited(const QString &aText);
    void FillList(const TSearchButtonEditItems &aItems);
    void ClearCurrent();
    void PickRow(int aRow);
    void ApplyItem(const std::optional<TSearchButtonEditItem> &aItem);
    void ButtonClicked(int aIndex);
    void EditValueChanged();
    void SetTextQuietly(const QString &aText);

    bool FAskForNewEntity = true;
    std::shared_ptr<ISearchButtonEditProviderInterface> FEntityProvider;
    TSearchButtonEditItems FItems;
    // The search the list holds, and whether records of it are not read yet.
    QString FSearchText;
    bool FMore = false;
    int FCurrent = -1;
    kalmora::orm::Entity *FCurrentObject = nullptr;
    QList<TButton> FButtons;
    TSearchButtonEditItemsModel *FListModel;
    QCompleter *FCompleter;
    // The text when the edit value last changed (Enter or leaving the edit).
    QString FCheckedText;
    bool FAsking = false;
};
