#include "tests/ui/UiTestSupport.h"

#include "app/wiring/Wiring.h"
#include "common/widgets/ToolsWindows.h"
#include "ui/FRepoKart.h"
#include "ui/SearchButtonEditProvider.h"
#include "ui/WindowRegistry.h"

using namespace kalmora::test;

namespace {

// A card whose save hands back the id 42.
class TFKucukKart : public TFRepoKart {
    Q_OBJECT
public:
    using TFRepoKart::TFRepoKart;
    void NewEntity() override {}
    void LoadEntity(int) override {}

protected:
    void SaveEntity() override { FinishSave(42); }
};

} // namespace

// The window stack puts the program's own message dialog behind the shared
// Tools::ShowMsgDlg and takes it out again.
class tst_Wiring : public QObject {
    Q_OBJECT

private slots:
    void messageDialogInstalled_data();
    void messageDialogInstalled();
    void removedWithTheWiring();
    void searchEditsOpenCards();
};

void tst_Wiring::messageDialogInstalled_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("answer");
    QTest::newRow("information") << int(Tools::dtOk) << QStringList() << "Bilgi" << "OK" << 1;
    QTest::newRow("yes/no") << int(Tools::dtYesNo) << QStringList() << "Onay" << "No" << 7;
    QTest::newRow("yes/no/cancel, own caption") << int(Tools::dtYesNoCancel) << QStringList{"Yes=Kaydet"} << "Onay"
                                                << "Cancel" << 2;
}

void tst_Wiring::messageDialogInstalled()
{
    QFETCH(int, kind);
    QFETCH(QStringList, captions);
    QFETCH(QString, title);
    QFETCH(QString, focused);
    QFETCH(int, answer);
    kalmora::app::TWiring wiring(nullptr);
    TSeenDialog seen;
    QString yesText;
    whenDialogShows([&](QWidget *dialog) {
        if (auto *yes = dialog->findChild<QPushButton *>(QStringLiteral("Yes")))
            yesText = yes->text();
    });
    answerNextDialog(seen);
    QCOMPARE(Tools::ShowMsgDlg(QString(), QStringLiteral("Devam edilsin mi?"), nullptr, Tools::TDialogType(kind), 0,
                               captions),
             answer);
    QCOMPARE(seen.Title, title);
    QCOMPARE(seen.FocusedButton, focused);
    QCOMPARE(seen.Text, QStringLiteral("Devam edilsin mi?"));
    if (!captions.isEmpty())
        QCOMPARE(yesText, QStringLiteral("Kaydet"));
}

void tst_Wiring::removedWithTheWiring()
{
    {
        kalmora::app::TWiring wiring(nullptr);
    }
    // Unattended again: a yes/no question is answered Yes without a window.
    QCOMPARE(Tools::ShowMsgDlg(QString(), QStringLiteral("Silinsin mi?"), nullptr, Tools::dtYesNo), 6);
    QVERIFY(!QApplication::activeModalWidget());
}

// A search edit's card button opens the card by class name through the card
// base, modally, and gets the saved id; without the window stack it does not.
void tst_Wiring::searchEditsOpenCards()
{
    TWindowRegistry::Instance().Register(
        QStringLiteral("TFKucukKart"), [](QWidget *aOwner, const TFormParameters &aParameters) {
            auto form = std::make_unique<TFKucukKart>(aOwner);
            TFRepoForm::SetFormParameters(form.get(), aParameters);
            return std::unique_ptr<QWidget>(std::move(form));
        });
    {
        kalmora::app::TWiring wiring(nullptr);
        whenDialogShows([](QWidget *dialog) { dialog->findChild<TFKucukKart *>()->btnSaveClick(); });
        QCOMPARE(TSearchButtonForms::ExecuteCard(QStringLiteral("TFKucukKart"), 0, {}), std::optional<int>(42));
    }
    QCOMPARE(TSearchButtonForms::ExecuteCard(QStringLiteral("TFKucukKart"), 0, {}), std::nullopt);
    QVERIFY(!QApplication::activeModalWidget());
    TWindowRegistry::Instance().Unregister(QStringLiteral("TFKucukKart"));
}

QTEST_MAIN(tst_Wiring)
#include "tst_wiring.moc"
