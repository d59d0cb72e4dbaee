#include "app/wiring/Wiring.h"

#include "common/BStringList.h"
#include "common/Interaction.h"
#include "common/MedulaPipe.h"
#include "common/ToolsDialogs.h"
#include "common/web/PortalProfili.h"
#include "common/web/ToolsCookies.h"
#include "common/widgets/ProgressForms.h"
#include "common/widgets/ToolsWindows.h"
#include "common/widgets/WidgetInteraction.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "db/BackupDatabase.h"
#include "db/DBConnectionChecks.h"
#include "db/DM.h"
#include "db/connection/DBConnection.h"
#include "db/forms/FBackupDatabase.h"
#include "db/forms/FLogPage.h"
#include "db/forms/FRestoreDatabase.h"
#include "db/forms/FVeritabaniSemaFarklari.h"
#include "druginfo/VademecumAraclari.h"
#include "druginfo/VademecumIsleri.h"
#include "druginfo/forms/VademecumPencereleri.h"
#include "edoc/forms/EBelgePencereleri.h"
#include "invoice/FaturaService.h"
#include "invoice/forms/CariPencereleri.h"
#include "main/DatabaseEventHooks.h"
#include "main/GirisIsleri.h"
#include "main/NorvikApiService.h"
#include "main/forms/FDuyuru.h"
#include "main/forms/FEczane.h"
#include "main/forms/FKullanici.h"
#include "main/forms/FMain.h"
#include "main/forms/FNews.h"
#include "main/forms/FProgramAyar.h"
#include "main/forms/FProgramHakkinda.h"
#include "main/forms/FRol.h"
#include "main/forms/FUserChat.h"
#include "main/forms/MainChat.h"
#include "main/forms/RecordActionList.h"
#include "main/forms/ServisAraclari.h"
#include "main/forms/SmsPencereleri.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/BorcIlacService.h"
#include "prescription/forms/FReceteSec.h"
#include "prescription/forms/KartPencereleri.h"
#include "prescription/forms/ReceteAraclari.h"
#include "prescription/forms/ReceteMesajlari.h"
#include "report/account/forms/HesapRaporPencereleri.h"
#include "report/forms/RaporPencereleri.h"
#include "report/data/RaporluIlacKontrol.h"
#include "report/prescription/forms/ReceteRaporPencereleri.h"
#include "report/stock/forms/FItsHareketRapor.h"
#include "report/data/RaporluIlacKontrol.h"
#include "report/stock/forms/StokRaporPencereleri.h"
#include "retail/BorcIlacPerakende.h"
#include "retail/forms/OkcBilgiFisi.h"
#include "retail/forms/PerakendePencereleri.h"
#include "select/FEFaturaStokSec.h"
#include "select/SelectWindows.h"
#include "sgk/CetasKurulumu.h"
#include "sgk/MedulaSayfaEkleri.h"
#include "sgk/forms/SgkPencereleri.h"
#include "stock/ZayiatService.h"
#include "stock/forms/StokPencereleri.h"
#include "tracking/ItsGunSonuBildirimi.h"
#include "tracking/ItsIslemleriService.h"
#include "tracking/StokAffi.h"
#include "tracking/UTSService.h"
#include "tracking/forms/TakipPencereleri.h"
#include "tracking/web/ItsOnlinePencereleri.h"
#include "transfer/DataAktarim.h"
#include "transfer/forms/FDataAktarimMain.h"
#include "transfer/forms/FEk2D.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoKart.h"
#include "ui/FRepoSecim.h"
#include "ui/FormMenuHelper.h"
#include "ui/Norvik_MsgDlg.h"
#include "ui/RecordActionLinks.h"
#include "ui/SearchButtonEditProvider.h"
#include "ui/WindowRegistry.h"
#include "wholesaler/forms/EFaturaPencereleri.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QProcess>
#include <QTranslator>
#include <QVariant>

#include <memory>
#include <utility>

// The window stack's registrations, apart from the engine's (Wiring.cpp):
// this half includes every window library.

namespace {

QString aktifKullaniciKodu()
{
    const TKullanici *k = TAppManager::GetInstance().AktifKullanici();
    return k ? k->Kod() : QString();
}

} // namespace

namespace kalmora::app {

// The window stack's part: the widget interaction and message boxes, the
// card and selector runners, every window library's registration function
// (TKartPencereleri::Register … SmsPencereleri::Register) and the hooks whose
// filling needs a window library (tracking clients, the e-invoice stock
// pick, owed-drug and wastage resolvers, drug information, Medula handlers,
// login jobs, the main window's commands). The hooks the engines fill for
// one another (integrators' user queries and lists, incoming e-invoices,
// wholesalers' downloaders, sample documents, SMS and report services) are
// installed by the constructor (Wiring.cpp); app/wiring/README.md lists both.
// Every hook of the libraries is installed by the wiring or keeps the
// default its declaration states ("Default:"); the wiring's tests check it.

namespace {

// How the engine asks the user, the message and card runners, the
// prescription, invoice and tracking windows and the hooks they fill.
THookRegistrations pencereTemeli()
{
    THookRegistrations r;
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
    // How the engine asks the user; the one installed before comes back after.
    auto former = std::make_shared<std::unique_ptr<IInteraction>>(
        Tools::InstallInteraction(std::make_unique<TWidgetInteraction>()));
    r << THookRegistration([former] { Tools::InstallInteraction(std::move(*former)); });
    // The wait window's "Vazgeç": in service mode only.
    r << TFWaiting::ServiceModeQuery.Install([] { return TAppManager::GetInstance().IsInServiceMode(); });
    // The program's own message window behind Tools::ShowMsgDlg.
    r << Tools::ShowMsgDlgHook.Install([](const QString &aCaption, const QString &aMessage, QWidget *aFocusControl,
                                          Tools::TDialogType aDialogType, int aDefaultButton,
                                          const QStringList &aCaptions) {
        return TNorvik_MsgDlg::ShowMsgDlg(aCaption, aMessage, aFocusControl, aDialogType,
                                          static_cast<TButtons>(aDefaultButton), aCaptions.isEmpty() ? nullptr : &aCaptions);
    });
    // Search edits open cards by class name through the card base: modally,
    // closing after a save, with the saved id in the result.
    r << TSearchButtonForms::CardRunner.Install(
        [](const QString &aClassName, int aLoadEntityId, const TFormParameters &aParameters) {
            return TFRepoKart::Execute(aClassName, nullptr, aLoadEntityId, true, true, aParameters, fskModal);
        });
    // "Where does this movement come from": the document window from the window registry.
    r << Tools::HareketinYeriniGosterHook.Install([](QObject *aOwner, TStokFisTipi aFisTipi, TBStringList &aValues) {
        FormMenuHelper::HareketinYeriniGoster(qobject_cast<QWidget *>(aOwner), aFisTipi, aValues);
    });
    // Search edits open selection lists as selectors.
    r << TSearchButtonForms::SelectorRunner.Install([](const QString &aClassName, const TFormParameters &aParameters) {
        return TFRepoSecim::ExecuteAsSelector(aClassName, nullptr, aParameters);
    });
    // Cards and lists link the main window's record actions into their pop-ups.
    r << RecordActionLinks::Provider.Install([](const QString &aName) -> QAction * {
        TFMain *main = TFMain::FMain();
        return main && main->ActionList() ? main->ActionList()->Action(aName) : nullptr;
    });
    // The patient, doctor, institution and account cards, opened by class name.
    r << TKartPencereleri::Register();
    // The owed-drug windows and the small prescription tools.
    r << ReceteAraclari::Register();
    r << TCariPencereleri::Register();
    r << TEFaturaPencereleri::Register();
    // The selection dialogs, by class name.
    r << SelectWindows::Register();
    // The issued-invoice and e-document windows.
    r << TEBelgePencereleri::Register();
    // A controlled e-invoice import asks for the product of an unknown barcode.
    r << TFaturaService::StokEslestir.Install(&TFEFaturaStokSec::SelectStok);
    // The drug- and device-tracking clients of the stock documents.
    r << TakipIstemcileri::ItsIslemleriServiceFactory.Install(
        []() -> std::unique_ptr<IItsIslemleriService> { return std::make_unique<TItsIslemleriService>(); });
    r << TakipIstemcileri::UTSServiceFactory.Install(
        []() -> std::unique_ptr<IUTSService> { return std::make_unique<TUTSService>(); });
    // The day-end notification of the retail exits runs on a worker thread:
    // its client reads the parameters on a connection of that thread.
    r << TSeriMiadHareketService::ITSSatisBildirici.Install(ItsGunSonu::Bildirici(
        []() -> std::unique_ptr<IItsIslemleriService> {
            return std::make_unique<TItsIslemleriService>(TItsOrtami::KendiBaglantisiyla());
        }));
    // The stock amnesty's requests run on a worker thread too.
    r << StokAffi::ArkaPlanIstemcisi.Install([]() -> std::unique_ptr<IItsIslemleriService> {
        return std::make_unique<TItsIslemleriService>(TItsOrtami::KendiBaglantisiyla());
    });
    // The serial screen's wastage exit takes owed packs off their documents first.
    r << TZayiatService::BorcIlacCozucu.Install([](kalmora::orm::ObjectManager &aManager, const QList<int> &aSeriIdleri) {
        TBorcIlacService servis(aManager);
        return int(servis.SerileriBorcIlactanCikar(aSeriIdleri).size());
    });
    // The owed-drug window's lines onto a retail sale.
    r << TBorcIlacService::PerakendeAktarici.Install(&BorcIlacPerakende::PerakendeyeAktar);
    // The tracking result windows and the device lot windows.
    r << TTakipPencereleri::Register();
    r << TItsOnlinePencereleri::Register();
    // The drug-information windows, the product page look-up, the
    // suggestions and the record action; only with the service's address.
    r << TVademecumPencereleri::Register();
    r << TSgkPencereleri::Register();
    // The Medula screen colours a report's ingredients by the reported-drug dose rule.
    r << MedulaSayfaEkleri::RaporDozKurali.Install(
        [](TReceteDto &aRecete, const std::function<bool(const QString &, const QString &)> &aEslesir) {
            RaporluIlacKontrol::Kontrol(aRecete, aEslesir);
        });
    // The Cetas client, its staff password and the removal of a prescription there.
    r << CetasKurulumu::Register();
    if (VademecumIsleri::Kullanilabilir()) {
        r << IlacBilgisi::Sorgu.Install(&VademecumIsleri::IlacBilgisiSorgula);
        r << UrunOneri::Istek.Install(&VademecumIsleri::UrunOneriIste);
        r << UrunOneri::ReceteIstek.Install(&VademecumIsleri::ReceteOneriIste);
        r << IlacBilgisi::RaporSorgu.Install(&VademecumIsleri::IlacRaporuSorgula);
        r << TRecordActionList::SetCommand(QStringLiteral("actVdUrunBilgi"),
                                           [](int aId) { TVademecumPencereleri::UrunBilgisiAc(aId, TFMain::FMain()); });
        // The service menu's update tools.
        const QList<QPair<const char *, void (*)()>> araclar = {
            {"btnVademecumFirmalariAl", &TVademecumAraclari::FirmalariAl},
            {"btnVademecumAtcKodGuncelleme", &TVademecumAraclari::AtcKodlariAl},
            {"btnVademecumTaniGuncelle", &TVademecumAraclari::TanilariAl},
            {"btnStokKdvListesiDosyasiOlustur", &TVademecumAraclari::StokKdvListesiDosyasiOlustur},
            {"btnVademecumFiyatGuncelleme", &TVademecumAraclari::FiyatGuncelle},
            {"btnVademecumIleriFiyat", &TVademecumAraclari::IleriFiyatGuncelle},
            {"btnVademecumTumUrunGuncelle", &TVademecumAraclari::TumUrunleriGuncelle},
            {"btnVademecumRenkliReceteEntegrasyon", &TVademecumAraclari::ReceteTuruEntegrasyonu}};
        for (const auto &[ad, arac] : araclar)
            r << TFMain::SetCommand(QString::fromLatin1(ad), [arac](TFMain &) { arac(); });
    }
    return r;
}

// The stock, retail and report windows, the service tools and the rest of
// the window libraries with their hooks.
THookRegistrations pencereKutuphaneleri()
{
    THookRegistrations r;
    // The product card and the stock and price windows.
    r << TStokPencereleri::Register();
    // The retail sale and the cash-register windows, and the exchange folder of the stock documents.
    r << PerakendePencereleri::Register();
    // The prescription list prints a prescription's information receipt through the retail one.
    r << TFReceteSec::BilgiFisiYazici.Install(&OkcBilgiFisi::OkcBilgiFisiYazdir);
    // The Medula screen's prescriptions: closed when Medula changes them, shown once saved.
    r << ReceteMesajlari::Register([] { return static_cast<QWidget *>(TFMain::FMain()); });
    // The Medula copy's suggested products open a retail sale for the patient.
    r << TMedulaServer::SetHandler(ApplicationConsts::midLoadPerakende, [](const TMessagePacket &aPaket) {
        TFRepoHareket::Execute(QStringLiteral("TFPerakendeSatis"), TFMain::FMain(), -1, false, false,
                               {{QStringLiteral("BarkodList"), aPaket.Data}, {QStringLiteral("InitialCariId"), aPaket.Param1}});
    });
    // The preview of every printout, the serial list's print-out through it.
    r << RaporPencereleri::Register();
    // The stock report screens, and the login reminders that open them.
    r << StokRaporPencereleri::Register();
    // The account and user-audit report screens.
    r << HesapRaporPencereleri::Register();
    // The prescription, institution, doctor and patient report screens.
    r << ReceteRaporPencereleri::Register();
    // The tracking movements report's portal history rides on the login made in the portal window.
    r << TFItsHareketRapor::PortalCerezleri.Install(
        [](const QString &aKokAdres) { return Tools::GetExplorerCookies(Tools::ItsPortalProfili(), aKokAdres); });
    r << TGirisIsleri::Register(QStringLiteral("HatirlatmaRaporlari"), [](const TGirisOrtami &) {
        // The payments first, then the stock reminders.
        HesapRaporPencereleri::OdemeHatirlatma(TFMain::FMain());
        StokRaporPencereleri::HatirlatmaRaporlari(TFMain::FMain());
    });
    // The windows behind the engine's backup and restore calls.
    r << TDatabaseBackup::Windows.Install({&TFBackupDatabase::Execute, &TFRestoreDatabase::Execute});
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
    r << THookRegistration([] { TStartupServices::Reset(); });
    // The role window, and the active user's rights loaded again when it changes them.
    r << PencereKaydet<TFRol>(QStringLiteral("TFRol"), QStringLiteral("tanımlar.roltanımları"));
    r << PencereKaydet<TFKullanici>(QStringLiteral("TFKullanici"), QStringLiteral("tanımlar.kullanıcıtanımları"));
    r << PencereKaydet<TFEczane>(QStringLiteral("TFEczane"), QStringLiteral("tanımlar.eczanetanımları"));
    r << PencereKaydet<TFProgramAyar>(QStringLiteral("TFProgramAyar"), QStringLiteral("tanımlar.programayarları"));
    // The shared chat window of the data module, and the chat client's end
    // in the main window's shut-down.
    r << TDM::ChatFormFactory.Install({[](TDM *, const QVariantList &aValues) -> QObject * {
                                           return TFUserChat::CreateAndShow(nullptr, aValues).release();
                                       },
                                       &Tools::PresentSharedWindow});
    // "Data Aktarım" (shown in "/aktarim" mode): the transfer window on an
    // empty desk; after a successful run the program starts again on the new
    // database.
    r << TDataAktarim::ProgramOlaylari.Install([](bool aKapali) { TDatabaseEventHooks::SetSkipOnThisThread(aKapali); });
    r << TFMain::SetCommand(QStringLiteral("DataAktarim"), [](TFMain &aMain) {
        if (aMain.MdiArea() && !aMain.MdiArea()->subWindowList().isEmpty()) {
            Tools::MessageDialog(QStringLiteral("Hata"),
                                 QStringLiteral("Data aktarım öncesi, ekrandaki açık bölümlerin kapatılması gerekiyor."));
            return;
        }
        const auto ayarlar = TDBConnection::LoadConnectionConfiguration();
        if (!ayarlar) {
            Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Bağlantı ayarları bulunamadı."));
            return;
        }
        TFDataAktarimMain w(*ayarlar, QString(), &aMain);
        if (w.exec() != QDialog::Accepted)
            return;
        QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
        aMain.close();
    });
    // The EK-2D import: the menu item's window by class name, and the
    // download's notification opening it with the day's file.
    r << TFEk2D::Register();
    r << TGirisIsleri::Ek2dAc.Install(&TFEk2D::Bildirimden);
    r << TFMain::SetCommand(QStringLiteral("ChatClientKapat"), [](TFMain &) {
        if (TMainChat *chat = TMainChat::Instance())
            chat->Disconnect();
    });
    r << TWindowRegistry::Instance().Install(QStringLiteral("TFProgramHakkinda"),
                                             [](QWidget *aOwner, const TFormParameters &) {
                                                 return std::unique_ptr<QWidget>(
                                                     std::make_unique<TFProgramHakkinda>(aOwner));
                                             });
    // Login jobs done by windows: the chat client of the main window and the
    // user's active announcement.
    r << TGirisIsleri::Register(QStringLiteral("ChatIstemcisi"), [](const TGirisOrtami &aOrtam) {
        if (TFMain *main = TFMain::FMain())
            TMainChat::Start(aOrtam.DM, main, aktifKullaniciKodu());
    });
    r << TFDuyuru::GirisIsiniKaydet([]() -> QWidget * { return TFMain::FMain(); });
    // The news item runs TFMain::ShowNews; being registered enables it.
    r << TWindowRegistry::Instance().Install(QStringLiteral("miNorvikHaberler"),
                                             [](QWidget *, const TFormParameters &) {
                                                 auto news = std::make_unique<TFNews>();
                                                 news->LoadNewsFile();
                                                 return std::unique_ptr<QWidget>(std::move(news));
                                             });
    // The retail list at start, for the users who asked for it, as its menu item opens it.
    r << TGirisIsleri::Register(QStringLiteral("PerakendeSatislar"), [](const TGirisOrtami &) {
        const TKullanici *k = TAppManager::GetInstance().AktifKullanici();
        if (TFMain *main = TFMain::FMain(); main && k && k->PerOnStart())
            main->RunItem(QStringLiteral("miPerakendeSatislar"));
    });
    r << TGirisIsleri::Register(QStringLiteral("Haberler"), [](const TGirisOrtami &) {
        if (TFMain *main = TFMain::FMain())
            main->GetNews();
    });
    r << TFRol::YetkilerDegistiHook.Install([] {
        if (TFMain *main = TFMain::FMain()) {
            main->YetkileriYukle();
            main->ApplyMenuRules();
        }
    });
    // Menu items that follow the program parameters (e-documents in use) at once.
    r << TFProgramAyar::ParametrelerKaydedildiHook.Install([] {
        if (TFMain *main = TFMain::FMain())
            main->ApplyMenuRules();
    });
    // The service menu's tools over the engines.
    r << ServisAraclari::Register();
    r << TFMain::SetCommand(QStringLiteral("btnHastaBirlestirme"),
                            [](TFMain &aMain) { ReceteAraclari::OtomatikHastaBirlestirme(&aMain); });
    r << TFMain::SetCommand(QStringLiteral("btnManuelHastaBirlestirme"),
                            [](TFMain &aMain) { ReceteAraclari::ManuelHastaBirlestirme(&aMain); });
    // The SMS template card, account dialog and bulk-message window.
    r << SmsPencereleri::Register();
    return r;
}

} // namespace

THookRegistrations TWiring::InstallWindowStack()
{
    THookRegistrations r;
    // In this order: the registrations end in the reverse one.
    r << pencereTemeli();
    r << pencereKutuphaneleri();
    return r;
}

} // namespace kalmora::app
