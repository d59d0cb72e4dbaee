/*
 * Models a stored right as a code, a name, a granted flag and a parent id, with one subclass for
 * users and one for roles. The common part lives in TYetkiBase, and the subclasses differ in the
 * owner id they add and in their mapping.
 */
#pragma once

#include "data/EntityBase.h"
#include "data/HaveKod.h"

#include <QString>
#include <optional>

// One right of a user or a role; both kinds share the table YETKI, told apart by YETKI_TYPE.
class TYetkiBase : public TEntityBase, public IHaveKod {
public:
    TYetkiBase() = default;
    TYetkiBase(const QString &aKod, const QString &aAdi, int aUstYetkiId);

    static void Map(kalmora::orm::ClassMap<TYetkiBase> &m);

    int RowVersion() const { return FRowVersion; }
    QString Kod() const override { return FKod; }
    void SetKod(const QString &aValue) override { FKod = aValue; }
    QString Adi() const { return FAdi; }
    void SetAdi(const QString &aValue) { FAdi = aValue; }
    bool Yetkili() const { return FYetkili; }
    void SetYetkili(bool aValue) { FYetkili = aValue; }
    // 0 when the row has no parent, as for the catalogue's root.
    int UstYetkiId() const { return FUstYetkiId; }
    void SetUstYetkiId(int aValue) { FUstYetkiId = aValue; }

private:
    int FRowVersion = 0;
    QString FKod;
    QString FAdi;
    // Starts as refused, so a new row grants nothing until SetYetkili(true).
    bool FYetkili = false;
    int FUstYetkiId = 0;
};

// A right granted to one user.
class TKullaniciYetki : public TYetkiBase {
public:
    using TYetkiBase::TYetkiBase;

    static void Map(kalmora::orm::ClassMap<TKullaniciYetki> &m);

    std::optional<int> KullaniciId() const { return FKullaniciId; }
    void SetKullaniciId(std::optional<int> aValue) { FKullaniciId = aValue; }

private:
    // Optional because the column lies in the shared table, where role rows have no user.
    std::optional<int> FKullaniciId;
};

// A right granted to a role.
class TRolYetki : public TYetkiBase {
public:
    using TYetkiBase::TYetkiBase;

    static void Map(kalmora::orm::ClassMap<TRolYetki> &m);

    std::optional<int> RolId() const { return FRolId; }
    void SetRolId(std::optional<int> aValue) { FRolId = aValue; }

private:
    std::optional<int> FRolId;
};
