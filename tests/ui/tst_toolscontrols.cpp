// The helpers windows share: a control in a small modal window, a folder's
// files in a combo box, the letters of a check combo box's choices, the MDI
// child of a class, a product's picture from the pictures folder.

#include "tests/ui/UiTestSupport.h"
#include "common/ToolsCrypto.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "ui/EnumerationProviders.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/ToolsControls.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace kalmora::test;

class tst_ToolsControls : public QObject {
    Q_OBJECT

private slots:
    // A product's picture is read decrypted from the pictures folder; a
    // missing or damaged file shows the placeholder (none in the test's
    // program folder) instead of failing.
    void productPicture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("shown");
        QTest::newRow("encrypted picture") << "picture" << true;
        QTest::newRow("damaged file") << "damaged" << false;
        QTest::newRow("no file") << "" << false;
    }
    void productPicture()
    {
        QFETCH(QString, file);
        QFETCH(bool, shown);
        QTemporaryDir dir;
        TAppManager::GetInstance().SetApplicationProductImagesPath(dir.path() + QLatin1Char('/'));
        Tools::WriteProgramAyarIni(QStringLiteral("UrunResimAnahtari"), QStringLiteral("AB12C"));
        const QString path = dir.filePath(QStringLiteral("8690000000001.jpg"));
        if (!file.isEmpty()) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            if (file == QLatin1String("picture")) {
                QImage image(8, 8, QImage::Format_RGB32);
                image.fill(Qt::blue);
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, "PNG");
                out.write(buffer.data());
                out.close();
                Tools::EncryptFile(QStringLiteral("AB12C"), path);
            } else {
                out.write("not a picture");
            }
        }
        QLabel label;
        QPixmap previous(3, 3);
        previous.fill(Qt::red);
        label.setPixmap(previous);
        Tools::SetUrunResmi(&label, QStringLiteral("8690000000001"));
        QCOMPARE(label.pixmap().size(), shown ? QSize(8, 8) : QSize(0, 0));
        Tools::WriteProgramAyarIni(QStringLiteral("UrunResimAnahtari"), QString());
    }

    // Without a cancel caption only OK shows; a check that disagrees keeps the window open.
    void showControlForm()
    {
        QWidget owner;
        auto *edit = new QLineEdit(&owner);
        edit->resize(200, 30);
        int checks = 0;
        bool okVisible = false, cancelVisible = true;
        std::function<void(QWidget *)> press = [&](QWidget *dialog) {
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("OK"));
            okVisible = ok->isVisible();
            cancelVisible = dialog->findChild<QPushButton *>(QStringLiteral("Cancel"))->isVisible();
            QTimer::singleShot(0, ok, &QPushButton::click);
        };
        // Pressed twice: the first check disagrees, the window stays.
        TDialogAnswers dialogs;
        dialogs.expectWindow<QLineEdit>(QStringLiteral("Seç"), press).expectWindow<QLineEdit>(QStringLiteral("Seç"), press);
        const bool result = Tools::ShowControlForm(edit, QStringLiteral("Seç"), QStringLiteral("Tamam"), QString(),
                                                   [&](QObject *aControl) {
                                                       ++checks;
                                                       return aControl == edit && checks == 2;
                                                   },
                                                   true, true);
        QVERIFY(result);
        QCOMPARE(checks, 2);
        QVERIFY(okVisible);
        QVERIFY(!cancelVisible);
        QCOMPARE(edit->parentWidget(), &owner);
        QCOMPARE(edit->size(), QSize(200, 30));
        QVERIFY(!Tools::ShowControlForm(nullptr, QString(), QString(), QString(), {}, true, true));
    }

    void fileCombo_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("defItem");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("current");
        QTest::newRow("txt without extension") << ".txt" << "" << QStringList{"önce", "a", "b"} << "önce";
        QTest::newRow("fiy whole names") << ".fiy" << "c.fiy" << QStringList{"önce", "c.fiy"} << "c.fiy";
        QTest::newRow("default missing") << ".txt" << "yok" << QStringList{"önce", "a", "b"} << "";
    }
    void fileCombo()
    {
        QFETCH(QString, extension);
        QFETCH(QString, defItem);
        QFETCH(QStringList, items);
        QFETCH(QString, current);
        QTemporaryDir dir;
        for (const char *name : {"a.txt", "b.txt", "c.fiy"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QComboBox combo;
        combo.addItem(QStringLiteral("önce"));
        Tools::SetFileCombo(&combo, dir.path(), extension, defItem);
        QStringList shown;
        for (int i = 0; i < combo.count(); ++i)
            shown << combo.itemText(i);
        QCOMPARE(shown, items);
        QCOMPARE(combo.currentText(), current);
    }

    void checkComboLetters()
    {
        TNorvik_cxEntityCheckComboBox combo;
        combo.SetProvider(std::make_shared<TReceteTuruProvider>(EnumCaptions<TReceteTuru>(), true), true);
        combo.CheckItem(QStringLiteral("Beyaz"));
        combo.CheckItem(QStringLiteral("Kırmızı"));
        QCOMPARE(Tools::GetSelectedItemText(&combo), QStringLiteral("B,K"));
        QCOMPARE(Tools::GetSelectedItemValues(&combo).size(), 2);
        combo.UnCheckAll();
        QCOMPARE(Tools::GetSelectedItemText(&combo), QString());
    }

    // With no caption the most recent child of the class; with one, that one.
    void mdiChild()
    {
        QMdiArea area;
        auto *first = new QLineEdit;
        first->setWindowTitle(QStringLiteral("Birinci"));
        auto *second = new QLineEdit;
        second->setWindowTitle(QStringLiteral("İkinci"));
        area.addSubWindow(first);
        area.addSubWindow(second);
        area.addSubWindow(new QComboBox);
        QCOMPARE(Tools::FindMDIChildOpen(&area, &QLineEdit::staticMetaObject, QString()), second);
        QCOMPARE(Tools::FindMDIChildOpen(&area, &QLineEdit::staticMetaObject, QStringLiteral("Birinci")), first);
        QCOMPARE(Tools::FindMDIChildOpen(&area, &QLineEdit::staticMetaObject, QStringLiteral("Yok")), nullptr);
    }
};

QTEST_MAIN(tst_ToolsControls)
#include "tst_toolscontrols.moc"
