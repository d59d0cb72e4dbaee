#pragma once

#include "data/EntityBase.h"

class TFatura;

// The reference from a return invoice to an invoice it returns. Reached
// only through the invoice's list.
class TFaturaOwnerIade : public TEntityBase {
public:
    TFaturaOwnerIade();
    TFaturaOwnerIade(const QDateTime &aTarih, const QString &aFisNumarasi);

    static void Map(kalmora::orm::ClassMap<TFaturaOwnerIade> &m);

    int RowVersion() const { return FRowVersion; }
    const QDateTime &Tarih() const { return FTarih; }
    void SetTarih(const QDateTime &aValue) { FTarih = aValue; }
    const QString &FisNumarasi() const { return FFisNumarasi; }
    void SetFisNumarasi(const QString &aValue) { FFisNumarasi = aValue; }

private:
    int FRowVersion = 0;
    QDateTime FTarih = kalmora::orm::EmptyDateTime();
    QString FFisNumarasi;
    // Key of the invoice's list (FATURA_FIS_ID); the list is one-directional,
    // so the link has no accessor.
    kalmora::orm::Lazy<TFatura> FFatura;
};
