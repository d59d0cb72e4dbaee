/*
 * Holds one distribution type as plain values that TTevziTipService fills from its records; the
 * setters store without checks.
 */
#pragma once

#include "data/EntityBase.h"

#include <QString>

// Prescription-distribution type; prescriptions store its TipID.
class TTevziTip : public TEntityBase {
public:
    TTevziTip() = default;
    TTevziTip(int aTipID, const QString &aAdi, bool aIsSira, const QString &aSiraKimde,
              const QString &aSiraIletisim, int aLimit, double aToplam);

    static void Map(kalmora::orm::ClassMap<TTevziTip> &m);

    int RowVersion() const { return FRowVersion; }
    int TipID() const { return FTipID; }
    // Nothing here keeps the number unique, so a caller must be ready for two rows with the same
    // one.
    void SetTipID(int aValue) { FTipID = aValue; }
    QString Adi() const { return FAdi; }
    void SetAdi(const QString &aValue) { FAdi = aValue; }
    bool IsSira() const { return FIsSira; }
    void SetIsSira(bool aValue) { FIsSira = aValue; }
    QString SiraKimde() const { return FSiraKimde; }
    void SetSiraKimde(const QString &aValue) { FSiraKimde = aValue; }
    QString SiraIletisim() const { return FSiraIletisim; }
    void SetSiraIletisim(const QString &aValue) { FSiraIletisim = aValue; }
    int Limit() const { return FLimit; }
    void SetLimit(int aValue) { FLimit = aValue; }
    double Toplam() const { return FToplam; }
    void SetToplam(double aValue) { FToplam = aValue; }

private:
    int FRowVersion = 0;
    // Separate from the entity's own Id. TTevziTipService answers nullptr for a type id below 1,
    // so a row left at 0 cannot be looked up by it.
    int FTipID = 0;
    QString FAdi;
    bool FIsSira = false;
    QString FSiraKimde;
    QString FSiraIletisim;
    // Limit and total are stored side by side; this class does not compare them.
    int FLimit = 0;
    double FToplam = 0;
};
