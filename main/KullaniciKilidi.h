#pragma once

#include <QString>
#include <memory>

class TDataConnection;

// One login per user across every workstation: a session-level advisory lock
// of PostgreSQL per user id, held on a connection of its own for as long as
// the user stays logged in. The server releases it when the program or its
// connection dies, so a crashed copy never blocks the next login.
class TKullaniciKilidi {
public:
    // The key space of these locks (first key of the two-key form).
    static constexpr int KilitAlani = 0x4B4C4D41;

    // aConnectionString: the program's database (TDBConnection::ConnectionString).
    TKullaniciKilidi(const QString &aConnectionString, int aKullaniciId);
    ~TKullaniciKilidi();
    TKullaniciKilidi(const TKullaniciKilidi &) = delete;
    TKullaniciKilidi &operator=(const TKullaniciKilidi &) = delete;

    // True when the lock is now held by this object; false when another
    // session holds it. Raises Exception when the server cannot be reached.
    bool Al();
    // Releases the lock and closes its connection.
    void Birak();
    bool Tutuluyor() const { return FTutuluyor; }
    int KullaniciId() const { return FKullaniciId; }

    // The lock of the logged-in user of this copy (none before a login and in Medula mode).
    static TKullaniciKilidi *AktifKilit();
    // Makes aKilit the active lock and releases the one before it.
    static void SetAktifKilit(std::unique_ptr<TKullaniciKilidi> aKilit);

    // "<user> adlı kullanıcı zaten bağlı. Farklı bir Kullanıcı Adı ile giriniz."
    static QString ZatenBagliMesaji(const QString &aKullaniciAdi);

private:
    std::unique_ptr<TDataConnection> FBaglanti;
    int FKullaniciId;
    bool FTutuluyor = false;
};
