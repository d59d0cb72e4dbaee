#pragma once

// Wastage and expired goods taken out of stock (type 8), one document per
// day; its serialised medicines are deactivated in drug tracking through
// the document's tracking bridge.

#include "data/ZayiatRepository.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/StokFisService.h"

#include <memory>

class TZayiatService : public TStokFisService<TZayiat, TZayiatRepository> {
public:
    using Base = TStokFisService<TZayiat, TZayiatRepository>;
    using Base::Base;

    // A new numbered wastage document.
    void New(TStokFisTipi aFisTipi, bool aGetKayitNumarasi) override;
    void New() override { New(sftZayiat, true); }
    void Load(int aEntityId) override;

    // A wastage document of that calendar day (the lowest id); nullptr for none.
    TZayiat *GetZayiatByTarih(const QDateTime &aTarih);
    // Sends the deactivation (code aItsTip, "40" when empty) of every serial
    // movement of the current document, already notified ones too; returns
    // the request with its results, untouched when there was nothing to send.
    std::unique_ptr<TITSIslemleriDto> ZayiatITSBildir(const QString &aItsTip);
};

extern template class TStokFisService<TZayiat, TZayiatRepository>;
