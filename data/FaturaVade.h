#pragma once

#include "data/EntityBase.h"

class TFatura;

// One due date of an invoice. Reached only through the invoice's list.
class TFaturaVade : public TEntityBase {
public:
    TFaturaVade();
    TFaturaVade(const QDateTime &aTarih, double aTutar);

    static void Map(kalmora::orm::ClassMap<TFaturaVade> &m);

    int RowVersion() const { return FRowVersion; }
    const QDateTime &Tarih() const { return FTarih; }
    void SetTarih(const QDateTime &aValue) { FTarih = aValue; }
    double Tutar() const { return FTutar; }
    void SetTutar(double aValue) { FTutar = aValue; }

private:
    int FRowVersion = 0;
    QDateTime FTarih = kalmora::orm::EmptyDateTime();
    double FTutar = 0;
    // Key of the invoice's list (FATURA_FIS_ID); the list is one-directional,
    // so the link has no accessor.
    kalmora::orm::Lazy<TFatura> FFatura;
};
