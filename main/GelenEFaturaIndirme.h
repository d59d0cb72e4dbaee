#pragma once

#include "common/Hook.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class TDataConnection;

// One incoming invoice as the integrator lists it.
struct TGelenEFaturaBilgisi {
    QString Anahtar; // the integrator's key of the invoice
    QString BelgeNo;
    QDateTime Tarih;
};

// The integrator's incoming e-invoices; supplied by the e-document subsystem.
// Every call raises on failure and ends by a bounded time-out.
class IGelenEFaturaKaynagi {
public:
    virtual ~IGelenEFaturaKaynagi() = default;
    // The invoices issued on or after aBaslangic: by date, so an invoice that
    // failed once is listed again.
    virtual QList<TGelenEFaturaBilgisi> Listele(const QDate &aBaslangic) = 0;
    virtual QByteArray Getir(const TGelenEFaturaBilgisi &aFatura) = 0;
};

// Where downloaded invoices are stored (the e-document service).
class IGelenEFaturaDeposu {
public:
    virtual ~IGelenEFaturaDeposu() = default;
    virtual bool Kayitli(const TGelenEFaturaBilgisi &aFatura) = 0;
    virtual void Kaydet(const TGelenEFaturaBilgisi &aFatura, const QByteArray &aBelge) = 0;
};

struct TGelenEFaturaSonucu {
    int Kaydedilen = 0;
    QStringList Hatalar; // one line per failure, "<document number>: <error>"
};

// The download at login: each listed invoice not stored yet is fetched and
// stored; one that fails is reported and, being still unstored, tried again
// at the next run. Never resumes "after the highest stored number", which
// would skip a failed invoice for good.
TGelenEFaturaSonucu GelenEFaturalariIndir(IGelenEFaturaKaynagi &aKaynak, IGelenEFaturaDeposu &aDepo,
                                          const QDate &aBaslangic, const std::atomic<bool> &aDur);

namespace GelenEFaturalar {
struct TBaglantilar {
    std::unique_ptr<IGelenEFaturaKaynagi> Kaynak;
    std::unique_ptr<IGelenEFaturaDeposu> Depo;
};
// Made on the download's own thread and connection.
using TFabrika = std::function<TBaglantilar(TDataConnection &aBaglanti)>;
// Fills the login job "GelenEFaturalar" (the e-document subsystem calls it
// from the wiring) for as long as the registration lives; failures are
// shown as a notification.
[[nodiscard]] THookRegistration Register(TFabrika aFabrika);
} // namespace GelenEFaturalar
