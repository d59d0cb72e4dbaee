#include "edoc/forms/EBelgePencereleri.h"

#include "edoc/EBelgeTools.h"
#include "edoc/forms/FEBelgeSeriNoUret.h"
#include "edoc/forms/FGIBCariDetay.h"
#include "edoc/forms/FFaturaYazdir.h"
#include "edoc/forms/FKesilenFaturalar.h"
#include "edoc/forms/FKurumFaturasi.h"
#include "edoc/forms/FResmiFaturaSec.h"
#include "ui/FRepoForm.h"

THookRegistrations TEBelgePencereleri::Register()
{
    THookRegistrations r;
    // An invoice too old for a day-coded series asks for one.
    r << EBelgeTools::SeriNoUret.Install(&TFEBelgeSeriNoUret::SeriNoSor);
    // The cards' "Adres Sorgula": the taxpayer lookup, by class name.
    r << PencereKaydet<TFGIBCariDetay>(QStringLiteral("TFGIBCariDetay"));
    r << PencereKaydet<TFFaturaYazdir>(QStringLiteral("TFFaturaYazdir"));
    r << PencereKaydet<TFKesilenFaturalar>(QStringLiteral("TFKesilenFaturalar"), QStringLiteral("satışlar.kesilenfaturalar"));
    r << PencereKaydet<TFKurumFaturasi>(QStringLiteral("TFKurumFaturasi"));
    r << PencereKaydet<TFResmiFaturaSec>(QStringLiteral("TFResmiFaturaSec"));
    return r;
}
