#pragma once

#include <QMenu>
#include <QPointer>
#include <functional>
#include <set>

#include <QToolBar>

namespace kalmora::ui {

class TGridModel;

enum class TPopupDataAction { daNew, daEdit, daDelete, daSave, daCancel };
using TPopupDataActions = std::set<TPopupDataAction>;

// The context menu of the form bases: its own items, then (after a
// separator) the items of a toolbar or sub-menu, mirrored afresh at every
// showing, and — with a data source — a hint row naming the data keys.
// Items the menu adds itself carry a tag (QAction property "Tag"): the
// mirrored source action's address, -1 for a separator, 1 for the hint row;
// the menu's own items have tag 0.
class TNorvik_cxPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TNorvik_cxPopupMenu(QWidget *aParent = nullptr);

    QToolBar *Toolbar() const { return FToolbar; }
    // Setting one clears the other.
    void SetToolbar(QToolBar *aValue);
    QMenu *SubMenu() const { return FSubMenu; }
    void SetSubMenu(QMenu *aValue);
    TGridModel *DataSource() const { return FDataSource; }
    void SetDataSource(TGridModel *aValue) { FDataSource = aValue; }
    const TPopupDataActions &DataActions() const { return FDataActions; }
    void SetDataActions(const TPopupDataActions &aValue) { FDataActions = aValue; }
    // New, edit and delete follow what the control allows now; save and cancel stay.
    void SetRecordActions(bool aNew, bool aEdit, bool aDelete)
    {
        const auto set = [this](TPopupDataAction a, bool on) {
            if (on)
                FDataActions.insert(a);
            else
                FDataActions.erase(a);
        };
        set(TPopupDataAction::daNew, aNew);
        set(TPopupDataAction::daEdit, aEdit);
        set(TPopupDataAction::daDelete, aDelete);
    }
    // False cancels the showing.
    std::function<bool(QObject *aSender)> BeforePopup;

    // Shows the menu at the screen position when it has a visible item that
    // is not a separator; returns whether it was shown.
    bool Popup(int X, int Y);
    void PreparePopup();

    static qintptr TagOf(const QAction *aAction);
    static QString HintText(const TPopupDataActions &aActions);

private:
    void mirror(QMenu *aTarget, const QList<QAction *> &aSource);
    QAction *addTagged(QMenu *aTarget, QAction *aSource);
    QPointer<QToolBar> FToolbar;
    QPointer<QMenu> FSubMenu;
    QPointer<TGridModel> FDataSource;
    TPopupDataActions FDataActions{TPopupDataAction::daNew, TPopupDataAction::daEdit, TPopupDataAction::daDelete,
                                   TPopupDataAction::daSave, TPopupDataAction::daCancel};
};

} // namespace kalmora::ui
