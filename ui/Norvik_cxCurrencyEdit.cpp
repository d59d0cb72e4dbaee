/*
 * Makes an edit line an amount field whose only store is its text: Value parses it, and ShowValue
 * and SetValue write it in the program's format. Without focus the text carries thousand
 * separators, with focus it is plain, so focus changes pass through ShowValue, except those caused
 * by a pop-up or, on leaving, a window switch. A typed character gets in only if IsCharAccepted
 * finds the resulting text acceptable. The calculator starts from the text, chains its operations
 * through Press and Apply, and hands its result back with Accepted.
 */
#include "ui/Norvik_cxCurrencyEdit.h"

#include "common/ToolsNumbers.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

std::optional<double> AmountFromText(const QString &aText)
{
    QString t = aText.trimmed();
    t.remove(Tools::ThousandSeparator());
    if (t.isEmpty())
        return std::nullopt;
    t.replace(Tools::DecimalSeparator(), u'.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

void PlacePopupAt(QWidget *aPopup, QWidget *aEdit)
{
    aPopup->adjustSize();
    const QSize size = aPopup->sizeHint() + QSize(4, 4);
    aPopup->resize(size);
    const QPoint below = aEdit->mapToGlobal(QPoint(0, aEdit->height()));
    const QScreen *screen = aEdit->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 4096, 4096);
    // With the edit's lower edge at 1000, a pop-up 180 high and the screen ending at 1079, 1180 is
    // too low and the pop-up goes above.
    if (below.y() + size.height() > available.bottom())
        aPopup->move(aEdit->mapToGlobal(QPoint(0, -size.height())));   // above: the bottom edge stays at the edit
    else
        aPopup->move(below);
}

// --- calculator ------------------------------------------------------------

TNorvik_PopupCalculator::TNorvik_PopupCalculator(TNorvik_cxCurrencyEdit *aEdit, QWidget *aParent)
    : QFrame(aParent), FEdit(aEdit), m_display(new QLineEdit(this))
{
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    m_display->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_display);
    auto *grid = new QGridLayout;
    const QStringList keys = {"7", "8", "9", "/", "4", "5", "6", "*", "1", "2", "3", "-", "0", ",", "=", "+", "C"};
    for (int i = 0; i < keys.size(); ++i) {
        auto *button = new QPushButton(keys[i], this);
        // The buttons take no focus, so that after a click the keys still go to the calculator's
        // keyPressEvent.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(32, 26);
        const QString key = keys[i];
        connect(button, &QPushButton::clicked, this, [this, key] { Press(key); });
        grid->addWidget(button, i / 4, i % 4);
    }
    layout->addLayout(grid);
    setFocusPolicy(Qt::StrongFocus);
}

void TNorvik_PopupCalculator::Start(const QString &aText)
{
    QString t = aText;
    t.remove(Tools::ThousandSeparator());
    if (t == u"-" || t.isEmpty())
        t = QStringLiteral("0");
    m_display->setText(t);
    // With no operator pending and the display marked fresh, a first digit replaces the amount,
    // while a first operator takes it as the left operand.
    m_accumulator = 0;
    m_pending = QChar();
    m_fresh = true;
}

QString TNorvik_PopupCalculator::Display() const
{
    return m_display->text();
}

double TNorvik_PopupCalculator::Value() const
{
    return AmountFromText(m_display->text()).value_or(0);
}

// Joins the accumulator and the shown number by the pending operator, or just takes the shown
// number when none is pending. Operations run strictly left to right: 2 + 3 * 4 = gives 20. A
// division by zero yields 0.
void TNorvik_PopupCalculator::Apply()
{
    const double current = Value();
    if (m_pending == u'+')
        m_accumulator += current;
    else if (m_pending == u'-')
        m_accumulator -= current;
    else if (m_pending == u'*')
        m_accumulator *= current;
    else if (m_pending == u'/')
        m_accumulator = current == 0 ? 0 : m_accumulator / current;
    else
        m_accumulator = current;
    // Fifteen digits hide the binary remainder: 0.1 + 0.2 shows as 0.3, not as
    // 0.30000000000000004.
    QString text = QString::number(m_accumulator, 'g', 15);
    text.replace(u'.', Tools::DecimalSeparator());
    m_display->setText(text);
}

void TNorvik_PopupCalculator::Press(const QString &aKey)
{
    const QChar k = aKey.at(0);
    if (k.isDigit() || k == Tools::DecimalSeparator()) {
        QString text = m_fresh ? QString() : m_display->text();
        if (k == Tools::DecimalSeparator() && text.contains(k))
            return;
        // A lone 0 is dropped before a digit, so 0 and then 5 gives "5"; a separator typed first
        // gets a 0 in front.
        if (text == u"0" && k.isDigit())
            text.clear();
        m_display->setText((text.isEmpty() && !k.isDigit() ? QStringLiteral("0") : text) + k);
        m_fresh = false;
    } else if (k == u'C') {
        Start(QString());
    } else if (k == u'=') {
        Apply();
        m_pending = QChar();
        m_fresh = true;
    } else {   // an operator
        // An operator right after another only replaces it: 5 + - 2 = gives 3. With a number typed
        // in between, the pending step is worked out first.
        if (!m_fresh || m_pending.isNull())
            Apply();
        m_pending = k;
        m_fresh = true;
    }
}

void TNorvik_PopupCalculator::keyPressEvent(QKeyEvent *aEvent)
{
    const int key = aEvent->key();
    const Qt::KeyboardModifiers mods = aEvent->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Escape) {
        emit Closed();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Finishes the pending step, so Enter after 8 + 2 hands over 10 without "=" having been
        // pressed.
        Press(QStringLiteral("="));
        emit Accepted(Value());
        return;
    }
    if (key == Qt::Key_F4 || ((key == Qt::Key_Up || key == Qt::Key_Down) && mods == Qt::AltModifier)) {
        emit Closed();
        return;
    }
    const QString text = aEvent->text();
    if (text.size() == 1) {
        const QChar c = text.at(0);
        if (c.isDigit() || c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'=')
            Press(text);
        else if (c == u',' || c == u'.')
            Press(QString(Tools::DecimalSeparator()));
        else if (c == u'c' || c == u'C')
            Press(QStringLiteral("C"));
        return;
    }
    if (key == Qt::Key_Backspace) {
        QString t = m_display->text();
        t.chop(1);
        m_display->setText(t.isEmpty() || t == u"-" ? QStringLiteral("0") : t);
        return;
    }
    QFrame::keyPressEvent(aEvent);
}

// --- amount edit ---------------------------------------------------------------

TNorvik_cxCurrencyEdit::TNorvik_cxCurrencyEdit(QWidget *aParent)
    : TNorvik_LineEditBase(aParent), m_popup(new QFrame(this, Qt::Popup)), m_calculator(new TNorvik_PopupCalculator(this, m_popup))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_popup->setFrameStyle(QFrame::Panel | QFrame::Plain);
    auto *layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_calculator);
    m_popup->setFocusProxy(m_calculator);
    connect(m_calculator, &TNorvik_PopupCalculator::Accepted, this, &TNorvik_cxCurrencyEdit::TakeCalculatorValue);
    connect(m_calculator, &TNorvik_PopupCalculator::Closed, this, [this] { m_popup->hide(); });
    // Emptied while typing: "0", selected (so is a typed "0").
    connect(this, &QLineEdit::textEdited, this, [this](const QString &aText) {
        if (aText.isEmpty())
            setText(QStringLiteral("0"));
        if (text() == u"0")
            selectAll();
    });
    ShowValue(false);
}

TNorvik_cxCurrencyEdit::~TNorvik_cxCurrencyEdit() = default;

bool TNorvik_cxCurrencyEdit::KeepsNavigationKeys() const
{
    return m_popup->isVisible();
}

void TNorvik_cxCurrencyEdit::SetDecimalPlaces(int aValue)
{
    m_decimalPlaces = qMax(0, aValue);
    ShowValue(hasFocus());
}

void TNorvik_cxCurrencyEdit::SetRange(double aMin, double aMax)
{
    m_minValue = aMin;
    m_maxValue = aMax;
}

QString TNorvik_cxCurrencyEdit::ValueText(double aValue, bool aWithThousands) const
{
    QString text = QString::number(aValue, 'f', m_decimalPlaces);
    const bool negative = text.startsWith(u'-');
    // The sign is taken off before grouping; left in, -123 would be grouped as "-.123".
    if (negative)
        text.remove(0, 1);
    const qsizetype dot = text.indexOf(u'.');
    QString whole = dot < 0 ? text : text.left(dot);
    const QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    // Inserting from the right keeps the remaining positions valid: 1234567 gets separators at 4
    // and then at 1, giving 1.234.567.
    if (aWithThousands && m_useThousandSeparator)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, Tools::ThousandSeparator());
    QString result = (negative ? QStringLiteral("-") : QString()) + whole;
    if (!fraction.isEmpty())
        result += Tools::DecimalSeparator() + fraction;
    return result;
}

QVariant TNorvik_cxCurrencyEdit::Value() const
{
    const QString t = text();
    // Empty text, the null string and unreadable text such as "-" share one outcome: null if
    // nullable, else 0.
    if (!t.isEmpty() && t != m_nullString)
        if (const std::optional<double> value = AmountFromText(t))
            return *value;
    return m_nullable ? QVariant() : QVariant(0.0);
}

void TNorvik_cxCurrencyEdit::SetValue(const QVariant &aValue)
{
    if (aValue.isNull() || !aValue.isValid())
        setText(m_nullable ? m_nullString : ValueText(0, !hasFocus()));
    else
        setText(ValueText(aValue.toDouble(), !hasFocus()));
}

void TNorvik_cxCurrencyEdit::ShowValue(bool aEditing)
{
    const QVariant value = Value();
    if (value.isNull()) {
        setText(m_nullString);
        return;
    }
    setText(ValueText(value.toDouble(), !aEditing));
}

void TNorvik_cxCurrencyEdit::LoadDefaultText(const QString &aDefault)
{
    double value = Tools::StringToFloat(aDefault, 0);
    if (value < m_minValue)
        value = m_minValue;
    SetValue(value);
}

// Builds the text that the key would give, with the selection replaced, and accepts the character
// if that text still reads as an amount with few enough decimals. With two places and "12,34", a 5
// is refused at the end but accepted at the front.
bool TNorvik_cxCurrencyEdit::IsCharAccepted(QChar aChar) const
{
    if (aChar.unicode() > 255)
        return false;
    const bool inSet = aChar == u'+' || aChar == u'-' || aChar.isDigit() || aChar == u'E' || aChar == u'e' ||
                       aChar == Tools::DecimalSeparator() ||
                       (m_useThousandSeparator && aChar == Tools::ThousandSeparator());
    if (!inSet)
        return false;
    QString candidate = text();
    int start = cursorPosition();
    if (hasSelectedText()) {
        start = selectionStart();
        candidate.remove(start, selectedText().size());
    }
    // A lone "-" is no number yet and would fail the last test, but typing a negative amount
    // begins with it.
    if (aChar == u'-' && candidate.isEmpty())
        return true;
    candidate.insert(start, aChar);
    const qsizetype separator = candidate.indexOf(Tools::DecimalSeparator());
    if (separator >= 0) {
        qsizetype end = candidate.size();
        for (qsizetype i = separator + 1; i < candidate.size(); ++i)
            if (candidate[i] == u'E' || candidate[i] == u'e') {
                end = i;
                break;
            }
        if (end - separator - 1 > m_decimalPlaces)
            return false;
    }
    return AmountFromText(candidate).has_value();
}

void TNorvik_cxCurrencyEdit::Validate()
{
    const QString t = text().trimmed();
    if (t.isEmpty() || t == u"-")
        setText(ValueText(m_minValue, !hasFocus()));
}

void TNorvik_cxCurrencyEdit::ShowCalculator()
{
    m_calculator->Start(text());
    PlacePopupAt(m_popup, this);
    m_popup->show();
    m_calculator->setFocus(Qt::PopupFocusReason);
}

void TNorvik_cxCurrencyEdit::TakeCalculatorValue(double aValue)
{
    m_popup->hide();
    // ValueText rounds to the decimal places: with two, 10 / 3 comes back as 3,33.
    setText(ValueText(aValue, false));
    // setText has just cleared the modified flag, so it has to be set afterwards.
    setModified(true);
    InputProperties()->Editing();
    // The pop-up reason keeps focusInEvent from running ShowValue, whose setText would clear the
    // modified flag again.
    setFocus(Qt::PopupFocusReason);
    selectAll();
}

void TNorvik_cxCurrencyEdit::keyPressEvent(QKeyEvent *aEvent)
{
    if (aEvent->key() == Qt::Key_H && !(aEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        ShowCalculator();
        return;
    }
    const QString typed = aEvent->text();
    if (typed.size() == 1 && typed.at(0).isPrint() && !(aEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Only printable characters are tested; Backspace, Enter and Ctrl or Alt combinations go
        // to the base class. The event of a refused character is accepted, so that it does not
        // travel on to the parent widget.
        if (!IsCharAccepted(typed.at(0))) {
            aEvent->accept();
            return;
        }
    }
    TNorvik_LineEditBase::keyPressEvent(aEvent);
}

void TNorvik_cxCurrencyEdit::focusInEvent(QFocusEvent *aEvent)
{
    if (aEvent->reason() != Qt::PopupFocusReason)
        ShowValue(true);
    TNorvik_LineEditBase::focusInEvent(aEvent);
}

void TNorvik_cxCurrencyEdit::focusOutEvent(QFocusEvent *aEvent)
{
    // Opening a pop-up or switching windows does not end the entry, so the text is neither
    // validated nor regrouped then.
    if (aEvent->reason() != Qt::PopupFocusReason && aEvent->reason() != Qt::ActiveWindowFocusReason) {
        // Validate has to come first: ShowValue would read a lone "-" as 0 or null, and the
        // minimum would not be filled in.
        Validate();
        ShowValue(false);
    }
    TNorvik_LineEditBase::focusOutEvent(aEvent);
}
