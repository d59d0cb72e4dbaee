#pragma once

#include "common/Hook.h"
#include "db/ReportDesigns.h"
#include "db/SeriBilgileriRaporu.h"
#include "db/StoredFiles.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class QTimer;
class TChatServer;
class TLorealPosting;
class TReleaseCheck;
class TStok;
class TStokUrunGrubu;
class TUlkeSehirIlceSemtMahalleService;

namespace kalmora::orm {
class ObjectManager;
}

// Run when the user clicks a notification.
using TFuncOfNotificationClick = std::function<void()>;

// The main data module: what many windows share and what needs a home
// outside every window. One instance, made by the program block before the
// start-up checks and freed at program end; no global reaches it: its owner
// hands it to the main window, and the wiring (app/wiring) hands what the
// layers below need of it (its stores, its schema flag, ...) to them.
// Main thread only.
class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(QObject *aParent = nullptr);
    ~TDM() override;

    // --- queries ---------------------------------------------------------------
    // The data version this program expects.
    static int ExeDBVersion();
    // True when the pharmacy parameters hold a device-tracking token that is
    // neither empty nor blank.
    static bool IsUtsReadyToUse();
    // Written by the start-up schema check, read by the main window.
    bool DatabaseSchemeIsValid() const { return FDatabaseSchemeIsValid; }
    void SetDatabaseSchemeIsValid(bool aValue) { FDatabaseSchemeIsValid = aValue; }

    // --- notifications -----------------------------------------------------------
    // Each shows one pop-up (through the installed interaction) and returns
    // at once; aTimeOut in seconds. Only the callback of the last
    // notification is kept: a click on any pop-up runs it once.
    void ShowNotification(const QString &aTitle, const QString &aMessage, const QColor &aColor, int aTimeOut,
                          int aHeight, TFuncOfNotificationClick aOnClick = {});
    void ShowInfoNotification(const QString &aTitle, const QString &aHint, int aTimeOut,
                              TFuncOfNotificationClick aOnClick = {});
    void ShowSuccessNotification(const QString &aTitle, const QString &aHint, int aTimeOut, int aHeight,
                                 TFuncOfNotificationClick aOnClick = {});
    void ShowErrorNotification(const QString &aTitle, const QString &aHint, int aTimeOut,
                               TFuncOfNotificationClick aOnClick = {});
    void ShowWarningNotification(const QString &aTitle, const QString &aHint, int aTimeOut,
                                 TFuncOfNotificationClick aOnClick = {});

    // --- the one chat window -------------------------------------------------------
    // Makes the chat window (owner: this module, the name/value pairs) and
    // shows, raises or minimises it; the main window's layer provides both.
    struct TChatFormFactory {
        std::function<QObject *(TDM *aOwner, const QVariantList &aValues)> Create;
        std::function<void(QObject *aForm, bool aShowWhenNotShown, bool aBringToTop)> Present;
    };
    static inline THook<TChatFormFactory> ChatFormFactory;
    // The chat window, made on first need; nullptr while no factory is set.
    QObject *GetSharedChatForm(bool aShowWhenNotShown, bool aBringToTop, const QVariantList &aValues = {});
    QObject *SharedUserChat() const { return FSharedUserChat; }

    // --- stored default files and designs --------------------------------------------
    TStoredFiles &mxsGenel() { return FGenel; }
    TStoredFiles &mxsDokumler() { return FDokumler; }
    TStoredFiles &mxsRaporlar() { return FRaporlar; }

    // The report layer hands over its design table; until then no design is copied.
    static inline THook<TRaporTasarimDeposuFactory> RaporTasarimDeposuFactory;
    // Copy the default designs into the design table on the main computer
    // only: without overwrite only the missing ones, with it every one.
    // Designs the stores do not hold yet are skipped.
    void StoreReportDesignsToDatabase(bool aOverwrite);
    void StoreFormReportDesignsToDatabase(bool aOverwrite);
    // Looks for section.design in the report store, then in the document
    // store, and writes it over the table's design. Not found: "Uyarı" with
    // "[section.design] Bulunamadı!" and false.
    // aConnection: the table on that connection (the upgrade's, in its
    // worker thread); nullptr: on the program's connection.
    bool StoreDesignsToDatabase(const QString &aSection, const QString &aDesign,
                                kalmora::orm::Connection *aConnection = nullptr);
    // True when the design was written.
    bool StoreDesign(const TStoredFiles &aStore, const QString &aSection, bool aOverwrite, const QString &aDesign,
                     kalmora::orm::Connection *aConnection = nullptr);

    // --- address data import -----------------------------------------------------------
    // Writes the stored address list beside the program, adds the countries,
    // cities and districts it lacks with a progress window, says so and
    // deletes the file. A database error reaches the caller and leaves the
    // file where it is.
    void UlkeSehirMahalleSemtBilgileriniGuncelle();
    // The stored address list on the caller's manager (a new database's
    // creating transaction), without a window; false when the list is missing.
    // aIlerleme hears each line done of how many.
    bool AdresVerileriniAktar(kalmora::orm::ObjectManager &aManager,
                              const std::function<void(int aSatir, int aToplam)> &aIlerleme = {});

    // The lines of an address list (UTF-8, a BOM and CR LF allowed).
    static QStringList AdresSatirlari(const QByteArray &aContent);
    // Adds what the lines name and the service lacks; aProgress gets the
    // line's position (1 …) and its text before the line is handled.
    static void AdresListesiniIsle(TUlkeSehirIlceSemtMahalleService &aService, const QStringList &aLines,
                                   const std::function<void(int, const QString &)> &aProgress = {});

    static const QString AdresListesiAdi;      // "UlkeSehirIlceSemtMahalle"
    static const QString AdresListesiDosyasi;  // "UlkeSehirIlceSemtMahalle.txt"

    // --- chat server, sell-out posting, release check ------------------------------------
    // Starts the chat server on the main computer (called when the module is
    // made); false when it did not start.
    bool ActivateChatServer();
    TChatServer &ChatServer() { return *FChatServer; }
    // Posts one waiting sell-out file per tick; the stock side starts it once
    // the L'Oréal product list is loaded.
    QTimer *TimerLoreal() const;
    TLorealPosting &LorealPosting() { return *FLorealPosting; }
    // Downloads the release list and the files it names (main computer only).
    void CheckNewReleases(bool aForceCheck, bool aShowNotifications);
    TReleaseCheck &ReleaseCheck() { return *FReleaseCheck; }

    // --- data-correction tools ---------------------------------------------------------
    void SeriAdediniStokAdedineAta(TStok *aStok, TStokUrunGrubu *aUrunGrubu);
    bool ReceteliSatistanOlusanHataliCKBHareketleriDuzeltme();
    bool HKPFarkindanOlusanHataliCKBHareketleriniDuzeltme();
    // The serial, batch and expiry list of a document through the design
    // "TSeri.SeriBilgileri"; raises while no report preview is installed.
    void SeriBilgileriYazdir(const QList<TRaporSeriMiadDto> &aSeriler, const TRaporHastaDto *aHasta,
                             const TRaporKurumDto *aKurum);

private:
    void NotificationClicked();

    bool FDatabaseSchemeIsValid = false;
    TFuncOfNotificationClick FNotificationClick;
    QPointer<QObject> FSharedUserChat;
    TStoredFiles FGenel;
    TStoredFiles FDokumler;
    TStoredFiles FRaporlar;
    std::unique_ptr<TChatServer> FChatServer;
    std::unique_ptr<TLorealPosting> FLorealPosting;
    std::unique_ptr<TReleaseCheck> FReleaseCheck;
};
