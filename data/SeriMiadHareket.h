/*
 * Describes a movement as a link between two lazily held entities, the serial record and the stock
 * line, plus the kind of movement and its notification state. The movement carries its own
 * notification fields, apart from the flag kept on the serial record itself.
 */
#pragma once

#include "common/ApplicationConsts.h"
#include "data/EntityBase.h"

class TSeriMiad;
class TStokHareket;

// One movement of a serial record on a stock line.
class TSeriMiadHareket : public TEntityBase {
public:
    TSeriMiadHareket();
    // Sets both links and both types; the notification fields and GLNNo are left for their
    // setters.
    TSeriMiadHareket(TStokHareket *aStokHareketi, TSeriMiad *aSeriMiad, TStokFisTipi aHareketFisTipi,
                     TStokHareketTipi aHareketTipi);

    static void Map(kalmora::orm::ClassMap<TSeriMiadHareket> &m);

    int RowVersion() const { return FRowVersion; }
    TSeriMiad *SeriMiad() const;
    // Id of the serial row without loading it; 0 for none or a new row.
    int SeriMiadId() const { return FSeriMiad.Id(); }
    void SetSeriMiad(TSeriMiad *aValue);
    bool ITSBildirim() const { return FITSBildirim; }
    void SetITSBildirim(bool aValue) { FITSBildirim = aValue; }
    bool UTSBildirim() const { return FUTSBildirim; }
    // Sets the flag only; the id that belongs to it is set through SetUTSBildirimId, and neither
    // setter checks the other.
    void SetUTSBildirim(bool aValue) { FUTSBildirim = aValue; }
    const QString &UTSBildirimId() const { return FUTSBildirimId; }
    void SetUTSBildirimId(const QString &aValue) { FUTSBildirimId = aValue; }
    TStokHareketTipi HareketTipi() const { return FHareketTipi; }
    void SetHareketTipi(TStokHareketTipi aValue) { FHareketTipi = aValue; }
    TStokFisTipi HareketFisTipi() const { return FHareketFisTipi; }
    void SetHareketFisTipi(TStokFisTipi aValue) { FHareketFisTipi = aValue; }
    const QString &GLNNo() const { return FGLNNo; }
    void SetGLNNo(const QString &aValue) { FGLNNo = aValue; }
    TStokHareket *StokHareketi() const;
    void SetStokHareketi(TStokHareket *aValue);

private:
    int FRowVersion = 0;
    kalmora::orm::Lazy<TSeriMiad> FSeriMiad;
    bool FITSBildirim = false;
    bool FUTSBildirim = false;
    QString FUTSBildirimId;
    // A movement made by the default constructor carries the shrtHepsi and sftHepsi values until
    // its real types are set.
    TStokHareketTipi FHareketTipi = shrtHepsi;
    TStokFisTipi FHareketFisTipi = sftHepsi;
    QString FGLNNo;
    kalmora::orm::Lazy<TStokHareket> FStokHareketi;
};
