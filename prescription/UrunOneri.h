#pragma once

// The outside drug-information service's product suggestions for a line of
// a prescription. Its client belongs to the drug-information library, which
// installs the request here; until it does, nothing is asked. The request
// returns at once; the answer comes later on the main thread, and a caller
// that has gone meanwhile drops it (TCevapla is handed a guard of its own).

#include "common/Hook.h"

#include <QList>
#include <QString>
#include <QStringList>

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

// A saved prescription asked at once: its drugs (with their dosage) and its
// diagnoses give the service's over-the-counter suggestions and its
// LABA/SABA notes. Drugs whose id at the service is not known are searched
// by their barcode first (the id then kept on the product).
struct TReceteIlaci {
    int VademecumId = 0; // 0: searched by the barcode
    QString Barkod;
    int Period = 6;       // "Günde" 3, "Haftada" 4, "Ayda" 5, any other 6
    int PeriodAmount = 0; // the whole part of the period in days
    int DosagePeriod = 0; // the whole part of the count
    int Dosage = 0;       // the whole part of the dose
};

struct TReceteIstegi {
    QList<TReceteIlaci> Ilaclar;
    QStringList TeshisKodlari;
    bool Bos() const { return Ilaclar.isEmpty() && TeshisKodlari.isEmpty(); }
};

struct TLabaSabaUrunu {
    QString Barkod;
    QString UrunAdi;
    QString Aciklama;
};

// One LABA/SABA rule of the service with the products it names.
struct TLabaSaba {
    QString Bilgi;
    QList<TLabaSabaUrunu> Urunler;
};

struct TReceteCevabi {
    QString HataKodu;
    QString Durum;
    QList<TOneri> Oneriler;
    QList<TLabaSaba> LabaSabaNotlari;
    bool Hatali() const { return !HataKodu.isEmpty(); }
};

using TReceteCevapla = std::function<void(const TReceteCevabi &aCevap)>;
// Returns at once; the answer comes once, later, on the main thread.
using TReceteIstek = std::function<void(const TReceteIstegi &aIstek, TReceteCevapla aCevapla)>;

inline THook<TReceteIstek> ReceteIstek;

} // namespace UrunOneri
