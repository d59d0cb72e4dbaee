/*
 * Matches each medicine of a prescription to its active ingredient entries through a
 * caller-supplied test, then marks differences in dose or period on the medicine itself. Renk
 * later turns those marks into a row colour, so Kontrol has to run first.
 */
#include "report/data/RaporluIlacKontrol.h"

#include "data/Stok.h"
#include "stock/StokService.h"

namespace RaporluIlacKontrol {

void Kontrol(TReceteDto &aRecete, const TSgkKoduEslesir &aEslesir)
{
    for (TReceteIlacItemDto &ilac : aRecete.IlacItems) {
        for (const TReceteEtkenMaddeItemDto &etken : aRecete.EtkenMaddeItems) {
            if (etken.Kodu.isEmpty() || !aEslesir(ilac.Barkod, etken.Kodu))
                continue;
            // The loop goes on after a match, so the last matching ingredient sets the code and
            // row; a mark from an earlier one stays.
            ilac.SGKKodu = etken.Kodu;
            ilac.RowIndex = etken.RowIndex;
            // A decimal comma and a decimal point write the same dose.
            const auto doz = [](QString aMetin) { return aMetin.replace(QLatin1Char(','), QLatin1Char('.')); };
            if (ilac.KullanimMiktar != etken.KullanimMiktar || doz(ilac.KullanimDozuIzah) != doz(etken.KullanimDozuIzah)) {
                ilac.Aciklama = KDozFarkli;
                ilac.Durum = rikDoz;
            }
            // Checked after the dose, so when both differ the period's text and state remain.
            if (ilac.PeriyotIndex != etken.PeriyotIndex) {
                ilac.Aciklama = KPeriyotFarkli;
                ilac.Durum = rikPeriyot;
            }
        }
    }
}

void Kontrol(TReceteDto &aRecete, TStokService &aStokService)
{
    Kontrol(aRecete, [&aStokService](const QString &aBarkod, const QString &aSgkKodu) {
        return aStokService.GetStokSgkKodu(aStokService.GetByBarkodWithFirst(aBarkod), aSgkKodu);
    });
}

std::optional<QColor> Renk(const TReceteIlacItemDto &aIlac)
{
    // An empty code means no ingredient matched, hence no colour.
    if (aIlac.SGKKodu.isEmpty())
        return std::nullopt;
    return aIlac.Durum == rikDoz || aIlac.Durum == rikPeriyot ? QColor(255, 0, 0) : QColor(128, 255, 0);
}

} // namespace RaporluIlacKontrol
