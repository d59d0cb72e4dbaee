/*
 * Holds one product's figures for order preparation as independent numbers: no setter recalculates
 * another field, so whoever changes one must update those that depend on it.
 */
#pragma once

#include "data/EntityBase.h"

#include <QDateTime>

class TStok;

// One row of the purchase-order preparation work list.
class TTempSiparis : public TEntityBase {
public:
    // Leaves the figures at 0, the date invalid and the product link unset.
    TTempSiparis() = default;
    TTempSiparis(const QDateTime &aTarih, double aHesaplanan, double aFiyat);

    static void Map(kalmora::orm::ClassMap<TTempSiparis> &m);

    // Has no setter, since the value belongs to the mapper, which Map gives the field as the
    // version.
    int RowVersion() const { return FRowVersion; }
    const QDateTime &Tarih() const { return FTarih; }
    void SetTarih(const QDateTime &aValue) { FTarih = aValue; }
    double Fiyat() const { return FFiyat; }
    void SetFiyat(double aValue) { FFiyat = aValue; }
    double Hesaplanan() const { return FHesaplanan; }
    void SetHesaplanan(double aValue) { FHesaplanan = aValue; }
    double Verilen() const { return FVerilen; }
    void SetVerilen(double aValue) { FVerilen = aValue; }
    double Bekleyen() const { return FBekleyen; }
    void SetBekleyen(double aValue) { FBekleyen = aValue; }
    double EczaciKari() const { return FEczaciKari; }
    void SetEczaciKari(double aValue) { FEczaciKari = aValue; }
    double MalFazlasi() const { return FMalFazlasi; }
    void SetMalFazlasi(double aValue) { FMalFazlasi = aValue; }
    TStok *Stok() const;
    void SetStok(TStok *aValue);

private:
    int FRowVersion = 0;
    QDateTime FTarih;
    double FFiyat = 0;
    double FHesaplanan = 0;
    double FVerilen = 0;
    double FBekleyen = 0;
    double FEczaciKari = 0;
    double FMalFazlasi = 0;
    // Reached only through Stok and SetStok, whose bodies sit in the source file with the full
    // TStok type.
    kalmora::orm::Lazy<TStok> FStok;
};
