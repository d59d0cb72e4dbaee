/*
 * Carries one row's id, date and two amounts as plain values, with setters that check nothing.
 */
#pragma once

#include <QDateTime>
#include <QString>

// One row of the bulk expiry-date entry; not stored.
class TMiadListItem {
public:
    TMiadListItem() = default;
    // The initialisers follow the order in which the fields are declared, not that of the
    // parameters.
    TMiadListItem(int aId, const QDateTime &aMiadTarihi, double aMiktar, double aCikisMiktar)
        : FId(aId), FMiktar(aMiktar), FCikisMiktar(aCikisMiktar), FMiadTarihi(aMiadTarihi)
    {
    }

    int Id() const { return FId; }
    void SetId(int aValue) { FId = aValue; }
    double Miktar() const { return FMiktar; }
    void SetMiktar(double aValue) { FMiktar = aValue; }
    double CikisMiktar() const { return FCikisMiktar; }
    void SetCikisMiktar(double aValue) { FCikisMiktar = aValue; }
    const QDateTime &MiadTarihi() const { return FMiadTarihi; }
    void SetMiadTarihi(const QDateTime &aValue) { FMiadTarihi = aValue; }

private:
    int FId = 0;
    double FMiktar = 0;
    double FCikisMiktar = 0;
    // Invalid until set, so a default-built row has no date.
    QDateTime FMiadTarihi;
};
