#pragma once

#include "data/EntityBase.h"

#include <QByteArray>
#include <QString>

// A stored report design: section (the class name of the window or a dotted
// name of the printout), design name and the design itself. At most one row
// per section and name.
class TRaporTasarim : public TEntityBase {
public:
    TRaporTasarim() = default;
    TRaporTasarim(const QString &aBolumu, const QByteArray &aTasarim, const QString &aAdi)
        : FBolumu(aBolumu), FAdi(aAdi), FTasarim(aTasarim)
    {
    }
    static void Map(kalmora::orm::ClassMap<TRaporTasarim> &m);

    int RowVersion() const { return FRowVersion; }
    QString Bolumu() const { return FBolumu; }
    void SetBolumu(const QString &aValue) { FBolumu = aValue; }
    QString Adi() const { return FAdi; }
    void SetAdi(const QString &aValue) { FAdi = aValue; }
    QByteArray Tasarim() const { return FTasarim; }
    void SetTasarim(const QByteArray &aValue) { FTasarim = aValue; }

private:
    int FRowVersion = 0;
    QString FBolumu;
    QString FAdi;
    QByteArray FTasarim;
};
