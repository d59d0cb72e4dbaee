/*
 * Registers the columns of TEFaturaDepo with the ORM and unwraps its two references, held as Lazy,
 * into plain pointers for the callers.
 */
#include "data/EFaturaDepo.h"

#include "data/CariBase.h"
#include "data/CariSube.h"
#include "data/ValidationAttributes.h"

TEFaturaDepo::TEFaturaDepo(TCariBase *aCari)
{
    SetCari(aCari);
}

void TEFaturaDepo::Map(kalmora::orm::ClassMap<TEFaturaDepo> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    MapControlName(ORM_FIELD(m, FDepoAdi), QStringLiteral("edtDepoAdi"));
    MapControlName(ORM_FIELD(m, FCari).Eager(), QStringLiteral("sbeCari"));
    // Loaded with its row like FCari, since GetBrowseList reads both for each row it lists.
    ORM_FIELD(m, FSube).Eager();
}

TCariBase *TEFaturaDepo::Cari() const
{
    return FCari.Get();
}

void TEFaturaDepo::SetCari(TCariBase *aValue)
{
    FCari.Set(aValue);
}

TCariSube *TEFaturaDepo::Sube() const
{
    return FSube.Get();
}

void TEFaturaDepo::SetSube(TCariSube *aValue)
{
    FSube.Set(aValue);
}
