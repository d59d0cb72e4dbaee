#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TConnectionConfiguration;
class TDataConnection;

// What a transfer run leaves while it works, and what it keeps after: its
// new database (<database>_aktarim_<stamp>_<n>) and the private copy of the
// old file (a "kalmora-aktarim-*" folder of the temporary folder), both
// owned by the run while it lives — the database by an advisory lock on the
// server's maintenance database, the folder by a file lock — so that one
// killed leaves them to the next run or start, which removes them; and the
// program's databases kept by successful runs (<database>_eski_<stamp>).
class TAktarimArtiklari {
public:
    // Held by a run for its new database, from before its creation to the
    // run's end (the lock goes with the connection).
    class TSahiplik {
    public:
        explicit TSahiplik(std::unique_ptr<TDataConnection> aBaglanti);
        ~TSahiplik();

    private:
        std::unique_ptr<TDataConnection> FBaglanti;
    };
    // Raises Exception when the lock cannot be taken.
    static std::unique_ptr<TSahiplik> Sahiplen(const TConnectionConfiguration &aAyarlar, const QString &aVeritabani);

    // The beginning of the run's new databases for these settings.
    static QString AraVeritabaniOneki(const TConnectionConfiguration &aAyarlar);

    // Drops the new databases of runs that no running transfer owns and
    // removes the folders of old-file copies nobody holds (a folder without
    // its lock only when older than an hour: it may be being made). Returns
    // what went (databases, folders). Raises Exception when the server
    // cannot be reached.
    static QStringList Temizle(const TConnectionConfiguration &aAyarlar);
    // The folders' part alone, in aKlasor (the temporary folder).
    static QStringList KlasorleriTemizle(const QString &aKlasor);

    // One kept copy of the program's database.
    struct TEskiKopya {
        QString Ad;
        QDateTime Tarih; // when it was put aside
        qint64 Boyut = 0; // bytes
    };
    // Newest first. Raises Exception.
    static QList<TEskiKopya> EskiKopyalar(const TConnectionConfiguration &aAyarlar);
    // Drops one of them; a name that is no kept copy of these settings
    // raises Exception and drops nothing.
    static void EskiKopyaSil(const TConnectionConfiguration &aAyarlar, const QString &aAd);
};
