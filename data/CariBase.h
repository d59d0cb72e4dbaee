/*
 * Keeps the fields common to the card classes and offers them through inline accessors, while Map
 * describes their storage. Derived classes set the code through SetKod, since the fields are
 * private, and extend this mapping with their own.
 */
#pragma once

#include "common/ApplicationConsts.h"
#include "data/EntityBase.h"
#include "data/HaveKod.h"

#include <QDateTime>
#include <QString>

// What every card shares: code, state and e-invoice registration. Current accounts,
// institutions, patients and doctors extend it in tables of their own keyed by CARI_ID.
class TCariBase : public TEntityBase, public IHaveKod {
public:
    // Needed beside the constructor below, which would suppress the implicit one.
    TCariBase() = default;
    // Explicit, so a QString is never turned into a card silently.
    explicit TCariBase(const QString &aKod);

    static void Map(kalmora::orm::ClassMap<TCariBase> &m);

    // Read-only: the field is mapped as the ORM's version, not as an ordinary value.
    int RowVersion() const { return FRowVersion; }
    int FbId() const { return FFbId; }
    void SetFbId(int aValue) { FFbId = aValue; }
    bool Durum() const { return FDurum; }
    void SetDurum(bool aValue) { FDurum = aValue; }
    // Implements IHaveKod, so code that knows only that interface can read and set a card's code.
    QString Kod() const override { return FKod; }
    void SetKod(const QString &aValue) override { FKod = aValue; }
    bool EFaturaKullanicisi() const { return FEFaturaKullanicisi; }
    void SetEFaturaKullanicisi(bool aValue) { FEFaturaKullanicisi = aValue; }
    TEFaturaSenaryo EFaturaSenaryo() const { return FEFaturaSenaryo; }
    void SetEFaturaSenaryo(TEFaturaSenaryo aValue) { FEFaturaSenaryo = aValue; }
    QDateTime EFaturaTarih() const { return FEFaturaTarih; }
    void SetEFaturaTarih(const QDateTime &aValue) { FEFaturaTarih = aValue; }
    QString EFaturaAlias() const { return FEFaturaAlias; }
    void SetEFaturaAlias(const QString &aValue) { FEFaturaAlias = aValue; }
    bool FromTheFirstDayOfYear() const { return FFromTheFirstDayOfYear; }
    void SetFromTheFirstDayOfYear(bool aValue) { FFromTheFirstDayOfYear = aValue; }

private:
    int FRowVersion = 0;
    int FFbId = 0;
    // A new card starts with this off; creating code must set it when needed.
    bool FDurum = false;
    QString FKod;
    bool FEFaturaKullanicisi = false;
    TEFaturaSenaryo FEFaturaSenaryo = TEFaturaSenaryo(0);
    // Empty until a date is set, independently of FEFaturaKullanicisi.
    QDateTime FEFaturaTarih = kalmora::orm::EmptyDateTime();
    QString FEFaturaAlias;
    bool FFromTheFirstDayOfYear = false;
};
