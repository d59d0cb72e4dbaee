/*
 * Splits a read code into its parts through Tools::FetchBarcode; Tampondan first cuts the
 * scanner's field text down.
 */
#include "common/Karekod.h"

#include "common/ToolsGS1.h"

TKarekod TKarekod::Coz(const QString &aMetin, int aOkumaTipi)
{
    TKarekod kod;
    kod.Metin = aMetin;
    // Metin is already set, so a blank text is still handed back.
    if (aMetin.trimmed().isEmpty())
        return kod;
    Tools::FetchBarcode(aMetin, aOkumaTipi, kod.Barkod, kod.SeriNo, kod.PartiNo, kod.MiadTarihi);
    kod.Barkod = kod.Barkod.trimmed();
    return kod;
}

TKarekod TKarekod::Tampondan(const QString &aTampon, int aOkumaTipi)
{
    return Coz(Tools::KarekodTamponunuAyikla(aTampon), aOkumaTipi);
}
