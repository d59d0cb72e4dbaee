/*
 * Checks what TTurkishKeyFilter does to text entered in the window it is created on, and tests the
 * two case functions on their own. The slots ending in _data fill a table, and the slot of the
 * same base name then runs once per row. The filter tests build a fresh window, make it active,
 * focus a field, send keys or an input-method event through the event system, and compare what the
 * field holds afterwards. Setting text directly with setText() would not send such events, so it
 * would test nothing here.
 */
#include "UiTestSupport.h"

#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxWebEdit.h"
#include "ui/TurkishKeyFilter.h"

#include <QInputMethodEvent>
#include <QVBoxLayout>

using namespace kalmora::test;

namespace {

// A window with every kind of field the filter tells apart.
class TFSampleForm : public QWidget {
    Q_OBJECT
public:
    TFSampleForm()
    {
        auto *layout = new QVBoxLayout(this);
        // The object name given here is the key used by the "field" column of typed_data(), by
        // findChild() in the tests and by TextOf(). Renaming a field means changing its rows too.
        auto add = [&](const char *name, QWidget *w) {
            w->setObjectName(QLatin1String(name));
            layout->addWidget(w);
        };
        add("text", new TNorvik_cxTextEdit(this));
        auto *password = new TNorvik_cxTextEdit(this);
        password->InputProperties()->SetPasswordInput(true);
        add("password", password);
        auto *echo = new QLineEdit(this);
        echo->setEchoMode(QLineEdit::Password);
        add("echo", echo);
        auto *maskedText = new TNorvik_cxTextEdit(this);   // echo off but no password input: converted
        maskedText->setEchoMode(QLineEdit::Password);
        add("maskedText", maskedText);
        add("amount", new TNorvik_cxCurrencyEdit(this));
        add("web", new TNorvik_cxWebEdit(this));
        add("button", new TNorvik_cxButtonEdit(this));
        auto *ignoring = new TNorvik_cxButtonEdit(this);
        ignoring->SetIgnoreAutoCharCase(true);
        add("buttonIgnoring", ignoring);
        add("memo", new TNorvik_cxMemo(this));
        add("plain", new QLineEdit(this));
        auto *address = new QLineEdit(this);
        address->setInputMethodHints(Qt::ImhUrlCharactersOnly);
        add("address", address);
        m_filter = new TTurkishKeyFilter(this);
    }

    QString TextOf(const QString &name) const
    {
        // A field is looked up by object name. The memo is read as a QPlainTextEdit, and anything
        // else is cast to QLineEdit unchecked, so a new kind of field that is neither needs its
        // own branch, and the name must exist in the form.
        QWidget *w = findChild<QWidget *>(name);
        if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            return memo->toPlainText();
        return static_cast<QLineEdit *>(w)->text();
    }

private:
    TTurkishKeyFilter *m_filter;
};

// One of the windows that host web pages.
class TFReceteAktarim : public QWidget {
    Q_OBJECT
public:
    // The edit and the filter are set up as in TFSampleForm, yet typed text is expected to stay
    // unchanged here, so the difference comes from the window and not from the field.
    TFReceteAktarim()
    {
        auto *layout = new QVBoxLayout(this);
        Edit = new TNorvik_cxTextEdit(this);
        layout->addWidget(Edit);
        new TTurkishKeyFilter(this);
    }
    TNorvik_cxTextEdit *Edit;
};

} // namespace

class tst_TurkishCase : public QObject {
    Q_OBJECT

private slots:
    void caseTables_data();
    void caseTables();
    void typed_data();
    void typed();
    void inputMethodText();
    void webPageWindowsKeepTheirText();
    void outsideTheWindowNothingChanges();
};

void tst_TurkishCase::caseTables_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");

    QTest::newRow("dotted and dotless i") << "iıİI" << "İIİI" << "iıiı";
    QTest::newRow("Turkish letters") << "çğöşü ÇĞÖŞÜ" << "ÇĞÖŞÜ ÇĞÖŞÜ" << "çğöşü çğöşü";
    QTest::newRow("plain letters") << "istanbul Ankara" << "İSTANBUL ANKARA" << "istanbul ankara";
    // Letters outside the table stay as they are (QLocale would change them).
    QTest::newRow("outside the table") << "éâß ÉÂ" << "éâß ÉÂ" << "éâß ÉÂ";
    QTest::newRow("digits and signs") << "12,5 - %/" << "12,5 - %/" << "12,5 - %/";
}

void tst_TurkishCase::caseTables()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QCOMPARE(TurkUpperCase(text), upper);
    QCOMPARE(TurkLowerCase(text), lower);
}

// What arrives in each kind of field when letters are typed one by one.
void tst_TurkishCase::typed_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("result");

    QTest::newRow("istanbul") << "text" << "istanbul" << false << "İSTANBUL";
    QTest::newRow("ı, i, ş, ğ, ü, ö, ç") << "text" << "ıişğüöç" << false << "IİŞĞÜÖÇ";
    QTest::newRow("caps lock on") << "text" << "IŞIK" << false << "IŞIK";
    // Shift turns the rule round: the capital that arrives is stored in lower case, so ŞEKER gives
    // şeker.
    QTest::newRow("Shift: I gives ı") << "text" << "I" << true << "ı";
    QTest::newRow("Shift: İ gives i") << "text" << "İ" << true << "i";
    QTest::newRow("Shift: lower case") << "text" << "ŞEKER" << true << "şeker";
    QTest::newRow("digits and punctuation") << "text" << "12.5-3/4" << false << "12.5-3/4";
    QTest::newRow("memo") << "memo" << "ağrı kesici" << false << "AĞRI KESİCİ";
    QTest::newRow("plain line edit") << "plain" << "çiğ" << false << "ÇİĞ";
    QTest::newRow("password input") << "password" << "gizli" << false << "gizli";
    QTest::newRow("password echo") << "echo" << "şifre" << false << "şifre";
    QTest::newRow("text edit: echo alone does not exempt") << "maskedText" << "abc" << false << "ABC";
    QTest::newRow("web address") << "web" << "www.eczane.com.tr" << false << "www.eczane.com.tr";
    QTest::newRow("address line edit") << "address" << "fatura.depo.test/Servis" << false << "fatura.depo.test/Servis";
    // In this field the full stop turns into a comma and the letters keep their case, hence a,b.
    // Once SetIgnoreAutoCharCase(true) is set, as in the next row, the full stop stays and the
    // letters are raised.
    QTest::newRow("button edit: full stop to comma") << "button" << "a.b" << false << "a,b";
    QTest::newRow("button edit ignoring: general rule") << "buttonIgnoring" << "a.i" << false << "A.İ";
}

void tst_TurkishCase::typed()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, shift);
    QFETCH(QString, result);

    TFSampleForm form;
    QVERIFY(showActive(&form));
    QWidget *target = form.findChild<QWidget *>(field);
    target->setFocus();
    // The modifier goes with the whole text of the row, so one row cannot mix shifted and
    // unshifted letters.
    typeText(target, typed, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(form.TextOf(field), result);
}

void tst_TurkishCase::inputMethodText()
{
    TFSampleForm form;
    QVERIFY(showActive(&form));
    auto *text = form.findChild<QLineEdit *>(QStringLiteral("text"));
    text->setFocus();
    // An input method delivers a whole string in one commit event without key presses, so this
    // path needs its own check. The password field must leave committed text alone just as it does
    // typed text.
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("ışık iğne"));
    QCoreApplication::sendEvent(text, &event);
    QCOMPARE(text->text(), QStringLiteral("IŞIK İĞNE"));

    auto *password = form.findChild<QLineEdit *>(QStringLiteral("password"));
    password->setFocus();
    QInputMethodEvent secret;
    secret.setCommitString(QStringLiteral("şifre"));
    QCoreApplication::sendEvent(password, &secret);
    QCOMPARE(password->text(), QStringLiteral("şifre"));
}

void tst_TurkishCase::webPageWindowsKeepTheirText()
{
    TFReceteAktarim window;
    QVERIFY(showActive(&window));
    window.Edit->setFocus();
    typeText(window.Edit, QStringLiteral("ilaç"));
    QCOMPARE(window.Edit->text(), QStringLiteral("ilaç"));
}

void tst_TurkishCase::outsideTheWindowNothingChanges()
{
    // The form exists, and its filter with it, but the typing goes to a separate top-level line
    // edit. The text must stay as typed, so the filter may not act beyond its own window.
    TFSampleForm form;
    QLineEdit other;
    QVERIFY(showActive(&other));
    other.setFocus();
    typeText(&other, QStringLiteral("ilaç"));
    QCOMPARE(other.text(), QStringLiteral("ilaç"));
}

QTEST_MAIN(tst_TurkishCase)
#include "tst_turkishcase.moc"
