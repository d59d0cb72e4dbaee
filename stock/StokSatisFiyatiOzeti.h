#pragma once

// The sale price in force per product (table STOK_SATIS_FIYATI), kept by
// database triggers with every price row: the rebuild tool, the step that
// moves on the rows a dated price has overtaken, and the check against the
// price rows.

#include "platform/orm/Connection.h"

#include <QDateTime>
#include <QList>

struct TStokSatisFiyatiFarki {
    int StokId = 0;
    int OzetFiyatId = 0;     // the kept row in force (0: none)
    int FiyatId = 0;         // the row the price rows say (0: none)
    QDateTime OzetSonraki;   // the kept next change (null: none)
    QDateTime Sonraki;       // the next change the price rows say
};

class TStokSatisFiyatiOzeti {
public:
    // Computes the summary again from the price rows (price writes are held
    // meanwhile). Returns the number of products with a sale price.
    static int YenidenOlustur(kalmora::orm::Connection &aConnection);
    // Computes again the products whose kept row a dated price has overtaken
    // by now (the lists read those products' price rows until then).
    // Returns their number.
    static int Ilerlet(kalmora::orm::Connection &aConnection);
    // The products whose kept row differs from their price rows; empty when it is right.
    static QList<TStokSatisFiyatiFarki> Farklar(kalmora::orm::Connection &aConnection);
};
