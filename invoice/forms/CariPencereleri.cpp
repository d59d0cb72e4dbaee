#include "invoice/forms/CariPencereleri.h"

#include "invoice/forms/FCari.h"
#include "prescription/forms/KartAlanlari.h"
#include "ui/WindowRegistry.h"

THookRegistrations TCariPencereleri::Register()
{
    THookRegistrations r;
    r << PencereKaydet<TFCari>(QStringLiteral("TFCari"), QStringLiteral("tanımlar.caritanımları"));
    return r;
}
