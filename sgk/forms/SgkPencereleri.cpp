#include "sgk/forms/SgkPencereleri.h"

#include "sgk/forms/FCetasReceteFaturaListesi.h"
#include "sgk/web/FCetasMajReceteGiris.h"
#include "ui/FRepoForm.h"
#include "ui/WindowRegistry.h"

THookRegistrations TSgkPencereleri::Register()
{
    THookRegistrations r;
    r << PencereKaydet<TFCetasReceteFaturaListesi>(QStringLiteral("TFCetasReceteFaturaListesi"));
    r << PencereKaydet<TFCetasMajReceteGiris>(QStringLiteral("TFCetasMajReceteGiris"));
    return r;
}
