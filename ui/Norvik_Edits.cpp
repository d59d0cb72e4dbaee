/*
 * Input controls built on Qt widgets, with a button, a tab control and a text limit beside them.
 * The input controls call CreateInput in their constructors and then connect the signals of user
 * input to InputProperties()->Editing(), so that values set by the program are mostly not taken
 * for edits. Where Qt has no signal for user input alone, keyboard focus decides. LoadDefaultText
 * turns a default kept as text into the control's own value, with a fallback for text that does
 * not parse.
 */
#include "ui/Norvik_Edits.h"

#include "ui/TurkishKeyFilter.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

// Case and outer spaces do not matter: " evet " becomes "EVET" and gives true, "hayır" becomes
// "HAYIR" and gives false. Other text, the empty one included, gives no value, and the caller
// picks the fallback.
std::optional<bool> BoolFromDefault(const QString &aText)
{
    const QString t = aText.trimmed().toUpper();
    if (t == u"TRUE" || t == u"T" || t == u"1" || t == u"-1" || t == u"EVET")
        return true;
    if (t == u"FALSE" || t == u"F" || t == u"0" || t == u"HAYIR")
        return false;
    return std::nullopt;
}

namespace {

// Text that is no whole number, such as "2.5" or an empty one, gives 0, which the callers use as
// the index of the first entry.
int intOrZero(const QString &aText)
{
    bool ok = false;
    const int value = aText.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Draws three dots 4 pixels apart in the palette's text colour. The colour is fixed at drawing
// time, so an icon already made does not follow a later palette change.
QIcon ellipsisIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(QApplication::palette().color(QPalette::WindowText));
    painter.setPen(Qt::NoPen);
    for (int x : {3, 7, 11})
        painter.drawEllipse(QPointF(x + 0.5, 11.5), 1.2, 1.2);
    return QIcon(pixmap);
}

} // namespace

QIcon EllipsisButtonIcon()
{
    return ellipsisIcon();
}

// --- line edits ----------------------------------------------------------

TNorvik_LineEditBase::TNorvik_LineEditBase(QWidget *aParent, bool aChangeInputColor) : QLineEdit(aParent)
{
    CreateInput(this, aChangeInputColor);
    // textEdited comes from user input and not from setText, so loading a value is no edit.
    connect(this, &QLineEdit::textEdited, this, [this] { InputProperties()->Editing(); });
}

void TNorvik_LineEditBase::keyPressEvent(QKeyEvent *aEvent)
{
    // Keys without text, such as the arrows, have no case to change. Pasted text is not converted
    // here, as only the text of the key itself is.
    if (m_charCase == ecNormal || aEvent->text().isEmpty()) {
        QLineEdit::keyPressEvent(aEvent);
        return;
    }
    const QString text = m_charCase == ecUpperCase ? TurkUpperCase(aEvent->text()) : TurkLowerCase(aEvent->text());
    QKeyEvent cased(aEvent->type(), aEvent->key(), aEvent->modifiers(), text, aEvent->isAutoRepeat(),
                    ushort(aEvent->count()));
    QLineEdit::keyPressEvent(&cased);
    // The base class accepted or ignored the copy, so its answer is carried back; otherwise an
    // ignored key would stay accepted and never reach the parent widget.
    aEvent->setAccepted(cased.isAccepted());
}

TNorvik_cxButtonEdit::TNorvik_cxButtonEdit(QWidget *aParent) : TNorvik_LineEditBase(aParent)
{
    // This first button gets index 0, the one that ClickKey presses.
    AddButton(ellipsisIcon());
    connect(this, &QLineEdit::textChanged, this, [this] { emit OnScript(objectName()); });
}

int TNorvik_cxButtonEdit::AddButton(const QIcon &aIcon)
{
    QAction *action = addAction(aIcon, QLineEdit::TrailingPosition);
    // The index is the button's position in m_buttons and is captured by the handler, so the order
    // of the list must not change afterwards.
    const int index = int(m_buttons.size());
    connect(action, &QAction::triggered, this, [this, index] { emit ButtonClick(index); });
    m_buttons.append(action);
    return index;
}

void TNorvik_cxButtonEdit::SetButtonIcon(int aIndex, const QIcon &aIcon)
{
    if (QAction *action = Button(aIndex))
        action->setIcon(aIcon);
}

void TNorvik_cxButtonEdit::ClickButton(int aIndex)
{
    // A disabled or hidden button cannot be pressed with the mouse, and this keeps code and keys
    // from pressing it too.
    if (QAction *action = Button(aIndex); action && action->isEnabled() && action->isVisible())
        action->trigger();
}

// True means that the key was used. That holds as soon as there is a button, even if ClickButton
// finds it disabled.
bool TNorvik_cxButtonEdit::ClickKey()
{
    if (m_buttons.isEmpty())
        return false;
    ClickButton(0);
    return true;
}

// --- memo ------------------------------------------------------------------

TNorvik_cxMemo::TNorvik_cxMemo(QWidget *aParent) : QPlainTextEdit(aParent)
{
    // Scroll bars both ways.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab leaves the memo instead of inserting a tab character.
    setTabChangesFocus(true);
    CreateInput(this, true);
    // contentsChange also fires when the program sets the text; the focus check keeps a text
    // loaded into an unfocused memo from counting as an edit.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if ((removed || added) && hasFocus())
            InputProperties()->Editing();
    });
}

void TNorvik_cxMemo::LoadDefaultText(const QString &aDefault)
{
    setPlainText(aDefault);
}

// --- combo boxes -------------------------------------------------------------

TNorvik_cxComboBox::TNorvik_cxComboBox(QWidget *aParent) : QComboBox(aParent)
{
    CreateInput(this, true);
    // activated fires only for a choice by the user, not for setCurrentIndex.
    connect(this, &QComboBox::activated, this, [this] { InputProperties()->Editing(); });
    connect(this, &QComboBox::editTextChanged, this, [this] {
        // editTextChanged also follows changes by the program, but the line edit is marked
        // modified only by typing.
        if (lineEdit() && lineEdit()->isModified())
            InputProperties()->Editing();
    });
}

void TNorvik_cxComboBox::LoadDefaultText(const QString &aDefault)
{
    // The default is an index into the list, so the box stops being editable and shows list
    // entries only.
    setEditable(false);
    setCurrentIndex(intOrZero(aDefault));
}

bool TNorvik_cxComboBox::KeepsNavigationKeys() const
{
    // While the list is open, the navigation keys belong to it.
    return view() && view()->isVisible();
}

TNorvik_cxImageComboBox::TNorvik_cxImageComboBox(QWidget *aParent) : QComboBox(aParent)
{
    CreateInput(this, true);
    connect(this, &QComboBox::activated, this, [this] { InputProperties()->Editing(); });
    // Unlike Editing(), OnScript also follows index changes made by the program, such as a loaded
    // default.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit OnScript(objectName()); });
}

void TNorvik_cxImageComboBox::LoadDefaultText(const QString &aDefault)
{
    // The default is tried as a caption first and as an entry's data second. If neither matches,
    // the index becomes -1 and nothing is selected.
    const int index = findText(aDefault);
    setCurrentIndex(index >= 0 ? index : findData(aDefault));
}

bool TNorvik_cxImageComboBox::KeepsNavigationKeys() const
{
    return view() && view()->isVisible();
}

// --- pop-up edit -----------------------------------------------------------------

TNorvik_cxPopupEdit::TNorvik_cxPopupEdit(QWidget *aParent)
    : TNorvik_LineEditBase(aParent), m_popup(new QFrame(this, Qt::Popup))
{
    m_popup->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_popup->setLayout(new QVBoxLayout);
    m_popup->layout()->setContentsMargins(1, 1, 1, 1);
    // A Qt::Popup frame also closes on a click outside it, without DroppedDown being called; the
    // filter notices each way of closing.
    m_popup->installEventFilter(this);
    QAction *button = addAction(QApplication::style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(button, &QAction::triggered, this, [this] { DroppedDown(!IsDroppedDown()); });
}

TNorvik_cxPopupEdit::~TNorvik_cxPopupEdit() = default;

void TNorvik_cxPopupEdit::SetPopupControl(QWidget *aControl)
{
    m_popupControl = aControl;
    if (aControl) {
        // setParent hides the control, so show() is needed afterwards. The frame owns the control
        // from here on.
        aControl->setParent(m_popup);
        m_popup->layout()->addWidget(aControl);
        aControl->show();
    }
}

bool TNorvik_cxPopupEdit::IsDroppedDown() const
{
    return m_popup->isVisible();
}

void TNorvik_cxPopupEdit::DroppedDown(bool aOpen)
{
    // Asking for the state the popup already has does nothing, so OnInitPopup is not emitted again
    // for an open popup.
    if (aOpen == IsDroppedDown())
        return;
    if (aOpen) {
        // Listeners may fill the popup here, so this comes before its size is measured.
        emit OnInitPopup();
        m_popup->adjustSize();
        // The popup is at least as wide as the edit: with an edit of 200 pixels, a popup of 120
        // grows to 200 and one of 260 stays.
        m_popup->resize(qMax(width(), m_popup->width()), m_popup->height());
        m_popup->move(mapToGlobal(QPoint(0, height())));
        m_popup->show();
        if (m_popupControl)
            m_popupControl->setFocus(Qt::PopupFocusReason);
    } else {
        m_popup->hide();
    }
}

bool TNorvik_cxPopupEdit::ClickKey()
{
    DroppedDown(!IsDroppedDown());
    return true;
}

bool TNorvik_cxPopupEdit::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == m_popup && aEvent->type() == QEvent::Hide) {
        // OnCloseUp is emitted here and not in DroppedDown, so it comes once per closing, before
        // the edit takes the focus back.
        emit OnCloseUp();
        setFocus(Qt::PopupFocusReason);
    }
    return TNorvik_LineEditBase::eventFilter(aWatched, aEvent);
}

// --- spin and time edits -----------------------------------------------------------

TNorvik_cxSpinEdit::TNorvik_cxSpinEdit(QWidget *aParent) : QDoubleSpinBox(aParent)
{
    setDecimals(0);
    // The range is that of a 32-bit integer without its lowest value. The minimum matters beyond
    // limiting: fixup puts it in for an empty input.
    setRange(-2147483647.0, 2147483647.0);
    CreateInput(this, true);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { InputProperties()->Editing(); });
}

void TNorvik_cxSpinEdit::SetValueType(TValueType aValue)
{
    m_valueType = aValue;
    // Changing the decimals rounds the current value: 2.75 becomes 3 when the type is no longer
    // vtFloat.
    setDecimals(aValue == vtFloat ? 2 : 0);
}

void TNorvik_cxSpinEdit::LoadDefaultText(const QString &aDefault)
{
    bool ok = false;
    double value = 0;
    if (m_valueType == vtFloat) {
        // Both decimal signs are accepted: "2,5" is read as 2.5. A grouped "1.234,5" becomes
        // "1.234.5", does not parse and ends as 0.
        value = QString(aDefault).replace(u',', u'.').trimmed().toDouble(&ok);
    } else {
        value = aDefault.trimmed().toInt(&ok);
    }
    if (!ok)
        value = 0;
    // The fallback 0 may lie below the range: with a minimum of 1 the result is 1.
    setValue(qMax(value, minimum()));
}

void TNorvik_cxSpinEdit::stepBy(int aSteps)
{
    QDoubleSpinBox::stepBy(aSteps);
    // Arrow buttons, arrow keys and the wheel arrive through stepBy and do not fire textEdited, so
    // the edit is reported here.
    InputProperties()->Editing();
}

void TNorvik_cxSpinEdit::fixup(QString &aInput) const
{
    const QString t = aInput.trimmed();
    // An empty field or a lone sign means the minimum, so with a minimum of 1 it turns into "1".
    // The base class would go back to the previous value instead.
    if (t.isEmpty() || t == u"-" || t == u"+")
        aInput = textFromValue(minimum());
    else
        QDoubleSpinBox::fixup(aInput);
}

void TNorvik_cxSpinEdit::keyPressEvent(QKeyEvent *aEvent)
{
    if (aEvent->modifiers() == Qt::ControlModifier && (aEvent->key() == Qt::Key_Up || aEvent->key() == Qt::Key_Down)) {
        // The step is swapped for the large one during a single stepBy and then restored, or plain
        // arrows would go on with large steps. The call runs the override above, so it counts as
        // an edit.
        const double step = singleStep();
        setSingleStep(m_largeIncrement);
        stepBy(aEvent->key() == Qt::Key_Up ? 1 : -1);
        setSingleStep(step);
        return;
    }
    QDoubleSpinBox::keyPressEvent(aEvent);
}

TNorvik_cxTimeEdit::TNorvik_cxTimeEdit(QWidget *aParent) : QTimeEdit(aParent)
{
    setDisplayFormat(QStringLiteral("HH:mm"));
    CreateInput(this, true);
    connect(this, &QTimeEdit::timeChanged, this, [this] {
        // timeChanged also fires for setTime, so only a change made while the field has the focus
        // is taken as an edit.
        if (hasFocus())
            InputProperties()->Editing();
    });
}

void TNorvik_cxTimeEdit::LoadDefaultText(const QString &aDefault)
{
    // Text that does not fit the format gives an invalid time, which setTime ignores; the field
    // keeps its value.
    setTime(QTime::fromString(aDefault.trimmed(), displayFormat()));
}

void TNorvik_cxTimeEdit::keyPressEvent(QKeyEvent *aEvent)
{
    // Ctrl + arrows step by the hour.
    if (aEvent->modifiers() == Qt::ControlModifier && (aEvent->key() == Qt::Key_Up || aEvent->key() == Qt::Key_Down)) {
        // addSecs wraps at midnight: 23:15 goes up to 00:15, and 00:15 goes down to 23:15.
        setTime(time().addSecs(aEvent->key() == Qt::Key_Up ? 3600 : -3600));
        return;
    }
    QTimeEdit::keyPressEvent(aEvent);
}

// --- check box, radio controls ---------------------------------------------------------

TNorvik_cxCheckBox::TNorvik_cxCheckBox(QWidget *aParent) : QCheckBox(aParent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    CreateInput(this, false);
    connect(this, &QCheckBox::clicked, this, [this] { InputProperties()->Editing(); });
}

void TNorvik_cxCheckBox::LoadDefaultText(const QString &aDefault)
{
    // An empty default leaves the box as it is, while unknown text unchecks it.
    if (aDefault.isEmpty())
        return;
    setChecked(BoolFromDefault(aDefault).value_or(false));
}

TNorvik_cxRadioGroup::TNorvik_cxRadioGroup(QWidget *aParent) : QGroupBox(aParent), m_group(new QButtonGroup(this))
{
    setLayout(new QVBoxLayout);
    CreateInput(this, false);
    connect(m_group, &QButtonGroup::idClicked, this, [this] { InputProperties()->Editing(); });
}

void TNorvik_cxRadioGroup::SetItems(const QStringList &aItems)
{
    // buttons() returns a list of its own, so removing from the group inside the loop is possible.
    // Deleting a button also takes it out of the layout.
    for (QAbstractButton *button : m_group->buttons()) {
        m_group->removeButton(button);
        delete button;
    }
    for (int i = 0; i < aItems.size(); ++i) {
        auto *button = new QRadioButton(aItems[i], this);
        layout()->addWidget(button);
        // The id is the item's position, which lets ItemIndex and SetItemIndex use ids as indexes.
        // After new items none is checked, and ItemIndex gives -1.
        m_group->addButton(button, i);
    }
}

int TNorvik_cxRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TNorvik_cxRadioGroup::SetItemIndex(int aIndex)
{
    if (QAbstractButton *button = m_group->button(aIndex)) {
        button->setChecked(true);
    } else if (QAbstractButton *checked = m_group->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for a moment. An index without a button, such as -1, gets here and clears the
        // choice.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

QRadioButton *TNorvik_cxRadioGroup::Item(int aIndex) const
{
    return qobject_cast<QRadioButton *>(m_group->button(aIndex));
}

void TNorvik_cxRadioGroup::LoadDefaultText(const QString &aDefault)
{
    // Text that is no number selects the first item; a number past the last item clears the
    // choice.
    SetItemIndex(intOrZero(aDefault));
}

TNorvik_cxRadioButton::TNorvik_cxRadioButton(QWidget *aParent) : QRadioButton(aParent)
{
    CreateInput(this, false);
    connect(this, &QRadioButton::clicked, this, [this] { InputProperties()->Editing(); });
}

void TNorvik_cxRadioButton::LoadDefaultText(const QString &aDefault)
{
    // Unlike the check box, an empty default unchecks here.
    setChecked(BoolFromDefault(aDefault).value_or(false));
}

// --- button, page control -----------------------------------------------------------------

void TNorvik_cxButton::keyPressEvent(QKeyEvent *aEvent)
{
    if (aEvent->key() == Qt::Key_Up || aEvent->key() == Qt::Key_Down) {
        // Down passes true and Up false. The key ends here, so Qt's own arrow handling for buttons
        // does not run.
        TInputProperties::MoveFocus(this, aEvent->key() == Qt::Key_Down);
        return;
    }
    QPushButton::keyPressEvent(aEvent);
}

TNorvik_PageControl::TNorvik_PageControl(QWidget *aParent) : QTabWidget(aParent)
{
    connect(this, &QTabWidget::currentChanged, this, &TNorvik_PageControl::PageChanged);
}

QWidget *TNorvik_PageControl::FirstFocusable(QWidget *aParent)
{
    // The page's controls in tab order: the focus chain from the page on.
    QWidget *w = aParent;
    for (int guard = 0; guard < 100000; ++guard) {
        // The chain is a ring through the whole window, so coming back to aParent means that
        // nothing fits. The guard bounds the walk should the ring never return there.
        w = w->nextInFocusChain();
        if (!w || w == aParent)
            return nullptr;
        if (!aParent->isAncestorOf(w))
            continue;
        // isVisible() is false for controls on a page not shown, so this finds something only on
        // the page in view. A control with a focus proxy is passed over.
        if (w->focusProxy() || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        // A radio button only when it is the checked one.
        if (auto *radio = qobject_cast<QRadioButton *>(w); radio && !radio->isChecked())
            continue;
        return w;
    }
    return nullptr;
}

void TNorvik_PageControl::PageChanged()
{
    if (count() == 0)
        return;
    if (currentIndex() < 0) {
        // Pages exist but none is current, so the first visible tab is chosen, or tab 0 if all are
        // hidden.
        for (int i = 0; i < count(); ++i)
            if (isTabVisible(i)) {
                setCurrentIndex(i);
                return;   // currentChanged comes again
            }
        setCurrentIndex(0);
        return;
    }
    // Before the window is shown its controls count as invisible, and the focus is left alone.
    if (!window()->isVisible())
        return;
    if (QWidget *first = FirstFocusable(currentWidget()))
        first->setFocus(Qt::OtherFocusReason);
}

// Cuts the memo's text to aMax UTF-16 units and returns true only if something was cut.
bool SmsMetniniSinirla(QPlainTextEdit *aMemo, int aMax)
{
    const QString metin = aMemo->toPlainText();
    if (metin.size() <= aMax)
        return false;
    // Silences the memo's textChanged, so a handler of that signal can call this without being
    // entered again. The document's own signals still fire.
    const QSignalBlocker sessiz(aMemo);
    // The cursor is read first because setPlainText moves it to the start. With a limit of 160,
    // position 165 becomes 160 and position 40 stays.
    const int konum = std::min(aMemo->textCursor().position(), aMax);
    aMemo->setPlainText(metin.left(aMax));
    QTextCursor cursor = aMemo->textCursor();
    cursor.setPosition(konum);
    aMemo->setTextCursor(cursor);
    return true;
}
