#pragma once

#include "data/KullaniciService.h"
#include "data/TevziTipService.h"
#include "invoice/CariService.h"
#include "prescription/DoktorService.h"
#include "prescription/HastaService.h"
#include "prescription/KurumService.h"
#include "stock/StokService.h"
#include "platform/orm/SaveAll.h"

#include <memory>
#include <type_traits>
#include <vector>

// The services the transfer saves through: the data layer's own, without
// their save checks (attribute, entity and SaveValidate) — the old program's
// data goes across as it is; transactions, numbering and error translation
// stay.
template <class S>
class TAktarimServisi : public S {
public:
    TAktarimServisi() { Denetimsiz(); }
    explicit TAktarimServisi(kalmora::orm::ObjectManager &aManager) : S(aManager) { Denetimsiz(); }

    using TNesne = std::remove_pointer_t<decltype(std::declval<S &>().Entity())>;

    // A new card as New makes it (the service's defaults set), for the
    // caller to fill and hand to KaydetHepsi.
    std::unique_ptr<TNesne> Yeni()
    {
        auto e = std::make_unique<TNesne>();
        this->AfterNew(e.get());
        return e;
    }
    // New cards stored together, a few statements for thousands, with the
    // service's error translation; the manager holds them from then on.
    void KaydetHepsi(std::vector<std::unique_ptr<TNesne>> &aNesneler)
    {
        this->RunSave([&] { kalmora::orm::SaveAll(this->ObjectManager(), aNesneler); });
    }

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
