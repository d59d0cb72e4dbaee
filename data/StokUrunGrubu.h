/*
 * Holds a product group as plain values: the setters store what they are given, with no range
 * check on either rate, and the static Map ties the private fields to the database.
 */
#pragma once

#include "common/ApplicationConsts.h"
#include "data/EntityBase.h"

#include <QString>

// Product group: the VAT rate, type and profit rate a new product of the
// group starts with.
class TStokUrunGrubu : public TEntityBase {
public:
    // A group made this way has an empty name, both rates at 0 and the type stHepsi, from the
    // initialisers below.
    TStokUrunGrubu() = default;
    TStokUrunGrubu(const QString &aAdi, double aKdvOrani, TStokTipi aStokTipi, double aKarOrani, bool aMajistralIlac);

    static void Map(kalmora::orm::ClassMap<TStokUrunGrubu> &m);

    int RowVersion() const { return FRowVersion; }
    const QString &Adi() const { return FAdi; }
    void SetAdi(const QString &aValue) { FAdi = aValue; }
    double KdvOrani() const { return FKdvOrani; }
    void SetKdvOrani(double aValue) { FKdvOrani = aValue; }
    TStokTipi StokTipi() const { return FStokTipi; }
    void SetStokTipi(TStokTipi aValue) { FStokTipi = aValue; }
    double KarOrani() const { return FKarOrani; }
    void SetKarOrani(double aValue) { FKarOrani = aValue; }
    bool MajistralIlac() const { return FMajistralIlac; }
    void SetMajistralIlac(bool aValue) { FMajistralIlac = aValue; }

private:
    // Callers can only read it; Map registers it as the version field.
    int FRowVersion = 0;
    QString FAdi;
    double FKdvOrani = 0;
    TStokTipi FStokTipi = stHepsi;
    double FKarOrani = 0;
    bool FMajistralIlac = false;
};
