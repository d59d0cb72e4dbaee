// The channels' benchmark: the page figures and the Cetas client's, in one
// program with one application object for both.

#include <QApplication>
#include <QByteArray>

#include <unistd.h>

int SgkSayfaBenchmarklari(int argc, char **argv);
int SgkCetasBenchmarklari(int argc, char **argv);

int main(int argc, char **argv)
{
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const int sayfa = SgkSayfaBenchmarklari(argc, argv);
    const int cetas = SgkCetasBenchmarklari(argc, argv);
    return sayfa != 0 ? sayfa : cetas;
}
