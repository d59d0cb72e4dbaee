#pragma once

#include "data/RaporDto.h"
#include "data/ResmiFaturaDto.h"
#include "sgk/SayfaGoruntusu.h"

#include <functional>

class TResmiFaturaService;

// The period's invoice of the social-security medical-supply portal, read
// from its "Evrak Bilgileri" table and issued as the pharmacy's e-invoice.
class TTibbiMalzemeFatura {
public:
    // Raises Exception without the table.
    static TMedicalFaturaDto Oku(const TSayfaGoruntusu &aDoc);

    // The next e-invoice sequence of a series at a date (TResmiFaturaService::GetEBelgeNumber).
    using TNumara = std::function<int(const QDateTime &aTarih, const QString &aSeri)>;
    // The invoice of the period; a VAT rate other than 10 or 20 is refused.
    static TResmiFaturaDto Olustur(const TMedicalFaturaDto &aFatura, int aKurumId, double aKdvOrani,
                                   const QString &aBasSeri, const TNumara &aNumara);

    // Reads the page and stores its invoice through the issued-invoice
    // service with the pharmacy's and the program's parameters; the same
    // period again updates the invoice it stored.
    static TResmiFaturaDto Aktar(TResmiFaturaService &aService, const TSayfaGoruntusu &aDoc);
};
