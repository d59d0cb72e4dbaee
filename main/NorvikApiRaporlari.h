#pragma once

// The two reports the program sends the maker after a login: the
// pharmacy's customer information (once, until the maker confirms it) and
// the product usage (at every start). Background login jobs: they wait for
// the web API on a thread of their own, never on the program's.

#include "common/Hook.h"
#include "main/NorvikApiService.h"

class TEczaneParametreleri;
class TProgramParametreleri;

namespace NorvikApiRaporlari {

TReqAddUpdateInformationDto MusteriBilgisi(const TEczaneParametreleri &aEczane, const TProgramParametreleri &aProgram,
                                           const QString &aMusteriNo);
TReqSetProductUsageDto UrunKullanimi(const TEczaneParametreleri &aEczane, const QString &aMusteriNo,
                                     const QString &aSurum);

// Sends the customer information unless the maker's own installation
// ("NORVIK") or aIniDosyasi records it as sent ("Config"/"Gonderildi_1" =
// "1"), which a confirmed answer writes. True when sent and confirmed now.
bool MusteriBilgisiGonder(TNorvikApiService &aApi, const TEczaneParametreleri &aEczane,
                          const TProgramParametreleri &aProgram, const QString &aMusteriNo, const QString &aIniDosyasi);

// The login jobs "MusteriBilgisi" and "UrunKullanimi" on the installation's
// API host and customer number (nothing while either is unset).
[[nodiscard]] THookRegistrations Register();

} // namespace NorvikApiRaporlari
