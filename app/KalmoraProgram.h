#pragma once

#include "common/Hook.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class TDM;
class TFMain;
namespace kalmora::app {
class TWiring;
}

// The program block: the start-up steps in their order, from the splash
// window to the main window. Start() runs them; the caller then runs the
// event loop (Run() does both).
class TKalmoraProgram {
public:
    TKalmoraProgram();
    ~TKalmoraProgram();
    TKalmoraProgram(const TKalmoraProgram &) = delete;
    TKalmoraProgram &operator=(const TKalmoraProgram &) = delete;

    // Before the application object: the process-wide formats.
    static void PrepareProcess();

    // Steps 2 to 10 without the event loop: the main window, or nullptr when
    // the start-up ended (updater started, a check failed, login given up).
    TFMain *Start();
    // Start() and the event loop; the process's exit code.
    int Run();

    TDM *DM() const { return FDM.get(); }
    TFMain *MainWindow() const { return FMain.get(); }
    // The steps that ran, by name, in order.
    const QStringList &Steps() const { return FSteps; }
    // Milliseconds of the database checks (driver, connection, schema, version).
    qint64 DatabaseCheckMs() const { return FDatabaseCheckMs; }

    // The data-transfer data module, made in step 5 after the main data
    // module and kept for the run; freed when the start-up ends early. A
    // TDataAktarimDM unless something else is installed (a test's).
    using TModuleFactory = std::function<std::unique_ptr<QObject>()>;
    // Default: a TDataAktarimDM.
    static inline THook<TModuleFactory> DataTransferModuleFactory;
    QObject *DataAktarimDM() const { return FDataAktarimDM.get(); }

private:
    void Step(const char *aName) { FSteps << QString::fromLatin1(aName); }
    void EndStartup();

    std::unique_ptr<TDM> FDM;
    std::unique_ptr<QObject> FDataAktarimDM;
    std::unique_ptr<kalmora::app::TWiring> FWiring;
    std::unique_ptr<TFMain> FMain;
    QStringList FSteps;
    qint64 FDatabaseCheckMs = 0;
};
