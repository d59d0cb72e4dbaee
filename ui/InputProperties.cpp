/*
 * Gives an input control its colours, key navigation, id and link to a manager through a helper
 * object that the control owns. CreateInput makes the helper, and its Update puts an event filter
 * on the control and its child widgets. From then on their focus, wheel and key events pass
 * through eventFilter first, which recolours the control, moves the focus or calls ClickKey. The
 * required flag and the focus state meet in ApplyColor, which picks the one colour to show.
 */
#include "ui/InputProperties.h"

#include "common/ToolsNumbers.h"
#include "ui/Norvik_InputControlManager.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QTabBar>
#include <QTabWidget>

QColor InputRequiredColor()
{
    return QApplication::palette().color(QPalette::ToolTipBase);
}

QVariant TextEditValue(const QString &aText)
{
    return aText.isEmpty() ? QVariant() : QVariant(aText);
}

std::optional<bool> TInputControl::IsFilled(TInputFieldType aFieldType) const
{
    const QVariant value = EditValue();
    if (value.isNull() || !value.isValid())
        return false;
    if (aFieldType == iftCurrency) {
        bool ok = false;
        double number = value.toDouble(&ok);
        if (!ok || value.typeId() == QMetaType::QString)
            number = Tools::StringToFloat(value.toString().remove(Tools::ThousandSeparator()), 0);
        return number != 0;
    }
    return !value.toString().trimmed().isEmpty();
}

void TInputControl::CreateInput(QWidget *aSelf, bool aChangeInputColor)
{
    m_input = new TInputProperties(aSelf, this);   // a child of the control
    // A value under the mouse changes by the wheel only once the user has
    // gone into it; the wheel neither takes focus nor, without it, the value.
    if (TInputProperties::WheelNeedsFocus(aSelf))
        aSelf->setFocusPolicy(Qt::StrongFocus);
    // Called from a control's constructor, the virtual IsEditor that Update asks resolves to the
    // class under construction, not to an override in a class derived from it.
    m_input->Update(aChangeInputColor);
}

TInputProperties::TInputProperties(QWidget *aOwner, TInputControl *aControl)
    : QObject(aOwner), m_owner(aOwner), m_control(aControl)
{
}

TInputProperties::~TInputProperties()
{
    // The QWidget destructor deletes this child when the derived part of the control is already
    // gone, so m_control must not be used from here on.
    if (TNorvik_InputControlManager *manager = InputControlManager())
        manager->RemoveControl(this);
}

void TInputProperties::SetRequired(bool aValue)
{
    m_required = aValue;
    ApplyColor(m_focused);
}

TNorvik_InputControlManager *TInputProperties::InputControlManager() const
{
    return static_cast<TNorvik_InputControlManager *>(m_manager.data());
}

void TInputProperties::SetInputControlManager(TNorvik_InputControlManager *aManager)
{
    // A control without a manager leaves here on nullptr, so m_detached is set only when a manager
    // is really taken away. Giving it a manager later does not reset the flag.
    if (aManager == InputControlManager())
        return;
    if (TNorvik_InputControlManager *former = InputControlManager())
        former->RemoveControl(this);
    if (aManager)
        aManager->AddControl(this);
    else
        m_detached = true;
    m_manager = aManager;
}

bool TInputProperties::Visible() const
{
    // isVisible would be false as long as the window is not shown; isHidden tells the control's
    // own state.
    return !m_owner->isHidden();
}

void TInputProperties::SetVisible(bool aValue)
{
    if (aValue == Visible())
        return;
    m_owner->setVisible(aValue);
    if (m_editLabel)
        m_editLabel->setVisible(aValue);
}

int TInputProperties::IDValue() const
{
    if (m_control->IdInEditValue()) {
        bool ok = false;
        const int id = m_control->IdEditValue().toInt(&ok);
        m_id = ok ? id : -1;
    }
    // An id of 0 is reported as -1 too, though m_id keeps the 0.
    return m_id < 1 ? -1 : m_id;
}

void TInputProperties::SetIDValue(int aValue)
{
    // Compared with the id last stored or read, and set anew each time: writing 5 twice leaves the
    // flag false.
    IDChanged = aValue != m_id;
    m_id = aValue;
    if (m_control->IdInEditValue())
        m_control->SetIdEditValue(aValue);
}

QString TInputProperties::EditLabelCaption() const
{
    if (auto *label = qobject_cast<QLabel *>(m_editLabel.data()))
        return label->text();
    return {};
}

void TInputProperties::SetEditLabelCaption(const QString &aValue)
{
    if (auto *label = qobject_cast<QLabel *>(m_editLabel.data()))
        label->setText(aValue);
}

void TInputProperties::Update(bool aChangeInputColor)
{
    ChangeInputColor = aChangeInputColor;
    if (!m_updated) {
        m_updated = true;
        m_owner->installEventFilter(this);
        WatchChildren();
    }
    ApplyColor(m_focused);
}

void TInputProperties::WatchChildren()
{
    // In a compound control the inner widget, such as the line edit of an editable combo box, gets
    // the keys itself, so the owner's filter alone would miss them.
    for (QWidget *child : m_owner->findChildren<QWidget *>()) {
        child->removeEventFilter(this);
        child->installEventFilter(this);
    }
}

void TInputProperties::LoadDefault()
{
    m_control->LoadDefaultText(m_default);
    if (m_control->IdInEditValue())
        return;
    // A default of "12" gives id 12; "abc" or a blank text gives -1.
    bool ok = false;
    const int id = m_default.trimmed().toInt(&ok);
    SetIDValue(ok ? id : -1);
}

void TInputProperties::Editing()
{
    if (TNorvik_InputControlManager *manager = InputControlManager())
        manager->SetModifiedControl(m_owner);
}

void TInputProperties::ApplyColor(bool aFocused)
{
    const QPalette::ColorRole role = m_control->IsEditor() ? QPalette::Base : QPalette::Window;
    QColor color;
    if (aFocused && ChangeInputColor)
        color = InputFocusedColor();
    else if (m_required)
        color = InputRequiredColor();
    else
        color = QApplication::palette(m_owner).color(role);
    QPalette palette = m_owner->palette();
    if (palette.color(role) == color)
        return;
    palette.setColor(role, color);
    m_owner->setPalette(palette);
    // A plain widget paints its Window colour by itself only with auto-fill on, so it is switched
    // on for the two special colours and off again for the normal one.
    if (!m_control->IsEditor())
        m_owner->setAutoFillBackground(m_required || (aFocused && ChangeInputColor));
}

QWidget *TInputProperties::NextControl(QWidget *aFrom, bool aForward)
{
    if (!aFrom)
        return nullptr;
    QWidget *window = aFrom->window();
    QWidget *w = aFrom;
    // The focus chain is a ring, so the search normally ends back at aFrom; the bound ends it
    // should the ring not lead back there.
    for (int guard = 0; guard < 100000; ++guard) {
        w = aForward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == aFrom)
            return nullptr;
        if (w->window() != window || w->focusProxy() || !w->isVisible() || !w->isEnabled())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        // A page control reached is passed over.
        if (qobject_cast<QTabBar *>(w) || qobject_cast<QTabWidget *>(w))
            continue;
        return w;
    }
    return nullptr;
}

bool TInputProperties::MoveFocus(QWidget *aFrom, bool aForward)
{
    QWidget *next = NextControl(aFrom, aForward);
    if (!next)
        return false;
    next->setFocus(aForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool TInputProperties::WheelNeedsFocus(const QWidget *aControl)
{
    return qobject_cast<const QComboBox *>(aControl) || qobject_cast<const QAbstractSpinBox *>(aControl);
}

bool TInputProperties::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    switch (aEvent->type()) {
    case QEvent::Wheel:
        // Not ours without focus: the wheel goes on to the parent, the card's
        // scroll area scrolls.
        if (aWatched == m_owner && WheelNeedsFocus(m_owner) && !m_owner->hasFocus()) {
            aEvent->ignore();
            return true;
        }
        break;
    case QEvent::ChildAdded:
        if (aWatched == m_owner) {
            QObject *child = static_cast<QChildEvent *>(aEvent)->child();
            // The child may still be under construction when this event comes, so it is asked for
            // isWidgetType, which is already set, rather than cast to a widget class.
            if (child->isWidgetType()) {
                child->removeEventFilter(this);
                child->installEventFilter(this);
            }
        }
        break;
    case QEvent::FocusIn:
        m_focused = true;
        ApplyColor(true);
        break;
    case QEvent::FocusOut: {
        // Moving between the control and its own inner widgets is not leaving it. No focus widget
        // at all, as when the window loses activation, does count as leaving.
        QWidget *now = QApplication::focusWidget();
        if (!(now && (now == m_owner || m_owner->isAncestorOf(now)))) {
            m_focused = false;
            ApplyColor(false);
        }
        break;
    }
    // A key that an inner widget ignores goes on to its parent, which is watched too; the test for
    // the focus widget keeps one key press from being handled twice.
    case QEvent::KeyPress: {
        // Keys of the control's own pop-up windows are theirs.
        if (aWatched != QApplication::focusWidget() ||
            static_cast<QWidget *>(aWatched)->window() != m_owner->window())
            break;
        auto *key = static_cast<QKeyEvent *>(aEvent);
        // The keypad modifier is not in this mask, so Enter on the numeric pad moves the focus as
        // well.
        if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            break;
        // Tested before KeepsNavigationKeys, so a control that needs Enter and the arrows for
        // itself still gets its click key.
        if (key->key() == InputClickKey) {
            if (m_control->ClickKey())
                return true;
            break;
        }
        if (m_control->KeepsNavigationKeys())
            break;
        auto *from = static_cast<QWidget *>(aWatched);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            MoveFocus(from, true);
            // The key is consumed even when there is nowhere to go, so Enter does not reach a
            // dialog's default button.
            return true;
        case Qt::Key_Up:
            MoveFocus(from, false);
            return true;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(aWatched, aEvent);
}
