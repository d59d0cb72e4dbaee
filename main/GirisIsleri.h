#pragma once

#include "common/Hook.h"
#include "common/Interaction.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

class QUrl;
class TDataConnection;
class TDM;

// Where the program stands at the main window's first showing: the modes,
// the schema check and the parameters the jobs' conditions read.
struct TGirisOrtami {
    bool MedulaModu = false;
    bool SemaGecerli = false;
    bool YerelSurucu = false;
    bool ServisModu = false;
    bool AktarimModu = false;
    QStringList Arguments;
    int PerIslemSekli = 0;       // TPerOtoBildir
    bool KdvDegisimCalistir = false;
    int EFaturaKullanimTipi = 0; // TEFaturaKullanimTipi
    bool IlacDisiOtomatik = false;
    QDate EFaturaBaslangic; // the program parameter EFaturaTarih
    TDM *DM = nullptr;
    // The logged-in user's code (the background jobs cannot ask the application manager).
    QString KullaniciKodu;
    // Connect string of the background jobs' own connections.
    QString BaglantiDizesi;
    // Opens the VAT-change window once the show handler has finished.
    std::function<void(bool aOtomatik)> KdvDegisimiAc;

    // From the application manager, the cached parameters and the stored connection settings.
    static TGirisOrtami Program(TDM *aDM);
};

// The jobs that run once after the login, in a fixed order, each under its
// conditions. Every job is a slot: the jobs this layer can do have a default,
// the others are filled by the subsystems that do them (from the wiring) and
// skipped while empty. Background jobs run on a thread and a connection of
// their own and must end at the stop flag or by a bounded time-out.
class TGirisIsleri {
public:
    using TIs = std::function<void(const TGirisOrtami &)>;
    // Gets its own copy of the surroundings; it must not touch DM or a window.
    using TArkaPlanIsi = std::function<void(TDataConnection &, const TGirisOrtami &, const std::atomic<bool> &aDur)>;

    struct TTanim {
        QString Ad;
        std::function<bool(const TGirisOrtami &)> Kosul;
        bool ArkaPlan = false;
    };
    // In running order.
    static const QList<TTanim> &Tanimlar();

    // Fills a slot for as long as the registration lives; an unknown name raises.
    [[nodiscard]] static THookRegistration Register(const QString &aAd, TIs aIs);
    [[nodiscard]] static THookRegistration RegisterArkaPlan(const QString &aAd, TArkaPlanIsi aIs);
    // Whether the slot holds a job; an unknown name raises.
    static bool Dolu(const QString &aAd);

    TGirisIsleri() = default;
    TGirisIsleri(const TGirisIsleri &) = delete;
    TGirisIsleri &operator=(const TGirisIsleri &) = delete;
    // Sets the stop flag and waits for the background jobs.
    ~TGirisIsleri();

    // Runs the jobs whose conditions hold and whose slot is filled; a job's
    // failure is logged and the next one runs. Returns the names of the jobs
    // run or started.
    QStringList Calistir(const TGirisOrtami &aOrtam);
    // Runs the one program-thread job aAd when its condition holds and its
    // slot is filled (a change of user runs the new user's start windows);
    // whether it ran.
    static bool Calistir(const QString &aAd, const TGirisOrtami &aOrtam);
    // Waits for the background jobs started. On the program's thread a
    // job's message or question is answered unattended meanwhile (the thread
    // that would show it is the one waiting).
    void Bekle();

    // The retail-sale notification run: every exit not yet notified, in a
    // worker thread behind the progress window; the result lines, if any,
    // shown afterwards.
    static void PerakendeBildirimi();
    // The central bank's rates of the day from aAdres, stored through the
    // connection (a background job's); a failure is a notification.
    static void DovizKurlariniAl(TDataConnection &aBaglanti, const QUrl &aAdres);
    // A background job's message, shown as a notification on the program's thread.
    static void ArkaPlandanBildir(const QString &aBaslik, const QString &aMetin);
    // Today's EK-2D file arrived: the warning whose click opens its import
    // (Ek2dAc) with the file.
    static TNotification Ek2dBildirimi(const QString &aDosya);
    // Opens the EK-2D import window with a file; filled by the wiring.
    static inline THook<std::function<void(const QString &aDosya)>> Ek2dAc;

private:
    std::atomic<bool> FDur{false};
    std::vector<std::thread> FThreads;
};
