/*
 * Drives the progress, waiting and note windows as a user and a caller would, and reads the result
 * from their public widgets. Progress and notice forms are returned to the caller, who owns them;
 * the waiting window is reached through static functions that act on one current window and do
 * nothing when there is none. It deletes itself once closed, so the test follows it with a
 * QPointer and lets the event loop run before expecting it gone.
 */
#include "common/widgets/ProgressForms.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class TestProgressForms : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

private slots:
    void progressCounterAndAbort()
    {
        auto f = CreateProgress(250, QStringLiteral("Fiyatlar güncelleniyor"), QStringLiteral("Güncelleme"));
        QVERIFY(f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Güncelleme"));
        QCOMPARE(f->lblInfo->text(), QStringLiteral("Fiyatlar güncelleniyor"));
        QVERIFY(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        f->UpdateProgress(100, QStringLiteral("Parol"));
        QCOMPARE(f->lblStok->text(), QStringLiteral("100 / 250"));
        QCOMPARE(f->lblAciklama->text(), QStringLiteral("Parol"));
        // One step on from the 100 set above, with a new description.
        f->IncProgress(QStringLiteral("Aspirin"));
        QCOMPARE(f->ProgressBar->value(), 101);
        QCOMPARE(f->lblAciklama->text(), QStringLiteral("Aspirin"));

        QVERIFY(!f->AbortProcess);
        QTest::mouseClick(f->btnAbort, Qt::LeftButton);
        QVERIFY(f->AbortProcess);
        QVERIFY(f->isVisible()); // the caller frees it
        // Escape closes an ordinary dialog; this one has to stay until its owner destroys it, or a
        // running job would lose its window.
        QTest::keyClick(f.get(), Qt::Key_Escape);
        QVERIFY(f->isVisible());
    }

    void progressVariants()
    {
        // Empty texts select the built-in captions checked below.
        auto hidden = CreateProgress(0, QString(), QString(), false);
        QVERIFY(!hidden->isVisible());
        // isHidden() is true for a child that was itself hidden, whereas isVisible() would be
        // false here anyway because the form is not shown.
        QVERIFY(hidden->btnAbort->isHidden());
        QCOMPARE(hidden->windowTitle(), QStringLiteral("İlerleme Durumu"));
        QCOMPARE(hidden->lblInfo->text(), QStringLiteral("İşlem hakkında bilgi........................"));
        QCOMPARE(hidden->lblAciklama->text(), QStringLiteral("Açıklama"));

        auto marquee = CreateProgress(10, QString(), QString(), true, true);
        // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator instead of a
        // share done, so the maximum of 10 passed in is not used.
        QCOMPARE(marquee->ProgressBar->maximum(), 0);
        QVERIFY(marquee->lblStok->isHidden());
        QVERIFY(marquee->lblAciklama->isHidden());
    }

    void waitingWindow()
    {
        TFWaiting::SetMessage(QStringLiteral("yok"), 1); // no window: nothing happens
        TFWaiting::Finished();
        TFWaiting::FClose();

        TFWaiting::Execute(nullptr, 40, true);
        QPointer<TFWaiting> w = TFWaiting::Current();
        QVERIFY(w);
        QVERIFY(!w->btnOk->isEnabled());
        QVERIFY(w->btnCancel->isHidden());
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(w->LblMax->text(), QStringLiteral("40"));
        TFWaiting::SetMessage(QStringLiteral("Örnek veriler"), 12);
        QCOMPARE(w->lblMessage->text(), QStringLiteral("Örnek veriler"));
        QCOMPARE(w->pbWaiting->value(), 12);
        QCOMPARE(w->LblPosition->text(), QStringLiteral("12"));
        // Finishing moves the position from 12 to the maximum of 40 and enables the button that
        // closes the window.
        TFWaiting::Finished();
        QCOMPARE(w->lblMessage->text(), QStringLiteral("Tamamlandı!"));
        QCOMPARE(w->LblPosition->text(), QStringLiteral("40"));
        QVERIFY(w->btnOk->isEnabled());
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        QTRY_VERIFY(!w); // frees itself
        QCOMPARE(TFWaiting::Current(), nullptr);

        // m_kancalar holds the installed answer until Reset() below, so the waiting windows of
        // other tests are not affected by it.
        m_kancalar << TFWaiting::ServiceModeQuery.Install([] { return true; });
        TFWaiting::Execute(nullptr, 5, false);
        w = TFWaiting::Current();
        QVERIFY(!w->btnCancel->isHidden());
        QVERIFY(w->LblPosition->isHidden());
        TFWaiting::FClose();
        QTRY_VERIFY(!w);
        m_kancalar.Reset();
    }

    void waitNotice()
    {
        auto f = ShowWaitForm(QStringLiteral("Reçeteler aktarılıyor"));
        QVERIFY(f->isVisible());
        QCOMPARE(f->lblAciklama->text(), QStringLiteral("Reçeteler aktarılıyor"));
        QCOMPARE(f->cxLabel1->text(), QStringLiteral("Lütfen Bekleyiniz..."));
        QVERIFY(f->btnAbort->isHidden());
        QVERIFY(!f->AbortProcess);
    }

    void noteFileName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << QStringLiteral("not") << QStringLiteral("not.txt");
        // The search for ".txt" respects case and looks at the whole name: "not.TXT" gets the
        // ending added, while "a.txt.yedek" already contains it and stays.
        QTest::newRow("upper-case extension") << QStringLiteral("not.TXT") << QStringLiteral("not.TXT.txt");
        QTest::newRow("lower-case extension") << QStringLiteral("not.txt") << QStringLiteral("not.txt");
        QTest::newRow("inside the name") << QStringLiteral("a.txt.yedek") << QStringLiteral("a.txt.yedek");
    }
    void noteFileName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(TFNotView::TextFileName(chosen), written);
    }

    void noteSaved()
    {
        QTemporaryDir dir;
        TFNotView view;
        view.Notlar->setPlainText(QStringLiteral("Şişli eczanesi\nİkinci satır"));
        const QString file = dir.filePath(TFNotView::TextFileName(QStringLiteral("not")));
        QVERIFY(view.SaveToFile(file));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is read without text mode, so the line break is compared just as it was stored.
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("Şişli eczanesi\nİkinci satır"));
        // The folder "yok" does not exist; the failure must come back as false.
        QVERIFY(!view.SaveToFile(dir.filePath(QStringLiteral("yok/not.txt"))));
    }
};

// Widgets need a QApplication, which the guiless variant of this macro does not create.
QTEST_MAIN(TestProgressForms)
#include "tst_progressforms.moc"
