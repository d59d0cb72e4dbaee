#pragma once

// The datasets the prescription printouts share: the pharmacy's and the
// period's header, and one set of a prescription's totals.

#include "db/RaporVeriSetiYapici.h"
#include "prescription/ReceteDokum.h"

#include <QList>

class TRecete;
class TReceteService;

namespace ReceteDokumVeriSetleri {

// "Üst Bilgiler": one row.
TRaporVeriSeti UstBilgiler(const TRDOK_UstBilgilerDto &u);
// The back print of one prescription: "Üst Bilgiler", "Reçete Listesi"
// (the prescription with its lines) and "Seri Listesi" (its packs); none
// for a Cetas prescription, whose figures the depot keeps (said so).
QList<TRaporVeriSeti> ReceteArkasi(TReceteService &aReceteService, TRecete *aRecete);
// The totals of one prescription row, each field named with aEk after it.
void Degerler(TRaporVeriSetiYapici &v, const THRD_ReceteAltBilgiItemDto::TDegerler &d, const char *aEk);

} // namespace ReceteDokumVeriSetleri
