/*
 * Exercises the program's own edit controls by keys, clicks and direct calls, and checks the text,
 * value, focus or signal that comes out. Settings and items are reached through the properties
 * object an edit returns from InputPropertiesEx(). Tests that send keys put the control on a form
 * and make it active first, since key handling and focus depend on it; the others work on controls
 * that are never shown. F4 is the common key for an edit's button, whether that opens an address,
 * a list or a folder dialog. The last test creates controls from class names.
 */
#include "UiTestSupport.h"

#include "ui/EditPropertiesClasses.h"
#include "ui/Norvik_cxCheckListEdit.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxLookupComboBox.h"
#include "ui/Norvik_cxGroupBox.h"
#include "ui/Norvik_cxWebEdit.h"

#include <QDir>
#include <QFileDialog>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace kalmora::test;

class tst_OwnEdits : public QObject {
    Q_OBJECT

private slots:
    void webEditAddress_data();
    void webEditAddress();
    void webEditButtonAndKey();
    void webEditRefusesOtherSchemes();
    void buttonEditClickKeyAndScript();
    void groupBoxCheck();
    void groupBoxUncheckedTwice();
    void checkListEdit();
    void checkListEditPopup();
    void pageControlFocusesFirstControl();
    void spinEdit();
    void folderEdit();
    void controlsByPropertiesClass();
};

// The address a web edit opens: "http://" only where no scheme is given, and
// only http, https and mailto.
void tst_OwnEdits::webEditAddress_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");   // empty: refused

    QTest::newRow("bare host") << int(wtWeb) << "www.kalmora.com.tr" << "http://www.kalmora.com.tr";
    QTest::newRow("http kept") << int(wtWeb) << "http://eczane.org/a?b=1" << "http://eczane.org/a?b=1";
    QTest::newRow("https kept") << int(wtWeb) << "https://eczane.org" << "https://eczane.org";
    // The scheme is compared without regard to case and comes out in small letters.
    QTest::newRow("scheme in capitals") << int(wtWeb) << "HTTPS://eczane.org" << "https://eczane.org";
    QTest::newRow("host with port") << int(wtWeb) << "localhost:8080/rapor" << "http://localhost:8080/rapor";
    QTest::newRow("mailto on a web edit") << int(wtWeb) << "mailto:info@eczane.org" << "mailto:info@eczane.org";
    QTest::newRow("javascript refused") << int(wtWeb) << "javascript:alert(1)" << "";
    QTest::newRow("file refused") << int(wtWeb) << "file:///etc/passwd" << "";
    QTest::newRow("ftp refused") << int(wtWeb) << "ftp://depo.org" << "";
    QTest::newRow("e-mail") << int(wtEmail) << "info@eczane.org" << "mailto:info@eczane.org";
    QTest::newRow("e-mail with mailto") << int(wtEmail) << "mailto:info@eczane.org" << "mailto:info@eczane.org";
    // The type narrows the choice: a web edit accepts mailto, but an e-mail edit does not accept
    // http.
    QTest::newRow("e-mail with http refused") << int(wtEmail) << "http://eczane.org" << "";
    QTest::newRow("empty") << int(wtWeb) << "" << "";
}

void tst_OwnEdits::webEditAddress()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, url);
    TNorvik_cxWebEdit edit;
    edit.InputPropertiesEx()->SetWebEditType(TWebEditType(type));
    edit.setText(text);
    // An empty QUrl turns into an empty string, so refused rows and the empty row compare in the
    // same way.
    QCOMPARE(edit.TargetUrl().toString(), url);
}

void tst_OwnEdits::webEditButtonAndKey()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *edit = new TNorvik_cxWebEdit(&form);
    layout->addWidget(edit);
    QList<QUrl> opened;
    // Takes the place of really opening the address: the test only collects what would be opened.
    edit->OpenUrl = [&opened](const QUrl &url) {
        opened << url;
        return true;
    };
    QVERIFY(showActive(&form));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F4);   // empty: nothing
    QVERIFY(opened.isEmpty());
    QTest::keyClicks(edit, "eczane.org");
    QCOMPARE(edit->text(), QStringLiteral("eczane.org"));   // web addresses keep their case
    QTest::keyClick(edit, Qt::Key_F4);
    // The key and the button must lead to the same address, once each, hence two equal entries.
    edit->ClickButton(0);
    QCOMPARE(opened, QList<QUrl>({QUrl("http://eczane.org"), QUrl("http://eczane.org")}));
}

void tst_OwnEdits::webEditRefusesOtherSchemes()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *edit = new TNorvik_cxWebEdit(&form);
    layout->addWidget(edit);
    bool opened = false;
    // The assignment records the call and is also the return value, so the edit is told that
    // opening worked.
    edit->OpenUrl = [&opened](const QUrl &) { return opened = true; };
    QVERIFY(showActive(&form));
    edit->setText(QStringLiteral("javascript:alert(1)"));
    TSeenDialog seen;
    TDialogAnswers dialogs;
    // Registered before the click, because the warning holds up ClickButton until it is answered.
    dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Yalnızca http, https ve mailto adresleri açılabilir"),
                   noteAndPress(seen));
    edit->ClickButton(0);
    QVERIFY(!opened);
    QCOMPARE(seen.Title, QStringLiteral("Uyarı"));
    // Only the beginning is compared, so the message may go on after it.
    QVERIFY(seen.Text.startsWith(QStringLiteral("Yalnızca http, https ve mailto adresleri açılabilir")));
}

void tst_OwnEdits::buttonEditClickKeyAndScript()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *edit = new TNorvik_cxButtonEdit(&form);
    edit->setObjectName(QStringLiteral("edtDoktor"));
    // The added button gets index 1, after button 0, which F4 presses.
    edit->AddButton(QIcon());
    layout->addWidget(edit);
    QVERIFY(showActive(&form));
    QSignalSpy clicks(edit, &TNorvik_cxButtonEdit::ButtonClick);
    QSignalSpy scripts(edit, &TNorvik_cxButtonEdit::OnScript);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F4);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.last().at(0).toInt(), 0);
    edit->ClickButton(1);
    QCOMPARE(clicks.last().at(0).toInt(), 1);
    QTest::keyClick(edit, Qt::Key_5);
    // The spy has been listening since before F4, so a count of one means that the key and button
    // presses above raised no script. The signal carries the object name of the edit.
    QCOMPARE(scripts.count(), 1);
    QCOMPARE(scripts.last().at(0).toString(), QStringLiteral("edtDoktor"));
}

namespace {

// A group box with three edits and a label on a form that is never shown. The form is held by
// value and owns the rest through Qt's parent links, so the raw pointers need no delete. The label
// is kept out of children because the check box treats it differently.
struct TGroupFixture {
    TGroupFixture()
    {
        group = new TNorvik_cxGroupBox(&form);
        group->SetCaption(QStringLiteral("Tarih Aralığı"));
        auto *layout = new QVBoxLayout(group);
        for (const char *name : {"dteBas", "dteBit", "chkHepsi"}) {
            auto *edit = new TNorvik_cxTextEdit(group);
            edit->setObjectName(QLatin1String(name));
            layout->addWidget(edit);
            children << edit;
        }
        label = new QLabel(QStringLiteral("Açıklama"), group);
        label->setObjectName(QStringLiteral("lblAciklama"));
        layout->addWidget(label);
    }
    QWidget form;
    TNorvik_cxGroupBox *group;
    QList<QWidget *> children;
    QLabel *label;
};

} // namespace

void tst_OwnEdits::groupBoxCheck()
{
    TGroupFixture f;
    // Disabled before the group acts, so the group has to remember this state and not enable the
    // edit later.
    f.children[2]->setEnabled(false);   // already disabled before
    f.group->SetUseCheckBox(true);
    f.group->CheckBox()->setChecked(false);   // as the design sets it
    // Applies the unchecked state to the controls inside, which the checks below rely on.
    f.group->Loaded();
    QCOMPARE(f.group->CheckBox()->text(), QStringLiteral("Tarih Aralığı"));
    for (QWidget *child : f.children)
        QVERIFY(!child->isEnabled());
    QVERIFY(f.label->isEnabled());   // labels are left alone

    // Created only now, so that the setup above does not count as a click.
    QSignalSpy clicks(f.group, &TNorvik_cxGroupBox::OnCheckClick);
    // Aims at the left edge, where the box is drawn: the middle of a wide check box can lie
    // outside the part that reacts.
    QTest::mouseClick(f.group->CheckBox(), Qt::LeftButton, {}, QPoint(5, f.group->CheckBox()->height() / 2));
    QVERIFY(f.group->CheckValue());
    QCOMPARE(clicks.count(), 1);
    QVERIFY(f.children[0]->isEnabled());
    QVERIFY(f.children[1]->isEnabled());
    // Checking restores the earlier state instead of enabling everything: edits 0 and 1 come back,
    // edit 2 stays off.
    QVERIFY(!f.children[2]->isEnabled());
}

void tst_OwnEdits::groupBoxUncheckedTwice()
{
    TGroupFixture f;
    f.group->SetUseCheckBox(true);
    f.children[1]->setEnabled(false);
    f.group->SetCheckValue(false);
    // By now the group itself has disabled all three edits. If this second call noted their state
    // again, they would all count as disabled beforehand, and checking the box would bring none of
    // them back.
    f.group->SetCheckValue(false);
    f.group->SetCheckValue(true);
    QVERIFY(f.children[0]->isEnabled());
    QVERIFY(!f.children[1]->isEnabled());
    QVERIFY(f.children[2]->isEnabled());
}

void tst_OwnEdits::checkListEdit()
{
    TNorvik_cxCheckListEdit edit;
    TCheckListEditInputProperties *items = edit.InputPropertiesEx();
    items->SetItems({"SGK", "Emekli Sandığı", "Bağ-Kur", "Özel"});
    // Checked in the order 2, 0 on purpose: the text still begins with item 0.
    items->SetChecked(2, true);
    items->SetChecked(0, true);
    QCOMPARE(edit.text(), QStringLiteral("SGK;Bağ-Kur"));   // item order, no separator at the end
    QCOMPARE(items->CheckedCount(), 2);
    // A name that is no item any more is dropped.
    items->SetEditValue(QStringLiteral("Özel;Yeşil Kart;SGK"));
    // Setting the value replaces the checks as a whole. Item 2 was checked before but is not in
    // the string, so it is cleared, and reading the value back gives item order, not the order of
    // the string.
    QVERIFY(items->GetChecked(0));
    QVERIFY(!items->GetChecked(2));
    QVERIFY(items->GetChecked(3));
    QCOMPARE(items->EditValue(), QStringLiteral("SGK;Özel"));
    edit.CheckAll(false);
    QCOMPARE(edit.text(), QString());
    QCOMPARE(items->CheckedCount(), 0);
    edit.CheckAll(true);
    QCOMPARE(edit.text(), QStringLiteral("SGK;Emekli Sandığı;Bağ-Kur;Özel"));
}

void tst_OwnEdits::checkListEditPopup()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *edit = new TNorvik_cxCheckListEdit(&form);
    layout->addWidget(edit);
    edit->InputPropertiesEx()->SetItems({"A", "B", "C"});
    // X is no item. It stays in the text for now and is dropped when the list writes its checks
    // back.
    edit->setText(QStringLiteral("C;X"));
    QVERIFY(showActive(&form));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F4);
    QVERIFY(edit->IsDroppedDown());
    // The popup takes its checks from the text, so C, item 2, is already on.
    QVERIFY(edit->InputPropertiesEx()->GetChecked(2));
    QListWidget *list = edit->InputPropertiesEx()->ListBox();
    list->item(0)->setCheckState(Qt::Checked);   // as a click does
    // Return closes the list and accepts it: C was on, A has been added, and the text becomes
    // "A;C".
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!edit->IsDroppedDown());
    QCOMPARE(edit->text(), QStringLiteral("A;C"));   // only existing items written back
}

void tst_OwnEdits::pageControlFocusesFirstControl()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *pages = new TNorvik_PageControl(&form);
    layout->addWidget(pages);
    auto *first = new QWidget;
    new QVBoxLayout(first);
    first->layout()->addWidget(new TNorvik_cxTextEdit(first));
    auto *second = new QWidget;
    auto *secondLayout = new QVBoxLayout(second);
    auto *radio = new TNorvik_cxRadioButton(second);   // unchecked: passed over
    auto *target = new TNorvik_cxTextEdit(second);
    secondLayout->addWidget(radio);
    secondLayout->addWidget(target);
    pages->addTab(first, QStringLiteral("Genel"));
    pages->addTab(second, QStringLiteral("Diğer"));
    // QApplication::focusWidget() is null while no window of the program is active.
    QVERIFY(showActive(&form));
    // Changing the page moves the focus to the first control on it that will take it. The
    // unchecked radio button comes first in the layout but is skipped.
    pages->setCurrentIndex(1);
    QCOMPARE(QApplication::focusWidget(), target);

    radio->setChecked(true);
    // Goes away and back, because setting the index that is already current would not count as a
    // page change.
    pages->setCurrentIndex(0);
    pages->setCurrentIndex(1);
    QCOMPARE(QApplication::focusWidget(), radio);
}

void tst_OwnEdits::spinEdit()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *spin = new TNorvik_cxSpinEdit(&form);
    spin->setRange(2, 500);
    spin->setValue(20);
    auto *next = new TNorvik_cxTextEdit(&form);
    layout->addWidget(spin);
    layout->addWidget(next);
    QVERIFY(showActive(&form));
    spin->setFocus();
    // With Ctrl the arrow keys move by 10: 20 goes to 30, then back over 20 to 10.
    QTest::keyClick(spin, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(spin->value(), 30.0);
    QTest::keyClick(spin, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(spin, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(spin->value(), 10.0);
    // "-", "+" or nothing left: the minimum.
    for (const QString &left : {QStringLiteral("-"), QStringLiteral("+"), QString()}) {
        // fixup changes the string it is given, so each pass works on its own copy.
        QString text = left;
        spin->fixup(text);
        QCOMPARE(text, QStringLiteral("2"));
    }
}

void tst_OwnEdits::folderEdit()
{
    // Declared before the form, so both folders still exist while the edit and its dialog use
    // them.
    QTemporaryDir start, chosen;
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *edit = new TNorvik_cxFolderEdit(&form);
    edit->InputPropertiesEx()->Title = QStringLiteral("Yedek Klasörü");
    edit->setText(start.path());
    layout->addWidget(edit);
    QVERIFY(showActive(&form));
    QString title, startedAt;
    TDialogAnswers dialogs;
    dialogs.expectWindow<QFileDialog>(QStringLiteral("Yedek Klasörü"), [&](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        // A failure here leaves only the callback, not the test.
        QVERIFY(files);
        title = files->windowTitle();
        startedAt = files->directory().absolutePath();
        files->setDirectory(chosen.path());
        // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog *>(files)->accept();
    });
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F4);
    QCOMPARE(title, QStringLiteral("Yedek Klasörü"));
    // Both sides go through QDir, so that differences in how a path is written do not matter.
    QCOMPARE(startedAt, QDir(start.path()).absolutePath());
    QCOMPARE(QDir(edit->text()).absolutePath(), QDir(chosen.path()).absolutePath());
}

void tst_OwnEdits::controlsByPropertiesClass()
{
    // The order of the names counts as well, since the lists are compared entry by entry.
    QCOMPARE(EditPropertiesClassNames(),
             QStringList({"CurrencyEditWithButtons", "SpinEditWithButtons", "LookupComboBoxWithButtons", "DateEditEx",
                          "ButtonEditEx", "LookupComboBoxEx", "EntityComboBox", "EntityCheckComboBox"}));
    QVERIFY(qobject_cast<TNorvik_cxCurrencyEdit *>(CreateEditControl("CurrencyEditWithButtons").get()));
    QVERIFY(qobject_cast<TNorvik_cxSpinEdit *>(CreateEditControl("SpinEditWithButtons").get()));
    QVERIFY(qobject_cast<TNorvik_cxDateEdit *>(CreateEditControl("DateEditEx").get()));
    QVERIFY(qobject_cast<TNorvik_cxButtonEdit *>(CreateEditControl("ButtonEditEx").get()));
    QVERIFY(qobject_cast<TNorvik_cxLookupComboBox *>(CreateEditControl("LookupComboBoxEx").get()));
    QVERIFY(qobject_cast<TNorvik_cxLookupComboBoxWithButtons *>(CreateEditControl("LookupComboBoxWithButtons").get()));
    // An unknown name gives an empty pointer, not some default control.
    QVERIFY(!CreateEditControl("LookupComboBoxBilinmeyen"));
    // Cells read and write the values, not the texts.
    QCOMPARE(TNorvik_cxCurrencyEdit::staticMetaObject.userProperty().name(), "Value");
    QCOMPARE(TNorvik_cxDateEdit::staticMetaObject.userProperty().name(), "Date");
    // Kept in a variable, because the control must live through both the write and the read.
    auto amount = CreateEditControl("CurrencyEditWithButtons");
    amount->metaObject()->userProperty().write(amount.get(), 1234.5);
    // The number comes back as a number: a property holding the displayed text would return a
    // string here.
    QCOMPARE(amount->metaObject()->userProperty().read(amount.get()), QVariant(1234.5));
}

QTEST_MAIN(tst_OwnEdits)
#include "tst_ownedits.moc"
