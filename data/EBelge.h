/*
 * Holds one incoming document in memory as private fields behind plain getters and setters, with
 * no validation or calculation of its own. Map hands those same fields to the ORM, so a field
 * added here is stored only once it is also registered there. The numeric fields start at zero and
 * the date at the ORM's empty value, so a new object is defined before anything is set.
 */
#pragma once

#include "common/ApplicationConsts.h"
#include "data/EntityBase.h"

#include <QDateTime>
#include <QString>

// An incoming electronic document of the integrator inbox.
class TEBelge : public TEntityBase {
public:
    static void Map(kalmora::orm::ClassMap<TEBelge> &m);

    // Read only for callers: the value is mapped as the version field, and changing it by hand
    // would upset that bookkeeping.
    int RowVersion() const { return FRowVersion; }
    QString UUID() const { return FUUID; }
    void SetUUID(const QString &aValue) { FUUID = aValue; }
    QString FaturaNo() const { return FFaturaNo; }
    void SetFaturaNo(const QString &aValue) { FFaturaNo = aValue; }
    QDateTime Tarih() const { return FTarih; }
    void SetTarih(const QDateTime &aValue) { FTarih = aValue; }
    QString GondericiFirma() const { return FGondericiFirma; }
    void SetGondericiFirma(const QString &aValue) { FGondericiFirma = aValue; }
    QString GondericiVKN() const { return FGondericiVKN; }
    void SetGondericiVKN(const QString &aValue) { FGondericiVKN = aValue; }
    QString EFinansBelgeNo() const { return FEFinansBelgeNo; }
    void SetEFinansBelgeNo(const QString &aValue) { FEFinansBelgeNo = aValue; }
    int EFinansBelgeSiraNo() const { return FEFinansBelgeSiraNo; }
    void SetEFinansBelgeSiraNo(int aValue) { FEFinansBelgeSiraNo = aValue; }
    int DurumKodu() const { return FDurumKodu; }
    void SetDurumKodu(int aValue) { FDurumKodu = aValue; }
    QString DurumAciklama() const { return FDurumAciklama; }
    void SetDurumAciklama(const QString &aValue) { FDurumAciklama = aValue; }
    TEFaturaSenaryo Senaryo() const { return FSenaryo; }
    void SetSenaryo(TEFaturaSenaryo aValue) { FSenaryo = aValue; }
    QString FaturaTipi() const { return FFaturaTipi; }
    void SetFaturaTipi(const QString &aValue) { FFaturaTipi = aValue; }
    double ToplamTutar() const { return FToplamTutar; }
    void SetToplamTutar(double aValue) { FToplamTutar = aValue; }

private:
    int FRowVersion = 0;
    QString FUUID;
    QString FFaturaNo;
    // Starts as the ORM's own empty date rather than a default QDateTime, which would be invalid.
    QDateTime FTarih = kalmora::orm::EmptyDateTime();
    QString FGondericiFirma;
    QString FGondericiVKN;
    QString FEFinansBelgeNo;
    int FEFinansBelgeSiraNo = 0;
    int FDurumKodu = 0;
    QString FDurumAciklama;
    // Ordinal 0 is cast explicitly, so the field never starts with an indeterminate value.
    TEFaturaSenaryo FSenaryo = TEFaturaSenaryo(0);
    QString FFaturaTipi;
    double FToplamTutar = 0;
};
