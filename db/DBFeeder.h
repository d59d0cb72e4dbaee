#pragma once

#include "common/Hook.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TDM;
namespace kalmora::orm {
class ObjectManager;
}

// Writes the rows a new database needs before anyone can log in: the data
// version, the two roles with their rights, the first user and the record
// number series; and, on request, demonstration records of every kind.
// No state of its own.
class TDBFeeder {
public:
    // One series of record numbers as a new database gets it.
    struct TKayitNumarasiTanimi {
        QString Anahtar;
        QString OnEk;
        int ToplamUzunluk;
    };

    // A section of sample documents: writes its documents through the
    // document services on the manager, which already holds the sample cards
    // and products (in the sample data's worker thread). Raises at the first
    // failure.
    using TSampleSection = std::function<void(kalmora::orm::ObjectManager &)>;
    // Where the sample data reports its progress: the waiting window's text
    // and position.
    using TSampleProgress = std::function<void(const QString &aText, double aPosition)>;

    static TDBFeeder &GetInstance();

    // The code of the initial user a new database is made with (no
    // password until its first login, every right).
    static const QString IlkKullaniciKodu;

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

    // The document services live in the layers above; each registers the
    // section it writes under its key (SampleDocumentSectionKeys, in the order
    // they run), for as long as the registration lives; a section nobody
    // registered is skipped. Raises std::invalid_argument for an unknown key.
    [[nodiscard]] static THookRegistration SetSampleDocumentSection(const QString &aKey, TSampleSection aSection);
    static const QStringList &SampleDocumentSectionKeys();

    // Fills the database with sample records, section by section, each row
    // saved (and committed) on its own, in a worker thread on a connection of
    // its own (the sections get a manager on it). Each section starts by
    // setting the waiting window's text and position (through aProgress when
    // given; it is called in the worker thread). Any
    // error stops the remaining sections and shows "Sample Feed Exception"
    // with the error text; what was saved stays. False when it stopped.
    // aAdresKaynagi: the main data module whose stored address list is
    // written last; nullptr writes no addresses (a module without the list
    // stops there with the error).
    bool CreateSampleEntities(TDM *aAdresKaynagi, const TSampleProgress &aProgress = {});

private:
    TDBFeeder() = default;
};
