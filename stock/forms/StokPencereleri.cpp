#include "stock/forms/StokPencereleri.h"

#include "ui/WindowRegistry.h"

void TStokPencereleri::Register()
{
}

void TStokPencereleri::Unregister()
{
}
