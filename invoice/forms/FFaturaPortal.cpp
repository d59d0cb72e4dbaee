// The purchase return's hand-over to the tax authority's e-archive portal:
// the saved invoice's account and one line per VAT rate (the rate's VAT
// base, two decimals with "."), to the portal window by class name.

#include "invoice/forms/FFatura.h"
#include "stock/forms/PencereAraclari.h"

#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/Cari.h"
#include "data/Fatura.h"
#include "data/GrupBase.h"
#include "data/RaporDto.h"
#include "data/StokHareket.h"
#include "invoice/FaturaService.h"
#include "stock/StokHareketiDto.h"
#include "ui/FRepoForm.h"
#include "ui/FormResult.h"
#include "ui/WindowRegistry.h"

#include <QDir>
#include <QFile>
#include <QMap>

// Needs a loaded entity, which btnEArsivPortalClick checks beforehand. Account fields keep their
// defaults when the invoice's account is not a TCari.
TEArsivPortalDto TFFatura::EArsivPortalKaydi()
{
    TEArsivPortalDto d;
    TFatura *f = FFaturaService->Entity();
    if (const auto *cari = dynamic_cast<const TCari *>(f->Cari())) {
        d.VergiNo = cari->VergiNosu();
        d.Unvani = cari->HesapUnvani();
        if (const TIlce *ilce = cari->Ilce())
            d.Ilce = ilce->Aciklama();
    }
    d.FaturaTipi = pftIade;
    d.Tarih = f->Tarih();
    // Bases are summed per rate before rounding, so cents are not lost line by line. The map sorts
    // by rate, which also orders the lines.
    QMap<double, double> matrah;
    for (const TStokHareket *h : f->StokHareketleri().Items())
        matrah[h->KdvOrani()] += h->KdvMatrahi();
    for (auto it = matrah.cbegin(); it != matrah.cend(); ++it) {
        // Rates whose total is zero or negative give no line.
        if (!(it.value() > 0))
            continue;
        const QString oran = QString::number(it.key());
        // Bases of 100.00 and 50.50 at rate 20 become one line "Fatura Tutarı %20" with quantity
        // "1" and amount "150.50".
        d.SatirList.push_back({QStringLiteral("Fatura Tutarı %") + oran, QStringLiteral("1"),
                               QString::number(Tools::RoundDecimal(it.value(), 2), 'f', 2), QStringLiteral("0"), oran});
    }
    return d;
}

void TFFatura::btnEArsivPortalClick()
{
    const TFatura *f = FFaturaService->Entity();
    // An id of 0 or less means the invoice has not been stored yet.
    if (!f || f->Id() <= 0) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Önce faturayı kaydediniz."));
        return;
    }
    if (FFaturaService->GetStokHareketleri().empty())
        return;
    PencereAraclari::EArsivPortalaAktar(this, std::make_unique<TEArsivPortalDto>(EArsivPortalKaydi()));
}
