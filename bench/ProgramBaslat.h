// The program started in a benchmark as a pharmacist starts it: the login
// window answered with the initial user, the start-up's questions with their
// default, and the jobs at login that reach servers outside this machine left out.
#pragma once

#include "app/KalmoraProgram.h"
#include "common/Hook.h"
#include "main/GirisIsleri.h"
#include "main/forms/FGiris.h"
#include "main/forms/FMain.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace kalmora::bench {

// Answers the login and the questions while the program starts and while it
// closes; keeps the outside jobs out for as long as it lives.
class TProgramSurucusu {
public:
    TProgramSurucusu()
    {
        FDisariKapali << TGirisIsleri::RegisterArkaPlan(QStringLiteral("DovizKurlari"), {});
        FDisariKapali << TGirisIsleri::RegisterArkaPlan(QStringLiteral("AdresListesi"), {});
        QObject::connect(&FSurucu, &QTimer::timeout, [] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *g = qobject_cast<TFGiris *>(modal); g && !g->property("driven").toBool()) {
                g->setProperty("driven", true);
                g->btnGiris->click();
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                box->accept();
            }
        });
    }

    // The main window once shown, null when it did not show.
    TFMain *Baslat(TKalmoraProgram &aProgram)
    {
        FSurucu.start(0);
        TFMain *main = aProgram.Start();
        if (!main || !QTest::qWaitForWindowExposed(main)) {
            std::fprintf(stderr, "the main window did not show\n");
            return nullptr;
        }
        FSurucu.stop();
        return main;
    }

    // Closes the main window, answering the question before closing.
    void Kapat(TFMain *aMain)
    {
        FSurucu.start(0);
        aMain->close();
    }

private:
    THookRegistrations FDisariKapali;
    QTimer FSurucu;
};

} // namespace kalmora::bench
