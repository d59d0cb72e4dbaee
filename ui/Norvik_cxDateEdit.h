#pragma once

#include "ui/Norvik_Edits.h"

#include <QDate>
#include <QFrame>

class QCalendarWidget;

// Dates typed as dd.MM.yyyy: letters are refused, the null dates of the
// system (30.12.1899, 1.1.1900, 1.1.3000) show as an empty text, F4 opens the
// calendar (on today when the date is empty or 1900 or earlier), "*" the
// day-offset pop-up. Leaving the editor validates it.
class TNorvik_cxDateEdit : public TNorvik_LineEditBase {
    Q_OBJECT
    // The value a grid cell reads and writes.
    Q_PROPERTY(QDate Date READ Date WRITE SetDate USER true)
public:
    explicit TNorvik_cxDateEdit(QWidget *aParent = nullptr);
    ~TNorvik_cxDateEdit() override;

    QVariant EditValue() const override;
    // The date in the program's format; today when it does not read or is empty.
    void LoadDefaultText(const QString &aDefault) override;
    bool ClickKey() override;
    bool KeepsNavigationKeys() const override;

    // The date held; a null QDate for none.
    QDate Date() const;
    void SetDate(const QDate &aDate);
    QDate MinDate() const { return m_minDate; }
    QDate MaxDate() const { return m_maxDate; }
    // A null minimum means InputMinDate .. InputMaxDate.
    void SetRange(const QDate &aMin, const QDate &aMax);

    // Checks the typed text; on failure the value becomes null and
    // aErrorText says why ("Tarih alanını boş geçemezsiniz!" / "Geçersiz Tarih!").
    bool ValidateEdit(QString *aErrorText = nullptr);
    // True for the dates shown as an empty text.
    static bool IsNullDate(const QDate &aDate);
    static QDate DateFromText(const QString &aText);
    static QString DateText(const QDate &aDate);
    static QString TurkishWeekDay(const QDate &aDate);

    void ShowCalendar();
    QCalendarWidget *Calendar() const { return m_calendar; }
    QFrame *CalendarPopup() const { return m_calendarPopup; }

    // The day-offset pop-up ("*").
    void ShowDayOffset();
    QFrame *DayPopup() const { return m_dayPopup; }
    TNorvik_cxSpinEdit *DaySpin() const { return m_spinEdit; }
    QLabel *ResultLabel() const { return m_labelResult; }
    QLabel *DayLabel() const { return m_labelDay; }
    // Base date (the text's date, today when none) plus the spin's days.
    QDate DayOffsetResult() const;

    // Never narrower than a whole date ("29.12.2026") with the frame and
    // the text margins: a squeezed layout does not cut the day off.
    QSize minimumSizeHint() const override;

signals:
    // After a failed validation: the editor, its text and the error text.
    void OnValidate(TNorvik_cxDateEdit *aSender, const QString &aDisplayText, const QString &aErrorText);

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;
    void focusOutEvent(QFocusEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void RecomputeDayOffset();
    void SetTextByUser(const QDate &aDate);

    QDate m_minDate;
    QDate m_maxDate;
    QFrame *m_calendarPopup;
    QCalendarWidget *m_calendar;
    QFrame *m_dayPopup;
    QLabel *m_labelDate;
    TNorvik_cxSpinEdit *m_spinEdit;
    QLabel *m_labelResult;
    QLabel *m_labelDay;
    bool m_validating = false;
};
