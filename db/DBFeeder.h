#pragma once

#include <QList>
#include <QString>

namespace kalmora::orm {
class ObjectManager;
}

// Writes the rows a new database needs before anyone can log in: the data
// version, the two roles with their rights, the first user and the record
// number series. No state of its own.
class TDBFeeder {
public:
    // One series of record numbers as a new database gets it.
    struct TKayitNumarasiTanimi {
        QString Anahtar;
        QString OnEk;
        int ToplamUzunluk;
    };

    static TDBFeeder &GetInstance();

    // The thirteen series in the order they are written.
    static const QList<TKayitNumarasiTanimi> &KayitNumarasiTanimlari();

    // Writes the initial rows through services on aManager, so that they
    // belong to whatever transaction is open on its connection (the one that
    // creates the database). Raises Exception at the first failure; the
    // caller's rollback then leaves nothing behind.
    void CreateInitialEntities(kalmora::orm::ObjectManager &aManager);

    // The same on the shared connection, in one transaction of its own:
    // either every row is written or none. A failure shows "Initial Feed
    // Exception" with the error text and gives false.
    bool CreateInitialEntities();

private:
    TDBFeeder() = default;
};
