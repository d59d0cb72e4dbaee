/*
 * Holds a department's name, KDV rate and register number as plain values, with setters that check
 * nothing and store what they are given.
 */
#pragma once

#include "data/EntityBase.h"

#include <QString>

// Cash-register department a product is sold under.
class TStokDepartman : public TEntityBase {
public:
    TStokDepartman() = default;
    TStokDepartman(const QString &aAdi, double aKdvOrani, int aNo);

    static void Map(kalmora::orm::ClassMap<TStokDepartman> &m);

    int RowVersion() const { return FRowVersion; }
    const QString &Adi() const { return FAdi; }
    void SetAdi(const QString &aValue) { FAdi = aValue; }
    double KdvOrani() const { return FKdvOrani; }
    void SetKdvOrani(double aValue) { FKdvOrani = aValue; }
    // Department number on the cash register.
    int No() const { return FNo; }
    void SetNo(int aValue) { FNo = aValue; }

private:
    // Has a getter but no setter; within this class only the mapping exposes it for writing.
    int FRowVersion = 0;
    QString FAdi;
    double FKdvOrani = 0;
    int FNo = 0;
};
