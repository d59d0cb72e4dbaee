#pragma once

#include "data/EntityBase.h"

#include <QDateTime>
#include <QString>

// Exchange rate of a currency on a date.
class TDoviz : public TEntityBase {
public:
    TDoviz() = default;
    TDoviz(const QDateTime &aTarih, const QString &aKodu, const QString &aAdi, double aDeger);

    static void Map(kalmora::orm::ClassMap<TDoviz> &m);

    int RowVersion() const { return FRowVersion; }
    QDateTime Tarih() const { return FTarih; }
    void SetTarih(const QDateTime &aValue) { FTarih = aValue; }
    QString Kodu() const { return FKodu; }
    void SetKodu(const QString &aValue) { FKodu = aValue; }
    QString Adi() const { return FAdi; }
    void SetAdi(const QString &aValue) { FAdi = aValue; }
    double Deger() const { return FDeger; }
    void SetDeger(double aValue) { FDeger = aValue; }

private:
    int FRowVersion = 0;
    QDateTime FTarih = kalmora::orm::EmptyDateTime();
    QString FKodu;
    QString FAdi;
    double FDeger = 0;
};
