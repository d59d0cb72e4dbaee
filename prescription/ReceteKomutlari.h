#pragma once

// What the prescription window and the prescription list do alike with a
// saved prescription: its delete dialogue (one registered at Cetas is removed
// there first, and never deleted here while no Cetas client is installed, so
// its registration is never left behind) and its information receipt. The
// Cetas client and the retail windows' receipt are above this library: the
// wiring installs them.

#include "common/Hook.h"
#include "stock/OkcXmlDto.h"

#include <QString>

#include <functional>
#include <vector>

class TRecete;
class TReceteService;

namespace ReceteKomutlari {

// The removal of a prescription at Cetas: Status 1 is success; Aciklama is
// the service's text.
struct TCetasSilmeCevabi {
    int Status = 0;
    QString Aciklama;
};
using TCetasReceteSil = std::function<TCetasSilmeCevabi(int aCetasReceteId)>;
inline THook<TCetasReceteSil> CetasReceteSil;

// The non-fiscal information receipt (installed by the wiring from the
// retail windows); the commands that print it are disabled while it is empty.
using TBilgiFisiYazici = std::function<void(const TOkcBilgiFisiDto &, const std::vector<TOkcBilgiFisiStokHareketDto> &)>;
inline THook<TBilgiFisiYazici> BilgiFisiYazici;

enum class TSilmeSonucu {
    Vazgecildi,          // nothing changed
    Silindi,             // the prescription is gone
    CetasKaydiKaldirildi // removed at Cetas only; kept here without its Cetas link
};

// The delete after the caller's right, billed and cash-register checks, on a
// prescription freshly read by aService: the question, and for one sent to
// Cetas (while Cetas is active) the removal there first.
TSilmeSonucu Sil(TReceteService &aService, TRecete *aRecete);

// The information receipt of aRecete with aHesapUnvani as the account's
// title; false when no receipt printer is installed. The printer's errors
// are shown as "Bilgi Fişi Hata".
bool BilgiFisiYazdir(TRecete &aRecete, const QString &aHesapUnvani);

} // namespace ReceteKomutlari
