#pragma once

#include "data/RaporDto.h"
#include "data/ResmiFaturaDto.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class TEczaneParametreleri;
class TProgramParametreleri;
class TResmiFaturaService;

// The month's SGK invoice as Medula's invoice pages show it, turned into the
// pharmacy's issued invoice, the e-archive portal's record and the
// e-document numbers Medula asks for. The windows read the page; these
// rules take what was read.
class TMedulaFatura {
public:
    // "SGK2025000000123" → series "SGK2025", number 123. False (and nothing
    // set) for a text that is not a valid e-document number.
    static bool NumarayiAyir(const QString &aFaturaNo, QString &aSeriNo, int &aNo);

    // The next paper number of a series; the series it used comes back in aSeri.
    using TSiradakiNo = std::function<int(QString &aSeri)>;
    // The issued invoice of the page's group. Raises Exception with the
    // parameter message when the receiving institution card is not set.
    static TResmiFaturaDto SgkFaturasi(const TFaturaBilgiDto &aBilgi, const TFaturaUstBilgiDto &aUst,
                                       const TEczaneParametreleri &aParametreler, const TSiradakiNo &aSiradakiNo);
    // Stores it through the issued-invoice service; the same statement
    // number again updates the invoice it stored.
    static TResmiFaturaDto Aktar(TResmiFaturaService &aService, const TFaturaBilgiDto &aBilgi,
                                 const TFaturaUstBilgiDto &aUst);

    // The e-archive portal's record for the buyer SGK: one line per VAT
    // group that has an amount (8 % and 10 % fields at 10 %, 18 % and 20 %
    // at 20 %), one for the pharmacy's service fee, each net of VAT and
    // rounded to 2 decimals; the note with the page's figures.
    static TEArsivPortalDto EArsivKaydi(const TFaturaBilgiDto &aBilgi, const TFaturaUstBilgiDto &aUst,
                                        const QString &aIban, const QString &aSicilNo);

    // The date an e-invoice number is asked for: today, in January the date
    // typed on the "Fatura Sonlandırma" page (the year may be the previous
    // one). None with aHata set when the page is not open or, in January,
    // no date was typed (aGkk picks the button's wording).
    static std::optional<QDate> NumaraTarihi(const QDate &aBugun, bool aSonlandirmaSayfasi,
                                             const QString &aGirilenTarih, bool aGkk, QString &aHata);
    // The GKK series the number needs; the parameter message when it is not set.
    static QString GkkSeriEksigi(const TProgramParametreleri &aParametreler);
    // The year of the period chosen on the "Fatura Sonlandırma" page (its
    // first four characters); 0 when they are not a year.
    static int SecilenYil(const QString &aSecilenDeger);

    static QString SayfaAcikOlmaliMesaji();
};
