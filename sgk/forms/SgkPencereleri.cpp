#include "sgk/forms/SgkPencereleri.h"

#include "sgk/forms/FHastaEReceteKimlik.h"
#include "ui/FRepoForm.h"
#include "ui/WindowRegistry.h"

THookRegistrations TSgkPencereleri::Register()
{
    THookRegistrations r;
    // The patient card's "Teslim TC" and "E-Reçeteler".
    r << PencereKaydet<TFHastaEReceteKimlik>(QStringLiteral("TFHastaEReceteKimlik"));
    return r;
}
