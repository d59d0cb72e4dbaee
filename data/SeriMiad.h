#pragma once

#include "common/ApplicationConsts.h"
#include "data/EntityBase.h"

class TStok;

// One serial number, lot or expiry date of a product (for medicines one
// pack, known by barcode and serial number). It outlives the documents: its
// state follows its last movement.
class TSeriMiad : public TEntityBase {
public:
    TSeriMiad();
    // An expiry-only record when both the serial and the lot number are empty.
    TSeriMiad(TStok *aStok, const QString &aSeriNo, const QString &aBarkod, const QString &aPartiNo,
              const QDateTime &aMiadTarihi, TSeriMiadDurumTipi aSonDurumu, TStokFisTipi aSonHareketBolumu);

    static void Map(kalmora::orm::ClassMap<TSeriMiad> &m);

    int RowVersion() const { return FRowVersion; }
    int FbId() const { return FFbId; }
    void SetFbId(int aValue) { FFbId = aValue; }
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
    TSeriMiadDurumTipi SonDurumu() const { return FSonDurumu; }
    void SetSonDurumu(TSeriMiadDurumTipi aValue) { FSonDurumu = aValue; }
    TStokFisTipi SonHareketBolumu() const { return FSonHareketBolumu; }
    void SetSonHareketBolumu(TStokFisTipi aValue) { FSonHareketBolumu = aValue; }
    bool IsMiad() const { return FIsMiad; }
    void SetIsMiad(bool aValue) { FIsMiad = aValue; }
    bool IsGecici() const { return FIsGecici; }
    void SetIsGecici(bool aValue) { FIsGecici = aValue; }
    bool ITSBildirim() const { return FITSBildirim; }
    void SetITSBildirim(bool aValue) { FITSBildirim = aValue; }

private:
    int FRowVersion = 0;
    int FFbId = 0;
    kalmora::orm::Lazy<TStok> FStok;
    QString FBarkod;
    QString FSeriNo;
    QDateTime FMiadTarihi = kalmora::orm::EmptyDateTime();
    QString FPartiNo;
    TSeriMiadDurumTipi FSonDurumu = smdtHepsi;
    TStokFisTipi FSonHareketBolumu = sftHepsi;
    bool FIsMiad = false;
    bool FIsGecici = false;
    bool FITSBildirim = false;
};
