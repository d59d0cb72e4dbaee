#pragma once

// The program tests on a 1024×768 screen: their main() with that offscreen
// screen, and the end of the program they started.

#include "app/KalmoraProgram.h"
#include "data/AppManager.h"
#include "main/forms/FGiris.h"
#include "main/forms/FMain.h"
#include "tests/harness/DialogGuard.h"
#include "ui/Norvik_cxEntityComboBox.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QSize>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace kalmora::test {

constexpr QSize kKucukEkran(1024, 768);

// Starts the program in set-up mode on a fresh machine: the set-up's
// notice, the new database's schema and start data and the settings file
// are acknowledged, the initial user logs in (aGirildi: whether the login
// window came). The main window, or null.
inline TFMain *IlkKurulumlaBaslat(std::unique_ptr<TKalmoraProgram> &aProgram, bool &aGirildi)
{
    TAppManager::GetInstance().SetIsInSetupMode(true);
    aGirildi = false;
    TDialogAnswers starter;
    starter.expectEveryWindow<TFGiris>(QStringLiteral("Norvik Yazılım"), [&aGirildi](QWidget *modal) {
        if (auto *login = qobject_cast<TFGiris *>(modal); login && !aGirildi) {
            aGirildi = true;
            login->lcbKullanici->setEditText(QStringLiteral("norvik"));
            login->edtKullaniciSifresi->clear();
            QTimer::singleShot(0, login->btnGiris, &QPushButton::click);
        }
    });
    for (const auto &[title, text] :
         {std::pair{"Kurulum", "Kalmora bu bilgisayarda ilk kez çalışıyor"},
          std::pair{"Uyarı", "Başlangıç Verileri Oluşturulacak! Bu İşlem Biraz Zaman Alabilir!"},
          std::pair{"Mesaj", "Veritabanı Şeması ve Nesneleri Oluşturuldu!"}, std::pair{"Uyarı", "Ayarlar Saklandı!"}})
        starter.expect(QString::fromUtf8(title), QString::fromUtf8(text), QStringLiteral("OK"));
    aProgram = std::make_unique<TKalmoraProgram>();
    return aProgram->Start();
}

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
