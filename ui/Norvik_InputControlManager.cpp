/*
 * Keeps a form's inputs in one ordered list and runs the operations that concern them together:
 * defaults, enabling and the required-field check. Inputs enter through AddControl, and the list
 * order decides which empty field is reported first. Loading the defaults ends with the form
 * marked unmodified, while SetModifiedControl marks it modified and tells OnModified's listeners
 * which control did it. The loops that call into the inputs run over a copy of the list, so an
 * input added or removed meanwhile does not disturb them.
 */
#include "ui/Norvik_InputControlManager.h"

#include "ui/Norvik_MsgDlg.h"
#include "ui/Norvik_cxGroupBox.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>

QString RequiredFieldMessage(const QString &aFieldName)
{
    return aFieldName + QStringLiteral(" alanına geçerli bir değer girmelisiniz!");
}

namespace {

// Makes every tab page and scroll area on the way to aControl show it.
void bringIntoView(QWidget *aControl)
{
    for (QWidget *w = aControl; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget *parent = w->parentWidget();
        if (auto *stack = qobject_cast<QStackedWidget *>(parent)) {
            // QTabWidget keeps its pages in an inner QStackedWidget, so the stack's parent tells
            // the two cases apart. Switching through the tab widget keeps its tab bar in step with
            // the page.
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
            else
                stack->setCurrentWidget(w);
        }
    }
    // Scrolling waits until the pages are switched, and goes from the innermost scroll area
    // outwards.
    for (QWidget *w = aControl->parentWidget(); w; w = w->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(w))
            scroll->ensureWidgetVisible(aControl);
}

} // namespace

TNorvik_InputControlManager::TNorvik_InputControlManager(QWidget *aOwner) : QObject(aOwner) {}

TNorvik_InputControlManager::~TNorvik_InputControlManager()
{
    // The inputs outlive no manager: they forget it (without counting as taken out).
    const QList<TInputProperties *> controls = m_controls;
    // Emptied before the inputs are told, so a RemoveControl call during the loop finds nothing to
    // remove.
    m_controls.clear();
    for (TInputProperties *input : controls)
        input->ForgetManager();
}

QWidget *TNorvik_InputControlManager::OwnerForm() const
{
    return qobject_cast<QWidget *>(parent());
}

void TNorvik_InputControlManager::SetModified(bool aValue)
{
    // The signal goes out even when the flag keeps its value.
    m_modified = aValue;
    emit OnModified(m_modifiedControl);
}

void TNorvik_InputControlManager::SetModifiedControl(QWidget *aControl)
{
    // The control is known only while OnModified runs; clearing it afterwards makes a later plain
    // SetModified report nullptr.
    m_modifiedControl = aControl;
    SetModified(true);
    m_modifiedControl = nullptr;
}

void TNorvik_InputControlManager::Loaded()
{
    if (m_loadDefaultsOnStart)
        LoadDefaults();
}

bool TNorvik_InputControlManager::AddControl(TInputProperties *aControl)
{
    if (!aControl || m_controls.contains(aControl))
        return false;
    const int priority = aControl->Priority();
    // Priorities count from 1: with three inputs registered, priority 2 inserts at index 1, while
    // 0, 4 or a negative value appends.
    if (priority != 0 && priority <= m_controls.size() && priority > 0)
        m_controls.insert(priority - 1, aControl);
    else
        m_controls.append(aControl);
    // Combo boxes keep their own case.
    if (!qobject_cast<QComboBox *>(aControl->Owner()))
        aControl->Control()->SetCharCase(m_charCase);
    return true;
}

bool TNorvik_InputControlManager::RemoveControl(TInputProperties *aControl)
{
    return m_controls.removeOne(aControl);
}

TInputProperties *TNorvik_InputControlManager::GetControlProperties(const QWidget *aControl) const
{
    for (TInputProperties *input : m_controls)
        if (input->Owner() == aControl)
            return input;
    return nullptr;
}

void TNorvik_InputControlManager::LoadDefaults()
{
    const QList<TInputProperties *> controls = m_controls;
    for (TInputProperties *input : controls)
        input->LoadDefault();
    SetModified(false);
}

void TNorvik_InputControlManager::SetEnabled(bool aValue)
{
    const QList<TInputProperties *> controls = m_controls;
    for (TInputProperties *input : controls) {
        if (!input->ChangeEnabled())
            continue;
        QWidget *owner = input->Owner();
        // Only the direct parent counts. In a group with a check box an input needs both
        // conditions: SetEnabled(true) leaves it disabled while the box is unchecked.
        auto *group = qobject_cast<TNorvik_cxGroupBox *>(owner->parentWidget());
        if (group && group->UseCheckBox())
            owner->setEnabled(aValue && group->CheckValue());
        else
            owner->setEnabled(aValue);
    }
}

bool TNorvik_InputControlManager::CheckRequiredFields()
{
    QWidget *form = OwnerForm();
    const bool formVisible = form && form->isVisible();
    bool failed = false;
    m_firstFailure = nullptr;
    const QList<TInputProperties *> controls = m_controls;
    for (TInputProperties *input : controls) {
        TInputControl *control = input->Control();
        if (input->Required()) {
            const std::optional<bool> filled = control->IsFilled(input->FieldType());
            // An answer without a value, as a radio button gives, means the question does not
            // apply, so it never fails the check.
            if (filled.has_value() && !*filled) {
                if (!m_firstFailure)
                    m_firstFailure = input;
                if (formVisible) {
                    QWidget *owner = input->Owner();
                    // The page must be showing before the focus is set, since a hidden widget
                    // cannot take it at once.
                    bringIntoView(owner);
                    owner->setFocus(Qt::OtherFocusReason);
                    const QString name =
                        qobject_cast<QLabel *>(input->EditLabel()) ? input->EditLabelCaption() : owner->objectName();
                    TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Uyarı"), RequiredFieldMessage(name), nullptr, dtOk);
                    return false;
                }
                // A hidden form shows nothing; the first failure still decides.
                failed = true;
            }
        }
        if (input->Owner()->hasFocus())
            control->ClearEditModified();
    }
    return !failed;
}

namespace Tools {

void SetInputControlManager(QWidget *aForm, TNorvik_InputControlManager *aManager)
{
    if (!aForm)
        return;
    for (TInputProperties *input : aForm->findChildren<TInputProperties *>()) {
        // Inputs that already have a manager keep it, so a repeated call only picks up newcomers.
        if (!input->InputControlManager() && !input->DetachedFromManager())
            input->SetInputControlManager(aManager);
    }
}

} // namespace Tools
