// Window tests answer the dialogs they name; any other modal dialog ends
// the test within seconds, its title and text in the output.

#include "tests/harness/DialogGuard.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace kalmora::test;

class TestDialogGuard : public QObject {
    Q_OBJECT

private slots:
    // The named dialog is answered with the named button: an object name, a
    // caption, or the English name of a Turkish caption.
    void expectedDialogAnswered_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("Yes by caption") << "Evet" << "btnEvet";
        QTest::newRow("Yes by English name") << "Yes" << "btnEvet";
        QTest::newRow("No by object name") << "btnHayir" << "btnHayir";
        QTest::newRow("Cancel for Vazgeç") << "Cancel" << "btnVazgec";
        QTest::newRow("caption without its &") << "Kaydet" << "btnKaydet";
    }
    void expectedDialogAnswered()
    {
        QFETCH(QString, button);
        QFETCH(QString, pressed);
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Onay"));
        auto *layout = new QHBoxLayout(&dialog);
        auto *message = new QLabel(QStringLiteral("Değişiklikler kaydedilsin mi?"), &dialog);
        message->setObjectName(QStringLiteral("Message"));
        layout->addWidget(message);
        QString clicked;
        for (const auto &[name, caption] : {std::pair{"btnEvet", "&Evet"}, std::pair{"btnHayir", "&Hayır"},
                                            std::pair{"btnVazgec", "&Vazgeç"}, std::pair{"btnKaydet", "&Kaydet"}}) {
            auto *b = new QPushButton(QString::fromUtf8(caption), &dialog);
            b->setObjectName(QString::fromLatin1(name));
            layout->addWidget(b);
            connect(b, &QPushButton::clicked, &dialog, [&clicked, &dialog, b] {
                clicked = b->objectName();
                dialog.accept();
            });
        }
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"), QStringLiteral("kaydedilsin mi?"), button);
        dialog.exec();
        QCOMPARE(clicked, pressed);
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(dialogs.Seen, QStringList{QStringLiteral("Onay|Değişiklikler kaydedilsin mi?")});
    }

    // Each dialog goes to the expectation that names it, whatever the order
    // they were stated in; a message box's buttons also by their role.
    void dialogsMatchedByTitleAndText()
    {
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Silinsin mi?"), QStringLiteral("No"))
            .expect(QStringLiteral("Onay"), QStringLiteral("Kaydedilsin mi?"), QStringLiteral("Yes"));
        QCOMPARE(QMessageBox::question(nullptr, QStringLiteral("Onay"), QStringLiteral("Kaydedilsin mi?")),
                 QMessageBox::Yes);
        QVERIFY(!dialogs.allAnswered());
        QCOMPARE(QMessageBox::question(nullptr, QStringLiteral("Onay"), QStringLiteral("Silinsin mi?")),
                 QMessageBox::No);
        QVERIFY(dialogs.allAnswered());
    }

    // A dialog that opened before the test named it is answered once named.
    void namedAfterItOpened()
    {
        TDialogAnswers dialogs;
        QTimer::singleShot(0, this, [&dialogs] {
            QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
            QCoreApplication::processEvents(); // the guard has seen it, unexpected
            dialogs.expect(QStringLiteral("Bilgi"), QStringLiteral("Tamamlandı"), QStringLiteral("OK"));
        });
        QMessageBox::information(nullptr, QStringLiteral("Bilgi"), QStringLiteral("Tamamlandı"));
        QVERIFY(dialogs.allAnswered());
    }

    // A window test program with an unanswered dialog fails within seconds
    // and names the dialog: on its own, and when the test expected another text.
    void unansweredDialogFailsTheTest_data()
    {
        QTest::addColumn<QString>("function");
        QTest::newRow("nothing expected") << "unansweredQuestion";
        QTest::newRow("another text expected") << "otherTextExpected";
    }
    void unansweredDialogFailsTheTest()
    {
        QFETCH(QString, function);
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(env);
        probe.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        probe.start(QStringLiteral(KALMORA_DIALOG_PROBE), {function});
        QVERIFY(probe.waitForStarted());
        // Well before Qt Test's own 300 s watchdog.
        QVERIFY2(probe.waitForFinished(90000), "the unanswered dialog was not closed");
        const QString output = QString::fromUtf8(probe.readAll());
        qInfo("the probe ended after %lld ms", clock.elapsed());
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 1); // one failed test function
        QVERIFY2(output.contains(QStringLiteral("FAIL!  : DialogGuardProbe::%1()").arg(function)), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("title \"Sahipsiz Soru\", text \"Kimsenin beklemediği soru?\"")),
                 qPrintable(output));
    }
};

QTEST_MAIN(TestDialogGuard)
#include "tst_dialogguard.moc"
