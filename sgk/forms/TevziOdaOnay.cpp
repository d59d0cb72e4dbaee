/*
 * Builds the statement's data sets from the rows and the pharmacy's parameters and hands them to
 * the installed report preview, warning instead when there is nothing to show or no preview.
 */
#include "sgk/forms/TevziOdaOnay.h"

#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "prescription/ReceteDto.h"

void TTevziOdaOnay::Yazdir(const QList<TTOD_ReceteBilgiDto> &aSatirlar)
{
    if (aSatirlar.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Dökümü alınacak reçete satırı bulunamadı."));
        return;
    }
    if (!*TSeriBilgileriRaporu::RaporOnizleme) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Rapor önizleme bu kurulumda yok."));
        return;
    }
    // The program may hold no parameters yet, so a default-made set stands in and the data sets
    // can be built either way.
    const TEczaneParametreleri bos;
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    (*TSeriBilgileriRaporu::RaporOnizleme)(TevziListesi::OnayDokumuBolumu, TevziListesi::OnayDokumuTasarimi,
                                           TevziListesi::OnayDokumuVeriSetleri(aSatirlar, p ? *p : bos));
}

void TTevziOdaOnay::Yazdir(TReceteService &aServis, const QList<TReceteDto> &aSecili)
{
    Yazdir(TevziListesi::OnayDokumu(aServis, aSecili));
}
