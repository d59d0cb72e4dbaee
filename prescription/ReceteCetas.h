#pragma once

// The prescription window's Cetas steps that are rules, not window work:
// the required fields of a send, the request built from the prescription,
// the prisoner's patient card and the prison's institution card made from
// the entitlement answer, and a Cetas call run in a worker (the window stays
// live; the prescription's connection stays on the window's thread).

#include "prescription/CetasIstemcisi.h"

#include <QString>

#include <functional>
#include <memory>

class TRecete;
class THasta;
class TKurum;
class TReceteService;

namespace ReceteCetas {

// The GLN every prison institution card carries.
inline const QString CezaeviGLN = QStringLiteral("8680001001798");

// "[Kurum]\r\n[TC Kimlik]\r\n[Doktor]\r\n[Reçete No]\r\n" for the missing
// ones, followed by "Boş Geçilemez !"; empty when none is missing.
QString EksikAlanlar(bool aKurum, bool aHasta, bool aDoktor, const QString &aIslemNo);

// The request of the prescription as it stands: header and one line per
// stock line, with a data-matrix line per pack of a product that is not
// device-tracked.
TReqReceteDto Istek(TRecete &aRecete);

struct THukumluKartlari {
    THasta *Hasta = nullptr;
    TKurum *Kurum = nullptr;
};
// The prison as an institution (made only when no card has its Cetas id;
// an existing card is kept as it is) and the prisoner's patient card (found
// by the identity number or made), on the service's manager.
THukumluKartlari HukumluKartlari(TReceteService &aService, const TRespHukumluHakSahipligiDto &aHak,
                                  const QString &aTcKimlikNo);

// Runs aIs with a new client in a worker behind the progress window and
// returns what it returned; raises "CETAS servisi kurulu değil!" while no
// client is installed, and what the client raised.
template <class R>
std::unique_ptr<R> Cagir(const QString &aBilgi, const std::function<std::unique_ptr<R>(ICetasService &)> &aIs);
void CalistirIsci(const QString &aBilgi, const std::function<void(ICetasService &)> &aIs);

template <class R>
std::unique_ptr<R> Cagir(const QString &aBilgi, const std::function<std::unique_ptr<R>(ICetasService &)> &aIs)
{
    std::unique_ptr<R> r;
    CalistirIsci(aBilgi, [&](ICetasService &c) { r = aIs(c); });
    return r;
}

} // namespace ReceteCetas
