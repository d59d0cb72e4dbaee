/*
 * Gathers the positive ids of both lists into two sets before it marks any row, so the work grows
 * with the sum of the list lengths, not with their product.
 */
#include "sgk/CetasReceteKarsilastirma.h"

#include <QSet>

namespace CetasReceteKarsilastirma {

void Karsilastir(std::vector<TRespReceteFaturaListesiItemDto> &aCetas, std::vector<TCetasKendiReceteSatiri> &aKendi)
{
    QSet<int> cetasIdleri, kendiIdleri;
    cetasIdleri.reserve(qsizetype(aCetas.size()));
    kendiIdleri.reserve(qsizetype(aKendi.size()));
    // An id below 1 is "not at Cetas": it matches nothing.
    for (const TRespReceteFaturaListesiItemDto &c : aCetas)
        if (c.ReceteId > 0)
            cetasIdleri.insert(c.ReceteId);
    for (const TCetasKendiReceteSatiri &k : aKendi)
        if (k.Recete.CetasId > 0)
            kendiIdleri.insert(k.Recete.CetasId);
    // Needs no test for ids below 1, since neither set holds one. Rows that share an id are all
    // marked.
    for (TCetasKendiReceteSatiri &k : aKendi)
        if (cetasIdleri.contains(k.Recete.CetasId))
            k.IsExists = true;
    for (TRespReceteFaturaListesiItemDto &c : aCetas)
        if (kendiIdleri.contains(c.ReceteId))
            c.IsExists = true;
}

} // namespace CetasReceteKarsilastirma
