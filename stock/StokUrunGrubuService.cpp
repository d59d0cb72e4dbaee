/*
 * Finds product groups by name and makes the missing ones. Both constructors give the base class a
 * predicate that names Kod as the property its save validation skips, and GetAddUrunGrubu makes
 * its groups without a code.
 */
#include "stock/StokUrunGrubuService.h"

#include "data/StokUrunGrubu.h"

using kalmora::orm::Prop;

namespace {
bool kodAtla(const QString &aName)
{
    return aName == QLatin1String("Kod");
}
} // namespace

TStokUrunGrubuService::TStokUrunGrubuService() : TServiceBase()
{
    SetSkipSaveValidate(kodAtla);
}

TStokUrunGrubuService::TStokUrunGrubuService(kalmora::orm::ObjectManager &aManager) : TServiceBase(aManager)
{
    SetSkipSaveValidate(kodAtla);
}

TStokUrunGrubu *TStokUrunGrubuService::GetByAdi(const QString &aAdi)
{
    if (aAdi.isEmpty())
        return nullptr;
    // Should two groups share a name, the lowest Id wins, and UniqueResult gets one row at most.
    return GetAll().Where(Prop(QStringLiteral("Adi")) == aAdi).OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}

TStokUrunGrubu *TStokUrunGrubuService::GetAddUrunGrubu(const QString &aAdi, double aKdvOrani, double aKarOrani,
                                                       TStokTipi aStokTipi)
{
    if (TStokUrunGrubu *g = GetByAdi(aAdi))
        return g;
    auto g = std::make_unique<TStokUrunGrubu>(aAdi, aKdvOrani, aStokTipi, aKarOrani, false);
    Save(g.get());
    return g.release();
}

TStokUrunGrubuService::~TStokUrunGrubuService() = default;
