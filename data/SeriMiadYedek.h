/*
 * Describes the kept copy of a serial: its barcode, serial number, lot and expiry date are stored
 * as values, next to links to the product, institution and patient. There is no link to the
 * TSeriMiad row, so the copy can be read without it.
 */
#pragma once

#include "data/EntityBase.h"

#include <QDateTime>
#include <QString>

class THasta;
class TKurum;
class TStok;

// Kept copy of a serial of a deleted prescription, so that entering the prescription again
// can find it; removed after the days the pharmacy parameters keep them.
class TSeriMiadYedek : public TEntityBase {
public:
    // Leaves both dates as null QDateTime values, where TSeriMiad starts its expiry date from
    // EmptyDateTime.
    TSeriMiadYedek() = default;
    TSeriMiadYedek(TStok *aStok, TKurum *aKurum, const QDateTime &aTarih, const QString &aBarkod,
                   const QString &aSeriNo, const QString &aPartiNo, const QDateTime &aMiadTarihi,
                   const QString &aIslemNo, bool aITSBildirim, THasta *aHasta);

    static void Map(kalmora::orm::ClassMap<TSeriMiadYedek> &m);

    int RowVersion() const { return FRowVersion; }
    const QDateTime &Tarih() const { return FTarih; }
    void SetTarih(const QDateTime &aValue) { FTarih = aValue; }
    const QString &Barkod() const { return FBarkod; }
    void SetBarkod(const QString &aValue) { FBarkod = aValue; }
    const QString &SeriNo() const { return FSeriNo; }
    void SetSeriNo(const QString &aValue) { FSeriNo = aValue; }
    const QString &PartiNo() const { return FPartiNo; }
    void SetPartiNo(const QString &aValue) { FPartiNo = aValue; }
    const QDateTime &MiadTarihi() const { return FMiadTarihi; }
    void SetMiadTarihi(const QDateTime &aValue) { FMiadTarihi = aValue; }
    const QString &IslemNo() const { return FIslemNo; }
    void SetIslemNo(const QString &aValue) { FIslemNo = aValue; }
    // Carries the notification state given to the constructor, so the copy still tells whether the
    // serial had been notified.
    bool ITSBildirim() const { return FITSBildirim; }
    void SetITSBildirim(bool aValue) { FITSBildirim = aValue; }
    TStok *Stok() const;
    void SetStok(TStok *aValue);
    TKurum *Kurum() const;
    void SetKurum(TKurum *aValue);
    THasta *Hasta() const;
    void SetHasta(THasta *aValue);

private:
    int FRowVersion = 0;
    // Date of the copy as handed in by the caller; the class does not fill it from the clock.
    QDateTime FTarih;
    QString FBarkod;
    QString FSeriNo;
    QString FPartiNo;
    QDateTime FMiadTarihi;
    QString FIslemNo;
    bool FITSBildirim = false;
    kalmora::orm::Lazy<TStok> FStok;
    kalmora::orm::Lazy<TKurum> FKurum;
    kalmora::orm::Lazy<THasta> FHasta;
};
