// A window test program with a dialog no one answers, run by
// tst_dialogguard: the guard must end it within seconds, naming the dialog.
#include <QMessageBox>
#include <QtTest>

#include "tests/harness/DialogGuard.h"

class DialogGuardProbe : public QObject {
    Q_OBJECT

private slots:
    void unansweredQuestion()
    {
        QMessageBox::question(nullptr, QStringLiteral("Sahipsiz Soru"), QStringLiteral("Kimsenin beklemediği soru?"));
    }
    // Expected with another text: still not this dialog's answer.
    void otherTextExpected()
    {
        kalmora::test::TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Sahipsiz Soru"), QStringLiteral("Başka bir soru?"), QStringLiteral("Yes"));
        QMessageBox::question(nullptr, QStringLiteral("Sahipsiz Soru"), QStringLiteral("Kimsenin beklemediği soru?"));
    }
};

QTEST_MAIN(DialogGuardProbe)
#include "DialogGuardProbe.moc"
