#pragma once

// The serials in hand whose entry ITS never confirmed (their serial
// movement's ITS flag is off), listed in one query by the kind of the
// serial's last document, and their notification document by document:
// entries of purchase invoices, swaps, sale returns and quick stock entries
// only; a pack is marked confirmed, with the request's GLN, only where ITS
// answered it with success.

#include "common/ApplicationConsts.h"
#include "stock/StokDtos.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class IItsIslemleriService;
namespace kalmora::orm {
class ObjectManager;
}

namespace ItsEldekiKarekodlar {

// The unconfirmed movements of the serials in hand whose last document is
// of aSonHareketBolumu (sftHepsi: any), in movement order; each with its
// serial row's barcode, serial, batch and expiry, the serial's product name,
// the movement's document kind (and its caption) and direction, its stock
// line and document, and the document's counterparty GLN and operation
// number.
std::vector<TStokSeriBilgileriDto> Liste(kalmora::orm::ObjectManager &aManager, TStokFisTipi aSonHareketBolumu);

// Sends the packs in four passes (purchase invoices, swaps, sale returns,
// quick stock entries; entries only), one request per document, on the
// client aIts; aBolumBasladi hears each pass's wait text. A pack of any other
// kind or direction is neither sent nor reported. Nothing is sent without
// ITS settings. Returns the report lines of the refused packs under their
// pass's heading (a request failed as a whole: each of its packs with the
// request's error).
QStringList Bildir(kalmora::orm::ObjectManager &aManager, IItsIslemleriService &aIts,
                   const std::vector<TStokSeriBilgileriDto> &aPaketler,
                   const std::function<void(const QString &aEtiket)> &aBolumBasladi = {});

} // namespace ItsEldekiKarekodlar
