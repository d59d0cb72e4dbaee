// The end-user agreement of an installed program's first start: accepted once
// for the computer, "İleri" only after "kabul ederek" is chosen.
#include "main/SozlesmeKabul.h"
#include "main/forms/FSozlesme.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

// The first slot checks the stored record through the static SozlesmeKabul calls; the other two
// drive a real TFSozlesme window with mouse clicks. Each slot makes its own directory or window,
// so none depends on another.
class TestSozlesme : public QObject {
    Q_OBJECT

private slots:
    void acceptedOncePerComputer()
    {
        QTemporaryDir data;
        QVERIFY(!SozlesmeKabul::KabulEdildi(data.path()));
        SozlesmeKabul::KabulEt(data.path(), "ayse");
        QVERIFY(SozlesmeKabul::KabulEdildi(data.path()));
        QFile record(SozlesmeKabul::KayitDosyasi(data.path()));
        QVERIFY(record.open(QIODevice::ReadOnly));
        QVERIFY(record.readAll().endsWith(" ayse\n"));
        // The group may read the record and others may not: mode 0640 passes, 0644 and 0600 both
        // fail.
        QVERIFY(record.permissions() & QFileDevice::ReadGroup);
        QVERIFY(!(record.permissions() & QFileDevice::ReadOther));
    }

    void nextOnlyAfterAgreeing()
    {
        TFSozlesme window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.Disagree->isChecked());
        QVERIFY(!window.btnNext->isEnabled());
        QCOMPARE(window.btnClose->text(), QStringLiteral("&Son"));
        // The click lands 5 pixels from the left edge, on the radio button's indicator. The
        // default centre could miss the clickable part when the widget is wider than its label.
        QTest::mouseClick(window.Agree, Qt::LeftButton, {}, QPoint(5, window.Agree->height() / 2));
        QVERIFY(window.Agree->isChecked());
        QVERIFY(window.btnNext->isEnabled());
        QCOMPARE(window.btnClose->text(), QStringLiteral("İpt&al"));
        QTest::mouseClick(window.Disagree, Qt::LeftButton, {}, QPoint(5, window.Disagree->height() / 2));
        QVERIFY(!window.btnNext->isEnabled());
        QTest::mouseClick(window.Agree, Qt::LeftButton, {}, QPoint(5, window.Agree->height() / 2));
        QTest::mouseClick(window.btnNext, Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    void closingEndsTheStart()
    {
        TFSozlesme window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.btnClose, Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Rejected));
        // A new QDialog already has the result Rejected, so only the hidden window proves that the
        // click closed it.
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestSozlesme)
#include "tst_sozlesme.moc"
