/*
 * Holds the date, price, VAT rate and two text numbers of one unit, with links to its product and
 * patient. The accessors pass values straight through, without checks.
 */
#pragma once

#include "data/EntityBase.h"

#include <QDateTime>
#include <QString>

class THasta;
class TStok;

// One row of the owed-drug work list: a unit a prescription took from an owed drug.
class TTempBorcIlac : public TEntityBase {
public:
    TTempBorcIlac() = default;
    TTempBorcIlac(const QDateTime &aTarih, double aFiyat);

    static void Map(kalmora::orm::ClassMap<TTempBorcIlac> &m);

    int RowVersion() const { return FRowVersion; }
    const QDateTime &Tarih() const { return FTarih; }
    void SetTarih(const QDateTime &aValue) { FTarih = aValue; }
    double Fiyat() const { return FFiyat; }
    void SetFiyat(double aValue) { FFiyat = aValue; }
    double KdvOrani() const { return FKdvOrani; }
    void SetKdvOrani(double aValue) { FKdvOrani = aValue; }
    const QString &IslemNo() const { return FIslemNo; }
    void SetIslemNo(const QString &aValue) { FIslemNo = aValue; }
    const QString &SeriNo() const { return FSeriNo; }
    void SetSeriNo(const QString &aValue) { FSeriNo = aValue; }
    TStok *Stok() const;
    void SetStok(TStok *aValue);
    THasta *Hasta() const;
    void SetHasta(THasta *aValue);

private:
    int FRowVersion = 0;
    // Unlike the numeric fields it has no initialiser, so after the default constructor it is an
    // invalid QDateTime.
    QDateTime FTarih;
    double FFiyat = 0;
    double FKdvOrani = 0;
    // Text, not a number: TTempBorcIlacService compares it as a string, and FSeriNo likewise.
    QString FIslemNo;
    QString FSeriNo;
    // The accessors of both links are defined in the source file, so this header needs only
    // forward declarations.
    kalmora::orm::Lazy<TStok> FStok;
    kalmora::orm::Lazy<THasta> FHasta;
};
