#include "invoice/forms/CariPencereleri.h"

#include "invoice/forms/FCari.h"
#include "prescription/forms/KartAlanlari.h"
#include "ui/WindowRegistry.h"

void TCariPencereleri::Register()
{
    PencereKaydet<TFCari>(QStringLiteral("TFCari"), QStringLiteral("tanımlar.caritanımları"));
}

void TCariPencereleri::Unregister()
{
    TWindowRegistry::Instance().Unregister(QStringLiteral("TFCari"));
}
