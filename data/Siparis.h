/*
 * Holds an order's date and its lazy link to the account; the order itself keeps no list of its
 * lines.
 */
#pragma once

#include "data/EntityBase.h"

#include <QDateTime>

class TCari;

// A purchase order to a wholesaler; its lines refer to it.
class TSiparis : public TEntityBase {
public:
    // An order made this way has a null QDateTime until SetTarih or the ORM fills it.
    TSiparis() = default;
    TSiparis(TCari *aCari, const QDateTime &aTarih);

    static void Map(kalmora::orm::ClassMap<TSiparis> &m);

    int RowVersion() const { return FRowVersion; }
    const QDateTime &Tarih() const { return FTarih; }
    void SetTarih(const QDateTime &aValue) { FTarih = aValue; }
    TCari *Cari() const;
    void SetCari(TCari *aValue);

private:
    int FRowVersion = 0;
    QDateTime FTarih;
    kalmora::orm::Lazy<TCari> FCari;
};
