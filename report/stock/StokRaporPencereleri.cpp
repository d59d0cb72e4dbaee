/*
 * Returns an empty registration list, so no window is registered through Register.
 */
#include "report/stock/forms/StokRaporPencereleri.h"

#include "ui/FRepoForm.h"

namespace StokRaporPencereleri {

THookRegistrations Register()
{
    THookRegistrations r;
    return r;
}

} // namespace StokRaporPencereleri
