#include "ui/Norvik_cxSearchButtonEdit.h"

#include "common/ToolsDialogs.h"
#include "common/ToolsText.h"
#include "ui/DevExpressHelpers.h"
#include "data/EntityBase.h"
#include "ui/FRepoForm.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/TurkishKeyFilter.h"

#include <QAbstractItemView>
#include <functional>
#include <QApplication>
#include <QAction>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QAbstractListModel>
#include <QFontMetrics>
#include <QListView>
#include <QScrollBar>
#include <QStyle>

namespace {

// Runs a handler of the control; an error is shown, never passed on to Qt.
template <class F>
void Guarded(F &&aHandler)
{
    try {
        aHandler();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}

} // namespace

// The found records as the drop-down list shows them: thousands of rows
// cost no object each. The user role holds the row in the control's list.
class TSearchButtonEditItemsModel : public QAbstractListModel {
public:
    TSearchButtonEditItemsModel(const TSearchButtonEditItems &aItems, QObject *aParent)
        : QAbstractListModel(aParent), FItems(aItems)
    {
    }
    int rowCount(const QModelIndex &aParent = {}) const override { return aParent.isValid() ? 0 : int(FItems.size()); }
    QVariant data(const QModelIndex &aIndex, int aRole) const override
    {
        if (!aIndex.isValid() || aIndex.row() >= FItems.size())
            return {};
        if (aRole == Qt::DisplayRole || aRole == Qt::EditRole)
            return FItems.at(aIndex.row()).itemText;
        if (aRole == Qt::UserRole)
            return aIndex.row();
        if (aRole == Qt::SizeHintRole && FRowHeight > 0)
            return QSize(-1, FRowHeight);
        return {};
    }
    // Rows tall enough for the dots and cedillas of Turkish capitals and
    // the tails below the line in aFont: some fonts draw them outside the
    // line height a row gets by default.
    void SetRowFont(const QFont &aFont)
    {
        const QFontMetrics fm(aFont);
        const QRect caps = fm.tightBoundingRect(QStringLiteral("ÇĞİÖŞÜÂ"));
        const QRect tails = fm.tightBoundingRect(QStringLiteral("gjpqyşçğ"));
        const int overTop = std::max(0, -caps.top() - fm.ascent());
        const int overBottom = std::max(0, tails.bottom() - fm.descent());
        FRowHeight = fm.height() + 2 * std::max(overTop, overBottom) + 4;
    }
    bool canFetchMore(const QModelIndex &aParent) const override { return !aParent.isValid() && FCanFetchMore(); }
    void fetchMore(const QModelIndex &aParent) override
    {
        if (!aParent.isValid())
            FFetchMore();
    }
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void BeginAppend(int aCount) { beginInsertRows({}, int(FItems.size()), int(FItems.size()) + aCount - 1); }
    void EndAppend() { endInsertRows(); }

    std::function<bool()> FCanFetchMore;
    std::function<void()> FFetchMore;

private:
    int FRowHeight = 0;
    const TSearchButtonEditItems &FItems;
};

TNorvik_cxSearchButtonEdit::TNorvik_cxSearchButtonEdit(QWidget *aParent)
    : TNorvik_cxComboBox(aParent), FListModel(new TSearchButtonEditItemsModel(FItems, this)),
      FCompleter(new QCompleter(this))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // The found records drop down under the edit while typing goes on in it.
    FListModel->FCanFetchMore = [this] { return FMore; };
    FListModel->FFetchMore = [this] { Guarded([&] { FetchMore(); }); };
    FCompleter->setModel(FListModel);
    FCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    FCompleter->setMaxVisibleItems(15);
    FCompleter->setWidget(this);
    if (auto *list = qobject_cast<QListView *>(FCompleter->popup()))
        list->setUniformItemSizes(true);
    FListModel->SetRowFont(FCompleter->popup()->font());
    connect(FCompleter, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            [this](const QModelIndex &aIndex) { Guarded([&] { PickRow(aIndex.data(Qt::UserRole).toInt()); }); });
    connect(lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString &aText) { Guarded([&] { TextEdited(aText); }); });
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { Guarded([&] { EditValueChanged(); }); });
    AddButton(bkEllipsis);
    AddButton(bkDropDown);
}

void TNorvik_cxSearchButtonEdit::SetProvider(std::shared_ptr<ISearchButtonEditProviderInterface> aEntityProvider)
{
    FillList({});
    ClearCurrent();
    FEntityProvider = std::move(aEntityProvider);
}

kalmora::orm::Entity *TNorvik_cxSearchButtonEdit::CurrentItemObject() const
{
    return FCurrent < 0 ? nullptr : FCurrentObject;
}

int TNorvik_cxSearchButtonEdit::CurrentItemId() const
{
    return FCurrent < 0 ? 0 : FItems.at(FCurrent).itemId;
}

QString TNorvik_cxSearchButtonEdit::CurrentItemText() const
{
    return FCurrent < 0 ? QString() : FItems.at(FCurrent).itemText;
}

QStringList TNorvik_cxSearchButtonEdit::ItemTexts() const
{
    QStringList texts;
    for (const auto &item : FItems)
        texts << item.itemText;
    return texts;
}

// --- buttons ----------------------------------------------------------------------------

QAction *TNorvik_cxSearchButtonEdit::Button(int aIndex) const
{
    return aIndex >= 0 && aIndex < FButtons.size() ? FButtons.at(aIndex).Action : nullptr;
}

TNorvik_cxSearchButtonEdit::TButtonKind TNorvik_cxSearchButtonEdit::ButtonKind(int aIndex) const
{
    return aIndex >= 0 && aIndex < FButtons.size() ? FButtons.at(aIndex).Kind : bkGlyph;
}

int TNorvik_cxSearchButtonEdit::AddButton(TButtonKind aKind)
{
    const QIcon icon = aKind == bkEllipsis  ? EllipsisButtonIcon()
                       : aKind == bkDropDown ? style()->standardIcon(QStyle::SP_ArrowDown)
                                             : QIcon();
    QAction *action = lineEdit()->addAction(icon, QLineEdit::TrailingPosition);
    action->setToolTip(aKind == bkEllipsis ? QStringLiteral("Kartı Aç") : aKind == bkDropDown ? QStringLiteral("Listeden Seç") : QString());
    const int index = int(FButtons.size());
    connect(action, &QAction::triggered, this, [this, index] { Guarded([&] { ButtonClicked(index); }); });
    FButtons.append({action, aKind});
    return index;
}

void TNorvik_cxSearchButtonEdit::ClickButton(int aIndex)
{
    if (QAction *action = Button(aIndex); action && action->isEnabled() && action->isVisible())
        action->trigger();
}

bool TNorvik_cxSearchButtonEdit::ClickKey()
{
    if (FButtons.isEmpty())
        return false;
    ClickButton(0);
    return true;
}

void TNorvik_cxSearchButtonEdit::ButtonClicked(int aIndex)
{
    emit ButtonClick(aIndex);
    if (!FEntityProvider)
        return;
    hidePopup();
    switch (ButtonKind(aIndex)) {
    case bkEllipsis: {
        const auto *entity = dynamic_cast<const TEntityBase *>(CurrentItemObject());
        const auto item = FEntityProvider->ExecuteEditForm(currentText(), entity ? entity->Id() : 0);
        if (item)
            ApplyItem(item);
        break;
    }
    case bkDropDown:
        if (const auto item = FEntityProvider->ExecuteBrowseForm())
            ApplyItem(item);
        break;
    default:
        break;
    }
}

// --- searching and picking ------------------------------------------------------------------

void TNorvik_cxSearchButtonEdit::TextEdited(const QString &aText)
{
    if (!FEntityProvider || ItemTexts().contains(aText))
        return;
    if (Tools::TrimBlanks(aText).size() < 3)
        return;
    // A listed record not read yet counts as listed too.
    if (FMore && FEntityProvider->SearchFinds(FSearchText, aText))
        return;
    ClearCurrent();
    // The first page answers the keystroke; the rest is read as the list
    // is scrolled down to it.
    const TSearchButtonEditPage page = FEntityProvider->SearchEntityPage(aText, nullptr, kPageSize);
    FillList(page.items);
    FSearchText = aText;
    FMore = page.more;
    if (FItems.isEmpty())
        hidePopup();
    else
        showPopup();
}

bool TNorvik_cxSearchButtonEdit::CanFetchMore() const
{
    return FMore;
}

void TNorvik_cxSearchButtonEdit::FetchMore()
{
    if (!FMore || !FEntityProvider || FItems.isEmpty())
        return;
    FMore = false;   // no second read while this one runs
    const TSearchButtonEditItem last = FItems.last();
    const TSearchButtonEditPage page = FEntityProvider->SearchEntityPage(FSearchText, &last, kPageSize);
    // The drop-down list is built anew when rows are added: it keeps its
    // place and its chosen row.
    QAbstractItemView *list = FCompleter->popup();
    const int row = list->currentIndex().row();
    const int scrolled = list->verticalScrollBar()->value();
    if (!page.items.isEmpty()) {
        FListModel->BeginAppend(int(page.items.size()));
        FItems << page.items;
        FListModel->EndAppend();
    }
    FMore = page.more && !page.items.isEmpty();
    if (row >= 0)
        list->setCurrentIndex(list->model()->index(row, 0));
    list->verticalScrollBar()->setValue(scrolled);
}

void TNorvik_cxSearchButtonEdit::FillList(const TSearchButtonEditItems &aItems)
{
    FListModel->BeginReset();
    FMore = false;
    FSearchText.clear();
    FItems = aItems;
    FCurrent = -1;
    FCurrentObject = nullptr;
    FListModel->EndReset();
}

void TNorvik_cxSearchButtonEdit::SelectItemId(int aId)
{
    for (int i = 0; aId > 0 && i < FItems.size(); ++i) {
        if (FItems.at(i).itemId == aId) {
            if (i != FCurrent)
                PickRow(i);
            return;
        }
        // A listed record may be further down than the list has read.
        if (i == FItems.size() - 1 && FMore)
            FetchMore();
    }
    ClearCurrent();
    SetTextQuietly(QString());
    FCheckedText = currentText();
}

void TNorvik_cxSearchButtonEdit::ShowItemId(int aId)
{
    const std::optional<TSearchButtonEditItem> item =
        aId > 0 && FEntityProvider ? FEntityProvider->ItemById(aId) : std::nullopt;
    FillList(item ? TSearchButtonEditItems{*item} : TSearchButtonEditItems{});
    if (item) {
        FCurrent = 0;
        FCurrentObject = item->itemObject;
    }
    SetTextQuietly(item ? item->itemText : QString());
    FCheckedText = currentText();
}

void TNorvik_cxSearchButtonEdit::ClearCurrent()
{
    FCurrent = -1;
    FCurrentObject = nullptr;
}

void TNorvik_cxSearchButtonEdit::PickRow(int aRow)
{
    if (aRow < 0 || aRow >= FItems.size())
        return;
    FCurrent = aRow;
    FCurrentObject = FEntityProvider ? FEntityProvider->ItemObject(FItems.at(aRow)) : FItems.at(aRow).itemObject;
    SetTextQuietly(FItems.at(aRow).itemText);
    FCheckedText = currentText();
    InputProperties()->Editing();
    emit Changed(this);
}

void TNorvik_cxSearchButtonEdit::ApplyItem(const std::optional<TSearchButtonEditItem> &aItem)
{
    if (!aItem) {
        ClearCurrent();
        return;
    }
    FillList({*aItem});
    FCurrent = 0;
    FCurrentObject = aItem->itemObject;
    SetTextQuietly(aItem->itemText);
    FCheckedText = currentText();
    InputProperties()->Editing();
    emit Changed(this);
}

void TNorvik_cxSearchButtonEdit::SetTextQuietly(const QString &aText)
{
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(aText);
}

void TNorvik_cxSearchButtonEdit::EditValueChanged()
{
    // The value is entered with Enter or by going on to another control of
    // the window; a window that closes or loses the focus enters nothing.
    const QWidget *focus = QApplication::focusWidget();
    if (FAsking || currentText() == FCheckedText || !isVisible() || !focus || focus->window() != window())
        return;
    FCheckedText = currentText();
    if (!FEntityProvider || !FAskForNewEntity || Tools::TrimBlanks(currentText()).isEmpty())
        return;
    const QString text = currentText();
    if (FCurrent >= 0 && Tools::TrimBlanks(text) == CurrentItemText())
        return;
    FAsking = true;
    const auto done = qScopeGuard([this] { FAsking = false; });
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("[%1] Bulunamadı! Tanımlamak İstermisiniz?").arg(text)))
        return;
    ApplyItem(FEntityProvider->ExecuteEditForm(text, 0));
}

// --- keys and the drop-down list ----------------------------------------------------------

QAbstractItemView *TNorvik_cxSearchButtonEdit::ListView() const
{
    return FCompleter->popup();
}

bool TNorvik_cxSearchButtonEdit::IsListDroppedDown() const
{
    return FCompleter->popup() && FCompleter->popup()->isVisible();
}

bool TNorvik_cxSearchButtonEdit::KeepsNavigationKeys() const
{
    return IsListDroppedDown();
}

void TNorvik_cxSearchButtonEdit::showPopup()
{
    if (!FEntityProvider) {
        TNorvik_cxComboBox::showPopup();
        return;
    }
    if (FItems.isEmpty())
        return;
    // The completer reads one more page whenever it fills its list: the
    // keystroke reads the first page only.
    const bool more = std::exchange(FMore, false);
    FCompleter->setCompletionPrefix(QString());
    FCompleter->complete(rect());
    FMore = more;
    FCompleter->popup()->setCurrentIndex(QModelIndex());
}

void TNorvik_cxSearchButtonEdit::hidePopup()
{
    if (FCompleter->popup())
        FCompleter->popup()->hide();
    TNorvik_cxComboBox::hidePopup();
}

void TNorvik_cxSearchButtonEdit::keyPressEvent(QKeyEvent *aEvent)
{
    if (FEntityProvider && aEvent->text() == QLatin1String("*")) {
        for (int i = 0; i < FButtons.size(); ++i) {
            const QAction *action = FButtons.at(i).Action;
            if (FButtons.at(i).Kind == bkDropDown && action->isVisible() && action->isEnabled()) {
                aEvent->accept();
                ClickButton(i);
                return;
            }
        }
    }
    if (!IsListDroppedDown()) {
        TNorvik_cxComboBox::keyPressEvent(aEvent);
        return;
    }
    // The open list hands the keys it does not use over to the edit; Enter,
    // Tab and Esc are the list's (pick, close).
    switch (aEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        aEvent->ignore();
        return;
    default:
        break;
    }
    // Typed while the list is open, the letters pass the window's keyboard
    // filter no more: they take the window's case here.
    const auto *form = [this]() -> const TFRepoForm * {
        for (const QWidget *w = parentWidget(); w; w = w->parentWidget())
            if (const auto *f = qobject_cast<const TFRepoForm *>(w))
                return f;
        return nullptr;
    }();
    if (form && !aEvent->text().isEmpty()) {
        const QString text =
            TTurkishKeyFilter::ConvertTypedText(this, aEvent->text(), aEvent->modifiers() & Qt::ShiftModifier);
        QKeyEvent cased(aEvent->type(), aEvent->key(), aEvent->modifiers(), text, aEvent->isAutoRepeat(),
                        ushort(aEvent->count()));
        TNorvik_cxComboBox::keyPressEvent(&cased);
        aEvent->setAccepted(cased.isAccepted());
        return;
    }
    TNorvik_cxComboBox::keyPressEvent(aEvent);
}
