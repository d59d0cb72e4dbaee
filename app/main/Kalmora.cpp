#include "app/KalmoraProgram.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    TKalmoraProgram::PrepareProcess();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalmora"));
    TKalmoraProgram program;
    return program.Run();
}
