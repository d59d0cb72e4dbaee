/*
 * Drives the amount edit and the date edit as a user would, with key events and focus moves, and
 * checks the text shown, the value held, the popups and the dialogs. Most tests build a fresh
 * TEditsForm and show it active first, because shortcuts and focus changes take effect only in an
 * active window. Entering or leaving a field rewrites or checks its text, so the order of
 * setFocus, setText and typing is part of what is tested. The value tests use a bare edit with no
 * window, where setText puts the text in without passing the key filter.
 */
#include "UiTestSupport.h"

#include "common/ToolsDates.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_MsgDlg.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

using namespace kalmora::test;

namespace {

// A window with an amount edit, a date edit and a text edit to move to.
struct TEditsForm : QWidget {
    // The edits are children of the form, which frees them when it goes out of scope.
    // amountDisplayAndEditing expects Return in Amount to land on Date, so Date has to stay the
    // next field after Amount.
    TEditsForm()
    {
        auto *layout = new QVBoxLayout(this);
        Amount = new TNorvik_cxCurrencyEdit(this);
        Date = new TNorvik_cxDateEdit(this);
        Other = new TNorvik_cxTextEdit(this);
        layout->addWidget(Amount);
        layout->addWidget(Date);
        layout->addWidget(Other);
        Manager = new TNorvik_InputControlManager(this);
        // Registered once the three edits exist; the tests read Manager->Modified() to see that a
        // key, the calculator or the day offset counted as a change.
        Tools::SetInputControlManager(this, Manager);
    }
    TNorvik_cxCurrencyEdit *Amount;
    TNorvik_cxDateEdit *Date;
    TNorvik_cxTextEdit *Other;
    TNorvik_InputControlManager *Manager;
};

// The fixed pattern keeps the expected text independent of the machine's locale; an invalid date
// gives an empty string.
QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// QtTest runs the slots in the order declared here, and a slot named X_data fills the table that X
// then runs through once per row. No test leaves anything behind for the next, so the order is
// free.
class tst_AmountDate : public QObject {
    Q_OBJECT

private slots:
    void amountTyping_data();
    void amountTyping();
    void amountValue_data();
    void amountValue();
    void amountDisplayAndEditing();
    void amountMinusAloneIsTheMinimum();
    void amountEmptiedShowsZeroSelected();
    void calculator();
    void dateTypingRefusesLetters_data();
    void dateTypingRefusesLetters();
    void nullDatesShowEmpty_data();
    void nullDatesShowEmpty();
    void calendarOpensOnToday();
    void dateValidation_data();
    void dateValidation();
    void invalidDateToldOnLeaving();
    void messageOverAnInvalidDateAsksOnce();
    void dayOffset();
    void dayOffsetOnNoDate();
};

// Each typed character is accepted only when the text stays a number with at
// most two decimals (those before an exponent).
void tst_AmountDate::amountTyping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");   // -1: all selected
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");

    QTest::newRow("second decimal") << "1,2" << 3 << "3" << "1,23";
    // The 4 would make "1,234", three decimals, so the text stays as it was.
    QTest::newRow("third decimal refused") << "1,23" << 4 << "4" << "1,23";
    // The digit lands behind the E, where the limit of two decimals no longer counts.
    QTest::newRow("digit after the exponent") << "1,2E5" << 5 << "1" << "1,2E51";
    // Caret 3 stands between the 2 and the 3, so the 9 would give "1,293E5": the limit still holds
    // in front of the exponent.
    QTest::newRow("third decimal before the exponent") << "1,23E5" << 3 << "9" << "1,23E5";
    QTest::newRow("minus into empty") << "" << 0 << "-" << "-";
    QTest::newRow("plus alone refused") << "" << 0 << "+" << "";
    QTest::newRow("letter refused") << "12" << 2 << "a" << "12";
    QTest::newRow("Turkish letter refused") << "12" << 2 << "ğ" << "12";
    QTest::newRow("second decimal comma refused") << "1,2" << 3 << "," << "1,2";
    // The dot is taken although no group of three digits follows yet; typing has to pass through
    // such unfinished texts.
    QTest::newRow("thousand separator") << "1" << 1 << "." << "1.";
    QTest::newRow("sign in the middle refused") << "12" << 1 << "-" << "12";
    // The text has two decimals already, so the 7 is accepted only if the check leaves out the
    // selected part it replaces.
    QTest::newRow("typing over the selection") << "1,23" << -1 << "7" << "7";
}

void tst_AmountDate::amountTyping()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(QString, result);

    TEditsForm form;
    QVERIFY(showActive(&form));
    // Focus comes before the text, as entering the field can rewrite what it holds (1.234.567,89
    // becomes 1234567,89 in amountDisplayAndEditing). The caret comes last because setText moves
    // it to the end.
    form.Amount->setFocus();
    form.Amount->setText(text);
    if (caret < 0)
        form.Amount->selectAll();
    else
        form.Amount->setCursorPosition(caret);
    typeText(form.Amount, typed);
    QCOMPARE(form.Amount->text(), result);
}

void tst_AmountDate::amountValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("nullable");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("number") << "12,5" << false << QVariant(12.5);
    QTest::newRow("thousands") << "1.234,56" << false << QVariant(1234.56);
    QTest::newRow("negative") << "-3,25" << false << QVariant(-3.25);
    // The same empty text gives 0 or a null value depending on SetNullable alone, as this row and
    // the next show.
    QTest::newRow("empty, not nullable") << "" << false << QVariant(0.0);
    QTest::newRow("empty, nullable") << "" << true << QVariant();
    QTest::newRow("null text") << "Yok" << true << QVariant();
    // Typing would refuse the letter, but setText lets it in; the whole text then counts as no
    // number and gives 0, not 12.
    QTest::newRow("no number, not nullable") << "12a" << false << QVariant(0.0);
}

void tst_AmountDate::amountValue()
{
    QFETCH(QString, text);
    QFETCH(bool, nullable);
    QFETCH(QVariant, value);
    TNorvik_cxCurrencyEdit edit;
    edit.SetNullable(nullable);
    // Set for all rows, though only the "null text" row holds this word; there it reads as null
    // rather than as a text that is no number.
    edit.SetNullString(QStringLiteral("Yok"));
    edit.setText(text);
    QCOMPARE(edit.Value(), value);
}

void tst_AmountDate::amountDisplayAndEditing()
{
    TEditsForm form;
    QVERIFY(showActive(&form));
    // Focus is put elsewhere first, so that SetValue meets the amount in its display form:
    // grouped, with two decimals (1234567.891 becomes 1.234.567,89). Entering the field drops the
    // grouping and leaving it brings it back.
    form.Other->setFocus();
    form.Amount->SetValue(1234567.891);
    QCOMPARE(form.Amount->text(), QStringLiteral("1.234.567,89"));
    form.Amount->setFocus();
    QCOMPARE(form.Amount->text(), QStringLiteral("1234567,89"));
    QTest::keyClick(form.Amount, Qt::Key_Return);   // on to the date edit
    QCOMPARE(QApplication::focusWidget(), form.Date);
    QCOMPARE(form.Amount->text(), QStringLiteral("1.234.567,89"));
    // Masked, since alignment() also carries the vertical flags.
    QCOMPARE(form.Amount->alignment() & Qt::AlignRight, Qt::AlignRight);
}

void tst_AmountDate::amountMinusAloneIsTheMinimum()
{
    TEditsForm form;
    // A minimum other than 0 tells the two outcomes apart: a lone minus read as no number would
    // give 0, while here leaving the field has to give 5.
    form.Amount->SetRange(5, 1000);
    QVERIFY(showActive(&form));
    form.Amount->setFocus();
    // The minus is accepted into an empty field, so whatever the edit shows on entry has to go
    // first.
    form.Amount->clear();
    typeText(form.Amount, QStringLiteral("-"));
    QCOMPARE(form.Amount->text(), QStringLiteral("-"));
    form.Other->setFocus();
    QCOMPARE(form.Amount->text(), QStringLiteral("5,00"));
    QCOMPARE(form.Amount->Value(), QVariant(5.0));
}

void tst_AmountDate::amountEmptiedShowsZeroSelected()
{
    TEditsForm form;
    QVERIFY(showActive(&form));
    form.Amount->setFocus();
    form.Amount->setText(QStringLiteral("5"));
    form.Amount->setCursorPosition(1);
    // Removing the last digit would leave nothing; the edit puts in a selected 0 instead, so that
    // the next digit typed replaces it rather than following it.
    QTest::keyClick(form.Amount, Qt::Key_Backspace);
    QCOMPARE(form.Amount->text(), QStringLiteral("0"));
    QCOMPARE(form.Amount->selectedText(), QStringLiteral("0"));
    QVERIFY(form.Manager->Modified());
}

void tst_AmountDate::calculator()
{
    TEditsForm form;
    QVERIFY(showActive(&form));
    form.Amount->setFocus();
    form.Amount->setText(QStringLiteral("1250"));
    // H opens the calculator instead of being refused like other letters, and the field's text
    // becomes the first operand.
    QTest::keyClick(form.Amount, Qt::Key_H);
    QVERIFY(form.Amount->PopupWindow()->isVisible());
    // This pointer is used again for the later openings, so the edit has to keep one calculator
    // object and not make a new one each time.
    TNorvik_PopupCalculator *calculator = form.Amount->Calculator();
    QCOMPARE(calculator->Display(), QStringLiteral("1250"));
    QTest::keyClicks(calculator, "+5*2");
    QTest::keyClick(calculator, Qt::Key_Return);
    QVERIFY(!form.Amount->PopupWindow()->isVisible());
    // The result comes back with two decimals but without grouping, as the field still has the
    // focus. Operator precedence would have given 1250 + 10 = 1260.
    QCOMPARE(form.Amount->text(), QStringLiteral("2510,00"));   // (1250 + 5) × 2, in order
    QCOMPARE(form.Amount->selectedText(), form.Amount->text());
    QVERIFY(form.Manager->Modified());

    // Esc drops the calculation.
    QTest::keyClick(form.Amount, Qt::Key_H);
    QTest::keyClicks(calculator, "9");
    QTest::keyClick(calculator, Qt::Key_Escape);
    QVERIFY(!form.Amount->PopupWindow()->isVisible());
    QCOMPARE(form.Amount->text(), QStringLiteral("2510,00"));

    // A lone minus starts from 0.
    form.Amount->setText(QStringLiteral("-"));
    QTest::keyClick(form.Amount, Qt::Key_H);
    QCOMPARE(calculator->Display(), QStringLiteral("0"));
    // F4 closes the calculator as well, next to Return and Esc.
    QTest::keyClick(calculator, Qt::Key_F4);
    QVERIFY(!form.Amount->PopupWindow()->isVisible());
}

void tst_AmountDate::dateTypingRefusesLetters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("date") << "15.03.2024" << "15.03.2024";
    // Dropping the a and the X leaves "15.03"; half a date may stand while the field has the
    // focus, since the date is checked on leaving.
    QTest::newRow("letters among digits") << "1a5.0X3" << "15.03";
    QTest::newRow("Turkish letters") << "ÇĞİÖŞÜçğöşü" << "";
}

void tst_AmountDate::dateTypingRefusesLetters()
{
    QFETCH(QString, typed);
    QFETCH(QString, result);
    TEditsForm form;
    QVERIFY(showActive(&form));
    form.Date->setFocus();
    typeText(form.Date, typed);
    QCOMPARE(form.Date->text(), result);
}

void tst_AmountDate::nullDatesShowEmpty_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    // The first four rows all stand for "no date": the marker dates 1900 and 3000 are valid
    // QDates, yet they must not reach the screen.
    QTest::newRow("empty date") << Tools::EmptyDate() << "";
    QTest::newRow("1 January 1900") << QDate(1900, 1, 1) << "";
    QTest::newRow("1 January 3000") << QDate(3000, 1, 1) << "";
    QTest::newRow("no date") << QDate() << "";
    QTest::newRow("a date") << QDate(2024, 5, 1) << "01.05.2024";
}

void tst_AmountDate::nullDatesShowEmpty()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    TNorvik_cxDateEdit edit;
    edit.SetDate(date);
    QCOMPARE(edit.text(), text);
    // Text and value have to agree: a date shown as empty must also read as null, and a real one
    // must not.
    QCOMPARE(edit.EditValue().isNull(), text.isEmpty());
}

void tst_AmountDate::calendarOpensOnToday()
{
    TEditsForm form;
    QVERIFY(showActive(&form));
    form.Date->setFocus();
    QTest::keyClick(form.Date, Qt::Key_F4);
    QVERIFY(form.Date->CalendarPopup()->isVisible());
    // Opening the calendar on an empty field already writes today into it, before any day is
    // picked.
    QCOMPARE(form.Date->text(), dateText(QDate::currentDate()));
    QCOMPARE(form.Date->Calendar()->selectedDate(), QDate::currentDate());
    // Picking a day writes it and closes the calendar.
    QTest::keyClick(form.Date->Calendar()->focusWidget() ? form.Date->Calendar()->focusWidget()
                                                          : form.Date->Calendar(),
                    Qt::Key_Return);
    // Polled, as the calendar may close only after the key call has returned.
    QTRY_VERIFY(!form.Date->CalendarPopup()->isVisible());

    // A valid day, yet ShowCalendar treats it as no date and replaces it with today, while
    // 15.06.2020 below is kept and selected.
    form.Date->setText(QStringLiteral("31.12.1900"));
    form.Date->ShowCalendar();
    QCOMPARE(form.Date->text(), dateText(QDate::currentDate()));
    form.Date->CalendarPopup()->hide();
    form.Date->setText(QStringLiteral("15.06.2020"));
    form.Date->ShowCalendar();
    QCOMPARE(form.Date->Calendar()->selectedDate(), QDate(2020, 6, 15));
    form.Date->CalendarPopup()->hide();
}

void tst_AmountDate::dateValidation_data()
{
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");   // empty: accepted

    QTest::newRow("empty, not required") << false << "" << "";
    QTest::newRow("empty, required") << true << "" << "Tarih alanını boş geçemezsiniz!";
    QTest::newRow("a date") << true << "15.03.2024" << "";
    QTest::newRow("no such day") << false << "32.13.2024" << "Geçersiz Tarih!";
    QTest::newRow("half a date") << false << "15.03" << "Geçersiz Tarih!";
    // A real date, refused because the run sets the range 01.01.2000 to 31.12.2030; it gets the
    // same message as a text that is no date.
    QTest::newRow("outside the range") << false << "15.03.2031" << "Geçersiz Tarih!";
}

void tst_AmountDate::dateValidation()
{
    QFETCH(bool, required);
    QFETCH(QString, text);
    QFETCH(QString, error);
    TNorvik_cxDateEdit edit;
    edit.SetRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
    edit.InputProperties()->SetRequired(required);
    edit.setText(text);
    QString errorText;
    // An empty expected message doubles as the expected "valid" result, so an accepted text must
    // also leave errorText untouched.
    QCOMPARE(edit.ValidateEdit(&errorText), error.isEmpty());
    QCOMPARE(errorText, error);
    // A refused text yields no value, so a caller reading EditValue gets null and not half a date.
    if (!error.isEmpty())
        QVERIFY(edit.EditValue().isNull());
}

void tst_AmountDate::invalidDateToldOnLeaving()
{
    TEditsForm form;
    QVERIFY(showActive(&form));
    form.Date->setFocus();
    // Each key is acceptable by itself; that February has no 31st shows only when the whole text
    // is checked on leaving.
    typeText(form.Date, QStringLiteral("31.02.2024"));
    TSeenDialog seen;
    TDialogAnswers dialogs;
    // Has to be set up before the focus moves, since leaving the field is what brings up the
    // message.
    dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Geçersiz Tarih!"), noteAndPress(seen));
    form.Other->setFocus();
    QTRY_COMPARE(seen.Text, QStringLiteral("Geçersiz Tarih!"));
    QCOMPARE(seen.Title, QStringLiteral("Uyarı"));
    // The form's own focus widget is asked, as it is known even while the window is not yet active
    // again after the message.
    QTRY_COMPARE(form.focusWidget(), form.Date);
    QCOMPARE(form.Date->text(), QString());
}

// Another window coming up over a date being typed is no leaving of it.
void tst_AmountDate::messageOverAnInvalidDateAsksOnce()
{
    TEditsForm form;
    QVERIFY(showActive(&form));
    form.Date->setFocus();
    typeText(form.Date, QStringLiteral("31.02"));
    TSeenDialog seen;
    TDialogAnswers dialogs;
    dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Kayıt kilitli"), noteAndPress(seen));
    // The message takes the activation away from the form while Date holds "31.02". If that
    // counted as leaving, a second dialog would follow with "Geçersiz Tarih!".
    TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Uyarı"), QStringLiteral("Kayıt kilitli"), form.Date, dtOk);
    QCOMPARE(seen.Text, QStringLiteral("Kayıt kilitli"));
    // Gives a check that was merely put off time to show its dialog before the dialogs are
    // counted.
    QTest::qWait(50);
    QCOMPARE(dialogs.Seen.size(), 1);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(form.Date->text(), QStringLiteral("31.02"));
}

void tst_AmountDate::dayOffset()
{
    TEditsForm form;
    QVERIFY(showActive(&form));
    form.Date->setFocus();
    form.Date->setText(QStringLiteral("10.03.2024"));   // a Sunday
    QTest::keyClick(form.Date, Qt::Key_Asterisk, Qt::KeypadModifier);
    QVERIFY(form.Date->DayPopup()->isVisible());
    QCOMPARE(form.Date->DaySpin()->value(), 0.0);
    QCOMPARE(form.Date->ResultLabel()->text(), QStringLiteral("Sonuç: 10.03.2024"));
    // The blank after the day name is part of the label's text.
    QCOMPARE(form.Date->DayLabel()->text(), QStringLiteral("Pazar "));
    QCOMPARE(form.Date->DayLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));

    // Sunday is red and Saturday is not: one day back gives 09.03, and the colour has to change
    // with the day.
    form.Date->DaySpin()->setValue(-1);
    QCOMPARE(form.Date->ResultLabel()->text(), QStringLiteral("Sonuç: 09.03.2024"));
    QCOMPARE(form.Date->DayLabel()->text(), QStringLiteral("Cumartesi "));
    QVERIFY(form.Date->DayLabel()->palette().color(QPalette::WindowText) != QColor(Qt::red));
    form.Date->DaySpin()->setValue(3);
    QCOMPARE(form.Date->DayLabel()->text(), QStringLiteral("Çarşamba "));

    // The key goes to whatever has the focus in the popup; Return takes the result, 10.03 plus 3
    // days = 13.03.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!form.Date->DayPopup()->isVisible());
    QCOMPARE(form.Date->text(), QStringLiteral("13.03.2024"));
    QVERIFY(form.Manager->Modified());

    // Esc leaves the date as it was.
    typeText(form.Date, QStringLiteral("*"));
    // This time the asterisk came as text with Qt::Key_unknown and no keypad modifier, so the edit
    // must know it by its text too, not just by its key.
    QVERIFY(form.Date->DayPopup()->isVisible());
    form.Date->DaySpin()->setValue(5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!form.Date->DayPopup()->isVisible());
    QCOMPARE(form.Date->text(), QStringLiteral("13.03.2024"));
}

void tst_AmountDate::dayOffsetOnNoDate()
{
    TNorvik_cxDateEdit edit;
    // No date can be read from this text, so the offset counts from today and -1 gives yesterday.
    edit.setText(QStringLiteral("12.ab"));
    edit.ShowDayOffset();
    edit.DaySpin()->setValue(-1);
    QCOMPARE(edit.DayOffsetResult(), QDate::currentDate().addDays(-1));
    QCOMPARE(edit.ResultLabel()->text(), QStringLiteral("Sonuç: ") + dateText(QDate::currentDate().addDays(-1)));
    edit.DayPopup()->hide();
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(tst_AmountDate)
#include "tst_amountdate.moc"
