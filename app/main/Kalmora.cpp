#include "app/KalmoraProgram.h"

#include "common/VersionBlock.h"
#include "data/AppManager.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    // The installed release's version block, without a window or a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Kalmora %s (veri sürümü %d)\n", KALMORA_FILE_VERSION, int(KALMORA_DATA_VERSION));
        return 0;
    }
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
