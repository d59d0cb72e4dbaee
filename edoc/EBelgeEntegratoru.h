#pragma once

// The roles both e-invoice integrators offer, one interface over the two
// clients, and the choice by EFaturaKullanimTipi made at the moment of use.
// A client is made for one action on a worker thread and freed after it.

#include "data/EBelgeDtos.h"
#include "data/EBelgeNumaraKaydi.h"
#include "edoc/DigitalPlanetService.h"
#include "edoc/eFinans.h"

#include <QByteArray>
#include <QDate>

#include <functional>
#include <memory>

class TProgramParametreleri;
class TEczaneParametreleri;
class TEBelgeService;

// What a client of either integrator needs, read from the parameters.
struct TEntegratorAyarlari {
    TEFaturaKullanimTipi Tip = efktKullanilmayacak;
    TeFinansAyari EFinansEFatura;
    TeFinansAyari EFinansEArsiv;
    TDigitalPlanetAyari DigitalPlanet;

    static TEntegratorAyarlari Oku(const TProgramParametreleri &aProgram, const TEczaneParametreleri &aEczane);
};

class IEBelgeEntegratoru {
public:
    virtual ~IEBelgeEntegratoru() = default;
    // Asked while a call waits; true ends it.
    std::function<bool()> Durduruldu;

    virtual TCustomerInfoResultDto MukellefSorgula(const QString &aVknTckn) = 0;
    // aFaturaNo is the file's base name (eFinans), aPostaKutusu the receiver's alias (Digital Planet).
    virtual TInvoiceResultDto EFaturaGonder(const QString &aDosya, const QString &aFaturaNo, const QString &aPostaKutusu,
                                            const QString &aUUID) = 0;
    virtual TInvoiceResultDto EArsivGonder(const QString &aDosya, const QString &aUUID) = 0;
    virtual TInvoiceResultDto EArsivIptal(const QString &aFaturaNo) = 0;
    // Incoming invoices issued (Digital Planet) or arrived (eFinans) within the days.
    virtual TInvoiceInfoResultDto GelenFaturalar(const QDate &aBaslangic, const QDate &aBitis) = 0;
    // The UBL bytes of one incoming invoice; raises with the integrator's text on failure.
    virtual QByteArray GelenFaturaGetir(const QString &aUUID) = 0;
    // State of an outgoing (aGelen false) or incoming document.
    virtual TInvoiceStateDto Durum(const QString &aUUID, bool aGelen) = 0;
    // The receiver's answer to a received commercial invoice (aDosya: its
    // downloaded document): acceptance, or rejection with aAciklama.
    // AcceptOrReject tells whether the integrator took the answer.
    virtual TResponseStateDto Yanitla(const QString &aDosya, const QString &aUUID, const QDate &aTarih,
                                      const QString &aAciklama, bool aKabul);
    // Whether the integrator holds the outgoing document of aUUID (sent or on
    // its way to GİB), with its number; not there when the integrator says
    // it has no such document or refused it for good. Raises (Turkish) when
    // the answer does not tell: no answer, an unexpected one.
    virtual TEBelgeNumaraKaydi::TEntegratordekiBelge GidenBelgeBul(const QString &aUUID, bool aEArsiv) = 0;
};

// The integrator's answer to a send says the document is there already
// ("UUID … zaten kayıtlı" and the like).
bool ZatenKayitliMi(const QString &aAciklama);

// Null for efktKullanilmayacak. The Digital Planet client raises for a missing setting.
std::unique_ptr<IEBelgeEntegratoru> EntegratorOlustur(const TEntegratorAyarlari &aAyar);

// A registered-user check that tells a failed check from "not a user".
struct TMukellefSonucu {
    bool Basarili = false;
    QString Aciklama;
    bool Mevcut = false;
    QDateTime KayitZamani;
    QString Etiket;
};
TMukellefSonucu MukellefSorgula(IEBelgeEntegratoru &aEntegrator, const QString &aVergiNo);

// Stores one downloaded incoming invoice by its UUID: the header read from
// the document, which must carry aUUID; raises otherwise and stores nothing.
void GelenFaturaKaydet(TEBelgeService &aDepo, const QString &aUUID, const QByteArray &aBelge);
