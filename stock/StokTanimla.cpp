#include "stock/StokTanimla.h"

namespace StokTanimlama {

namespace {

TStokTanimla &kurulu()
{
    static TStokTanimla instance;
    return instance;
}

} // namespace

void SetStokTanimla(TStokTanimla aStokTanimla)
{
    kurulu() = std::move(aStokTanimla);
}

TStokTanimla StokTanimla()
{
    return kurulu();
}

int Tanimla(const QVariantList &aPropNamesAndValues, bool &aNewStok)
{
    aNewStok = false;
    if (!kurulu())
        return -1;
    return kurulu()(aPropNamesAndValues, aNewStok);
}

} // namespace StokTanimlama
