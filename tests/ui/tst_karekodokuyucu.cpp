// The barcode reader of fields and grid cells: what a scanner types (with the
// group separator a text edit drops and whatever comes before the code) and
// what a user types or pastes.

#include "UiTestSupport.h"
#include "ui/FRepoForm.h"
#include "ui/KarekodOkuyucu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

using kalmora::ui::TKarekodHucreDelegate;
using kalmora::ui::TKarekodOkuyucu;
using kalmora::test::scan;

namespace {

const QString B = QStringLiteral("8699123456789");
const QString GS(QChar(0x1D));
const QString DC4(QChar(20));

QString karekod()
{
    return QStringLiteral("010") + B + QStringLiteral("21SERI42") + GS + QStringLiteral("17271130")
           + QStringLiteral("10LOT7");
}

// A scanner as a keyboard: capitals with Shift, the group separator as
// Ctrl+], each key pressed and released, then Enter.
void scanKeys(QWidget *aTarget, const QString &aText)
{
    for (const QChar c : aText) {
        if (c == QChar(0x1D)) {
            QTest::sendKeyEvent(QTest::Click, aTarget, Qt::Key_BracketRight, QString(c), Qt::ControlModifier);
            continue;
        }
        const bool capital = c.isLetter() && c.isUpper();
        QTest::sendKeyEvent(QTest::Click, aTarget, Qt::Key(c.toUpper().unicode()), QString(c),
                            capital ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QTest::keyClick(aTarget, Qt::Key_Return);
}

// A window of the program (its key filter puts typed letters in upper case)
// with a barcode field and a grid whose first column is a barcode cell.
class TFBarkodPenceresi : public TFRepoForm {
    Q_OBJECT
public:
    TFBarkodPenceresi() : Model(2, 2)
    {
        auto *layout = new QVBoxLayout(this);
        Alan = new QLineEdit(this);
        Alan->setObjectName(QStringLiteral("edtBarkod"));
        layout->addWidget(Alan);
        Izgara = new QTableView(this);
        Izgara->setModel(&Model);
        Hucre = new TKarekodHucreDelegate(Izgara);
        Izgara->setItemDelegateForColumn(0, Hucre);
        layout->addWidget(Izgara);
    }
    QStandardItemModel Model;
    QLineEdit *Alan;
    QTableView *Izgara;
    TKarekodHucreDelegate *Hucre;
};

} // namespace

class TestKarekodOkuyucu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scannedAndTyped_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QDate>("expiry");
        QTest::addColumn<QString>("text"); // the code as read, group separator and all
        const QDate d(2027, 11, 30);
        QTest::newRow("plain barcode") << B << B << "" << "" << QDate() << B;
        QTest::newRow("plain barcode holding 010") << QStringLiteral("8690000001001") << QStringLiteral("8690000001001")
                                                   << "" << "" << QDate() << QStringLiteral("8690000001001");
        QTest::newRow("plain barcode ending in 010") << QStringLiteral("8699999999010")
                                                     << QStringLiteral("8699999999010") << "" << "" << QDate()
                                                     << QStringLiteral("8699999999010");
        QTest::newRow("data matrix") << karekod() << B << "SERI42" << "LOT7" << d << karekod();
        QTest::newRow("prefix up to character 20") << (QStringLiteral("X0") + DC4 + karekod()) << B << "SERI42"
                                                   << "LOT7" << d << karekod();
        QTest::newRow("noise before 010") << (QStringLiteral("]d2") + karekod()) << B << "SERI42" << "LOT7" << d
                                          << karekod();
        QTest::newRow("character 20 then noise") << (QStringLiteral("ab") + DC4 + QStringLiteral("zz") + karekod())
                                                 << B << "SERI42" << "LOT7" << d << karekod();
    }
    void scannedAndTyped()
    {
        QFETCH(QString, keys);
        QLineEdit edit;
        QSignalSpy read(TKarekodOkuyucu::Bagla(&edit), &TKarekodOkuyucu::Okundu);
        scan(&edit, keys);
        QCOMPARE(read.count(), 1);
        const auto kod = read.at(0).at(0).value<TKarekod>();
        QTEST(kod.Barkod, "barcode");
        QTEST(kod.SeriNo, "serial");
        QTEST(kod.PartiNo, "batch");
        QFETCH(QDate, expiry);
        if (expiry.isValid())
            QCOMPARE(kod.MiadTarihi, expiry);
        QTEST(kod.Metin, "text"); // listeners get the text with the parts, never to split again
        QCOMPARE(edit.text(), kod.Barkod); // only the barcode stays in the field
    }

    // Text that did not come key by key (pasted, set, corrected with the
    // cursor) is read from the field.
    void fieldTextWhenKeysDoNotMatch()
    {
        QLineEdit edit;
        auto *okuyucu = TKarekodOkuyucu::Bagla(&edit);
        QSignalSpy read(okuyucu, &TKarekodOkuyucu::Okundu);

        edit.setText(B);
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(read.count(), 1);
        QCOMPARE(read.last().at(0).value<TKarekod>().Barkod, B);

        edit.clear();
        QTest::keyClicks(&edit, B + QStringLiteral("99"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(read.count(), 2);
        QCOMPARE(read.last().at(0).value<TKarekod>().Barkod, B);

        // Enter on an empty field reads nothing.
        edit.clear();
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(read.count(), 2);

        // The field text of a data matrix keeps only the barcode without the reader writing it back.
        QLineEdit keep;
        auto *okuyucu2 = TKarekodOkuyucu::Bagla(&keep, false);
        QSignalSpy read2(okuyucu2, &TKarekodOkuyucu::Okundu);
        scan(&keep, karekod());
        QCOMPARE(read2.count(), 1);
        QCOMPARE(read2.at(0).at(0).value<TKarekod>().SeriNo, QStringLiteral("SERI42"));
        QVERIFY(keep.text() != B);
    }

    // Two scans in a row into a field emptied between them do not run together.
    void consecutiveScans()
    {
        QLineEdit edit;
        auto *okuyucu = TKarekodOkuyucu::Bagla(&edit);
        QStringList serials;
        connect(okuyucu, &TKarekodOkuyucu::Okundu, &edit, [&](const TKarekod &aKod) {
            serials << aKod.SeriNo;
            edit.clear();
        });
        scan(&edit, karekod());
        scan(&edit, karekod().replace(QStringLiteral("SERI42"), QStringLiteral("SERI43")));
        QCOMPARE(serials, (QStringList{QStringLiteral("SERI42"), QStringLiteral("SERI43")}));
    }

    // A grid opens the cell with the scan's first digit already in it: the
    // code is read whole, its separators kept.
    void firstDigitInTheEditAlready()
    {
        QLineEdit edit;
        QSignalSpy read(TKarekodOkuyucu::Bagla(&edit), &TKarekodOkuyucu::Okundu);
        const QString kod = karekod();
        edit.setText(kod.left(1));
        edit.setFocus();
        scan(&edit, kod.mid(1));
        QCOMPARE(read.count(), 1);
        QCOMPARE(read.at(0).at(0).value<TKarekod>().SeriNo, QStringLiteral("SERI42"));
        QCOMPARE(read.at(0).at(0).value<TKarekod>().Barkod, B);
    }

    // In a window of the program, as a scanner types them: the record has
    // the barcode, the serial and batch in their own case and the expiry,
    // with or without a symbology identifier (any case), and the group
    // separators where the scanner sent them.
    void scansInAWindow_data()
    {
        QTest::addColumn<QString>("target"); // "field" or "cell"
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("batch");
        const QString pack = QStringLiteral("010") + B;
        for (const char *target : {"field", "cell"}) {
            const QByteArray t = QByteArray(" (") + target + ")";
            QTest::newRow("]d2" + t) << target << QStringLiteral("]d2") + karekod() << "SERI42" << "LOT7";
            QTest::newRow("]D2" + t) << target << QStringLiteral("]D2") + karekod() << "SERI42" << "LOT7";
            QTest::newRow("]C1" + t) << target << QStringLiteral("]C1") + karekod() << "SERI42" << "LOT7";
            QTest::newRow("]c1 and FNC1" + t) << target << QStringLiteral("]c1") + GS + karekod() << "SERI42" << "LOT7";
            QTest::newRow("lower-case serial" + t)
                << target << pack + QStringLiteral("21se4ri") + GS + QStringLiteral("1727113010lot7") << "se4ri" << "lot7";
            QTest::newRow("mixed case, ]d2" + t)
                << target << QStringLiteral("]d2") + pack + QStringLiteral("21aB3iKz") + GS + QStringLiteral("1727113010Lt9")
                << "aB3iKz" << "Lt9";
            // The serial holds what reads as an expiry and a batch: only the separator ends it.
            QTest::newRow("separators, batch first" + t)
                << target << pack + QStringLiteral("10LOT7") + GS + QStringLiteral("21x17261231") + GS + QStringLiteral("17271130")
                << "x17261231" << "LOT7";
        }
    }
    void scansInAWindow()
    {
        QFETCH(QString, target);
        QFETCH(QString, keys);
        TFBarkodPenceresi window;
        QSignalSpy field(TKarekodOkuyucu::Bagla(window.Alan), &TKarekodOkuyucu::Okundu);
        QSignalSpy cell(window.Hucre, &TKarekodHucreDelegate::Okundu);
        QVERIFY(kalmora::test::showActive(&window));
        QWidget *edit = window.Alan;
        if (target == QLatin1String("cell")) {
            const QModelIndex index = window.Model.index(0, 0);
            window.Izgara->setFocus();
            window.Izgara->setCurrentIndex(index);
            window.Izgara->edit(index);
            edit = window.Izgara->findChild<QLineEdit *>();
            QVERIFY(edit);
        }
        edit->setFocus();
        scanKeys(edit, keys);
        QSignalSpy &read = target == QLatin1String("cell") ? cell : field;
        QCOMPARE(read.count(), 1);
        const auto kod = read.at(0).at(target == QLatin1String("cell") ? 1 : 0).value<TKarekod>();
        QCOMPARE(kod.Barkod, B);
        QTEST(kod.SeriNo, "serial");
        QTEST(kod.PartiNo, "batch");
        QCOMPARE(kod.MiadTarihi, QDate(2027, 11, 30));
        QVERIFY2(kod.Metin.contains(GS), qPrintable(kod.Metin)); // the separators as sent
        if (target == QLatin1String("cell"))
            QTRY_COMPARE(window.Model.data(window.Model.index(0, 0)).toString(), B);
        else
            QCOMPARE(window.Alan->text(), B);
    }

    void gridCell()
    {
        QStandardItemModel model(2, 2);
        QTableView view;
        view.setModel(&model);
        auto *delegate = new TKarekodHucreDelegate(&view);
        view.setItemDelegateForColumn(0, delegate);
        QSignalSpy read(delegate, &TKarekodHucreDelegate::Okundu);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const QModelIndex cell = model.index(1, 0);
        view.setCurrentIndex(cell);
        view.edit(cell);
        QLineEdit *editor = view.findChild<QLineEdit *>();
        QVERIFY(editor);
        scan(editor, QStringLiteral("]d2") + karekod());
        QCOMPARE(read.count(), 1);
        QCOMPARE(read.at(0).at(0).value<QModelIndex>(), cell);
        QCOMPARE(read.at(0).at(1).value<TKarekod>().SeriNo, QStringLiteral("SERI42"));
        QTRY_COMPARE(model.data(cell).toString(), B);
    }
};

QTEST_MAIN(TestKarekodOkuyucu)
#include "tst_karekodokuyucu.moc"
