#pragma once

// The program tests on a 1024×768 screen: their main() with that offscreen
// screen, and the end of the program they started.

#include "app/KalmoraProgram.h"
#include "data/AppManager.h"
#include "main/forms/FMain.h"
#include "tests/harness/DialogGuard.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMessageBox>
#include <QSize>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace kalmora::test {

constexpr QSize kKucukEkran(1024, 768);

// Closes the program's windows and the program, answering its closing question.
inline void ProgramiKapat(TFMain *aMain, std::unique_ptr<TKalmoraProgram> &aProgram)
{
    if (aMain) {
        aMain->MdiArea()->closeAllSubWindows();
        TDialogAnswers answer;
        answer.expect(QStringLiteral("Onay"), QStringLiteral("Norvik Kalmora Kapatılacaktır! Onaylıyormusunuz?"),
                      [](QWidget *modal) {
                          if (auto *box = qobject_cast<QMessageBox *>(modal))
                              QTimer::singleShot(0, box, &QMessageBox::accept);
                      });
        aMain->close();
    }
    aProgram.reset();
    TAppManager::FreeInstance();
}

// Runs the test object on a 1024×768 offscreen screen, the process readied
// as the program readies it.
template <class TTest>
int KucukEkrandaCalistir(int argc, char *argv[])
{
    QTemporaryDir screenDir;
    const QString config = screenDir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QStringLiteral(R"({"screens": [{"name": "1024x768", "x": 0, "y": 0, "width": %1, "height": %2, )"
                              R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(kKucukEkran.width())
                   .arg(kKucukEkran.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    TKalmoraProgram::PrepareProcess();
    QApplication app(argc, argv);
    TTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace kalmora::test
