#include "sgk/forms/SgkPencereleri.h"

#include "ui/WindowRegistry.h"

THookRegistrations TSgkPencereleri::Register()
{
    THookRegistrations r;
    return r;
}
