#include "app/KalmoraProgram.h"

#include "app/wiring/Wiring.h"
#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsDialogs.h"
#include "common/web/PortalProfili.h"
#include "data/AppManager.h"
#include "db/DM.h"
#include "db/DBConnectionChecks.h"
#include "db/connection/DBConnection.h"
#include "db/forms/FBaglantiAyarlari.h"
#include "main/KullaniciKilidi.h"
#include "main/SozlesmeKabul.h"
#include "main/UpdaterCheck.h"
#include "main/forms/FGiris.h"
#include "main/forms/FMain.h"
#include "main/forms/FSplash.h"
#include "sgk/web/FSGKAktarim.h"
#include "main/forms/FSozlesme.h"
#include "transfer/DataAktarimDM.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QLocale>
#include <QProcess>

#include <unistd.h>

namespace {
std::unique_ptr<QObject> makeDataTransferModule()
{
    if (const TKalmoraProgram::TModuleFactory &installed = *TKalmoraProgram::DataTransferModuleFactory)
        return installed();
    return std::make_unique<TDataAktarimDM>();
}
} // namespace

void TKalmoraProgram::PrepareProcess()
{
    // Dates with "." between day, month and year, for the whole run.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Local times read without a look at the zone file each time.
    Tools::SaatDiliminiSabitle();
    // Before the application object: the embedded browser reads it at its start.
    Tools::WebMotorunuHazirla(::geteuid() == 0);
}

TKalmoraProgram::TKalmoraProgram() = default;

TKalmoraProgram::~TKalmoraProgram()
{
    FMain.reset();
    TKullaniciKilidi::SetAktifKilit(nullptr);
    FWiring.reset();
    FDataAktarimDM.reset();
    FDM.reset();
    TFSplash::CloseSplash();
    // The program's connection goes before the application object does.
    TDBConnection::FreeInstance();
}

void TKalmoraProgram::EndStartup()
{
    FWiring.reset();
    FDataAktarimDM.reset();
    FDM.reset();
    TFSplash::CloseSplash();
}

TFMain *TKalmoraProgram::Start()
{
    TAppManager &app = TAppManager::GetInstance();
    Step("Splash");
    TFSplash::ShowSplash();
    // The window stack's messages and questions from the first step on.
    THookRegistrations pencereler = kalmora::app::TWiring::InstallWindowStack();

    // A user outside the installation's group can do nothing with it: told
    // first, and only that (not the agreement, the updater or the connection).
    if (const QString problem = TDBConnectionChecks::ServiceGroupProblem(app.ApplicationPath()); !problem.isEmpty()) {
        Step("ServiceGroup");
        Tools::MessageDialog(QStringLiteral("Hata"), problem);
        pencereler.Reset();
        TFSplash::CloseSplash();
        return nullptr;
    }

    // An installed program's first start on this computer: the end-user
    // agreement, accepted once for the computer.
    if (app.DataPath() != app.ApplicationPath() && !SozlesmeKabul::KabulEdildi(app.DataPath())) {
        Step("Agreement");
        TFSozlesme sozlesme;
        if (sozlesme.exec() != QDialog::Accepted) {
            pencereler.Reset();
            TFSplash::CloseSplash();
            return nullptr;
        }
        try {
            SozlesmeKabul::KabulEt(app.DataPath(), qEnvironmentVariable("USER"));
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        }
    }

    if (app.IsRunningFromLocalDrive()) {
        Step("Updater");
        const auto started = TUpdaterCheck::Run(app.ApplicationPath(), app.ApplicationUpgradePath(),
                                                [](const QString &aProgram) { return QProcess::startDetached(aProgram, {}); });
        if (started == TUpdaterCheck::UpdaterStarted) {
            pencereler.Reset();
            TFSplash::CloseSplash();
            return nullptr;
        }
    }
    pencereler.Reset();

    // The local database server is started, when it is down, by the
    // connection check below (its cluster belongs to the settings).
    Step("DataModules");
    FDM = std::make_unique<TDM>();
    FDataAktarimDM = makeDataTransferModule();
    FWiring = std::make_unique<kalmora::app::TWiring>(FDM.get(), kalmora::app::TWiring::WithWindows);

    Step("DatabaseChecks");
    QElapsedTimer checks;
    checks.start();
    const bool databaseReady = TFBaglantiAyarlari::CheckStartupDatabase();
    FDatabaseCheckMs = checks.elapsed();
    if (!databaseReady) {
        EndStartup();
        return nullptr;
    }

    Step("Login");
    if (app.IsInMedulaMode()) {
        if (!app.MedulaKullanicisiniDevral()) {
            EndStartup();
            return nullptr;
        }
    } else if (!TFGiris::Execute()) {
        EndStartup();
        return nullptr;
    }

    Step("MainWindow");
    FMain = std::make_unique<TFMain>(FDM.get());
    TFSplash::CloseSplash();
    if (app.IsInMedulaMode()) {
        // The Medula screen in place of the hidden main window; closing it ends the copy.
        TFSGKAktarim::MedulaKopyasindaAc(FMain.get());
    } else {
        FMain->show();
    }
    return FMain.get();
}

int TKalmoraProgram::Run()
{
    if (!Start())
        return 0;
    if (TAppManager::GetInstance().IsInMedulaMode())
        QApplication::setQuitOnLastWindowClosed(true);
    return QApplication::exec();
}
