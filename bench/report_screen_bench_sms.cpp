// The medication-end SMS reminder on the generated pharmacy against the
// stand-in SMS gateway on 127.0.0.1, driven as the user drives it: the
// week's list (F5 to rows shown), then "Sms Gönder" on 500 rows until the
// batch is at the gateway, with the longest time the GUI thread answered no
// event meanwhile. Median of seven runs with the slowest beside it; printed,
// never asserted.

#include "bench/PharmacyDataGenerator.h"
#include "common/ApplicationConsts.h"
#include "common/Hook.h"
#include "common/Interaction.h"
#include "common/widgets/WidgetInteraction.h"
#include "data/AppManager.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "main/SmsGonderimi.h"
#include "main/forms/FIlaciBitecekHastalaraHatirlatma.h"
#include "tests/main/SmsTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The program's own interaction (progress windows on the GUI thread, the
// work in workers), every question of the send answered "Evet" (the
// confirmation and the repeated numbers) and messages logged, not shown.
class TEvetCevabi : public TWidgetInteraction {
public:
    int Ask(const QString &, const QString &, const TMsgDlgButtons &, const QStringList &, TMsgDlgBtn) override
    {
        return mrYes;
    }
    void Message(TMessageKind aKind, const QString &aTitle, const QString &aText, int) override
    {
        TUnattendedInteraction().Message(aKind, aTitle, aText, 0);
    }
};

// The longest gap between two ticks of a 5 ms timer: how long the GUI
// thread answered no event.
class TDonmaOlcer {
public:
    TDonmaOlcer()
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            FEnUzun = std::max(FEnUzun, double(FSon.nsecsElapsed()) / 1e6);
            FSon.restart();
        });
    }
    void Basla()
    {
        FEnUzun = 0;
        FSon.start();
        FTimer.start();
    }
    double Bitir()
    {
        FEnUzun = std::max(FEnUzun, double(FSon.nsecsElapsed()) / 1e6);
        FTimer.stop();
        return FEnUzun;
    }

private:
    QTimer FTimer;
    QElapsedTimer FSon;
    double FEnUzun = 0;
};

double ms(const QElapsedTimer &aTimer)
{
    return double(aTimer.nsecsElapsed()) / 1e6;
}

void yaz(const char *aAd, std::vector<double> aSureler, double aHedef, const QString &aNot = {})
{
    const double medyan = kalmora::bench::MedianOf(aSureler);
    const double enYavas = aSureler.empty() ? 0 : *std::max_element(aSureler.begin(), aSureler.end());
    std::printf("  %-58s %8.0f ms %8.0f ms  < %5.0f ms %s%s\n", aAd, medyan, enYavas, aHedef,
                medyan < aHedef ? "met" : "NOT MET", aNot.isEmpty() ? "" : qPrintable(QStringLiteral("  (") + aNot + u')'));
    std::fflush(stdout);
}

} // namespace

namespace kalmora::bench {

int SmsHatirlatma(const QDate &aBugun)
{
    const int kez = 7;
    auto sunucu = smsfx::gatewayServer();
    kalmora::test::CannedServer &gw = sunucu->server();
    // Credit enough for every run: no credit question.
    smsfx::gatewayAnswers(gw, 1000000, "GW-000000000900", "905000000000");
    const TSmsAyarlari eskiAyarlar = SmsTools::Ayarlar();
    SmsTools::SetAyarlar(smsfx::gatewaySettings(gw, 30000));
    {
        TProgramParametreleriService service;
        auto p = service.LoadParametre();
        p->SMS_FirmaID = smsMobilisim;
        p->SMSFirma.clear();
        p->SMSFirma.append(TSMSFirma(smsMobilisim, QStringLiteral("eczane"), QStringLiteral("gizli-1"), QStringLiteral("B7"),
                                     QString(), QString()));
        service.SaveParametre(*p);
        TAppManager::GetInstance().ProgramParametreleriniYukle();
    }
    THookRegistration hesap = TSmsGonderimi::HesapSorucuHook.Install(
        [] { return std::optional<TSmsHesabi>(TSmsHesabi{QStringLiteral("eczane"), QStringLiteral("gizli-1"), QStringLiteral("B7")}); });
    Tools::TInteractionScope evet(std::make_unique<TEvetCevabi>());

    TFIlaciBitecekHastalaraHatirlatma e;
    e.resize(1280, 860);
    e.show();
    // The account step runs right after the window shows.
    QElapsedTimer bekle;
    bekle.start();
    while (e.Kontor() <= 0 && bekle.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);

    // The week's list: F5 to rows shown.
    e.dtBaslangicTarihi->SetDate(aBugun);
    e.dtBitisTarihi->SetDate(aBugun.addDays(6));
    QAction *raporAl = e.findChild<QAction *>(QStringLiteral("btnRaporAl"));
    std::vector<double> liste, listeDonma;
    TDonmaOlcer donma;
    for (int i = 0; i < kez; ++i) {
        QElapsedTimer t;
        t.start();
        donma.Basla();
        raporAl->trigger();
        QApplication::processEvents();
        e.MasterGrid->viewport()->repaint();
        liste.push_back(ms(t));
        listeDonma.push_back(donma.Bitir());
    }
    const int haftalik = e.dsMain->rowCount();
    std::printf("\nSMS reminder on the generated pharmacy against the stand-in gateway (median of %d, slowest beside it):\n",
                kez);
    std::printf("  %-58s %11s %11s  %s\n", "", "median", "slowest", "goal");
    yaz("a week's list", liste, 500, QStringLiteral("%1 rows").arg(haftalik));

    // 500 rows: the shortest period from the last day that holds them.
    int gun = 0;
    do {
        e.dtBitisTarihi->SetDate(aBugun.addDays(gun++));
        raporAl->trigger();
        QApplication::processEvents();
    } while (e.dsMain->rowCount() < 500 && gun < 60);
    const int satir = e.dsMain->rowCount();
    e.findChild<TNorvik_cxMemo *>(QStringLiteral("mmSmsIcerik"))->setPlainText(QStringLiteral("Sayın [\"UNVANI\"], [\"ILACADI\"] ilacınız [\"ILAC_BIT_TARIH\"] tarihinde bitiyor."));
    std::vector<double> gonderim, gonderimDonma;
    int numara = 0;
    for (int i = 0; i < kez; ++i) {
        const int onceki = gw.requestCount(smsfx::sendPath);
        QElapsedTimer t;
        t.start();
        donma.Basla();
        e.findChild<QAction *>(QStringLiteral("btnSmsGonder"))->trigger();
        while (gw.requestCount(smsfx::sendPath) == onceki && t.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        gonderim.push_back(ms(t));
        gonderimDonma.push_back(donma.Bitir());
        numara = int(smsfx::sentNumbers(gw.lastBody(smsfx::sendPath)).size());
    }
    yaz("rows collected and handed to the stand-in gateway", gonderim, 3000,
        QStringLiteral("%1 rows, %2 numbers sent").arg(satir).arg(numara));
    std::vector<double> donmalar = listeDonma;
    donmalar.insert(donmalar.end(), gonderimDonma.begin(), gonderimDonma.end());
    // The goal is a bound on every stall: judged by the slowest run.
    const double enUzun = *std::max_element(donmalar.begin(), donmalar.end());
    std::printf("  %-58s %8.1f ms %8.1f ms  < %5.0f ms %s\n", "longest the GUI thread answered no event meanwhile",
                kalmora::bench::MedianOf(donmalar), enUzun, 100.0, enUzun < 100 ? "met" : "NOT MET");
    e.close();
    SmsTools::SetAyarlar(eskiAyarlar);
    return 0;
}

} // namespace kalmora::bench
