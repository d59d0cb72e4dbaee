// Window tests answer the dialogs they name; any other modal dialog ends
// the test within seconds, its title and text in the output.

#include "tests/harness/DialogGuard.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <map>
#include <memory>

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

    // A window named by its class and exact title is answered: a file
    // dialog, a card, a list the test fills in; one without a title as well.
    void windowNamedByTitleAndClass_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("titled") << "Seç";
        QTest::newRow("untitled") << "";
    }
    void windowNamedByTitleAndClass()
    {
        QFETCH(QString, title);
        QDialog dialog;
        dialog.setWindowTitle(title);
        auto *edit = new QLineEdit(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(edit);
        TDialogAnswers dialogs;
        dialogs.expectWindow<QLineEdit>(title, [](QWidget *shown) {
            shown->findChild<QLineEdit *>()->setText(QStringLiteral("yazıldı"));
            static_cast<QDialog *>(shown)->accept();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(edit->text(), QStringLiteral("yazıldı"));
        QVERIFY(dialogs.allAnswered());
    }

    // Every matching dialog while the object lives; a message noted as
    // "title|text" named the same way.
    void everyMatchingDialogAndNotedMessages()
    {
        TDialogAnswers dialogs;
        dialogs.expectEvery(QStringLiteral("Bilgi"), QStringLiteral("Tamamlandı"), [](QWidget *dialog) {
            QVERIFY(pressDialogButton(dialog, QStringLiteral("OK")));
        });
        dialogs.expectMessage(QStringLiteral("Uyarı|Kayıt kilitli"));
        QMessageBox::information(nullptr, QStringLiteral("Bilgi"), QStringLiteral("Aktarım Tamamlandı"));
        QMessageBox::warning(nullptr, QStringLiteral("Uyarı"), QStringLiteral("Kayıt kilitli"));
        QMessageBox::information(nullptr, QStringLiteral("Bilgi"), QStringLiteral("Yükleme Tamamlandı"));
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(dialogs.Seen, (QStringList{QStringLiteral("Bilgi|Aktarım Tamamlandı"), QStringLiteral("Uyarı|Kayıt kilitli"),
                                            QStringLiteral("Bilgi|Yükleme Tamamlandı")}));
    }

    // What a message showed is noted before the key or button answers it.
    void noteWhatTheMessageShowed_data()
    {
        QTest::addColumn<bool>("key");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("Enter on the focused button") << true << "btnHayir";
        QTest::newRow("a button by its caption") << false << "btnEvet";
    }
    void noteWhatTheMessageShowed()
    {
        QFETCH(bool, key);
        QFETCH(QString, pressed);
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Onay"));
        auto *layout = new QHBoxLayout(&dialog);
        auto *message = new QLabel(QStringLiteral("Silinsin mi?"), &dialog);
        message->setObjectName(QStringLiteral("Message"));
        layout->addWidget(message);
        QString clicked;
        QPushButton *no = nullptr;
        for (const auto &[name, caption] : {std::pair{"btnEvet", "&Evet"}, std::pair{"btnHayir", "&Hayır"}}) {
            auto *b = new QPushButton(QString::fromUtf8(caption), &dialog);
            b->setObjectName(QString::fromLatin1(name));
            layout->addWidget(b);
            connect(b, &QPushButton::clicked, &dialog, [&clicked, &dialog, b] {
                clicked = b->objectName();
                dialog.accept();
            });
            no = b;
        }
        no->setDefault(true);
        no->setFocus();
        TSeenDialog seen;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Silinsin mi?"),
                       key ? noteAndPress(seen) : noteAndClick(seen, QStringLiteral("Evet")));
        dialog.exec();
        QCOMPARE(clicked, pressed);
        QCOMPARE(seen.Title, QStringLiteral("Onay"));
        QCOMPARE(seen.Text, QStringLiteral("Silinsin mi?"));
        QCOMPARE(seen.FocusedButton, QStringLiteral("btnHayir"));
    }

    // A window test program whose dialog no one expects fails within
    // seconds and names the dialog: on its own, when the test expected
    // another text, title or class, and once the object that expected it has
    // gone; a named dialog without the button to press, and an expectation
    // naming no dialog at all, fail at once. The
    // probes run side by side.
    void initTestCase()
    {
        for (const QString &function : {QStringLiteral("unansweredQuestion"), QStringLiteral("otherTextExpected"),
                                        QStringLiteral("otherTitleExpected"), QStringLiteral("windowOfAnotherClass"),
                                        QStringLiteral("expectationGone"), QStringLiteral("missingButton"),
                                        QStringLiteral("nothingNamed")}) {
            auto probe = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            probe->setProcessEnvironment(env);
            probe->setProcessChannelMode(QProcess::MergedChannels);
            probe->start(QStringLiteral(KALMORA_DIALOG_PROBE), {function});
            m_probes[function] = std::move(probe);
        }
        m_clock.start();
    }
    void unexpectedDialogFailsTheTest_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("message");
        const QString named = QStringLiteral("title \"Sahipsiz Soru\", text \"Kimsenin beklemediği soru?\"");
        QTest::newRow("nothing expected") << "unansweredQuestion" << named;
        QTest::newRow("another text expected") << "otherTextExpected" << named;
        QTest::newRow("another title expected") << "otherTitleExpected" << named;
        QTest::newRow("a window of another class expected") << "windowOfAnotherClass" << named;
        QTest::newRow("expected by an object gone") << "expectationGone" << named;
        QTest::newRow("no such button") << "missingButton" << "the dialog \"Sahipsiz Soru\" has no button Kaydet";
        QTest::newRow("no dialog named") << "nothingNamed" << "an expected dialog names neither title, text nor class";
    }
    void unexpectedDialogFailsTheTest()
    {
        QFETCH(QString, function);
        QFETCH(QString, message);
        QProcess &probe = *m_probes.at(function);
        // Well before Qt Test's own 300 s watchdog; a probe may have ended already.
        QVERIFY2(probe.state() == QProcess::NotRunning || probe.waitForFinished(90000), "the unanswered dialog was not closed");
        QVERIFY2(probe.error() != QProcess::FailedToStart, "the probe did not start");
        const QString output = QString::fromUtf8(probe.readAll());
        qInfo("the probes have run for %lld ms", m_clock.elapsed());
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 1); // one failed test function
        QVERIFY2(output.contains(QStringLiteral("FAIL!  : DialogGuardProbe::%1()").arg(function)), qPrintable(output));
        QVERIFY2(output.contains(message), qPrintable(output));
    }

private:
    std::map<QString, std::unique_ptr<QProcess>> m_probes;
    QElapsedTimer m_clock;
};

QTEST_MAIN(TestDialogGuard)
#include "tst_dialogguard.moc"
