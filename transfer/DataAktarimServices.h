#pragma once

#include "data/KullaniciService.h"
#include "data/TevziTipService.h"
#include "invoice/CariService.h"
#include "prescription/DoktorService.h"
#include "prescription/HastaService.h"
#include "prescription/KurumService.h"
#include "stock/StokService.h"

// The services the transfer saves through: the data layer's own, without
// their save checks (attribute, entity and SaveValidate) — the old program's
// data goes across as it is; transactions, numbering and error translation
// stay.
template <class S>
class TAktarimServisi : public S {
public:
    TAktarimServisi() { Denetimsiz(); }
    explicit TAktarimServisi(kalmora::orm::ObjectManager &aManager) : S(aManager) { Denetimsiz(); }

private:
    void Denetimsiz()
    {
        this->SetSkipSaveValidate([](const QString &) { return true; });
    }
};

using THastaServiceEx = TAktarimServisi<THastaService>;
using TDoktorServiceEx = TAktarimServisi<TDoktorService>;
using TStokServiceEx = TAktarimServisi<TStokService>;
using TCariServiceEx = TAktarimServisi<TCariService>;
using TKurumServiceEx = TAktarimServisi<TKurumService>;
using TKullaniciServiceEx = TAktarimServisi<TKullaniciService>;
using TTevziTipServiceEx = TAktarimServisi<TTevziTipService>;
