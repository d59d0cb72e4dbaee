/*
 * Describes a counted row that belongs to a count line and is identified by serial number, lot
 * number or expiry date. The row refers back to its TStokSayim, which keeps the rows in a list
 * mapped by that reference.
 */
#pragma once

#include "data/EntityBase.h"

#include <QDateTime>
#include <QString>

class TStok;
class TStokSayim;

// One counted serial, lot or expiry row of a count line.
class TStokSayimSeriMiad : public TEntityBase {
public:
    TStokSayimSeriMiad() = default;
    // Serial number, barcode and lot number are all strings, and their order differs from that of
    // the fields, so check it at each call.
    TStokSayimSeriMiad(TStok *aStok, const QString &aSeriNo, const QString &aBarkod, const QString &aPartiNo,
                       const QDateTime &aMiadTarihi, double aAdet);

    static void Map(kalmora::orm::ClassMap<TStokSayimSeriMiad> &m);

    int RowVersion() const { return FRowVersion; }
    TStok *Stok() const;
    void SetStok(TStok *aValue);
    const QString &Barkod() const { return FBarkod; }
    void SetBarkod(const QString &aValue) { FBarkod = aValue; }
    const QString &SeriNo() const { return FSeriNo; }
    void SetSeriNo(const QString &aValue) { FSeriNo = aValue; }
    const QDateTime &MiadTarihi() const { return FMiadTarihi; }
    void SetMiadTarihi(const QDateTime &aValue) { FMiadTarihi = aValue; }
    const QString &PartiNo() const { return FPartiNo; }
    void SetPartiNo(const QString &aValue) { FPartiNo = aValue; }
    bool IsMiad() const { return FIsMiad; }
    // The flag is derived in the full constructor only. SetSeriNo() and SetPartiNo() do not touch
    // it, and a default constructed row starts with false.
    void SetIsMiad(bool aValue) { FIsMiad = aValue; }
    double Adet() const { return FAdet; }
    void SetAdet(double aValue) { FAdet = aValue; }
    TStokSayim *StokSayim() const;
    void SetStokSayim(TStokSayim *aValue);

private:
    int FRowVersion = 0;
    kalmora::orm::Lazy<TStok> FStok;
    QString FBarkod;
    QString FSeriNo;
    QDateTime FMiadTarihi;
    QString FPartiNo;
    bool FIsMiad = false;
    double FAdet = 0;
    kalmora::orm::Lazy<TStokSayim> FStokSayim;
};
