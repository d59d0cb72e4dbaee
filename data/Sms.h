/*
 * Stores an SMS template as two strings, with a row version that has no setter here. Neither text
 * setter checks for empty or overlong text.
 */
#pragma once

#include "data/EntityBase.h"

#include <QString>

// SMS template.
class TSms : public TEntityBase {
public:
    static void Map(kalmora::orm::ClassMap<TSms> &m);

    int RowVersion() const { return FRowVersion; }
    QString Izah() const { return FIzah; }
    void SetIzah(const QString &aValue) { FIzah = aValue; }
    QString Icerik() const { return FIcerik; }
    void SetIcerik(const QString &aValue) { FIcerik = aValue; }

private:
    int FRowVersion = 0;
    QString FIzah;
    QString FIcerik;
};
