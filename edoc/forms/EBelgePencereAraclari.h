#pragma once

// What the e-document windows share: the integrator of the cached
// parameters, an integrator call run off the GUI thread behind the progress
// window, and the viewer's two watermark images.

#include "edoc/EBelgeEntegratoru.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;
class TResmiFaturaService;

namespace EBelgePencereAraclari {

// The settings of the cached parameters; raises before the parameters are
// loaded. A test sets AyarKaynagi to put its stand-in in their place.
inline std::function<TEntegratorAyarlari()> AyarKaynagi;
TEntegratorAyarlari EntegratorAyarlari();
// The integrator chosen now (EFaturaKullanimTipi); efktKullanilmayacak without parameters.
TEFaturaKullanimTipi EntegratorTipi();

// Makes the chosen integrator's client in a worker thread and runs aIs on it
// there; returns when it ended, raising what it raised. False without an integrator.
bool EntegratordeCalistir(const QString &aBaslik, const std::function<void(IEBelgeEntegratoru &)> &aIs);

// The watermarks as PNG in base64: "TEST" on an 800 × 1100 palette image, "İPTAL" on an 819 × 1199 RGBA one.
const QByteArray &TestFiligrani();
const QByteArray &IptalFiligrani();

// The service's current invoice to a person printed through the preview in
// the design "TFResmiFatura.SahisFaturasi" (the invoice window's and the
// selection's "Fatura Basım").
void SahisFaturasiniBas(QWidget *aOwner, TResmiFaturaService &aService);

} // namespace EBelgePencereAraclari
