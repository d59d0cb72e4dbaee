#pragma once

// The summary of the quantity on hand (table STOK_BAKIYE), kept by database
// triggers with every movement: the rebuild tool and the check against the
// movements.

#include "platform/orm/Connection.h"

#include <QList>

struct TStokBakiyeFarki {
    int StokId = 0;
    double OzetBakiye = 0;
    double HareketBakiye = 0;
};

class TStokBakiyeOzeti {
public:
    // Sums the summary again from the movements (writes are held meanwhile).
    // Returns the number of products summed.
    static int YenidenOlustur(kalmora::orm::Connection &aConnection);
    // The products whose summary differs from their movements; empty when it is right.
    static QList<TStokBakiyeFarki> Farklar(kalmora::orm::Connection &aConnection);
    // Locks the product list's kept rows and then the summary rows of the
    // given products until the end of the open transaction, each in product
    // id order (a missing summary row is made first).
    // A save that writes its lines in several statements takes them here
    // first: two saves that share products then wait for each other instead
    // of locking them in their own line orders and deadlocking.
    static void Kilitle(kalmora::orm::Connection &aConnection, QList<int> aStokIdleri);
};
