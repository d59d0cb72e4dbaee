/*
 * Holds the values of one issued-invoice line and its two links, to the invoice and to a
 * TCariBase. Quantity, rate, price, amounts and texts are plain stored values, while the links are
 * lazy references behind out-of-line accessors. Nothing is computed in this header: each inline
 * setter changes its own field only.
 */
#pragma once

#include "data/EntityBase.h"

// Forward declarations only: code that reaches into either object through the pointers below needs
// that class's own header.
class TCariBase;
class TResmiFatura;

// One line of an issued invoice. The product is kept by its id only.
class TResmiFaturaHareket : public TEntityBase {
public:
    TResmiFaturaHareket();

    static void Map(kalmora::orm::ClassMap<TResmiFaturaHareket> &m);

    int RowVersion() const { return FRowVersion; }
    const QString &Aciklama() const { return FAciklama; }
    void SetAciklama(const QString &aValue) { FAciklama = aValue; }
    int StokId() const { return FStokId; }
    void SetStokId(int aValue) { FStokId = aValue; }
    double Miktar() const { return FMiktar; }
    // Leaves the amounts as they are: with Fiyat 10 and Tutar 20, setting Miktar to 3 keeps Tutar
    // at 20 until the caller sets it.
    void SetMiktar(double aValue) { FMiktar = aValue; }
    double KdvOrani() const { return FKdvOrani; }
    void SetKdvOrani(double aValue) { FKdvOrani = aValue; }
    double Fiyat() const { return FFiyat; }
    void SetFiyat(double aValue) { FFiyat = aValue; }
    double KdvsizTutar() const { return FKdvsizTutar; }
    void SetKdvsizTutar(double aValue) { FKdvsizTutar = aValue; }
    double KdvTutar() const { return FKdvTutar; }
    void SetKdvTutar(double aValue) { FKdvTutar = aValue; }
    double Tutar() const { return FTutar; }
    void SetTutar(double aValue) { FTutar = aValue; }
    const QString &Notlar() const { return FNotlar; }
    void SetNotlar(const QString &aValue) { FNotlar = aValue; }
    TResmiFatura *ResmiFatura() const;
    void SetResmiFatura(TResmiFatura *aValue);
    TCariBase *Cari() const;
    void SetCari(TCariBase *aValue);

private:
    int FRowVersion = 0;
    QString FAciklama;
    int FStokId = 0;
    double FMiktar = 0;
    double FKdvOrani = 0;
    double FFiyat = 0;
    double FKdvsizTutar = 0;
    double FKdvTutar = 0;
    double FTutar = 0;
    QString FNotlar;
    kalmora::orm::Lazy<TResmiFatura> FResmiFatura;
    kalmora::orm::Lazy<TCariBase> FCari;
};
