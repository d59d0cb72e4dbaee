#include "invoice/EFaturaKullaniciListesi.h"
#include "prescription/EFaturaMukellefi.h"
#include "tests/ui/UiTestSupport.h"
#include "tests/harness/RecordingInteraction.h"

#include "app/wiring/Wiring.h"
#include "common/ApplicationExceptions.h"
#include "edoc/EBelgeTools.h"
#include "common/widgets/ToolsWindows.h"
#include "main/GirisIsleri.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoKart.h"
#include "ui/SearchButtonEditProvider.h"
#include "ui/WindowRegistry.h"
#include "tests/ui/GridTestSupport.h"
#include "ui/FRepoSecim.h"
#include "ui/GridModel.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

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

// A document window of the registry that notes the id it was opened with.
class TFTestBorcIlac : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int LoadStokHareketId MEMBER LoadStokHareketId)
public:
    explicit TFTestBorcIlac(QWidget *aOwner) : TFRepoHareket(aOwner) {}
    void NewEntity() override {}
    void LoadEntity(int aId) override { Opened << aId << LoadStokHareketId; }
    int LoadStokHareketId = -1;
    static inline QList<int> Opened;
};

// A list of three rows in memory.
class TFTestSec : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFTestSec(QWidget *aOwner) : TFRepoSecim(aOwner) { LoadBrowseList(true); }
    void LoadBrowseList(bool) override
    {
        BrowseGridModel()->Open(std::make_unique<TListRowSource>(
            QList<kalmora::ui::TGridField>{{QStringLiteral("ID")}, {QStringLiteral("ADI")}},
            QList<QVariantList>{{11, "BİR"}, {12, "İKİ"}, {13, "ÜÇ"}}));
    }

protected:
    void btnSelectClick() override
    {
        SelectionResult()->SelectedItems() << FocusedId();
        SelectionResult()->SetResult(FormResultCode::Ok);
        SetModalResult(FormResultCode::Ok);
    }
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
    void seriesDialogInstalled();
    void searchEditsOpenCards();
    void windowsOpenedByName();
    void loginJobsFilled_data();
    void loginJobsFilled();
    void integratorCallIsAJob();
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
    TDialogAnswers dialogs;
    dialogs.expect(title, QStringLiteral("Devam edilsin mi?"), [&](QWidget *dialog) {
        if (auto *yes = dialog->findChild<QPushButton *>(QStringLiteral("Yes")))
            yesText = yes->text();
        noteAndPress(seen)(dialog);
    });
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

// The number tools ask for an old invoice's series through the dialog the
// window stack installs; without windows they have no question to ask.
void tst_Wiring::seriesDialogInstalled()
{
    QVERIFY(!*EBelgeTools::SeriNoUret);
    {
        kalmora::app::TWiring wiring(nullptr, kalmora::app::TWiring::EngineOnly);
        QVERIFY(!*EBelgeTools::SeriNoUret);
    }
    {
        kalmora::app::TWiring wiring(nullptr);
        QVERIFY(bool(*EBelgeTools::SeriNoUret));
    }
    QVERIFY(!*EBelgeTools::SeriNoUret);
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
        TDialogAnswers dialogs;
        // The test's card has no title.
        dialogs.expectWindow<TFKucukKart>({}, [](QWidget *dialog) { dialog->findChild<TFKucukKart *>()->btnSaveClick(); });
        QCOMPARE(TSearchButtonForms::ExecuteCard(QStringLiteral("TFKucukKart"), 0, {}), std::optional<int>(42));
    }
    QCOMPARE(TSearchButtonForms::ExecuteCard(QStringLiteral("TFKucukKart"), 0, {}), std::nullopt);
    QVERIFY(!QApplication::activeModalWidget());
    TWindowRegistry::Instance().Unregister(QStringLiteral("TFKucukKart"));
}

// The engine's "show the movement's document" and a search edit's
// selection list reach the windows of the registry once the stack is wired.
void tst_Wiring::windowsOpenedByName()
{
    kalmora::app::TWiring wiring(nullptr);
    const THookRegistration borcIlac = PencereKaydet<TFTestBorcIlac>(QStringLiteral("TFBorcIlac"));
    const THookRegistration secim = PencereKaydet<TFTestSec>(QStringLiteral("TFTestSec"));

    ESeriAlreadyOutOfStock error(QStringLiteral("Seri numarası daha önce çıkmış."));
    error.FisTipi = sftBorcIlac;
    error.StokFisId = 40;
    error.StokHareketId = 41;
    TDialogAnswers dialogs;
    // Yes to the question; then the document opens modally (the test's has no title).
    dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Seri Hareketlerini Görmek İstermisiniz?"), [](QWidget *question) {
        for (QPushButton *button : question->findChildren<QPushButton *>())
            if (button->text().contains(QStringLiteral("Evet")))
                button->click();
    });
    dialogs.expectWindow<TFTestBorcIlac>({}, [](QWidget *document) { QTest::keyClick(document, Qt::Key_Escape); });
    Tools::HareketinYeriniGoster(error);
    QCOMPARE(TFTestBorcIlac::Opened, (QList<int>{40, 41}));

    dialogs.expectWindow<TFTestSec>({}, [](QWidget *dialog) {
        auto *list = dialog->findChild<TFTestSec *>();
        QApplication::setActiveWindow(dialog);
        list->BrowseGrid()->setFocus();
        list->BrowseGrid()->setCurrentIndex(list->BrowseGridModel()->index(1, 1));
        QTest::keyClick(list->BrowseGrid(), Qt::Key_Return);
    });
    QCOMPARE(TSearchButtonForms::ExecuteSelector(QStringLiteral("TFTestSec"), {}), std::optional<int>(12));

    TWindowRegistry::Instance().Unregister(QStringLiteral("TFBorcIlac"));
    TWindowRegistry::Instance().Unregister(QStringLiteral("TFTestSec"));
}

QTEST_MAIN(tst_Wiring)
#include "tst_wiring.moc"

void tst_Wiring::loginJobsFilled_data()
{
    QTest::addColumn<bool>("pencereler");
    QTest::newRow("with windows") << true;
    QTest::newRow("engine only") << false;
}

// The IMS upload is a login job wherever the wiring is; the L'Oréal list
// asks questions, so only where windows answer them. Both go with the wiring.
void tst_Wiring::loginJobsFilled()
{
    QFETCH(bool, pencereler);
    {
        kalmora::app::TWiring wiring(nullptr, pencereler ? kalmora::app::TWiring::WithWindows
                                                         : kalmora::app::TWiring::EngineOnly);
        QVERIFY(TGirisIsleri::Dolu(QStringLiteral("IMSKontrol")));
        QCOMPARE(TGirisIsleri::Dolu(QStringLiteral("LorealListesi")), pencereler);
        // The retail list at start opens a window.
        QCOMPARE(TGirisIsleri::Dolu(QStringLiteral("PerakendeSatislar")), pencereler);
        // The e-invoice integrators' registration points.
        QVERIFY(TGirisIsleri::Dolu(QStringLiteral("GelenEFaturalar")));
        QVERIFY(EFaturaMukellefi::SorguVar());
        QVERIFY(bool(*EFaturaMukellefi::SorguHesabi));
        QVERIFY(EFaturaKullaniciListesi::IndiriciVar());
    }
    QVERIFY(!TGirisIsleri::Dolu(QStringLiteral("GelenEFaturalar")));
    QVERIFY(!EFaturaMukellefi::SorguVar());
    QVERIFY(!*EFaturaMukellefi::SorguHesabi);
    QVERIFY(!EFaturaKullaniciListesi::IndiriciVar());
    QVERIFY(!TGirisIsleri::Dolu(QStringLiteral("IMSKontrol")));
    QVERIFY(!TGirisIsleri::Dolu(QStringLiteral("LorealListesi")));
    QVERIFY(!TGirisIsleri::Dolu(QStringLiteral("PerakendeSatislar")));
}

// A taxpayer query asked on the GUI thread (a card's save) runs through the
// job runner, not a loop of its own; its answer reaches the caller.
void tst_Wiring::integratorCallIsAJob()
{
    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("deployment.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The installation's query account at a port where nothing listens.
    ini.write("[Database]\nEFinansSorguAdresi=https://127.0.0.1:1/servis\n");
    ini.close();
    const QByteArray former = qgetenv("KALMORA_DEPLOYMENT");
    qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini.fileName()));
    const auto restore = qScopeGuard([&] { qputenv("KALMORA_DEPLOYMENT", former); });
    kalmora::app::TWiring wiring(nullptr, kalmora::app::TWiring::EngineOnly);
    kalmora::test::TRecordedInteraction recorded;
    const TEFaturaMukellefi answer = (*EFaturaMukellefi::SorguHesabi)(QStringLiteral("1234567890"));
    QVERIFY(!answer.Basarili);
    QVERIFY2(!answer.Aciklama.isEmpty(), "the failure is told");
    QCOMPARE(recorded.Record->Texts(QStringLiteral("progress")),
             QStringList{QStringLiteral("e-Fatura Mükellef Sorgusu|Lütfen bekleyin...")});
}
