/*
 * Holds one row of a stock count as stored values: the product, quantities, price, amount and a
 * list of serial rows. The values do not depend on each other: SetSayimMiktar(8) leaves
 * FarkMiktar() and Tutar() as they were, so the caller has to set those too. Map() describes the
 * private fields to the mapper.
 */
#pragma once

#include "data/EntityBase.h"

class TStok;
class TStokSayimSeriMiad;

// One counted product of a stock count; owns the serial rows counted for it.
class TStokSayim : public TEntityBase {
public:
    TStokSayim() = default;
    // Five doubles follow each other, so swapped arguments compile unnoticed.
    TStokSayim(TStok *aStok, double aMiktar, double aFiyat, double aSayimMiktar, double aFarkMiktar, double aTutar);

    static void Map(kalmora::orm::ClassMap<TStokSayim> &m);

    int RowVersion() const { return FRowVersion; }
    TStok *Stok() const;
    void SetStok(TStok *aValue);
    double Miktar() const { return FMiktar; }
    void SetMiktar(double aValue) { FMiktar = aValue; }
    double Fiyat() const { return FFiyat; }
    void SetFiyat(double aValue) { FFiyat = aValue; }
    double SayimMiktar() const { return FSayimMiktar; }
    void SetSayimMiktar(double aValue) { FSayimMiktar = aValue; }
    double FarkMiktar() const { return FFarkMiktar; }
    void SetFarkMiktar(double aValue) { FFarkMiktar = aValue; }
    double Tutar() const { return FTutar; }
    void SetTutar(double aValue) { FTutar = aValue; }
    // Returns the list itself, not a copy, so callers change it in place.
    kalmora::orm::List<TStokSayimSeriMiad> &SeriMiadHareketleri() { return FSeriMiadHareketleri; }

private:
    int FRowVersion = 0;
    kalmora::orm::Lazy<TStok> FStok;
    double FMiktar = 0;
    double FFiyat = 0;
    double FSayimMiktar = 0;
    double FFarkMiktar = 0;
    double FTutar = 0;
    kalmora::orm::List<TStokSayimSeriMiad> FSeriMiadHareketleri;
};
