/*
 * Extends the stock document with address and tax details, stored totals, e-document state and
 * three lists of dependent rows. The accessors only read or write their own field, so nothing here
 * keeps related values in step; the calling code must do that. Map ties the fields to their
 * columns.
 */
#pragma once

#include "data/StokFis.h"

// Forward declarations are enough here because the lists are only handed out by reference; code
// that works with the rows includes their headers.
class TEvrakKapamaHareket;
class TFaturaOwnerIade;
class TFaturaVade;

// Purchase and purchase-return invoices and delivery notes, and retail
// sales (table FATURA).
class TFatura : public TStokFis {
public:
    TFatura();
    explicit TFatura(TCariBase *aCari);

    // Lists only the members declared in this class and names TStokFis as the base for the rest. A
    // new field is not stored until it gets a line in Map.
    static void Map(kalmora::orm::ClassMap<TFatura> &m);

    bool IsIrsaliye() const { return FIsIrsaliye; }
    void SetIsIrsaliye(bool aValue) { FIsIrsaliye = aValue; }
    const QString &Adres1() const { return FAdres1; }
    void SetAdres1(const QString &aValue) { FAdres1 = aValue; }
    const QString &Adres2() const { return FAdres2; }
    void SetAdres2(const QString &aValue) { FAdres2 = aValue; }
    const QString &Ilce() const { return FIlce; }
    void SetIlce(const QString &aValue) { FIlce = aValue; }
    const QString &Sehir() const { return FSehir; }
    void SetSehir(const QString &aValue) { FSehir = aValue; }
    const QString &VergiDairesi() const { return FVergiDairesi; }
    void SetVergiDairesi(const QString &aValue) { FVergiDairesi = aValue; }
    const QString &VergiNumarasi() const { return FVergiNumarasi; }
    void SetVergiNumarasi(const QString &aValue) { FVergiNumarasi = aValue; }
    double ToplamKar() const { return FToplamKar; }
    // A stored figure that is not worked out from the lines, so it must be set again when they
    // change.
    void SetToplamKar(double aValue) { FToplamKar = aValue; }
    const QDateTime &OrtalamaVade() const { return FOrtalamaVade; }
    void SetOrtalamaVade(const QDateTime &aValue) { FOrtalamaVade = aValue; }
    double ToplamOdeme() const { return FToplamOdeme; }
    // Independent of the settlement list: adding a row to EvrakKapamaHareketleri does not change
    // this amount.
    void SetToplamOdeme(double aValue) { FToplamOdeme = aValue; }
    // Returns the member list itself, so a caller's changes act on this invoice. The method is not
    // const, so a const TFatura cannot reach its lists.
    kalmora::orm::List<TEvrakKapamaHareket> &EvrakKapamaHareketleri() { return FEvrakKapamaHareketleri; }
    kalmora::orm::List<TFaturaVade> &VadeHareketleri() { return FVadeHareketleri; }
    kalmora::orm::List<TFaturaOwnerIade> &OwnerFaturaBilgileri() { return FOwnerFaturaBilgileri; }
    TEBelgeTipi EBelgeTipi() const { return FEBelgeTipi; }
    void SetEBelgeTipi(TEBelgeTipi aValue) { FEBelgeTipi = aValue; }
    TEBelgeGonderimSekli EBelgeGonderimSekli() const { return FEBelgeGonderimSekli; }
    void SetEBelgeGonderimSekli(TEBelgeGonderimSekli aValue) { FEBelgeGonderimSekli = aValue; }
    bool EBelgeGonderildi() const { return FEBelgeGonderildi; }
    // Sets the flag alone; the UUID, status text and status code each have their own setter.
    void SetEBelgeGonderildi(bool aValue) { FEBelgeGonderildi = aValue; }
    const QString &EBelgeUUID() const { return FEBelgeUUID; }
    void SetEBelgeUUID(const QString &aValue) { FEBelgeUUID = aValue; }
    const QString &EBelgeDurum() const { return FEBelgeDurum; }
    void SetEBelgeDurum(const QString &aValue) { FEBelgeDurum = aValue; }
    int EBelgeDurumKodu() const { return FEBelgeDurumKodu; }
    void SetEBelgeDurumKodu(int aValue) { FEBelgeDurumKodu = aValue; }
    const QString &DepoEFaturaNo() const { return FDepoEFaturaNo; }
    void SetDepoEFaturaNo(const QString &aValue) { FDepoEFaturaNo = aValue; }
    bool IsIptal() const { return FIsIptal; }
    // Marks the invoice only; totals, lists and e-document fields keep their values.
    void SetIsIptal(bool aValue) { FIsIptal = aValue; }
    TKdvDurumu KdvDurumu() const { return FKdvDurumu; }
    void SetKdvDurumu(TKdvDurumu aValue) { FKdvDurumu = aValue; }
    // The VAT withheld by the pharmacy on a withholding invoice; the total
    // payable to the seller is the lines' total less it.
    double TevkifatTutari() const { return FTevkifatTutari; }
    void SetTevkifatTutari(double aValue) { FTevkifatTutari = aValue; }

private:
    bool FIsIrsaliye = false;
    QString FAdres1;
    QString FAdres2;
    QString FIlce;
    QString FSehir;
    QString FVergiDairesi;
    QString FVergiNumarasi;
    double FToplamKar = 0;
    // Starts from the ORM's empty date, like the audit times in TEntityBase, whichever constructor
    // runs.
    QDateTime FOrtalamaVade = kalmora::orm::EmptyDateTime();
    double FToplamOdeme = 0;
    kalmora::orm::List<TEvrakKapamaHareket> FEvrakKapamaHareketleri;
    kalmora::orm::List<TFaturaVade> FVadeHareketleri;
    kalmora::orm::List<TFaturaOwnerIade> FOwnerFaturaBilgileri;
    // Neither constructor sets the enum fields, so without these initializers a new invoice would
    // hold indeterminate values.
    TEBelgeTipi FEBelgeTipi = ebtEArsiv;
    TEBelgeGonderimSekli FEBelgeGonderimSekli = bgsKagit;
    bool FEBelgeGonderildi = false;
    QString FEBelgeUUID;
    QString FEBelgeDurum;
    int FEBelgeDurumKodu = 0;
    QString FDepoEFaturaNo;
    bool FIsIptal = false;
    TKdvDurumu FKdvDurumu = kdvDahil;
    // Starts at 0, so the payable total equals the lines' total until an amount is set: lines of
    // 1200 with 100 withheld leave 1100 payable.
    double FTevkifatTutari = 0;
};
