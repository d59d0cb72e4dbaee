/*
 * Puts a check box over the title of a group box and lets it switch the named direct children on
 * and off. User clicks, SetCheckValue and Loaded all end in CheckClick, which records enabled
 * states in m_savedStates on unchecking and plays them back on checking. PaintCheckBox places the
 * box again after a change of caption or size, taking its text from m_caption, since the real
 * title is then only a blank.
 */
#include "ui/Norvik_cxGroupBox.h"

#include <QEvent>
#include <QFontMetrics>

TNorvik_cxGroupBox::TNorvik_cxGroupBox(QWidget *aParent) : QGroupBox(aParent), m_checkBox(new TNorvik_cxCheckBox(this))
{
    m_checkBox->setObjectName(QString());
    m_checkBox->setChecked(true);
    m_checkBox->move(-50, -50);
    m_checkBox->hide();
    setFocusPolicy(Qt::NoFocus);
    CreateInput(this, false);
    connect(m_checkBox, &QCheckBox::clicked, this, &TNorvik_cxGroupBox::CheckClick);
}

void TNorvik_cxGroupBox::LoadDefaultText(const QString &aDefault)
{
    SetCheckValue(BoolFromDefault(aDefault).value_or(true));
}

void TNorvik_cxGroupBox::SetCaption(const QString &aCaption)
{
    m_caption = aCaption;
    setTitle(m_useCheckBox ? QStringLiteral(" ") : aCaption);
    PaintCheckBox();
}

void TNorvik_cxGroupBox::SetUseCheckBox(bool aValue)
{
    // The caption is taken from the title only when switching from off to on; a second call with
    // true would otherwise read the blank title back as the caption.
    if (aValue && !m_useCheckBox)
        m_caption = title();
    m_useCheckBox = aValue;
    setTitle(aValue ? QStringLiteral(" ") : m_caption);
    PaintCheckBox();
}

bool TNorvik_cxGroupBox::CheckValue() const
{
    return m_checkBox->isChecked();
}

void TNorvik_cxGroupBox::SetCheckValue(bool aValue)
{
    // setChecked does not emit clicked, so the children are brought into line by the explicit
    // call.
    m_checkBox->setChecked(aValue);
    CheckClick();
}

void TNorvik_cxGroupBox::SetCheckBoxAlignment(Qt::LayoutDirection aValue)
{
    m_alignment = aValue;
    m_checkBox->setLayoutDirection(aValue);
}

void TNorvik_cxGroupBox::Loaded()
{
    m_checkBox->InputProperties()->SetChangeEnabled(InputProperties()->ChangeEnabled());
    m_checkBox->setEnabled(isEnabled());
    PaintCheckBox();
    CheckClick();
}

QSize TNorvik_cxGroupBox::minimumSizeHint() const
{
    QSize s = QGroupBox::minimumSizeHint();
    if (m_useCheckBox) // the box drawn where the title goes, from 8 px in, with room to its right
        s.setWidth(std::max(s.width(), QFontMetrics(m_checkBox->font()).horizontalAdvance(m_caption) + 30 + 16));
    return s;
}

void TNorvik_cxGroupBox::PaintCheckBox()
{
    if (!m_useCheckBox) {
        m_checkBox->hide();
        return;
    }
    m_checkBox->setText(m_caption);
    // A caption 100 px wide gives a box of 130 px from x = 8 to 138; minimumSizeHint asks for 146,
    // which leaves 8 px to its right.
    const int width = QFontMetrics(m_checkBox->font()).horizontalAdvance(m_caption) + 30;
    m_checkBox->setGeometry(8, 0, width, qMax(m_checkBox->sizeHint().height(), 16));
    m_checkBox->setLayoutDirection(m_alignment);
    m_checkBox->show();
    m_checkBox->raise();
}

void TNorvik_cxGroupBox::CheckClick()
{
    const bool checked = m_checkBox->isChecked();
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child == m_checkBox || qobject_cast<QLabel *>(child) || child->objectName().isEmpty() ||
            child->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QString name = child->objectName();
        if (checked) {
            if (m_savedStates.isEmpty()) {
                child->setEnabled(true);
            } else {
                // The first line for a name wins: a repeated call while unchecked appends "name=0"
                // for children already disabled, and the state from before the first uncheck still
                // comes back.
                for (const QString &line : std::as_const(m_savedStates))
                    if (line.section(u'=', 0, 0) == name) {
                        child->setEnabled(line.section(u'=', 1) == u"-1");
                        break;
                    }
            }
        } else {
            // Asked relative to this box, so a disabled group does not make its children count as
            // disabled themselves.
            m_savedStates.append(name + u'=' + (child->isEnabledTo(this) ? QStringLiteral("-1") : QStringLiteral("0")));
            child->setEnabled(false);
        }
    }
    if (checked)
        m_savedStates.clear();
    emit OnCheckClick(m_checkBox);
}

void TNorvik_cxGroupBox::changeEvent(QEvent *aEvent)
{
    QGroupBox::changeEvent(aEvent);
    if (aEvent->type() == QEvent::EnabledChange) {
        // An explicit disable outlasts the parent's re-enabling, so both directions are passed on.
        m_checkBox->setEnabled(isEnabled());
        m_checkBox->InputProperties()->SetChangeEnabled(InputProperties()->ChangeEnabled());
    }
}

void TNorvik_cxGroupBox::resizeEvent(QResizeEvent *aEvent)
{
    QGroupBox::resizeEvent(aEvent);
    PaintCheckBox();
}
