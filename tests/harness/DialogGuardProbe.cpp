// A window test program with a dialog no one answers, run by
// tst_dialogguard: the guard must end it within seconds, naming the dialog.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QtTest>

#include "tests/harness/DialogGuard.h"

namespace {

int soruSor()
{
    return QMessageBox::question(nullptr, QStringLiteral("Sahipsiz Soru"), QStringLiteral("Kimsenin beklemediği soru?"));
}

} // namespace

class DialogGuardProbe : public QObject {
    Q_OBJECT

private slots:
    void unansweredQuestion() { soruSor(); }
    // Expected with another text: still not this dialog's answer.
    void otherTextExpected()
    {
        kalmora::test::TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Sahipsiz Soru"), QStringLiteral("Başka bir soru?"), QStringLiteral("Yes"));
        soruSor();
    }
    // The same text under another title is another dialog.
    void otherTitleExpected()
    {
        kalmora::test::TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Başka Başlık"), QStringLiteral("Kimsenin beklemediği soru?"), QStringLiteral("Yes"));
        soruSor();
    }
    // A window named by its class: one of the same title without it is not the one.
    void windowOfAnotherClass()
    {
        kalmora::test::TDialogAnswers dialogs;
        dialogs.expectWindow<QLineEdit>(QStringLiteral("Sahipsiz Soru"), [](QWidget *dialog) {
            static_cast<QDialog *>(dialog)->accept();
        });
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Sahipsiz Soru"));
        auto *message = new QLabel(QStringLiteral("Kimsenin beklemediği soru?"), &dialog);
        message->setObjectName(QStringLiteral("Message"));
        (new QVBoxLayout(&dialog))->addWidget(message);
        dialog.exec();
    }
    // What a finished scope expected is no longer expected.
    void expectationGone()
    {
        {
            kalmora::test::TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Sahipsiz Soru"), QStringLiteral("Kimsenin beklemediği soru?"), QStringLiteral("Yes"));
        }
        soruSor();
    }
    // The expected dialog without the button the test presses.
    void missingButton()
    {
        kalmora::test::TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Sahipsiz Soru"), QStringLiteral("Kimsenin beklemediği soru?"), QStringLiteral("Kaydet"));
        soruSor();
    }
    // An expectation that names no dialog is refused at once.
    void nothingNamed()
    {
        kalmora::test::TDialogAnswers dialogs;
        dialogs.expectEvery({}, {}, [](QWidget *dialog) { kalmora::test::dismissDialog(dialog); });
    }
};

QTEST_MAIN(DialogGuardProbe)
#include "DialogGuardProbe.moc"
