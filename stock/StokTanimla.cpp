/*
 * Hands out the installed routine or runs it, answering -1 while the hook is still empty.
 */
#include "stock/StokTanimla.h"

namespace StokTanimlama {

TStokTanimla StokTanimla()
{
    return *Kurulu;
}

int Tanimla(const QVariantList &aPropNamesAndValues, bool &aNewStok)
{
    aNewStok = false;
    if (!*Kurulu)
        return -1;
    return (*Kurulu)(aPropNamesAndValues, aNewStok);
}

} // namespace StokTanimlama
