/*
 * Opens message dialogs and answers them from callbacks, then checks the result, title, focus,
 * size and clipboard text. A dialog call returns only once the dialog is closed, so the callback
 * has to be registered with its expected title and text before that call. Callbacks copy what they
 * see into locals of the test, press a key or button, and the comparisons follow after the return.
 */
#include "UiTestSupport.h"

#include "ui/Norvik_MsgDlg.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

using namespace kalmora::test;

class tst_MsgDlg : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void noneShowsNothing();
    void givenCaptionsKeepResults();
    void longMessageWraps();
    void titleFitsItsWindow();
    void focusComesBack();
    void ctrlCCopiesTheMessage();
};

// Title, focused button and the answer to a key or click, per dialog kind.
void tst_MsgDlg::answers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("action");   // "Return", "Escape" or a button name to click
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("result");

    // Enter presses the focused button. In a yes/no dialog that is No, so Enter and Esc both give
    // 7 and only a click on Yes gives 6.
    QTest::newRow("yes/no Enter") << int(dtYesNo) << "" << "Return" << "Onay" << "No" << 7;
    QTest::newRow("yes/no Esc") << int(dtYesNo) << "" << "Escape" << "Onay" << "No" << 7;
    QTest::newRow("yes/no click Evet") << int(dtYesNo) << "" << "Yes" << "Onay" << "No" << 6;
    QTest::newRow("ok Enter") << int(dtOk) << "" << "Return" << "Bilgi" << "OK" << 1;
    // A given caption replaces the title that belongs to the kind: dtOk alone shows "Bilgi", here
    // it shows "Uyarı".
    QTest::newRow("ok Esc") << int(dtOk) << "Uyarı" << "Escape" << "Uyarı" << "OK" << 1;
    QTest::newRow("ok/cancel Enter") << int(dtOkCancel) << "" << "Return" << "Onay" << "Cancel" << 2;
    // Esc answers Cancel where there is such a button, so this gives 2, while the same key in the
    // yes/no dialog gives 7.
    QTest::newRow("yes/no/cancel Esc") << int(dtYesNoCancel) << "" << "Escape" << "Onay" << "Cancel" << 2;
    QTest::newRow("yes/no/cancel click Hayır") << int(dtYesNoCancel) << "" << "No" << "Onay" << "Cancel" << 7;
    QTest::newRow("retry/cancel Esc") << int(dtRetryCancel) << "" << "Escape" << "Hata" << "Cancel" << 2;
    QTest::newRow("retry/cancel click") << int(dtRetryCancel) << "" << "Retry" << "Hata" << "Cancel" << 4;
    QTest::newRow("abort/retry/ignore Enter") << int(dtAbortyRetryIgnore) << "" << "Return" << "Hata" << "Ignore" << 5;
    // The two "all" kinds differ in their focused button: Yes here, so Enter gives 6, but NoToAll
    // in the last row, so Enter gives 13.
    QTest::newRow("yes-to-all Enter") << int(dtYesNoYesAll) << "" << "Return" << "Onay" << "Yes" << 6;
    QTest::newRow("yes-to-all click") << int(dtYesNoYesAll) << "" << "YesToAll" << "Onay" << "Yes" << 14;
    QTest::newRow("no-to-all Enter") << int(dtYesNoAll) << "" << "Return" << "Onay" << "NoToAll" << 13;
}

// Runs once per row above.
void tst_MsgDlg::answers()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, action);
    QFETCH(QString, title);
    QFETCH(QString, focused);
    QFETCH(int, result);

    // Filled in the callback and compared after the dialog has closed. A failing QCOMPARE returns
    // from the function it stands in, which inside the callback would leave the dialog without an
    // answer.
    TSeenDialog seen;
    QStringList buttons;
    TDialogAnswers dialogs;
    dialogs.expect(title, QStringLiteral("Kayıt silinsin mi?"), [&](QWidget *dialog) {
        seen.Title = dialog->windowTitle();
        seen.Text = dialog->findChild<QLabel *>(QStringLiteral("Message"))->text();
        // Without a focused widget the name stays empty and matches no row.
        seen.FocusedButton = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        for (QPushButton *b : static_cast<TNorvik_MsgForm *>(dialog)->Buttons())
            buttons << b->text();
        // Keys go to whatever has the focus, so the row also proves which button Enter presses. A
        // click finds its button by object name, which does not depend on the caption shown.
        if (action == u"Return" || action == u"Escape")
            QTest::keyClick(dialog->focusWidget(), action == u"Return" ? Qt::Key_Return : Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QPushButton *>(action), Qt::LeftButton);
    });
    const int answer =
        TNorvik_MsgDlg::ShowMsgDlg(caption, QStringLiteral("Kayıt silinsin mi?"), nullptr, TDialogType(kind));
    QCOMPARE(answer, result);
    QCOMPARE(seen.Title, title);
    QCOMPARE(seen.Text, QStringLiteral("Kayıt silinsin mi?"));
    QCOMPARE(seen.FocusedButton, focused);
    // Captions are compared in button order, with the & that marks the shortcut letter.
    if (kind == dtYesNoCancel)
        QCOMPARE(buttons, QStringList({"&Evet", "&Hayır", "&Vazgeç"}));
    if (kind == dtAbortyRetryIgnore)
        QCOMPARE(buttons, QStringList({"İ&ptal", "Tek&rar", "&Yoksay"}));
}

void tst_MsgDlg::noneShowsNothing()
{
    TNorvik_MsgDlg dialog;
    dialog.DialogType = dtNone;
    // Starts at a value the dialog must overwrite: the check on Result would fail if Execute only
    // returned 0 and left the field alone.
    dialog.Result = 99;
    QCOMPARE(dialog.Execute(), 0);
    QCOMPARE(dialog.Result, 0);
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_MsgDlg::givenCaptionsKeepResults()
{
    QString yesCaption;
    int yesWidth = 0, noWidth = 0;
    TDialogAnswers dialogs;
    dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Değişiklikler kaydedilsin mi?"), [&](QWidget *dialog) {
        auto *yes = dialog->findChild<QPushButton *>(QStringLiteral("Yes"));
        yesCaption = yes->text();
        yesWidth = yes->width();
        noWidth = dialog->findChild<QPushButton *>(QStringLiteral("No"))->width();
        QTest::mouseClick(yes, Qt::LeftButton);
    });
    // Each entry is a button name, "=" and the new caption. No is not listed and stays available
    // under its own name, and the answer for Yes is still 6.
    const QStringList captions = {QStringLiteral("Yes=Kaydet ve Kapat")};
    TNorvik_MsgDlg dialog;
    dialog.Message = {QStringLiteral("Değişiklikler kaydedilsin mi?")};
    QCOMPARE(dialog.Execute(&captions), 6);
    QCOMPARE(dialog.Result, 6);
    QCOMPARE(yesCaption, QStringLiteral("Kaydet ve Kapat"));
    // With captions given every button is sized to its own text.
    QVERIFY(yesWidth > noWidth);
}

void tst_MsgDlg::longMessageWraps()
{
    // The width limit follows the screen: with 1920 pixels available it is 960 + 32 + 200 = 1192.
    const int halfScreen = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    QSize shortSize, longSize;
    TDialogAnswers dialogs;
    dialogs.expect(QStringLiteral("Bilgi"), QStringLiteral("Kısa."), [&](QWidget *dialog) {
        shortSize = dialog->size();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    TNorvik_MsgDlg::ShowMsgDlg(QString(), QStringLiteral("Kısa."), nullptr, dtOk);
    // One phrase is enough to recognise the message, which repeats it 60 times.
    dialogs.expect(QStringLiteral("Bilgi"), QStringLiteral("Reçete kaydedilemedi. "), [&](QWidget *dialog) {
        longSize = dialog->size();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    TNorvik_MsgDlg::ShowMsgDlg(QString(), QStringLiteral("Reçete kaydedilemedi. ").repeated(60), nullptr, dtOk);
    // The one-word dialog is the yardstick: the long text has to grow downwards, not just
    // sideways.
    QVERIFY(longSize.height() > shortSize.height());
    QVERIFY(longSize.width() <= halfScreen + 32 + 200);
}

// A one-word message keeps its title whole in the title bar.
void tst_MsgDlg::titleFitsItsWindow()
{
    int width = 0;
    TDialogAnswers dialogs;
    dialogs.expect(QStringLiteral("Perakende Uyarısı"), QStringLiteral("Antibiyotik"), [&](QWidget *dialog) {
        width = dialog->width();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Perakende Uyarısı"), QStringLiteral("Antibiyotik"), nullptr, dtOk);
    // Checked first, because width is still 0 if the callback never ran.
    QVERIFY(dialogs.allAnswered());
    // Measured in bold, with 100 pixels on top for the rest of the title bar: a title 120 wide
    // needs a window of at least 220.
    QFont bold = QApplication::font();
    bold.setBold(true);
    QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(QStringLiteral("Perakende Uyarısı")) + 100,
             qPrintable(QString::number(width)));
}

void tst_MsgDlg::focusComesBack()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *first = new QLineEdit(&form);
    auto *second = new QLineEdit(&form);
    layout->addWidget(first);
    layout->addWidget(second);
    QVERIFY(showActive(&form));
    // The focus starts on the other edit, so finding it on second shows that the dialog moved it
    // to the control passed in, not back to where it was.
    first->setFocus();
    TSeenDialog seen;
    TDialogAnswers dialogs;
    dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Adı boş olamaz"), noteAndPress(seen));
    TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Uyarı"), QStringLiteral("Adı boş olamaz"), second, dtOk);
    // Retries for a while, as the focus may arrive only after events have been processed.
    QTRY_COMPARE(form.focusWidget(), second);
}

void tst_MsgDlg::ctrlCCopiesTheMessage()
{
    QString copied;
    TDialogAnswers dialogs;
    dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Silinsin mi?"), [&](QWidget *dialog) {
        QTest::keyClick(dialog->focusWidget(), Qt::Key_C, Qt::ControlModifier);
        // Read while the dialog is still open; Esc then closes it so that the call below can
        // return.
        copied = QApplication::clipboard()->text();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    });
    TNorvik_MsgDlg::ShowMsgDlg(QStringLiteral("Onay"), QStringLiteral("Silinsin mi?"), nullptr, dtYesNo);
    // Title, message and buttons stand between lines of 27 dashes, each line ending in \r\n.
    // Captions lose their & and are each followed by three spaces, the last one too.
    const QString dashes(27, u'-');
    QCOMPARE(copied, dashes + "\r\nOnay\r\n" + dashes + "\r\nSilinsin mi?\r\n" + dashes + "\r\nEvet   Hayır   \r\n" +
                         dashes + "\r\n");
}

QTEST_MAIN(tst_MsgDlg)
#include "tst_msgdlg.moc"
