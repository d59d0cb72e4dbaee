/*
 * Holds one measurement as plain fields plus a link to its patient; the setters check nothing, not
 * even that the first pressure exceeds the second.
 */
#pragma once

#include "data/EntityBase.h"

#include <QDateTime>
#include <QString>

// The link needs no more than this name here; TansiyonTakip.cpp includes the full type.
class THasta;

// Blood-pressure measurement of a patient.
class TTansiyonTakip : public TEntityBase {
public:
    static void Map(kalmora::orm::ClassMap<TTansiyonTakip> &m);

    int RowVersion() const { return FRowVersion; }
    QDateTime Tarih() const { return FTarih; }
    void SetTarih(const QDateTime &aValue) { FTarih = aValue; }
    double BuyukTansiyon() const { return FBuyukTansiyon; }
    void SetBuyukTansiyon(double aValue) { FBuyukTansiyon = aValue; }
    double KucukTansiyon() const { return FKucukTansiyon; }
    void SetKucukTansiyon(double aValue) { FKucukTansiyon = aValue; }
    QString Notlar() const { return FNotlar; }
    void SetNotlar(const QString &aValue) { FNotlar = aValue; }
    THasta *Hasta() const;
    void SetHasta(THasta *aValue);

private:
    int FRowVersion = 0;
    // Starts at the mapper's EmptyDateTime, so test an unset date against that value.
    QDateTime FTarih = kalmora::orm::EmptyDateTime();
    double FBuyukTansiyon = 0;
    double FKucukTansiyon = 0;
    QString FNotlar;
    kalmora::orm::Lazy<THasta> FHasta;
};
