#pragma once

// The e-document numbers: the series of a document from the e-document
// parameters, the day code of a back-dated invoice, the next number of a
// prefix drawn from one sequence for the issued and the sale invoices, and
// the checks of a series the user types for an old invoice. A number is
// always three characters of [A-Z0-9], the year and nine digits; anything
// else is refused before it reaches the tax authority.

#include "common/ApplicationConsts.h"
#include "common/Hook.h"
#include "data/EBelgeDtos.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class TEBelgeSiraBellegi;
class TFatura;
class TFaturaService;
class TProgramParametreleri;
class TResmiFatura;
class TResmiFaturaService;

class EBelgeTools {
public:
    // The series dialog for an invoice too old for a day code: the typed
    // series after its checks, none when the user gave up. Installed by the
    // wiring; without it (no windows) such an invoice gets no number.
    using TSeriNoSor = std::function<std::optional<QString>(const QDateTime &aFaturaTarih)>;
    static inline THook<TSeriNoSor> SeriNoUret;

    // The number of a document: the next of its series (not reserved).
    // Raises the parameter message for a missing series, refuses a future
    // date and a prefix the tax authority would refuse; empty when the
    // dialog was needed and gave nothing.
    static QString GetFaturaNo(const QDateTime &ADate, TEBelgeTipi aEBelgeTipi, TResmiFaturaKurumTipi aKurumTipi,
                               TEBelgeFaturaTipi aEBelgeFaturaTipi);
    static QString GetFaturaNo(TResmiFaturaService &aResmiFaturaService, TFaturaService &aFaturaService,
                               const TProgramParametreleri &aParametreler, const QDate &aBugun, const QDateTime &ADate,
                               TEBelgeTipi aEBelgeTipi, TResmiFaturaKurumTipi aKurumTipi,
                               TEBelgeFaturaTipi aEBelgeFaturaTipi);
    // The number of a stored issued invoice, reserved in the register for it
    // (the one it holds for the series when it has one): the sender's call;
    // a batch passes aBellek (TResmiFaturaService::EBelgeNumarasiAyir).
    // aOncedenEntegratorde given: the number is marked at the integrator in
    // its reservation (the document goes out next), and it tells that the
    // document held a number marked already (returned unchanged).
    static QString FaturaNumarasiAyir(TResmiFaturaService &aResmiFaturaService, TFaturaService &aFaturaService,
                                      const TProgramParametreleri &aParametreler, const QDate &aBugun,
                                      TResmiFatura &aFatura, TEBelgeFaturaTipi aEBelgeFaturaTipi,
                                      TEBelgeSiraBellegi *aBellek = nullptr, bool *aOncedenEntegratorde = nullptr);
    // The same for a stored purchase return, sent as aEBelgeTipi: its
    // return series, reserved in the register under the return's own id.
    static QString IadeNumarasiAyir(TResmiFaturaService &aResmiFaturaService, TFaturaService &aFaturaService,
                                    const TProgramParametreleri &aParametreler, const QDate &aBugun, TFatura &aIade,
                                    TEBelgeTipi aEBelgeTipi, bool *aOncedenEntegratorde = nullptr);

    // The three-character prefix of a document of ADate (may ask the dialog);
    // empty when the dialog gave nothing.
    static QString GetSeriOnEki(TResmiFaturaService &aResmiFaturaService, TFaturaService &aFaturaService,
                                const TProgramParametreleri &aParametreler, const QDate &aBugun,
                                const QDateTime &ADate, TEBelgeTipi aEBelgeTipi, TResmiFaturaKurumTipi aKurumTipi,
                                TEBelgeFaturaTipi aEBelgeFaturaTipi);

    // Day suffix of a back-dated invoice: with tracking "A".."Z" for 0..25
    // days and "1".."9" for 26..34; without tracking "1".."7" for 1..7.
    static QString GetSeriNoSonEk(int aGunFarki, bool aSeriNoTakibi);
    static QString GetSeriNoSonEk(int aGunFarki);
    // 16 characters, characters 8-16 an integer.
    static bool isFaturaNoValid(const QString &aValue);
    // The tax authority's form: three of [A-Z0-9], 20yy and nine digits.
    static bool GibNumarasiGecerli(const QString &aValue);

    // The outgoing lists of e-document management: the issued invoices,
    // then the sale side's purchase returns.
    static std::vector<TEBelgeFaturaDto> GetEFaturaList(TResmiFaturaService &aResmiFaturaService,
                                                        TFaturaService &aFaturaService, bool aGonderildi,
                                                        const QDateTime &aBasTar, const QDateTime &aBitTar);
    static std::vector<TEBelgeArsivDto> GetEArsivList(TResmiFaturaService &aResmiFaturaService,
                                                      TFaturaService &aFaturaService, bool aGonderildi,
                                                      const QDateTime &aBasTar, const QDateTime &aBitTar);

    // The checks of a typed series (upper-cased by the caller): exactly
    // three letters, none of the series parameters (nor a two-letter
    // tracked series it would pass for), no later-dated sent invoice of it in
    // either document table. Returns the message, empty when it passes.
    static QString SeriNoKontrol(const QString &aSeriNo, const QDateTime &aFaturaTarih,
                                 const TProgramParametreleri &aParametreler, TResmiFaturaService &aResmiFaturaService,
                                 TFaturaService &aFaturaService);
};
