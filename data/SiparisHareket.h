/*
 * Carries one order line as plain numbers plus lazy links to its product and order. The amounts
 * are stored as given: no setter checks a range or recomputes another field.
 */
#pragma once

#include "data/EntityBase.h"

class TSiparis;
class TStok;

// One line of a purchase order.
class TSiparisHareket : public TEntityBase {
public:
    static void Map(kalmora::orm::ClassMap<TSiparisHareket> &m);

    int RowVersion() const { return FRowVersion; }
    double Fiyat() const { return FFiyat; }
    void SetFiyat(double aValue) { FFiyat = aValue; }
    double Verilen() const { return FVerilen; }
    void SetVerilen(double aValue) { FVerilen = aValue; }
    double EczaciKari() const { return FEczaciKari; }
    void SetEczaciKari(double aValue) { FEczaciKari = aValue; }
    double Kdv() const { return FKdv; }
    void SetKdv(double aValue) { FKdv = aValue; }
    double MalFazlasi() const { return FMalFazlasi; }
    void SetMalFazlasi(double aValue) { FMalFazlasi = aValue; }
    TStok *Stok() const;
    void SetStok(TStok *aValue);
    TSiparis *Siparis() const;
    void SetSiparis(TSiparis *aValue);

private:
    int FRowVersion = 0;
    // The amounts start at 0. SetStok copies nothing from the product into them, so whoever builds
    // the line fills them in.
    double FFiyat = 0;
    double FVerilen = 0;
    double FEczaciKari = 0;
    double FKdv = 0;
    double FMalFazlasi = 0;
    kalmora::orm::Lazy<TStok> FStok;
    kalmora::orm::Lazy<TSiparis> FSiparis;
};
