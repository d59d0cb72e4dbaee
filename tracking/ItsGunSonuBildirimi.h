#pragma once

// The day-end drug-tracking notification of the retail exits: the serial
// movements that the serial-movement service collects go out as one retail
// sale (to thirteen zeros), and each pack comes back accepted or with its
// problem. Registered for the serial-movement service in the wiring.

#include "stock/SeriMiadHareketService.h"
#include "stock/TakipIstemcileri.h"

#include <functional>
#include <memory>

namespace ItsGunSonu {

// Sends the packs through aIts. False when the client has no credentials
// (nothing is sent). Every pack the service did not accept gets its problem
// in Aciklama: its own result text, or the request's failure, or that no
// answer came for it; an accepted pack keeps an empty Aciklama. aGlnNo is
// set to the notification's GLN; aHata stays empty, since the outcome is
// per pack.
bool PerakendeSatisBildir(IItsIslemleriService &aIts, QList<TITSSeriBildirimItem> &aItems, QString &aGlnNo,
                          QString &aHata);

// The serial-movement service's notifier: a new client from aIstemci per run.
TITSSatisBildirici Bildirici(std::function<std::unique_ptr<IItsIslemleriService>()> aIstemci);

} // namespace ItsGunSonu
