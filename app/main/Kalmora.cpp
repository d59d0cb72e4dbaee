#include "app/KalmoraProgram.h"

#include "data/AppManager.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    TKalmoraProgram::PrepareProcess();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalmora"));
    int result = 0;
    {
        TKalmoraProgram program;
        result = program.Run();
    }
    // The active user and the cached models go while the application still exists.
    TAppManager::FreeInstance();
    return result;
}
