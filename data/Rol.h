/*
 * Describes a role as a stored entity that also offers its code through IHaveKod, so that code
 * working on that interface can read and set it.
 */
#pragma once

#include "data/EntityBase.h"
#include "data/HaveKod.h"

#include <QString>

// Role; roles form a tree through UstRolId (0 for a top role).
class TRol : public TEntityBase, public IHaveKod {
public:
    TRol() = default;
    TRol(const QString &aAdi, int aUstRolId);

    static void Map(kalmora::orm::ClassMap<TRol> &m);

    int RowVersion() const { return FRowVersion; }
    QString Adi() const { return FAdi; }
    void SetAdi(const QString &aValue) { FAdi = aValue; }
    QString Kod() const override { return FKod; }
    void SetKod(const QString &aValue) override { FKod = aValue; }
    int UstRolId() const { return FUstRolId; }
    // Changes the parent id only. FKod keeps the old path, so a role moved in the tree needs
    // SetKod as well.
    void SetUstRolId(int aValue) { FUstRolId = aValue; }

private:
    int FRowVersion = 0;
    QString FAdi;
    QString FKod;
    int FUstRolId = 0;
};
