#pragma once

// The outside drug-information service's product suggestions for a line of
// a prescription. Its client belongs to the drug-information library, which
// installs the request here; until it does, nothing is asked. The request
// returns at once; the answer comes later on the main thread, and a caller
// that has gone meanwhile drops it (TCevapla is handed a guard of its own).

#include "common/Hook.h"

#include <QList>
#include <QString>

#include <functional>

namespace UrunOneri {

struct TOneri {
    int StokId = 0; // the suggested product at the service
    QString UrunAdi;
    QString Barkod;
    QString Bilgi;      // the service's note on the suggestion
    QString AnaUrunAdi; // the product the suggestion is for
    QString AnaBarkod;
};

struct TCevap {
    QString HataKodu; // "9001" with the status "401": the session ran out
    QString Durum;
    QList<TOneri> Oneriler;
    bool Hatali() const { return !HataKodu.isEmpty(); }
    bool OturumBitti() const { return HataKodu == QLatin1String("9001") && Durum == QLatin1String("401"); }
};

using TCevapla = std::function<void(const TCevap &aCevap)>;
// The product (its id at the service, 0 when unknown, and its barcode) and
// where the answer goes.
using TIstek = std::function<void(int aVademecumId, const QString &aBarkod, TCevapla aCevapla)>;

inline THook<TIstek> Istek;

} // namespace UrunOneri
