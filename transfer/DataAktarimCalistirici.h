#pragma once

#include <QString>

#include <functional>

class TConnectionConfiguration;
class TDataAktarim;

// A whole transfer run as the program makes it: the earlier program's file
// checked and copied, a new database built at the program's data version,
// the interim copy and the steps run on it through connections of this
// thread, and only then the new database put in the place of the
// program's one, the old kept under a dated name. A failed or stopped run
// drops the new database and leaves the program's one as it was.
class TDataAktarimCalistirici {
public:
    // Runs in the calling thread (the window's worker). Returns the name the
    // old database is kept under (empty when there was none). Raises
    // Exception with a Turkish message; the run's log tells the steps'.
    // After the switch the web-service password line leaves the user's
    // file; when that is refused, aUyari gets why (the transfer stands).
    // A failed or stopped run hands its new database to aBirak when given
    // (the window drops it after the run has ended: dropping a large one
    // waits for the server's checkpoint); without it, it is dropped here.
    static QString Calistir(const TConnectionConfiguration &aAyarlar, const QString &aFirebirdDosyasi,
                            TDataAktarim &aAktarim, QString *aUyari = nullptr,
                            const std::function<void(const QString &aYeniVeritabani)> &aBirak = {});
    // The message of a run that ended with an error.
    static const QString HataMesaji; // "Aktarım sırasında hata oluştu"
};
