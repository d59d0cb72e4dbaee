#pragma once

#include "common/Hook.h"

#include <QString>
#include <functional>

namespace kalmora::orm {
class Connection;
}

// The code steps of the upgrade ladder's second phase: changes that go
// through the services (parameter models, rights of roles and users, stored
// report designs) rather than through SQL. Their services work on the
// connection handed in (the upgrade's own, in its worker thread); they write
// the same values when run again. The program's cached parameters are not
// reloaded here: the upgrade does that on the program's thread afterwards.
class TUpgradeCodeSteps {
public:
    // Carries out code step 2 to 18.
    static void Run(int codeStep, kalmora::orm::Connection &aConnection);

    // Report designs come with the main data module, a layer above; it
    // registers how one design is stored on the given connection. Without
    // one the design steps do nothing.
    using TStoreDesign =
        std::function<bool(kalmora::orm::Connection &connection, const QString &section, const QString &design)>;
    static inline THook<TStoreDesign> StoreDesignsToDatabase;

    // Adds the right below its parent to every role and every user that holds
    // the parent right.
    static void YetkiEkle(kalmora::orm::Connection &aConnection, const QString &parentKod, const QString &kod, const QString &caption, bool granted);
    // The medicine profit bands of 1129 and KarOraniFiyataGore.
    static void IlaclardaKarOraniVeYuzdeleriniGuncelle(kalmora::orm::Connection &aConnection);
};
