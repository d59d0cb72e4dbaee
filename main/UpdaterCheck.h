#pragma once

#include <QString>
#include <functional>

// The start-up's look at the upgrade folder: newer program files that wait
// there are put in place by the updater, which the program starts and then
// ends for. A newer updater itself is put in place first (the updater cannot
// replace its own running file).
class TUpdaterCheck {
public:
    enum TResult {
        GoOn,           // nothing to do, or a message was shown: start normally
        UpdaterStarted, // the program must end now
    };

    static QString ProgramFileName();  // "Kalmora"
    static QString UpdaterFileName();  // "Updater"
    // The updater of an installed release (the Debian package), beside the
    // program: it checks a waiting release's signature and digests itself
    // ("--check") and switches whole releases; the upgrade folder's loose
    // files play no part then.
    static QString ReleaseUpdaterFileName(); // "kalmora-updater"

    // aProgramPath and aUpgradePath with a trailing "/". aStart starts a
    // program without waiting (the desktop's "open"); false when it failed.
    static TResult Run(const QString &aProgramPath, const QString &aUpgradePath,
                       const std::function<bool(const QString &aProgram)> &aStart);

    // Copies the waiting updater over the program folder's one (through a
    // temporary file and a rename) and removes it from the upgrade folder.
    static bool PutUpdaterInPlace(const QString &aProgramPath, const QString &aUpgradePath);
};
