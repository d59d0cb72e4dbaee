/*
 * Keeps a read-only text and the check boxes of a pop-up list in step; the text holds the checked
 * items joined by ";". Opening the pop-up carries the text into the check marks. From then on the
 * marks lead, and WriteText carries them back at each tick, at each SetChecked and at closing.
 * SetEditValue and SetChecked block the list's signals, so that their marks do not come back as
 * the user's ticks.
 */
#include "ui/Norvik_cxCheckListEdit.h"

#include <QFrame>
#include <QKeyEvent>

TCheckListEditInputProperties::TCheckListEditInputProperties(TNorvik_cxCheckListEdit *aOwner)
    : TInputPropertiesEx(aOwner), m_list(new TNorvik_CheckListBox(aOwner->PopupWindow()))
{
    m_list->setFrameShape(QFrame::NoFrame);
    aOwner->SetPopupControl(m_list);
    // Filling the list in SetItems raises itemChanged too; the test for the open pop-up keeps that
    // from being taken as a tick.
    connect(m_list, &QListWidget::itemChanged, this, [this] {
        if (static_cast<TNorvik_cxCheckListEdit *>(Owner)->IsDroppedDown())
            WriteText(true);
    });
}

QStringList TCheckListEditInputProperties::Items() const
{
    QStringList items;
    for (int i = 0; i < m_list->count(); ++i)
        items << m_list->item(i)->text();
    return items;
}

void TCheckListEditInputProperties::SetItems(const QStringList &aItems)
{
    m_list->clear();
    for (const QString &text : aItems) {
        auto *item = new QListWidgetItem(text, m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
}

QString TCheckListEditInputProperties::EditValue() const
{
    QStringList checked;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            checked << m_list->item(i)->text();
    // The order is that of the list, not of the ticking: with items A, B, C and C ticked before A,
    // the result is "A;C".
    return checked.join(u';');
}

void TCheckListEditInputProperties::SetEditValue(const QString &aValue)
{
    // Names are matched whole and case-sensitively. A name that fits no item is dropped silently,
    // and items with equal texts are checked together.
    const QStringList parts = aValue.split(u';');
    const QSignalBlocker block(m_list);
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(parts.contains(m_list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

int TCheckListEditInputProperties::CheckedCount() const
{
    int count = 0;
    for (int i = 0; i < m_list->count(); ++i)
        count += m_list->item(i)->checkState() == Qt::Checked;
    return count;
}

bool TCheckListEditInputProperties::GetChecked(int aIndex) const
{
    const QListWidgetItem *item = m_list->item(aIndex);
    return item && item->checkState() == Qt::Checked;
}

void TCheckListEditInputProperties::SetChecked(int aIndex, bool aChecked)
{
    if (QListWidgetItem *item = m_list->item(aIndex)) {
        const QSignalBlocker block(m_list);
        item->setCheckState(aChecked ? Qt::Checked : Qt::Unchecked);
    }
    WriteText(false);
}

void TCheckListEditInputProperties::WriteText(bool aByUser)
{
    auto *edit = static_cast<TNorvik_cxCheckListEdit *>(Owner);
    const QString text = EditValue();
    // Equal text ends here, so closing after the last tick was already written reports no second
    // edit.
    if (edit->text() == text)
        return;
    edit->setText(text);
    if (aByUser)
        edit->InputProperties()->Editing();
}

void TCheckListEditInputProperties::InitPopup()
{
    auto *edit = static_cast<TNorvik_cxCheckListEdit *>(Owner);
    const int rowHeight = m_list->fontMetrics().height() + 2;
    int rows = m_list->count();
    if (rows > 7) {
        // Reached with 8 or more items: 12 items and RowCount 0 give a list 8 rows high, RowCount
        // 5 gives 5. Up to 7 items are all shown, without a scroll bar.
        rows = RowCount < 1 ? 8 : RowCount;
        m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else {
        m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFixedSize(edit->width(), qMax(1, rows) * rowHeight + 4);
    SetEditValue(edit->text());
}

void TCheckListEditInputProperties::CloseUp()
{
    WriteText(true);
}

TNorvik_cxCheckListEdit::TNorvik_cxCheckListEdit(QWidget *aParent)
    : TNorvik_cxPopupEdit(aParent)
{
    m_inputEx = new TCheckListEditInputProperties(this);   // a child; its list becomes the pop-up's
    setReadOnly(true);
    connect(this, &TNorvik_cxPopupEdit::OnInitPopup, m_inputEx, &TCheckListEditInputProperties::InitPopup);
    connect(this, &TNorvik_cxPopupEdit::OnCloseUp, m_inputEx, &TCheckListEditInputProperties::CloseUp);
    m_inputEx->ListBox()->installEventFilter(this);
}

void TNorvik_cxCheckListEdit::CheckAll(bool aValue)
{
    for (int i = 0; i < m_inputEx->ListBox()->count(); ++i)
        m_inputEx->SetChecked(i, aValue);
}

bool TNorvik_cxCheckListEdit::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (m_inputEx && aWatched == m_inputEx->ListBox() && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(aEvent)->key();
        // Escape closes just as Enter does and undoes nothing: the ticks are in the text already.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            DroppedDown(false);
            return true;
        }
    }
    return TNorvik_cxPopupEdit::eventFilter(aWatched, aEvent);
}
