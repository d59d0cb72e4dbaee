#pragma once

#include "data/EntityBase.h"

// The data version a database has reached; only the first row counts.
class TDBInfo : public TEntityBase {
public:
    TDBInfo() = default;
    explicit TDBInfo(int aDataVersion) : FDataVersion(aDataVersion) {}

    static void Map(kalmora::orm::ClassMap<TDBInfo> &m);

    int RowVersion() const { return FRowVersion; }
    int DataVersion() const { return FDataVersion; }
    void SetDataVersion(int aValue) { FDataVersion = aValue; }

private:
    int FRowVersion = 0;
    int FDataVersion = 0;
};
