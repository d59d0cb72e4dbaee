/*
 * Edits a date as plain text, with a calendar and a day-offset box as pop-ups. The text is the
 * only store of the date: reading, validation and both pop-ups parse it with DateFromText. A pick
 * in either pop-up goes through SetTextByUser, which marks the edit as the user's and takes the
 * focus back, while SetDate just writes the text. When the focus leaves for another widget,
 * ValidateEdit runs, and on failure the text is emptied and a queued message follows.
 */
#include "ui/Norvik_cxDateEdit.h"

#include "common/ToolsDates.h"
#include "ui/Norvik_MsgDlg.h"
#include "ui/Norvik_cxCurrencyEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Covers only letters: digits, dots and control characters such as Backspace's text pass, so
// editing keys still reach the base class.
bool isRefusedLetter(QChar c)
{
    static const QString turkish = QStringLiteral("ÇĞİÖŞÜçğöşü");
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || turkish.contains(c);
}

} // namespace

// Members are initialised in the order the class declares them, and the calendar, the labels and
// the spin edit take their pop-up as parent, so each pop-up must stay declared ahead of its
// children.
TNorvik_cxDateEdit::TNorvik_cxDateEdit(QWidget *aParent)
    : TNorvik_LineEditBase(aParent), m_minDate(InputMinDate()), m_maxDate(InputMaxDate()),
      m_calendarPopup(new QFrame(this, Qt::Popup)), m_calendar(new QCalendarWidget(m_calendarPopup)),
      m_dayPopup(new QFrame(this, Qt::Popup)), m_labelDate(new QLabel(QStringLiteral("Gün: "), m_dayPopup)),
      m_spinEdit(new TNorvik_cxSpinEdit(m_dayPopup)), m_labelResult(new QLabel(QStringLiteral("Sonuç: "), m_dayPopup)),
      m_labelDay(new QLabel(m_dayPopup))
{
    auto *calendarLayout = new QVBoxLayout(m_calendarPopup);
    calendarLayout->setContentsMargins(1, 1, 1, 1);
    calendarLayout->addWidget(m_calendar);
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setGridVisible(true);
    // Qt emits activated for Enter or a double click and clicked for the mouse, so both signals
    // are connected to take keyboard and mouse picks.
    connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate &aDate) {
        m_calendarPopup->hide();
        SetTextByUser(aDate);
    });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate &aDate) {
        m_calendarPopup->hide();
        SetTextByUser(aDate);
    });

    // The day-offset pop-up: "Gün: [spin]", "Sonuç: <date>", the weekday.
    m_dayPopup->setFrameStyle(QFrame::Panel | QFrame::Plain);
    m_dayPopup->setAutoFillBackground(true);
    QPalette palette = m_dayPopup->palette();
    palette.setColor(QPalette::Window, InputFocusedColor());
    m_dayPopup->setPalette(palette);
    // No layout manages this pop-up: each child is placed from the geometry of the one before it,
    // so a size must be settled before the next position is computed from it.
    m_labelDate->adjustSize();
    m_labelDate->move(3, 6);
    // 10000 days reach a little over 27 years either way.
    m_spinEdit->setRange(-10000, 10000);
    m_spinEdit->setGeometry(m_labelDate->geometry().right() + 5, 3, 60, m_spinEdit->sizeHint().height());
    m_labelResult->move(3, m_spinEdit->geometry().bottom() + 5);
    m_labelResult->setMinimumWidth(m_spinEdit->geometry().right() - 3);
    m_labelResult->adjustSize();
    m_labelDay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labelDay->setGeometry(3, m_labelResult->geometry().bottom() + 5, m_spinEdit->geometry().right() - 3,
                            m_labelResult->height());
    m_dayPopup->setFixedSize(m_labelDay->geometry().right() + 3, m_labelDay->geometry().bottom() + 6);
    connect(m_spinEdit, &QDoubleSpinBox::valueChanged, this, &TNorvik_cxDateEdit::RecomputeDayOffset);
    // Enter and Esc in the spin edit act before its own input handling.
    m_spinEdit->installEventFilter(this);
    // The spin edit's inner widgets are watched too, as a focus or key event may be delivered to
    // one of them instead of the spin edit.
    for (QWidget *child : m_spinEdit->findChildren<QWidget *>())
        child->installEventFilter(this);
}

TNorvik_cxDateEdit::~TNorvik_cxDateEdit() = default;

QSize TNorvik_cxDateEdit::minimumSizeHint() const
{
    QSize s = TNorvik_LineEditBase::minimumSizeHint();
    const QFontMetrics fm(font());
    // Digits can differ in width in a proportional font, so the widest one stands for all eight.
    // With 7 px digits and 3 px dots the text needs 56 + 6 + 4 + 2 = 68 px before margins and
    // frame.
    int widest = 0;
    for (QChar c : QStringLiteral("0123456789"))
        widest = std::max(widest, fm.horizontalAdvance(c));
    const QMargins m = textMargins();
    const int frame = hasFrame() ? 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    // Eight digits, two dots, the line edit's own margin of 2 px a side and a cursor's width.
    const int text = 8 * widest + 2 * fm.horizontalAdvance(u'.') + 4 + 2;
    s.setWidth(std::max(s.width(), text + m.left() + m.right() + frame));
    return s;
}

// The two ends of the default input range count as no date, so Date() returns a null QDate for
// them.
bool TNorvik_cxDateEdit::IsNullDate(const QDate &aDate)
{
    return !aDate.isValid() || aDate == Tools::EmptyDate() || aDate == InputMinDate() || aDate == InputMaxDate();
}

// A text must match one of the two formats: "5.3.2026" fails the two-digit one and is read by the
// second as 5 March, and "31.02.2026" fails both and gives a null QDate. The null dates are not
// filtered here; callers that care apply IsNullDate.
QDate TNorvik_cxDateEdit::DateFromText(const QString &aText)
{
    const QString t = aText.trimmed();
    for (const char *format : {"dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate date = QDate::fromString(t, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return {};
}

QString TNorvik_cxDateEdit::DateText(const QDate &aDate)
{
    return IsNullDate(aDate) ? QString() : aDate.toString(Tools::ShortDateFormat());
}

QString TNorvik_cxDateEdit::TurkishWeekDay(const QDate &aDate)
{
    static const char *const names[] = {"Pazar ",    "Pazartesi ", "Salı ",     "Çarşamba ",
                                        "Perşembe ", "Cuma ",      "Cumartesi "};
    // QDate counts Monday as 1 to Sunday as 7, so the remainder by 7 puts Sunday at index 0, where
    // the table starts, and leaves the other days as they are.
    return aDate.isValid() ? QString::fromUtf8(names[aDate.dayOfWeek() % 7]) : QString();
}

QVariant TNorvik_cxDateEdit::EditValue() const
{
    const QDate date = Date();
    // No date becomes an invalid QVariant, not a QVariant that holds a null QDate.
    return date.isValid() ? QVariant(date) : QVariant();
}

QDate TNorvik_cxDateEdit::Date() const
{
    const QDate date = DateFromText(text());
    return IsNullDate(date) ? QDate() : date;
}

void TNorvik_cxDateEdit::SetDate(const QDate &aDate)
{
    setText(DateText(aDate));
}

void TNorvik_cxDateEdit::SetRange(const QDate &aMin, const QDate &aMax)
{
    m_minDate = aMin.isValid() ? aMin : InputMinDate();
    m_maxDate = aMin.isValid() ? aMax : InputMaxDate();
}

void TNorvik_cxDateEdit::LoadDefaultText(const QString &aDefault)
{
    const QDate date = DateFromText(aDefault);
    // Today replaces only a text that does not parse. A default that parses to one of the null
    // dates goes on to SetDate and shows as empty.
    SetDate(date.isValid() ? date : QDate::currentDate());
}

void TNorvik_cxDateEdit::SetTextByUser(const QDate &aDate)
{
    setText(aDate.toString(Tools::ShortDateFormat()));
    // Must follow setText, which resets a line edit's modified flag.
    setModified(true);
    InputProperties()->Editing();
    setFocus(Qt::PopupFocusReason);
}

// An empty text fails only when the field is required; any other text must parse and lie within
// the range, ends included. With a range of 01.01.2026 to 31.01.2026, "31.01.2026" passes and
// "01.02.2026" fails.
bool TNorvik_cxDateEdit::ValidateEdit(QString *aErrorText)
{
    // Kept before clear() empties the editor: it selects the message and is the refused text that
    // OnValidate reports.
    const QString display = text().trimmed();
    const QDate date = DateFromText(display);
    bool error = date.isValid() && (date < m_minDate || date > m_maxDate);
    if (!error && (InputProperties()->Required() || !display.isEmpty()))
        error = !date.isValid();
    if (!error)
        return true;
    const QString errorText =
        display.isEmpty() ? QStringLiteral("Tarih alanını boş geçemezsiniz!") : QStringLiteral("Geçersiz Tarih!");
    if (aErrorText)
        *aErrorText = errorText;
    clear();   // the value becomes null
    setModified(true);
    emit OnValidate(this, display, errorText);
    return false;
}

void TNorvik_cxDateEdit::ShowCalendar()
{
    QDate date = DateFromText(text());
    if (!date.isValid() || date.year() <= 1900) {
        date = QDate::currentDate();
        // Today goes into the text as well as the calendar, so it stays there when the calendar
        // closes without a pick.
        setText(date.toString(Tools::ShortDateFormat()));
    }
    m_calendar->setSelectedDate(date);
    PlacePopupAt(m_calendarPopup, this);
    m_calendarPopup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void TNorvik_cxDateEdit::ShowDayOffset()
{
    m_spinEdit->setValue(0);
    // Needed besides the signal: setValue(0) emits nothing when the spin is already on 0, and the
    // labels would keep the result for an earlier text.
    RecomputeDayOffset();
    const QSize size = m_dayPopup->size();
    PlacePopupAt(m_dayPopup, this);
    m_dayPopup->resize(size + QSize(4, 4));
    m_dayPopup->show();
    m_spinEdit->setFocus(Qt::PopupFocusReason);
}

QDate TNorvik_cxDateEdit::DayOffsetResult() const
{
    QDate base = DateFromText(text());
    if (!base.isValid())
        base = QDate::currentDate();
    // The spin's value is a double; the cast drops any fraction. The text 28.02.2026 with 3 days
    // gives 03.03.2026.
    return base.addDays(qint64(m_spinEdit->value()));
}

void TNorvik_cxDateEdit::RecomputeDayOffset()
{
    const QDate result = DayOffsetResult();
    m_labelResult->setText(QStringLiteral("Sonuç: ") + result.toString(Tools::ShortDateFormat()));
    m_labelResult->adjustSize();
    m_labelDay->setText(TurkishWeekDay(result));
    QPalette palette = m_labelDay->palette();
    // The label keeps its palette between calls, so the other days must put the application's
    // colour back or the red of an earlier Sunday would stay.
    palette.setColor(QPalette::WindowText, result.dayOfWeek() == Qt::Sunday
                                               ? QColor(Qt::red)
                                               : QApplication::palette().color(QPalette::WindowText));
    m_labelDay->setPalette(palette);
}

bool TNorvik_cxDateEdit::ClickKey()
{
    ShowCalendar();
    return true;
}

bool TNorvik_cxDateEdit::KeepsNavigationKeys() const
{
    return m_calendarPopup->isVisible() || m_dayPopup->isVisible();
}

void TNorvik_cxDateEdit::keyPressEvent(QKeyEvent *aEvent)
{
    const QString typed = aEvent->text();
    // The typed text is tested as well as the key code, since a keyboard layout may produce the
    // asterisk from another key.
    if (aEvent->key() == Qt::Key_Asterisk || typed == u"*") {
        ShowDayOffset();
        return;
    }
    if (aEvent->key() == Qt::Key_Down && aEvent->modifiers() == Qt::AltModifier) {
        ShowCalendar();
        return;
    }
    if (typed.size() == 1 && isRefusedLetter(typed.at(0))) {
        // Accepted though nothing is typed, so the key does not travel on to the parent widget.
        aEvent->accept();
        return;
    }
    TNorvik_LineEditBase::keyPressEvent(aEvent);
}

void TNorvik_cxDateEdit::focusOutEvent(QFocusEvent *aEvent)
{
    TNorvik_LineEditBase::focusOutEvent(aEvent);
    // Only leaving the editor validates it, not a pop-up or another window coming up.
    if (aEvent->reason() == Qt::PopupFocusReason || aEvent->reason() == Qt::ActiveWindowFocusReason || m_validating)
        return;
    QString errorText;
    if (ValidateEdit(&errorText))
        return;
    // The error is told once the focus change is over; the focus comes back here.
    m_validating = true;
    // The editor is the timer's context object, so the call is dropped if the editor is destroyed
    // first; errorText is copied because the local is gone by then.
    QTimer::singleShot(0, this, [this, errorText] {
        TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Uyarı"), errorText, this, dtOk);
        m_validating = false;
    });
}

bool TNorvik_cxDateEdit::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // Several widgets share this filter, so only the call for the one holding the focus acts on a
    // key.
    if (aEvent->type() == QEvent::KeyPress && m_dayPopup->isVisible() && aWatched == QApplication::focusWidget()) {
        const int key = static_cast<QKeyEvent *>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QDate result = DayOffsetResult();
            m_dayPopup->hide();
            SetTextByUser(result);
            return true;
        }
        if (key == Qt::Key_Escape) {
            m_dayPopup->hide();
            setFocus(Qt::PopupFocusReason);
            return true;
        }
    }
    if (aEvent->type() == QEvent::FocusOut && m_dayPopup->isVisible() &&
        static_cast<QFocusEvent *>(aEvent)->reason() != Qt::PopupFocusReason) {
        // The focus widget is already the new one here. A move within the pop-up keeps it open; a
        // move elsewhere, or to no widget at all, closes it.
        QWidget *now = QApplication::focusWidget();
        if (!now || !m_dayPopup->isAncestorOf(now))
            m_dayPopup->hide();
    }
    return TNorvik_LineEditBase::eventFilter(aWatched, aEvent);
}
