#include "app/wiring/Wiring.h"

#include "common/Interaction.h"
#include "common/BStringList.h"
#include "common/widgets/ToolsWindows.h"
#include "common/widgets/WidgetInteraction.h"
#include "db/BackupDatabase.h"
#include "db/DBConnectionChecks.h"
#include "db/DM.h"
#include "db/DatabaseObjects.h"
#include "db/ReleaseCheck.h"
#include "db/TeshisKodlari.h"
#include "db/UpgradeCodeSteps.h"
#include "db/connection/DBConnection.h"
#include "db/forms/FBackupDatabase.h"
#include "db/forms/FLogPage.h"
#include "db/forms/FRestoreDatabase.h"
#include "db/forms/FVeritabaniSemaFarklari.h"
#include "invoice/forms/CariPencereleri.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "main/GirisIsleri.h"
#include "main/ImsGonderim.h"
#include "main/LorealUrunListesi.h"
#include "main/NorvikApiService.h"
#include "main/forms/FDuyuru.h"
#include "main/forms/FEczane.h"
#include "main/forms/FProgramAyar.h"
#include "main/forms/FMain.h"
#include "main/forms/FNews.h"
#include "main/forms/FKullanici.h"
#include "main/forms/FRol.h"
#include "main/forms/FProgramHakkinda.h"
#include "main/forms/FUserChat.h"
#include "main/forms/MainChat.h"
#include "main/forms/ServisAraclari.h"
#include "prescription/forms/KartPencereleri.h"
#include "select/FUrunGrubuSec.h"
#include "select/SelectWindows.h"
#include "main/forms/SmsPencereleri.h"
#include "stock/forms/StokPencereleri.h"
#include "ui/FRepoKart.h"
#include "ui/FRepoSecim.h"
#include "ui/FormMenuHelper.h"
#include "ui/Norvik_MsgDlg.h"
#include "ui/WindowRegistry.h"
#include "ui/SearchButtonEditProvider.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <QVariant>

namespace {

QString aktifKullaniciKodu()
{
    const TKullanici *k = TAppManager::GetInstance().AktifKullanici();
    return k ? k->Kod() : QString();
}

} // namespace

namespace kalmora::app {

// Hooks whose upper layer is not built yet, installed here once it is:
//   TDM::SetRaporTasarimDeposuFactory        report design table (report engine)
//   TSeriBilgileriRaporu::SetRaporOnizleme   report preview (report engine)
//   TEczaneParametreleriService::SetYenile   parameter windows (main)
//   TDatabaseUpgrade::SetCodeStepAction      upgrade code steps of upper layers
//   TDatabaseUpgrade::SetRecreateConnection  the program block's connection
//   TFWaiting::SetServiceModeQuery           service mode of the program block
//   TakipIstemcileri::SetItsIslemleriServiceFactory, SetUTSServiceFactory
//                                            drug- and device-tracking clients (tracking)
//   OkcTools::SetOkcXmlPathProvider          cash-register exchange folder (retail)
//   EFaturaMukellefi::SetSorgu               e-invoice integrators' user query (edoc)
//   EFaturaKullaniciListesi::SetIndirici     e-invoice integrator's list of all users (edoc)

void TWiring::InstallWindowStack()
{
    // Qt's own texts (file dialogs, standard buttons, edit menus) in Turkish, once per process.
    static QTranslator *qtTurkish = [] {
        auto *t = new QTranslator(qApp);
        if (t->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(t);
        else
            qWarning("Qt'nin Türkçe metinleri (qtbase_tr.qm) bulunamadı.");
        return t;
    }();
    Q_UNUSED(qtTurkish);
    // How the engine asks the user.
    Tools::InstallInteraction(std::make_unique<TWidgetInteraction>());
    // The program's own message window behind Tools::ShowMsgDlg.
    Tools::SetShowMsgDlg([](const QString &aCaption, const QString &aMessage, QWidget *aFocusControl,
                            Tools::TDialogType aDialogType, int aDefaultButton, const QStringList &aCaptions) {
        return TNorvik_MsgDlg::ShowMsgDlg(aCaption, aMessage, aFocusControl, aDialogType,
                                          static_cast<TButtons>(aDefaultButton), aCaptions.isEmpty() ? nullptr : &aCaptions);
    });
    // Search edits open cards by class name through the card base: modally,
    // closing after a save, with the saved id in the result.
    TSearchButtonForms::SetCardRunner(
        [](const QString &aClassName, int aLoadEntityId, const TFormParameters &aParameters) {
            return TFRepoKart::Execute(aClassName, nullptr, aLoadEntityId, true, true, aParameters, fskModal);
        });
    // "Where does this movement come from": the document window from the window registry.
    Tools::SetHareketinYeriniGoster([](QObject *aOwner, TStokFisTipi aFisTipi, TBStringList &aValues) {
        FormMenuHelper::HareketinYeriniGoster(qobject_cast<QWidget *>(aOwner), aFisTipi, aValues);
    });
    // Search edits open selection lists as selectors.
    TSearchButtonForms::SetSelectorRunner([](const QString &aClassName, const TFormParameters &aParameters) {
        return TFRepoSecim::ExecuteAsSelector(aClassName, nullptr, aParameters);
    });
    // The patient, doctor, institution and account cards, opened by class name.
    TKartPencereleri::Register();
    TCariPencereleri::Register();
    // The selection dialogs, by class name.
    SelectWindows::Register();
    // The product card and the stock and price windows.
    TStokPencereleri::Register();
    // The windows behind the engine's backup and restore calls.
    TDatabaseBackup::SetWindows({&TFBackupDatabase::Execute, &TFRestoreDatabase::Execute});
    // The start-up chain's log and schema-difference windows.
    TStartupServices &startup = TStartupServices::Instance();
    startup.ShowUpgradeLog = [](const TLogList &log, const QString &caption) {
        TLogList shown = log;
        TFLogPage::Execute(nullptr, {{QStringLiteral("LogListPointer"), QVariant::fromValue(quintptr(&shown))},
                                     {QStringLiteral("PanelTopCaption"), caption}});
    };
    startup.ShowSchemaDifferences = [](const QStringList &warnings, const QStringList &errors,
                                       const QStringList &actions, const QStringList &updateSql) {
        TFVeritabaniSemaFarklari::Execute(&warnings, &errors, &actions, &updateSql);
    };
    // The role window, and the active user's rights loaded again when it changes them.
    PencereKaydet<TFRol>(QStringLiteral("TFRol"), QStringLiteral("tanımlar.roltanımları"));
    PencereKaydet<TFKullanici>(QStringLiteral("TFKullanici"), QStringLiteral("tanımlar.kullanıcıtanımları"));
    PencereKaydet<TFEczane>(QStringLiteral("TFEczane"), QStringLiteral("tanımlar.eczanetanımları"));
    PencereKaydet<TFProgramAyar>(QStringLiteral("TFProgramAyar"), QStringLiteral("tanımlar.programayarları"));
    // The shared chat window of the data module, and the chat client's end
    // in the main window's shut-down.
    TDM::SetChatFormFactory({[](TDM *, const QVariantList &aValues) -> QObject * {
                                 return TFUserChat::CreateAndShow(nullptr, aValues).release();
                             },
                             &Tools::PresentSharedWindow});
    TFMain::SetCommand(QStringLiteral("ChatClientKapat"), [](TFMain &) {
        if (TMainChat *chat = TMainChat::Instance())
            chat->Disconnect();
    });
    TWindowRegistry::Instance().Register(QStringLiteral("TFProgramHakkinda"),
                                         [](QWidget *aOwner, const TFormParameters &) {
                                             return std::unique_ptr<QWidget>(std::make_unique<TFProgramHakkinda>(aOwner));
                                         });
    // Login jobs done by windows: the chat client of the main window and the
    // user's active announcement.
    TGirisIsleri::Register(QStringLiteral("ChatIstemcisi"), [](const TGirisOrtami &aOrtam) {
        if (TFMain *main = TFMain::FMain())
            TMainChat::Start(aOrtam.DM, main, aktifKullaniciKodu());
    });
    TGirisIsleri::Register(QStringLiteral("Duyuru"), [](const TGirisOrtami &) {
        TNorvikApiService api;
        TFDuyuru::AktifDuyuruyuGoster(TFMain::FMain(), api, TNorvikApiService::MusteriNo(), aktifKullaniciKodu());
    });
    // The news item runs TFMain::ShowNews; being registered enables it.
    TWindowRegistry::Instance().Register(QStringLiteral("miNorvikHaberler"),
                                         [](QWidget *, const TFormParameters &) {
                                             auto news = std::make_unique<TFNews>();
                                             news->LoadNewsFile();
                                             return std::unique_ptr<QWidget>(std::move(news));
                                         });
    TGirisIsleri::Register(QStringLiteral("Haberler"), [](const TGirisOrtami &) {
        if (TFMain *main = TFMain::FMain())
            main->GetNews();
    });
    TFRol::SetYetkilerDegisti([] {
        if (TFMain *main = TFMain::FMain()) {
            main->YetkileriYukle();
            main->ApplyMenuRules();
        }
    });
    // The service menu's tools over the engines.
    ServisAraclari::Register();
    // The SMS template card, account dialog and bulk-message window.
    SmsPencereleri::Register();
}

void TWiring::RemoveWindowStack()
{
    TFRol::SetYetkilerDegisti({});
    TGirisIsleri::Register(QStringLiteral("ChatIstemcisi"), {});
    TGirisIsleri::Register(QStringLiteral("Duyuru"), {});
    TDM::SetChatFormFactory({});
    TFMain::SetCommand(QStringLiteral("ChatClientKapat"), {});
    ServisAraclari::Unregister();
    SmsPencereleri::Unregister();
    TWindowRegistry::Instance().Unregister(QStringLiteral("TFRol"));
    TWindowRegistry::Instance().Unregister(QStringLiteral("TFKullanici"));
    TWindowRegistry::Instance().Unregister(QStringLiteral("TFEczane"));
    TWindowRegistry::Instance().Unregister(QStringLiteral("TFProgramAyar"));
    TWindowRegistry::Instance().Unregister(QStringLiteral("TFProgramHakkinda"));
    TWindowRegistry::Instance().Unregister(QStringLiteral("miNorvikHaberler"));
    TGirisIsleri::Register(QStringLiteral("Haberler"), {});
    TDatabaseBackup::SetWindows({});
    TSearchButtonForms::SetCardRunner({});
    TCariPencereleri::Unregister();
    TKartPencereleri::Unregister();
    TStartupServices::Reset();
    Tools::SetShowMsgDlg({});
    Tools::SetHareketinYeriniGoster({});
    TSearchButtonForms::SetSelectorRunner({});
    SelectWindows::Unregister();
    TStokPencereleri::Unregister();
    Tools::InstallInteraction(nullptr);
}

TWiring::TWiring(TDM *aDM, TStack aStack) : m_dm(aDM), m_stack(aStack)
{
    if (m_stack == WithWindows)
        InstallWindowStack();

    // The database objects script of db/ for the connection layer's new databases.
    TDBConnection::SetDatabaseObjectsScript(&RunDatabaseObjectsScript);
    // A restore brings the data to the program's version through the start-up chain's upgrade.
    TDatabaseBackup::SetUpgradeDatabase([](const TConnectionConfiguration &aSettings) {
        const auto &upgrade = TStartupServices::Instance().UpgradeDatabase;
        return upgrade && upgrade(aSettings, QStringLiteral("VERİTABANI GÜNCELLEME İŞLEMİ BAŞARISIZ!"));
    });
    // The login jobs of the IMS upload and, where a user can answer its
    // questions, of the L'Oréal product list; the list's sell-out posting
    // starts on the main data module's timer.
    TImsGonderim::Register();
    if (m_stack == WithWindows)
        TLorealUrunListesi::Register(
            [] {
                return TFUrunGrubuSec::Execute(TFMain::FMain(),
                                               QStringLiteral("Loreal Ürünler İçin Ürün Grubu Seçimi"));
            },
            [dm = m_dm] {
                if (dm && dm->TimerLoreal())
                    dm->TimerLoreal()->start();
            });
    if (!m_dm)
        return;
    TDM *dm = m_dm;
    // The stored diagnosis list and report designs of the main data module.
    TTeshisKodlari::SetSource(
        [dm] { return dm->mxsGenel().Content(QStringLiteral("TeshisKodlari")).value_or(QByteArray()); });
    TUpgradeCodeSteps::SetStoreDesignsToDatabase(
        [dm](kalmora::orm::Connection &aConnection, const QString &aSection, const QString &aDesign) {
            return dm->StoreDesignsToDatabase(aSection, aDesign, &aConnection);
        });
    // The release check's notifications as the main data module's pop-ups.
    // The release download's progress on the main window's status bar.
    dm->ReleaseCheck().SetMainFormMessage(&TFMain::PostMainFormMessage);
    dm->ReleaseCheck().SetNotifier([dm](TReleaseCheck::TNotificationKind aKind, const QString &aTitle,
                                        const QString &aHint, int aTimeOut, int aHeight) {
        switch (aKind) {
        case TReleaseCheck::TNotificationKind::Success:
            dm->ShowSuccessNotification(aTitle, aHint, aTimeOut, aHeight);
            break;
        case TReleaseCheck::TNotificationKind::Info:
            dm->ShowInfoNotification(aTitle, aHint, aTimeOut);
            break;
        case TReleaseCheck::TNotificationKind::Error:
            dm->ShowErrorNotification(aTitle, aHint, aTimeOut);
            break;
        }
    });
}

TWiring::~TWiring()
{
    if (m_dm) {
        m_dm->ReleaseCheck().SetNotifier({});
        m_dm->ReleaseCheck().SetMainFormMessage({});
        TUpgradeCodeSteps::SetStoreDesignsToDatabase({});
        TTeshisKodlari::SetSource({});
    }
    TDatabaseBackup::SetUpgradeDatabase({});
    TLorealUrunListesi::Register({}, {});
    TImsGonderim::Register({});
    if (m_stack == WithWindows)
        RemoveWindowStack();
}

} // namespace kalmora::app
