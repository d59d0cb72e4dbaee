/*
 * Drives the input controls and their manager as a user and a form would: key clicks, typed text
 * and wheel events go in, and focus, text, colours, dialogs and flags are read back. Inputs join a
 * manager through their input properties, mostly by attaching a whole window at once; the manager
 * then runs the required check, defaults, character case, enabling and the modified flag over
 * them. A failed required check opens a message and moves the focus on a shown form but only
 * reports on a hidden one, so showing a form changes what a test covers. The tests share no
 * widgets.
 */
#include "UiTestSupport.h"

#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGroupBox.h"

#include <QFormLayout>
#include <functional>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace kalmora::test;

namespace {

// A card-like window: labelled inputs in tab order, a hidden one among them,
// and a save button; all inputs under the window's manager.
struct TSampleForm : QWidget {
    // Creation order is the tab order, as Qt appends a new child to its window's focus chain:
    // edtKod, edtAdi, curTutar, cmbTip, memNot, chkAktif, edtGizli, dteTarih, btnKaydet. The
    // navigation table names its targets from this order, so a control added or moved here changes
    // the expected results there.
    TSampleForm()
    {
        setObjectName(QStringLiteral("TFSampleKart"));
        auto *layout = new QFormLayout(this);
        // Generic over the control type, so the concrete pointer comes back for the typed members.
        // The label passed to SetEditLabel supplies the field name in the required message: "Adı"
        // gives "Adı alanına ...".
        auto add = [&](const char *name, const char *label, auto *control) {
            control->setObjectName(QLatin1String(name));
            auto *caption = new QLabel(QString::fromUtf8(label), this);
            layout->addRow(caption, control);
            control->InputProperties()->SetEditLabel(caption);
            return control;
        };
        edtKod = add("edtKod", "Kodu", new TNorvik_cxTextEdit(this));
        edtAdi = add("edtAdi", "Adı", new TNorvik_cxTextEdit(this));
        curTutar = add("curTutar", "Tutar", new TNorvik_cxCurrencyEdit(this));
        cmbTip = add("cmbTip", "Tipi", new TNorvik_cxComboBox(this));
        cmbTip->addItems({QStringLiteral("İLAÇ"), QStringLiteral("MAMA"), QStringLiteral("ITRİYAT")});
        memNot = add("memNot", "Not", new TNorvik_cxMemo(this));
        chkAktif = add("chkAktif", "Aktif", new TNorvik_cxCheckBox(this));
        edtGizli = add("edtGizli", "Gizli", new TNorvik_cxTextEdit(this));
        edtGizli->InputProperties()->SetVisible(false);
        dteTarih = add("dteTarih", "Tarih", new TNorvik_cxDateEdit(this));
        btnKaydet = new TNorvik_cxButton(QStringLiteral("Kaydet"), this);
        btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
        layout->addRow(btnKaydet);
        // The manager is attached last, when the inputs it is to take over already exist.
        Manager = new TNorvik_InputControlManager(this);
        Tools::SetInputControlManager(this, Manager);
    }

    TNorvik_InputControlManager *Manager;
    TNorvik_cxTextEdit *edtKod, *edtAdi, *edtGizli;
    TNorvik_cxCurrencyEdit *curTutar;
    TNorvik_cxComboBox *cmbTip;
    TNorvik_cxMemo *memNot;
    TNorvik_cxCheckBox *chkAktif;
    TNorvik_cxDateEdit *dteTarih;
    TNorvik_cxButton *btnKaydet;
};

// The focus may rest on an unnamed inner widget of a control, so the walk climbs to the nearest
// named ancestor. The result is empty when the window has no focus widget or nothing up the chain
// has a name.
QString focusedName(QWidget *window)
{
    QWidget *focus = window->focusWidget();
    while (focus && focus->objectName().isEmpty())
        focus = focus->parentWidget();
    return focus ? focus->objectName() : QString();
}

// A pick list that keeps the chosen id in its value, as the lookup controls do.
class TIdCombo : public TNorvik_cxComboBox {
public:
    using TNorvik_cxComboBox::TNorvik_cxComboBox;
    // True makes the id follow the list selection instead of a number stored beside it: after a
    // bare setCurrentIndex(0) the input reports the id of item 0.
    bool IdInEditValue() const override { return true; }
    QVariant IdEditValue() const override { return currentData(); }
    // findData gives -1 for an id that is not in the list, and setCurrentIndex(-1) then clears the
    // selection instead of leaving the old item chosen.
    void SetIdEditValue(int aId) override { setCurrentIndex(findData(aId)); }
};

} // namespace

class tst_InputControls : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its table by name: X_data fills the rows that X fetches. Renaming
    // one without the other leaves the QFETCH calls without data.
    void navigation_data();
    void navigation();
    void closedComboKeepsItsItem();
    void wheelScrollsTheCardUnlessFocused_data();
    void wheelScrollsTheCardUnlessFocused();
    void pageControlIsPassedOver();
    void requiredFieldRefusedWithMessage();
    void requiredFieldOnInactivePage();
    void hiddenFormReportsFirstFailure_data();
    void hiddenFormReportsFirstFailure();
    void currencyRequiredCheck_data();
    void currencyRequiredCheck();
    void priorityOrder();
    void modifiedFlag();
    void idValue_data();
    void idValue();
    void idKeptInTheEditValue();
    void managerCharCase_data();
    void managerCharCase();
    void defaultsPerControlClass_data();
    void defaultsPerControlClass();
    void takenOutOfTheManager();
    void setEnabled();
    void colours();
};

void tst_InputControls::navigation_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");

    const int none = Qt::NoModifier;
    QTest::newRow("Enter to the next") << "edtKod" << int(Qt::Key_Return) << none << "edtAdi";
    // Keypad Enter arrives with KeypadModifier set, so that modifier has to be ignored, while
    // Ctrl, Shift and Alt in the rows below must leave the focus where it is.
    QTest::newRow("keypad Enter to the next") << "edtKod" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "edtAdi";
    QTest::newRow("Down to the next") << "edtAdi" << int(Qt::Key_Down) << none << "curTutar";
    QTest::newRow("Up to the previous") << "curTutar" << int(Qt::Key_Up) << none << "edtAdi";
    // The order wraps at both ends: Up from the first control lands on the last one, the button,
    // and Down from the button returns to edtKod.
    QTest::newRow("Up from the first stays in the window") << "edtKod" << int(Qt::Key_Up) << none << "btnKaydet";
    QTest::newRow("Ctrl+Enter is not taken") << "edtKod" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "edtKod";
    QTest::newRow("Shift+Down is not taken") << "edtKod" << int(Qt::Key_Down) << int(Qt::ShiftModifier) << "edtKod";
    QTest::newRow("Alt+Down is not taken") << "edtAdi" << int(Qt::Key_Down) << int(Qt::AltModifier) << "edtAdi";
    QTest::newRow("closed combo: Down moves") << "cmbTip" << int(Qt::Key_Down) << none << "memNot";
    QTest::newRow("closed combo: Up moves") << "cmbTip" << int(Qt::Key_Up) << none << "curTutar";
    // A memo uses Enter and the arrows within its own lines, so neither may carry the focus away.
    QTest::newRow("memo keeps Enter") << "memNot" << int(Qt::Key_Return) << none << "memNot";
    QTest::newRow("memo keeps Down") << "memNot" << int(Qt::Key_Down) << none << "memNot";
    QTest::newRow("check box Enter") << "chkAktif" << int(Qt::Key_Return) << none << "dteTarih";
    // The control before dteTarih is edtGizli, which the form makes invisible, so Up has to go two
    // places back to chkAktif. Enter on the check box skips it in the other direction.
    QTest::newRow("hidden input passed over") << "dteTarih" << int(Qt::Key_Up) << none << "chkAktif";
    QTest::newRow("date edit Enter to the button") << "dteTarih" << int(Qt::Key_Return) << none << "btnKaydet";
    QTest::newRow("button Up") << "btnKaydet" << int(Qt::Key_Up) << none << "dteTarih";
    QTest::newRow("button Down") << "btnKaydet" << int(Qt::Key_Down) << none << "edtKod";
}

void tst_InputControls::navigation()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);

    TSampleForm form;
    // Qt gives real keyboard focus only in an active window, so showing and activating come before
    // setFocus.
    QVERIFY(showActive(&form));
    form.findChild<QWidget *>(from)->setFocus();
    // Confirms the starting point, so that a failure after the key click is down to the key and
    // not to the setup.
    QCOMPARE(focusedName(&form), from);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(focusedName(&form), to);
}

void tst_InputControls::closedComboKeepsItsItem()
{
    TSampleForm form;
    QVERIFY(showActive(&form));
    // Item 1 is the middle one of three, so a step either way, to 0 or to 2, would be noticed. A
    // plain QComboBox changes its item on Up and Down even while closed; here these keys may only
    // move the focus.
    form.cmbTip->setCurrentIndex(1);
    form.cmbTip->setFocus();
    QTest::keyClick(form.cmbTip, Qt::Key_Down);
    QCOMPARE(form.cmbTip->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), form.memNot);
    form.cmbTip->setFocus();
    QTest::keyClick(form.cmbTip, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), form.curTutar);
    QCOMPARE(form.cmbTip->currentIndex(), 1);
}

void tst_InputControls::pageControlIsPassedOver()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *before = new TNorvik_cxTextEdit(&form);
    auto *pages = new TNorvik_PageControl(&form);
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    auto *onPage = new TNorvik_cxTextEdit(page);
    pageLayout->addWidget(onPage);
    pages->addTab(page, QStringLiteral("Genel"));
    layout->addWidget(before);
    layout->addWidget(pages);
    QVERIFY(showActive(&form));
    // The page control lies between the two inputs, yet Enter goes straight to the input on the
    // page and Up straight back, with no stop on the tabs. The test attaches no manager, so moving
    // by key must not depend on one.
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), onPage);
    QTest::keyClick(onPage, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), before);
}

void tst_InputControls::requiredFieldRefusedWithMessage()
{
    TSampleForm form;
    form.edtAdi->InputProperties()->SetRequired(true);
    form.curTutar->InputProperties()->SetRequired(true);
    // With this field type an amount of 0 counts as empty, so the untouched curTutar fails the
    // check; with the default type 0 would pass.
    form.curTutar->InputProperties()->SetFieldType(iftCurrency);
    form.edtGizli->InputProperties()->SetEditLabel(nullptr);
    QVERIFY(showActive(&form));
    form.edtKod->setFocus();
    QTest::keyClicks(form.edtKod, "123");

    TSeenDialog seen;
    TDialogAnswers dialogs;
    // The expected dialog is registered before the check because it opens and is answered during
    // that call; afterwards seen holds what it showed.
    dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Adı alanına geçerli bir değer girmelisiniz!"), noteAndPress(seen));
    QVERIFY(!form.Manager->CheckRequiredFields());
    QCOMPARE(seen.Title, QStringLiteral("Uyarı"));
    QCOMPARE(seen.Text, QStringLiteral("Adı alanına geçerli bir değer girmelisiniz!"));
    QCOMPARE(seen.FocusedButton, QStringLiteral("OK"));
    // A refusal also puts the focus on the input at fault, so the user can type at once.
    QCOMPARE(form.focusWidget(), form.edtAdi);

    // One call gives one message: the check stops at the first failing input, and only when edtAdi
    // is filled does curTutar get its turn.
    typeText(form.edtAdi, QStringLiteral("ALİ"));
    dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Tutar alanına geçerli bir değer girmelisiniz!"), noteAndPress(seen));
    QVERIFY(!form.Manager->CheckRequiredFields());
    QCOMPARE(seen.Text, QStringLiteral("Tutar alanına geçerli bir değer girmelisiniz!"));
    QCOMPARE(form.focusWidget(), form.curTutar);

    // Without a label the control's name stands in.
    form.curTutar->SetValue(12.5);
    // edtGizli becomes required only now, so it had no part in the two earlier messages; curTutar
    // holds 12.5 by this point, which lets the check get past it.
    form.edtGizli->InputProperties()->SetRequired(true);
    form.edtGizli->InputProperties()->SetVisible(true);
    dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("edtGizli alanına geçerli bir değer girmelisiniz!"), noteAndPress(seen));
    QVERIFY(!form.Manager->CheckRequiredFields());
    QCOMPARE(seen.Text, QStringLiteral("edtGizli alanına geçerli bir değer girmelisiniz!"));

    form.edtGizli->setText(QStringLiteral("X"));
    QVERIFY(form.Manager->CheckRequiredFields());
}

void tst_InputControls::requiredFieldOnInactivePage()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *pages = new TNorvik_PageControl(&form);
    layout->addWidget(pages);
    auto *first = new QWidget;
    auto *second = new QWidget;
    auto *edtIlk = new TNorvik_cxTextEdit(first);
    auto *edtAdres = new TNorvik_cxTextEdit(second);
    edtAdres->setObjectName(QStringLiteral("edtAdres"));
    pages->addTab(first, QStringLiteral("Genel"));
    pages->addTab(second, QStringLiteral("Adres"));
    edtIlk->setText(QStringLiteral("A"));
    // The only required input sits on the second page, so the check has to switch from page 0 to
    // page 1 before the focus can go there.
    edtAdres->InputProperties()->SetRequired(true);
    // Declared after form, so it is destroyed first. The other way round, form would be gone while
    // a manager holding its address still lived.
    TNorvik_InputControlManager manager(&form);
    Tools::SetInputControlManager(&form, &manager);
    QVERIFY(showActive(&form));
    QCOMPARE(pages->currentIndex(), 0);

    TSeenDialog seen;
    TDialogAnswers dialogs;
    dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("edtAdres alanına geçerli bir değer girmelisiniz!"), noteAndPress(seen));
    QVERIFY(!manager.CheckRequiredFields());
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(form.focusWidget(), edtAdres);
    QCOMPARE(seen.Text, QStringLiteral("edtAdres alanına geçerli bir değer girmelisiniz!"));
}

// On a hidden form nothing is shown, but any empty required input fails the
// check, the first one is named; only the last judgement used to count.
void tst_InputControls::hiddenFormReportsFirstFailure_data()
{
    QTest::addColumn<QStringList>("texts");   // of three required inputs
    QTest::addColumn<bool>("passes");
    QTest::addColumn<int>("firstFailure");

    QTest::newRow("first empty, last filled") << QStringList{"", "B", "C"} << false << 0;
    QTest::newRow("middle empty") << QStringList{"A", "", "C"} << false << 1;
    // Two inputs fail here, and the one reported is the earlier, index 0, not the last one looked
    // at.
    QTest::newRow("first and last empty") << QStringList{"", "B", ""} << false << 0;
    // Spaces alone count as empty.
    QTest::newRow("blank only") << QStringList{"A", "   ", "C"} << false << 1;
    // -1 stands for no failed input and is compared as a null pointer in the test.
    QTest::newRow("all filled") << QStringList{"A", "B", "C"} << true << -1;
}

void tst_InputControls::hiddenFormReportsFirstFailure()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, passes);
    QFETCH(int, firstFailure);

    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    QList<TNorvik_cxTextEdit *> edits;
    // edits follows the order of texts, so firstFailure indexes both. No priority is set, and the
    // inputs are then judged in the order they were created.
    for (const QString &text : texts) {
        auto *edit = new TNorvik_cxTextEdit(&form);
        layout->addWidget(edit);
        edit->setText(text);
        edit->InputProperties()->SetRequired(true);
        edits << edit;
    }
    TNorvik_InputControlManager manager(&form);
    Tools::SetInputControlManager(&form, &manager);
    QVERIFY(!form.isVisible());
    QCOMPARE(manager.CheckRequiredFields(), passes);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(manager.FirstFailedInput(), firstFailure < 0 ? nullptr : edits[firstFailure]->InputProperties());
}

void tst_InputControls::currencyRequiredCheck_data()
{
    QTest::addColumn<int>("fieldType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("filled");

    // The same text "0,00" is empty for an amount field and filled for a default one: the field
    // type decides, not the control class. Comma is the decimal sign and the dot groups thousands,
    // so "1.250,00" is 1250.
    QTest::newRow("amount field, 0") << int(iftCurrency) << "0,00" << false;
    QTest::newRow("default field, 0") << int(iftDefault) << "0,00" << true;
    QTest::newRow("amount field, 12,5") << int(iftCurrency) << "12,50" << true;
    QTest::newRow("amount field, thousands") << int(iftCurrency) << "1.250,00" << true;
}

void tst_InputControls::currencyRequiredCheck()
{
    QFETCH(int, fieldType);
    QFETCH(QString, text);
    QFETCH(bool, filled);

    QWidget form;
    auto *amount = new TNorvik_cxCurrencyEdit(&form);
    amount->setText(text);
    amount->InputProperties()->SetRequired(true);
    amount->InputProperties()->SetFieldType(TInputFieldType(fieldType));
    TNorvik_InputControlManager manager(&form);
    Tools::SetInputControlManager(&form, &manager);
    // The form is not shown, so a failing row just returns false and no dialog has to be answered.
    QCOMPARE(manager.CheckRequiredFields(), filled);
}

void tst_InputControls::priorityOrder()
{
    QWidget form;
    TNorvik_InputControlManager manager(&form);
    QList<TNorvik_cxTextEdit *> edits;
    // Positive priorities come first in ascending order, and 0 means no priority and goes behind
    // them in order of joining. The list therefore reads edits 3, 4, 0, 1, 2.
    for (int priority : {0, 0, 0, 1, 2}) {
        auto *edit = new TNorvik_cxTextEdit(&form);
        // The priority is set before the input joins, so this covers the place given on joining,
        // not a later change of priority.
        edit->InputProperties()->SetPriority(priority);
        edit->InputProperties()->SetInputControlManager(&manager);
        edits << edit;
    }
    QCOMPARE(manager.Controls().size(), 5);
    QCOMPARE(manager.Controls()[0], edits[3]->InputProperties());
    QCOMPARE(manager.Controls()[1], edits[4]->InputProperties());
    QCOMPARE(manager.Controls()[2], edits[0]->InputProperties());
    // An input already in the list is refused with false, so it cannot be checked or loaded twice.
    QVERIFY(!manager.AddControl(edits[0]->InputProperties()));
    QCOMPARE(manager.GetControlProperties(edits[2]), edits[2]->InputProperties());

    delete edits[1];   // an input leaves with its control
    QCOMPARE(manager.Controls().size(), 4);
}

void tst_InputControls::modifiedFlag()
{
    TSampleForm form;
    QVERIFY(showActive(&form));
    QSignalSpy spy(form.Manager, &TNorvik_InputControlManager::OnModified);
    // Text set by code must neither raise the flag nor emit the signal, or filling a form from
    // stored data would mark it as changed.
    form.edtKod->setText(QStringLiteral("kod"));   // not by the user
    QVERIFY(!form.Manager->Modified());
    QCOMPARE(spy.count(), 0);

    form.edtKod->setFocus();
    QTest::keyClick(form.edtKod, Qt::Key_A);
    QVERIFY(form.Manager->Modified());
    QCOMPARE(spy.last().at(0).value<QWidget *>(), form.edtKod);
    // Once the key click has returned, ModifiedControl is null again; the control that changed is
    // to be taken from the signal's argument.
    QCOMPARE(form.Manager->ModifiedControl(), nullptr);

    form.chkAktif->setFocus();
    QTest::keyClick(form.chkAktif, Qt::Key_Space);
    QCOMPARE(spy.last().at(0).value<QWidget *>(), form.chkAktif);

    // Clearing the flag emits the signal too, this time with a null control, so a receiver has to
    // cope with null.
    form.Manager->SetModified(false);
    QVERIFY(!form.Manager->Modified());
    QCOMPARE(spy.last().at(0).value<QWidget *>(), nullptr);

    // LoadDefaults also clears the flag, since freshly loaded defaults are not a user's change.
    form.Manager->SetModified(true);
    form.Manager->LoadDefaults();
    QVERIFY(!form.Manager->Modified());
}

void tst_InputControls::idValue_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("read");
    QTest::newRow("positive") << 7 << 7;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("zero") << 0 << -1;
    QTest::newRow("negative") << -5 << -1;
}

void tst_InputControls::idValue()
{
    QFETCH(int, stored);
    QFETCH(int, read);
    TNorvik_cxTextEdit edit;
    TInputProperties *input = edit.InputProperties();
    input->SetIDValue(stored);
    QCOMPARE(input->IDValue(), read);
    // The change is judged on the stored number, not on the one read back. Storing 0 in a fresh
    // input, which holds -1, counts as a change although IDValue still reads -1.
    QCOMPARE(input->IDChanged, stored != -1);
    // Storing the same number again resets IDChanged: it tells about the latest call only and does
    // not add up over several.
    input->SetIDValue(stored);
    QVERIFY(!input->IDChanged);
}

void tst_InputControls::idKeptInTheEditValue()
{
    TIdCombo combo;
    combo.addItem(QStringLiteral("SGK"), 5);
    combo.addItem(QStringLiteral("Emekli Sandığı"), 9);
    TInputProperties *input = combo.InputProperties();
    input->SetIDValue(9);
    QCOMPARE(combo.currentIndex(), 1);
    combo.setCurrentIndex(0);
    QCOMPARE(input->IDValue(), 5);
    // With nothing selected currentData is an invalid QVariant, and the input reports that as -1.
    combo.setCurrentIndex(-1);
    QCOMPARE(input->IDValue(), -1);
    // The default "1" is a list index here, not an id: it selects item 1, whose data is 9. For
    // controls that store the id themselves the number in the default becomes the id.
    input->SetDefault(QStringLiteral("1"));
    input->LoadDefault();   // the list's default index; the id follows the list
    QCOMPARE(input->IDValue(), 9);
}

void tst_InputControls::managerCharCase_data()
{
    QTest::addColumn<int>("charCase");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("comboText");
    QTest::newRow("normal") << int(ecNormal) << "ıi" << "ıi" << "ıi";
    QTest::newRow("upper") << int(ecUpperCase) << "ıiş" << "IİŞ" << "ıiş";
    QTest::newRow("lower") << int(ecLowerCase) << "IİŞ" << "ıiş" << "IİŞ";
}

// The manager's character case reaches its text editors, combo boxes excepted.
void tst_InputControls::managerCharCase()
{
    QFETCH(int, charCase);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, comboText);
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *edit = new TNorvik_cxTextEdit(&form);
    auto *combo = new TNorvik_cxComboBox(&form);
    // Only an editable combo box accepts typed text, which the comparison with comboText needs.
    combo->setEditable(true);
    layout->addWidget(edit);
    layout->addWidget(combo);
    TNorvik_InputControlManager manager(&form);
    // The case is set before any input is attached, so the inputs have to take it over afterwards,
    // not just at the moment it changes.
    manager.SetCharCase(TEditCharCase(charCase));
    Tools::SetInputControlManager(&form, &manager);
    QVERIFY(showActive(&form));
    edit->setFocus();
    typeText(edit, typed);
    QCOMPARE(edit->text(), text);
    combo->setFocus();
    // Typing goes to the application's focus widget, because in an editable combo box the text is
    // entered in an inner line edit.
    typeText(QApplication::focusWidget(), typed);
    QCOMPARE(combo->currentText(), comboText);
}

// The default of each control class, including the fallbacks of defaults that
// do not read.
void tst_InputControls::defaultsPerControlClass_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QVariant>("value");

    const QDate today = QDate::currentDate();
    QTest::newRow("text") << "text" << "abc" << QVariant("abc");
    // An empty default is treated per class: the check box keeps its state, the group box is
    // checked, the radio button is cleared and the date becomes today.
    QTest::newRow("check box, empty keeps") << "check" << "" << QVariant(true);
    QTest::newRow("check box, False") << "check" << "False" << QVariant(false);
    QTest::newRow("spin, number") << "spin" << "12" << QVariant(12.0);
    QTest::newRow("spin, no number") << "spin" << "x" << QVariant(3.0);   // 0 raised to the minimum 3
    QTest::newRow("float spin") << "floatspin" << "2,5" << QVariant(2.5);
    QTest::newRow("combo, index") << "combo" << "2" << QVariant("C");
    // A combo default is an index: "2" selects "C", and text that is no number falls back to index
    // 0, "A".
    QTest::newRow("combo, no number") << "combo" << "x" << QVariant("A");
    QTest::newRow("radio group") << "radiogroup" << "1" << QVariant(1);
    QTest::newRow("group box, empty") << "group" << "" << QVariant(true);
    QTest::newRow("group box, False") << "group" << "False" << QVariant(false);
    QTest::newRow("date") << "date" << "05.03.2024" << QVariant(QDate(2024, 3, 5));
    QTest::newRow("date, empty is today") << "date" << "" << QVariant(today);
    QTest::newRow("date, no date is today") << "date" << "yarın" << QVariant(today);
    QTest::newRow("amount") << "amount" << "12,5" << QVariant(12.5);
    QTest::newRow("amount below the minimum") << "amount" << "1" << QVariant(5.0);
    QTest::newRow("amount, no number") << "amount" << "abc" << QVariant(5.0);
    QTest::newRow("radio button, empty") << "radio" << "" << QVariant(false);
    QTest::newRow("radio button, True") << "radio" << "True" << QVariant(true);
}

void tst_InputControls::defaultsPerControlClass()
{
    QFETCH(QString, control);
    QFETCH(QString, defaultText);
    QFETCH(QVariant, value);

    QWidget form;
    TInputControl *input = nullptr;
    if (control == u"text") {
        input = new TNorvik_cxTextEdit(&form);
    } else if (control == u"check") {
        auto *check = new TNorvik_cxCheckBox(&form);
        // Starts checked so that an empty default can be seen to leave the state alone. The radio
        // button below also starts checked, but there an empty default clears it.
        check->setChecked(true);
        input = check;
    } else if (control == u"spin" || control == u"floatspin") {
        auto *spin = new TNorvik_cxSpinEdit(&form);
        if (control == u"floatspin")
            spin->SetValueType(TNorvik_cxSpinEdit::vtFloat);
        else
            spin->setMinimum(3);
        input = spin;
    } else if (control == u"combo") {
        auto *combo = new TNorvik_cxComboBox(&form);
        combo->setEditable(true);
        combo->addItems({"A", "B", "C"});
        input = combo;
    } else if (control == u"radiogroup") {
        auto *group = new TNorvik_cxRadioGroup(&form);
        group->SetItems({"Hepsi", "Evet", "Hayır"});
        input = group;
    } else if (control == u"group") {
        auto *group = new TNorvik_cxGroupBox(&form);
        group->SetUseCheckBox(true);
        input = group;
    } else if (control == u"date") {
        input = new TNorvik_cxDateEdit(&form);
    } else if (control == u"amount") {
        auto *amount = new TNorvik_cxCurrencyEdit(&form);
        // The lower bound of 5 is what both odd rows end on: "1" is raised to 5, and "abc" reads
        // as no amount and is raised as well, while "12,5" lies inside the range and stays.
        amount->SetRange(5, 1000);
        input = amount;
    } else if (control == u"radio") {
        auto *radio = new TNorvik_cxRadioButton(&form);
        radio->setChecked(true);
        input = radio;
    }
    // Catches a control name in the table that no branch above handles, before the null pointer is
    // used.
    QVERIFY(input);
    input->InputProperties()->SetDefault(defaultText);
    TNorvik_InputControlManager manager(&form);
    Tools::SetInputControlManager(&form, &manager);
    // Raised on purpose, so the check after Loaded proves that loading clears the flag and not
    // merely that it was never set.
    manager.SetModified(true);
    manager.Loaded();
    QVERIFY(!manager.Modified());
    QCOMPARE(input->EditValue(), value);
    // The box was made editable above; once under the manager and loaded it is a pure pick list.
    if (control == u"combo")
        QVERIFY(!static_cast<TNorvik_cxComboBox *>(input)->isEditable());
    // The id comes from the default text alone, if that is a whole number above 0. The amount row
    // "1" thus gets id 1 although its value is raised to 5, while "2,5" and "12,5" are no integers
    // and give -1.
    bool isNumber = false;
    const int id = defaultText.toInt(&isNumber);
    QCOMPARE(input->InputProperties()->IDValue(), isNumber && id > 0 ? id : -1);
}

void tst_InputControls::takenOutOfTheManager()
{
    TSampleForm form;
    form.edtAdi->InputProperties()->SetRequired(true);
    form.edtAdi->InputProperties()->SetDefault(QStringLiteral("VARSAYILAN"));
    // The form has not been shown, so this failure opens no dialog. It proves that edtAdi was
    // checked before it is taken out.
    QVERIFY(!form.Manager->CheckRequiredFields());
    // From here on edtAdi must be untouched by the manager: no required check, no default text and
    // no disabling, while edtKod still follows.
    form.edtAdi->InputProperties()->SetInputControlManager(nullptr);
    QVERIFY(!form.Manager->GetControlProperties(form.edtAdi));
    QVERIFY(form.Manager->CheckRequiredFields());
    form.Manager->LoadDefaults();
    QCOMPARE(form.edtAdi->text(), QString());
    form.Manager->SetEnabled(false);
    QVERIFY(form.edtAdi->isEnabled());
    QVERIFY(!form.edtKod->isEnabled());
    // Attaching all inputs again (when the form is shown) leaves it out.
    Tools::SetInputControlManager(&form, form.Manager);
    QVERIFY(!form.Manager->GetControlProperties(form.edtAdi));
}

void tst_InputControls::setEnabled()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *group = new TNorvik_cxGroupBox(&form);
    group->SetCaption(QStringLiteral("Filtre"));
    group->SetUseCheckBox(true);
    auto *groupLayout = new QVBoxLayout(group);
    auto *inGroup = new TNorvik_cxTextEdit(group);
    inGroup->setObjectName(QStringLiteral("edtFiltre"));
    groupLayout->addWidget(inGroup);
    auto *fixed = new TNorvik_cxTextEdit(&form);
    // An input with this switch off keeps its own enabled state whatever the manager is told.
    fixed->InputProperties()->SetChangeEnabled(false);
    auto *plain = new TNorvik_cxTextEdit(&form);
    layout->addWidget(group);
    layout->addWidget(fixed);
    layout->addWidget(plain);
    TNorvik_InputControlManager manager(&form);
    Tools::SetInputControlManager(&form, &manager);

    // The box is unchecked before the manager disables and enables everything, so enabling must
    // respect the check box and not simply switch on each input.
    group->SetCheckValue(false);
    manager.SetEnabled(false);
    QVERIFY(fixed->isEnabled());
    QVERIFY(!plain->isEnabled());
    manager.SetEnabled(true);
    QVERIFY(plain->isEnabled());
    // isEnabledTo(group) leaves the state of the group itself out of account, so the result speaks
    // for the input and not for a disabled parent.
    QVERIFY(!inGroup->isEnabledTo(group));   // its group box is unchecked
    group->SetCheckValue(true);
    manager.SetEnabled(true);
    QVERIFY(inGroup->isEnabledTo(group));
}

void tst_InputControls::colours()
{
    TSampleForm form;
    form.edtAdi->InputProperties()->SetRequired(true);
    QVERIFY(showActive(&form));
    // Without the focus a required input shows the required colour; the focused colour wins over
    // it for as long as the focus stays, and the required one returns afterwards.
    QCOMPARE(form.edtAdi->palette().color(QPalette::Base), InputRequiredColor());
    form.edtAdi->setFocus();
    QCOMPARE(form.edtAdi->palette().color(QPalette::Base), InputFocusedColor());
    form.edtKod->setFocus();
    QCOMPARE(form.edtAdi->palette().color(QPalette::Base), InputRequiredColor());
    QCOMPARE(form.edtKod->palette().color(QPalette::Base), InputFocusedColor());
    // Switched off at run time: the window colour again.
    form.edtAdi->InputProperties()->SetRequired(false);
    QCOMPARE(form.edtAdi->palette().color(QPalette::Base), QApplication::palette(form.edtAdi).color(QPalette::Base));
    // A check box does not take the focused colour.
    form.chkAktif->setFocus();
    QVERIFY(form.chkAktif->palette().color(QPalette::Window) != InputFocusedColor());
}

void tst_InputControls::wheelScrollsTheCardUnlessFocused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("combo") << QStringLiteral("combo");
    QTest::newRow("spin") << QStringLiteral("spin");
    QTest::newRow("time") << QStringLiteral("time");
}

// The wheel over a drop-down or spin control of a long card scrolls the card
// and leaves the value; once the user is in the control, the wheel is its own.
void tst_InputControls::wheelScrollsTheCardUnlessFocused()
{
    QFETCH(QString, kind);
    QScrollArea area;
    area.resize(300, 200);
    auto *card = new QWidget;
    // Far taller than the area's 200, so the scroll bar has a range to move in.
    card->setMinimumHeight(2000);
    auto *other = new TNorvik_cxTextEdit(card);
    other->setGeometry(10, 10, 200, 25);
    QWidget *control = nullptr;
    // Hides the control's type from the rest of the test. The lambdas capture the pointer by copy,
    // because c ends with its branch while the widget lives on in the card.
    std::function<QString()> value;
    if (kind == QLatin1String("combo")) {
        auto *c = new TNorvik_cxComboBox(card);
        // Starts on the middle item, as the spin starts at 5 and the time at 10:30, so a turn of
        // the wheel has room to change the value.
        c->addItems({QStringLiteral("BİR"), QStringLiteral("İKİ"), QStringLiteral("ÜÇ")});
        c->setCurrentIndex(1);
        control = c;
        value = [c] { return c->currentText(); };
    } else if (kind == QLatin1String("spin")) {
        auto *c = new TNorvik_cxSpinEdit(card);
        c->setValue(5);
        control = c;
        value = [c] { return c->text(); };
    } else {
        auto *c = new TNorvik_cxTimeEdit(card);
        c->setTime(QTime(10, 30));
        control = c;
        value = [c] { return c->text(); };
    }
    control->setGeometry(10, 50, 200, 25);
    area.setWidget(card);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    other->setFocus();
    // Focus arrives only once the window system has activated the window, hence the wait in place
    // of a direct check.
    QTRY_VERIFY_WITH_TIMEOUT(other->hasFocus(), 5000);
    // The wheel takes no focus, so an unfocused control stays unfocused.
    QVERIFY((control->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus);

    const QString before = value();
    // A turn of the wheel at aTarget; whether it was taken there (an event
    // left unaccepted goes on to the parents, as the application passes a
    // real one on: here the scroll area's viewport gets it next).
    auto wheel = [&](QWidget *aTarget) {
        const QPointF at(20, 10);
        // -120 in the angle delta is one ordinary notch towards the user, which scrolls down.
        QWheelEvent e(at, aTarget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(aTarget, &e);
        return e.isAccepted();
    };
    // Two things have to hold: the control leaves the event unaccepted, or the scroll area would
    // never get it, and its value stays as it was.
    QVERIFY(!wheel(control));
    QCOMPARE(value(), before);
    QVERIFY(wheel(area.viewport()));
    QVERIFY(area.verticalScrollBar()->value() > 0);

    control->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(control->hasFocus(), 5000);
    // The same turn of the wheel is now taken by the control. Comparing with before still works,
    // as the first turn left the value unchanged.
    QVERIFY(wheel(control));
    QVERIFY(value() != before);
}

// The test class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// generates has to be included below the class; without it the meta-object would be missing when
// linking.
QTEST_MAIN(tst_InputControls)
#include "tst_inputcontrols.moc"
