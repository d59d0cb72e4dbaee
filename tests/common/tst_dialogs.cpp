#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/widgets/CustomToolForm.h"
#include "common/ToolsDialogs.h"
#include "common/widgets/ToolsWindows.h"
#include "common/widgets/WidgetInteraction.h"
#include "tests/harness/DialogGuard.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <utility>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

using kalmora::test::TDialogAnswers;

QPushButton *buttonWithText(QWidget *dialog, const QString &text)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QStringList buttonTexts(QWidget *dialog)
{
    QStringList texts;
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        texts << button->text();
    texts.sort();
    return texts;
}

QString defaultButtonText(QWidget *dialog)
{
    auto *box = qobject_cast<QMessageBox *>(dialog);
    return box && box->defaultButton() ? box->defaultButton()->text() : QString();
}

QWidget *keyTarget(QWidget *dialog)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->window() == dialog ? focus : dialog;
}

void pressKey(QWidget *dialog, Qt::Key key) { QTest::keyClick(keyTarget(dialog), key); }

void typeText(QWidget *target, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class tst_Dialogs : public QObject {
    Q_OBJECT

private slots:
    // The window stack's questions for every case below but the unattended one.
    void initTestCase() { Tools::InstallInteraction(std::make_unique<TWidgetInteraction>()); }
    void cleanupTestCase() { Tools::InstallInteraction(nullptr); }

    // A window opens over the main window's centre; with no main window
    // shown, over the screen's.
    void centresOnTheMainWindow()
    {
        QWidget window;
        window.resize(200, 100);
        Tools::CenterOnMainWindow(&window);
        QCOMPARE(window.frameGeometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());

        QMainWindow main;
        main.setGeometry(40, 60, 600, 400);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        Tools::CenterOnMainWindow(&window);
        QCOMPARE(window.frameGeometry().center(), main.frameGeometry().center());
    }

    void unattendedAnswersWithoutWindow()
    {
        bool windowShown = false;
        // A window of these questions that would open anyway is recorded and
        // closed so the test ends.
        kalmora::test::TDialogAnswers questions;
        const auto shown = [&](QWidget *dialog) {
            windowShown = true;
            kalmora::test::dismissDialog(dialog);
        };
        for (const auto &[title, text] : {std::pair{"Onay", "Emin misiniz?"}, {"Onay", "Kaydedilsin mi?"},
                                          {"Onay", "Aktarılsın mı?"}, {"Onay", "?"}, {"Bilgi", "Tamamlandı"},
                                          {"Giriş", "Değer"}, {"Onay", "Silinsin mi?"}})
            questions.expectEvery(QString::fromUtf8(title), QString::fromUtf8(text), shown);

        // Without a window stack: Yes where offered, else OK, else the first button.
        Tools::TInteractionScope unattended(std::make_unique<TUnattendedInteraction>());
        QVERIFY(Tools::ConfirmationDialog("Onay", "Emin misiniz?"));
        QCOMPARE(Tools::YesNoCancelDialog("Onay", "Kaydedilsin mi?"), 6);
        QCOMPARE(Tools::YesYesToAllNoNoToAllDialog("Onay", "Aktarılsın mı?"), 6);
        QCOMPARE(Tools::CreateCustomDialog("Onay", "?", {mbOK, mbCancel}, {}), int(mrOk));
        QCOMPARE(Tools::CreateCustomDialog("Onay", "?", {mbRetry, mbIgnore}, {}), int(mrRetry));
        Tools::MessageDialog("Bilgi", "Tamamlandı");
        QString text = "ilk";
        QVERIFY(Tools::InputDialog("Giriş", "Değer", text));
        QCOMPARE(text, QStringLiteral("ilk"));
        QVERIFY(Tools::YNSor("Silinsin mi?", "Onay"));

        QVERIFY(!windowShown);
    }

    void buttonsCaptionsAndDefaults_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("defaultCaption");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<int>("result");

        const QStringList ync{"&Evet", "&Hayır", "&Vazgeç"};
        QTest::newRow("yes/no/cancel yes") << 0 << "Onay" << "Kaydedilsin mi?" << ync << "&Vazgeç" << "&Evet" << 6;
        QTest::newRow("yes/no/cancel no") << 0 << "Onay" << "Kaydedilsin mi?" << ync << "&Vazgeç" << "&Hayır" << 7;
        QTest::newRow("yes/no/cancel cancel") << 0 << "Onay" << "Kaydedilsin mi?" << ync << "&Vazgeç" << "&Vazgeç" << 2;
        const QStringList all{"&Evet", "&Hayır", "Tümüne Evet", "Tümüne Hayır"};
        QTest::newRow("to all yes") << 1 << "Onay" << "Aktarılsın mı?" << all << "&Hayır" << "&Evet" << 6;
        QTest::newRow("to all no") << 1 << "Onay" << "Aktarılsın mı?" << all << "&Hayır" << "&Hayır" << 7;
        QTest::newRow("to all no to all") << 1 << "Onay" << "Aktarılsın mı?" << all << "&Hayır" << "Tümüne Hayır" << 13;
        QTest::newRow("to all yes to all") << 1 << "Onay" << "Aktarılsın mı?" << all << "&Hayır" << "Tümüne Evet" << 14;
        QTest::newRow("confirmation chooses no") << 2 << "Onay" << "Emin misiniz?" << QStringList{"&Evet", "&Hayır"} << "&Hayır" << "&Evet" << 6;
        QTest::newRow("confirmation default yes") << 3 << "Onay" << "Emin misiniz?" << QStringList{"&Evet", "&Hayır"} << "&Evet" << "&Hayır" << 7;
        // Custom: captions handed out in button order; short array keeps the rest.
        QTest::newRow("custom short captions")
            << 4 << "Onay" << "?" << QStringList{"&Hayır", "&Vazgeç", "Kaydet"} << "&Vazgeç" << "Kaydet" << 6;
        QTest::newRow("custom ok/abort/retry")
            << 5 << "Hata" << "?" << QStringList{"&Tamam", "İ&ptal", "Tek&rar"} << "&Tamam" << "Tek&rar" << 4;
        QTest::newRow("message") << 6 << "Bilgi" << "Tamamlandı" << QStringList{"&Tamam"} << "&Tamam" << "&Tamam" << 1;
    }
    void buttonsCaptionsAndDefaults()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QStringList, captions);
        QFETCH(QString, defaultCaption);
        QFETCH(QString, pressed);
        QFETCH(int, result);

        QStringList shown;
        QString shownDefault, shownTitle;
        bool clicked = false;
        TDialogAnswers dialogs;
        dialogs.expect(title, text, [&](QWidget *dialog) {
            shown = buttonTexts(dialog);
            shownDefault = defaultButtonText(dialog);
            shownTitle = dialog->windowTitle();
            if (QPushButton *button = buttonWithText(dialog, pressed)) {
                clicked = true;
                button->click();
            } else {
                dialog->close();
            }
        });
        int answer = -1;
        switch (kind) {
        case 0: answer = Tools::YesNoCancelDialog("Onay", "Kaydedilsin mi?"); break;
        case 1: answer = Tools::YesYesToAllNoNoToAllDialog("Onay", "Aktarılsın mı?"); break;
        case 2: answer = Tools::ConfirmationDialog("Onay", "Emin misiniz?") ? 6 : 7; break;
        case 3: answer = Tools::ConfirmationDialog("Onay", "Emin misiniz?", mbYes) ? 6 : 7; break;
        case 4: answer = Tools::CreateCustomDialog("Onay", "?", {mbCancel, mbNo, mbYes}, {"Kaydet"}); break;
        case 5: answer = Tools::CreateCustomDialog("Hata", "?", {mbRetry, mbAbort, mbOK}, {}); break;
        case 6: Tools::MessageDialog("Bilgi", "Tamamlandı"); answer = 1; break;
        }
        QVERIFY(clicked);
        captions.sort();
        QCOMPARE(shown, captions);
        QCOMPARE(shownDefault, defaultCaption);
        QCOMPARE(answer, result);
        QCOMPARE(shownTitle, title);
    }

    void escapeAnswersCancelOrNo()
    {
        TDialogAnswers dialogs;
        const auto escape = [](QWidget *dialog) { pressKey(dialog, Qt::Key_Escape); };
        dialogs.expect("Onay", "Kaydedilsin mi?", escape);
        QCOMPARE(Tools::YesNoCancelDialog("Onay", "Kaydedilsin mi?"), 2);
        dialogs.expect("Onay", "Silinsin mi?", escape);
        QVERIFY(!Tools::ConfirmationDialog("Onay", "Silinsin mi?", mbYes));
        QVERIFY(dialogs.allAnswered());
    }

    // A short message or question is wide enough for its title to be read
    // whole in the title bar ("Perakende Uyarısı" over a one-word text).
    void titleFitsItsWindow_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("question");
        QTest::newRow("message") << QStringLiteral("Perakende Uyarısı") << false;
        QTest::newRow("question") << QStringLiteral("Reçete Kayıt Onayı Sorusu") << true;
    }
    void titleFitsItsWindow()
    {
        QFETCH(QString, title);
        QFETCH(bool, question);
        int width = 0;
        TDialogAnswers dialogs;
        dialogs.expect(title, QStringLiteral("Antibiyotik"), [&](QWidget *aDialog) {
            width = aDialog->width();
            pressKey(aDialog, Qt::Key_Escape);
        });
        if (question)
            Tools::ConfirmationDialog(title, QStringLiteral("Antibiyotik"), mbNo);
        else
            Tools::MessageDialog(title, QStringLiteral("Antibiyotik"));
        QVERIFY(dialogs.allAnswered());
        QFont bold = QApplication::font();
        bold.setBold(true);
        QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(title) + 100,
                 qPrintable(QStringLiteral("%1 px for \"%2\"").arg(width).arg(title)));
    }

    void autoCloseAnswersOk()
    {
        QElapsedTimer clock;
        clock.start();
        Tools::MessageDialog("Bilgi", "Kendiliğinden kapanır", 300);
        QVERIFY(clock.elapsed() >= 300);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void enterAfterDigitsIsEaten()
    {
        // A plain Enter confirms at once.
        TDialogAnswers dialogs;
        dialogs.expect("Onay", "Silinsin mi?", [](QWidget *dialog) { pressKey(dialog, Qt::Key_Return); });
        QVERIFY(Tools::ConfirmationDialog("Onay", "Silinsin mi?", mbYes));

        // A scanner's "123" and Enter does not; the next Enter does.
        bool openAfterFirstEnter = false;
        dialogs.expect("Onay", "Barkod okutulsun mu?", [&](QWidget *dialog) {
            pressKey(dialog, Qt::Key_1);
            pressKey(dialog, Qt::Key_2);
            pressKey(dialog, Qt::Key_3);
            pressKey(dialog, Qt::Key_Return);
            QTimer::singleShot(50, dialog, [&openAfterFirstEnter, dialog] {
                openAfterFirstEnter = dialog->isVisible();
                pressKey(dialog, Qt::Key_Return);
            });
        });
        QVERIFY(Tools::ConfirmationDialog("Onay", "Barkod okutulsun mu?", mbYes));
        QVERIFY(openAfterFirstEnter);
    }

    void inputDialog()
    {
        QString value = QStringLiteral("eski");
        TDialogAnswers dialogs;
        dialogs.expect("Giriş", "Ad", [](QWidget *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>();
            edit->selectAll();
            typeText(edit, QStringLiteral("Işık"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QVERIFY(Tools::InputDialog("Giriş", "Ad", value));
        QCOMPARE(value, QStringLiteral("Işık"));

        dialogs.expect("Giriş", "Ad", [](QWidget *dialog) {
            typeText(dialog->findChild<QLineEdit *>(), QStringLiteral("x"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QVERIFY(!Tools::InputDialog("Giriş", "Ad", value));
        QCOMPARE(value, QStringLiteral("Işık"));
    }

    void saveFileDialog()
    {
        QTemporaryDir dir;
        QString path = QStringLiteral("önceki");
        TDialogAnswers dialogs;
        dialogs.expectWindow<QFileDialog>("Kaydet", [](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
        QVERIFY(!Tools::SaveFileDialog("Kaydet", dir.path(), "Excel Dosyası|*.xlsx|Tüm Dosyalar|*.*", "xlsx", path));
        QVERIFY(path.isEmpty());

        QString filter;
        dialogs.expectWindow<QFileDialog>("Kaydet", [&filter](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            filter = files->selectedNameFilter();
            auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            name->setText(QStringLiteral("rapor"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QVERIFY(Tools::SaveFileDialog("Kaydet", dir.path(), "Excel Dosyası|*.xlsx|Tüm Dosyalar|*.*", ".xlsx", path));
        QCOMPARE(filter, QStringLiteral("Excel Dosyası (*.xlsx)"));
        QCOMPARE(path, dir.filePath(QStringLiteral("rapor.xlsx")));
    }

    void ynSor()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *first = new QLineEdit(&form);
        auto *second = new QLineEdit(&form);
        layout->addWidget(first);
        layout->addWidget(second);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QString title, focused;
        TDialogAnswers dialogs;
        // Without a title of its own the question is "Onay".
        dialogs.expect("Onay", "Silinsin mi?", [&](QWidget *dialog) {
            title = dialog->windowTitle();
            focused = defaultButtonText(dialog);
            pressKey(dialog, Qt::Key_Return);   // No has the focus
        });
        QVERIFY(!Tools::YNSor("Silinsin mi?", QString(), second));
        QCOMPARE(title, QStringLiteral("Onay"));
        QCOMPARE(focused, QStringLiteral("&Hayır"));
        QCOMPARE(form.focusWidget(), second);

        dialogs.expect("Sil", "Silinsin mi?", [](QWidget *dialog) { buttonWithText(dialog, "&Evet")->click(); });
        QVERIFY(Tools::YNSor("Silinsin mi?", "Sil", first));
        QVERIFY(dialogs.allAnswered());
        QCOMPARE(form.focusWidget(), second);   // Yes leaves the focus alone

        // The user-interface layer's own window takes over when installed.
        Tools::TDialogType askedType = Tools::dtNone;
        THookRegistration kanca = Tools::ShowMsgDlgHook.Install([&](const QString &, const QString &, QWidget *, Tools::TDialogType type, int,
                                 const QStringList &) {
            askedType = type;
            return 6;
        });
        QVERIFY(Tools::YNSor("?", "Onay", nullptr));
        QCOMPARE(askedType, Tools::dtYesNo);
        kanca.Reset();
    }

    void focusHelpers()
    {
        QVERIFY(!Tools::isCanSetFocus(nullptr));
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *first = new QLineEdit(&form);
        auto *second = new QLineEdit(&form);
        auto *disabled = new QLineEdit(&form);
        disabled->setEnabled(false);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(disabled);
        QVERIFY(!Tools::isCanSetFocus(second));   // form not shown yet
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(!Tools::isCanSetFocus(disabled));
        QVERIFY(Tools::isCanSetFocus(second));
        QTRY_COMPARE(QApplication::focusWidget(), second);

        QElapsedTimer clock;
        clock.start();
        Tools::DelayedSetFocus(&form, first);
        QCOMPARE(QApplication::focusWidget(), second);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), first, 2000);
        QVERIFY(clock.elapsed() >= 100);

        // A control that is gone meanwhile is skipped.
        auto *gone = new QLineEdit(&form);
        Tools::DelayedSetFocus(&form, gone);
        delete gone;
        QTest::qWait(150);
        QCOMPARE(QApplication::focusWidget(), first);
    }

    void cursors()
    {
        Tools::SetCursorBusy();
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        Tools::SetCursorBusy();   // one screen cursor, not a stack
        Tools::SetCursorNormal();
        QVERIFY(!QApplication::overrideCursor());
    }

    void waitWindow()
    {
        QMainWindow main;
        main.show();
        QWidget owner;
        auto *panel = new QWidget(&owner);
        panel->resize(240, 80);
        auto *label = new QLabel(QStringLiteral("Lütfen bekleyiniz..."), panel);
        Q_UNUSED(label);
        panel->hide();

        Tools::Panel_CreateForm(panel, QStringLiteral("Bekleyin"));
        auto *form = qobject_cast<TCustomToolForm *>(panel->window());
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QVERIFY(panel->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("Bekleyin"));
        QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(form->size(), QSize(240, 80));
        QVERIFY(!main.isEnabled());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        QPointer<TCustomToolForm> watch(form);
        Tools::Panel_FormFree(panel);
        QVERIFY(!watch);
        QVERIFY(main.isEnabled());
        QVERIFY(!panel->isVisible());
        QCOMPARE(panel->parentWidget(), &owner);   // still owned, not freed with the window
        QVERIFY(!QApplication::overrideCursor());
        Tools::Panel_FormFree(panel);   // a second call does nothing
    }

    void hareketinYeriniGoster()
    {
        ESeriAlreadyOutOfStock error(QStringLiteral("Seri numarası stokta yok."));
        error.FisTipi = sftPerakendeSatis;
        error.StokFisId = 11;
        error.StokHareketId = 22;
        error.SeriMiadId = 33;
        error.SeriMiadHareketId = 44;

        int calls = 0;
        QStringList lines;
        TStokFisTipi kind = sftHepsi;
        THookRegistration kanca = Tools::HareketinYeriniGosterHook.Install([&](QObject *owner, TStokFisTipi fisTipi, TBStringList &values) {
            ++calls;
            QVERIFY(!owner);
            kind = fisTipi;
            lines = values.ToStringList();
        });

        QString text, focused;
        TDialogAnswers dialogs;
        const QString soru = QStringLiteral("Seri Hareketlerini Görmek İstermisiniz?");
        dialogs.expect("Onay", soru, [&](QWidget *dialog) {
            text = qobject_cast<QMessageBox *>(dialog)->text();
            focused = defaultButtonText(dialog);
            buttonWithText(dialog, "&Hayır")->click();
        });
        Tools::HareketinYeriniGoster(error);
        QCOMPARE(calls, 0);
        QCOMPARE(text, QStringLiteral("Seri numarası stokta yok.\r\n\r\nSeri Hareketlerini Görmek İstermisiniz?"));
        QCOMPARE(focused, QStringLiteral("&Hayır"));

        dialogs.expect("Onay", soru, [](QWidget *dialog) { buttonWithText(dialog, "&Evet")->click(); });
        Tools::HareketinYeriniGoster(error);
        QCOMPARE(calls, 1);
        QCOMPARE(kind, sftPerakendeSatis);
        QCOMPARE(lines, QStringList({"ID=11", "LoadStokFisId=11", "LoadSeriMiadHareketId=44", "LoadStokHareketId=22",
                                     "LoadSeriMiadId=33", "LoadSeriMiadHareketId=44"}));
        kanca.Reset();
    }
};

QTEST_MAIN(tst_Dialogs)
#include "tst_dialogs.moc"
