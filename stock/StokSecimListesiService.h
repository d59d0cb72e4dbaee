#pragma once

// The rows of the product selection list: the filtered products with their
// first barcode and quantity on hand, by name. Built as one parameterised
// statement, so that a list can read it a page at a time.

#include "platform/orm/ObjectManager.h"

#include <QList>
#include <QString>
#include <QVariantList>

struct TStokSecimListesiSorgusu {
    QString Sql;
    QVariantList Params;
};

// The filters of the product selection list; -1 (0 for the prescription
// type) means "any".
struct TStokSecimListesiFiltresi {
    QString SearchText;
    int SearchType = 1; // 1 starts, 2 contains, 3 ends, 4 equals (as contains)
    QString Durum;      // "T", "F" or empty for all
    int EtkenMaddeId = -1;
    int AtcKoduId = -1;
    int FirmaId = -1;
    int UrunGrubuId = -1;
    int RafId = -1;
    int ReceteTipi = 0;
};

class TGetStokSecimListesiService {
public:
    explicit TGetStokSecimListesiService(kalmora::orm::ObjectManager &aManager) : FManager(aManager) {}

    // Columns ID, BARKOD, URUNADI, BAKIYE. The text matches the name or, when
    // it has a digit, any of the ten barcodes (Turkish letters without regard
    // to case); a
    // scanned data-matrix code is reduced to its product code first; blanks
    // of the text are kept; the user's % _ \ match themselves.
    static TStokSecimListesiSorgusu GetStokSecimListesiSorgusu(const TStokSecimListesiFiltresi &aFiltre);
    // The ids of the rows, in order (tests and benchmarks).
    QList<int> GetStokSecimListesiIds(const TStokSecimListesiFiltresi &aFiltre);

    kalmora::orm::Connection &GetConnection() const { return FManager.GetConnection(); }

private:
    kalmora::orm::ObjectManager &FManager;
};
