#pragma once

// Sale returns: goods a customer brings back come into stock and their
// amount is paid back in cash. One return per account and calendar day,
// kept by the database (two workstations cannot open a second).

#include "common/ApplicationExceptions.h"
#include "data/SatisIadeRepository.h"
#include "stock/StokFisService.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

struct TITSIslemleriDto;

// A row of the sale-return list.
struct TSatisIadeListeSatiri {
    int Id = 0;
    QString No;
    QDateTime Tarih;
    double Toplam = 0;
    QString GlnNo;
    QString HesapUnvani;
    QString Yetkili;
};

// The account's day already holds a return saved by another workstation:
// the message names it, SatisIadeId is its id.
class ESatisIadeGunuDolu : public Exception {
public:
    ESatisIadeGunuDolu(const QString &aMessage, int aSatisIadeId) : Exception(aMessage), SatisIadeId(aSatisIadeId) {}
    int SatisIadeId;
};

// What a scanned pack may do on a return: come back at once (sold over the
// counter and out of stock), never (still in stock), or only after the user
// agrees (left by another document, or unknown). Mesaj is the warning.
enum class TIadeSeriKarari { Kabul, Red, Sor };
struct TIadeSeriDenetimi {
    TIadeSeriKarari Karar = TIadeSeriKarari::Kabul;
    QString Mesaj;
};

extern template class TStokFisService<TSatisIade, TSatisIadeRepository>;

class TSatisIadeService : public TStokFisService<TSatisIade, TSatisIadeRepository> {
public:
    using Base = TStokFisService<TSatisIade, TSatisIadeRepository>;
    using Base::Base;

    // A new numbered sale return.
    void New(TStokFisTipi aFisTipi, bool aGetKayitNumarasi) override;
    void New() override { New(sftSatisIade, true); }
    void Load(int aEntityId) override;
    // Computes the document, books its account movement (due now) and the
    // cash paid back, both of the total, then saves. A second return of the
    // account on the same day is refused with a message naming it.
    void Save() override { Save(Entity()); }
    void Save(TSatisIade *aEntity) override;

    // The return notice to drug tracking (aIptal: its cancellation) of the
    // document's packs not yet notified (aIptal: those notified), devices
    // left out; nullptr when there is none to send. An unsaved document is
    // told "Önce Satış İadeyi kaydediniz." and sends nothing.
    std::unique_ptr<TITSIslemleriDto> SatisIadeITSBildir(bool aIptal);

    // The returns by date; aCariId 0: every account; invalid dates leave
    // that end open.
    std::vector<TSatisIadeListeSatiri> GetBrowseList(int aCariId, const QDateTime &aBasTarih, const QDateTime &aBitTarih);
    // The pack of the product with that serial and expiry, as a return sees it.
    TIadeSeriDenetimi IadeSerisiniDenetle(int aStokId, const QString &aSeriNo, const QDateTime &aMiadTarihi);
    static QString IadeSorusu() { return QStringLiteral("Buna Rağmen İade İşlemine Devam Etmek İstiyormusunuz?"); }

    // The account's return of that calendar day; nullptr for none.
    TSatisIade *GetSatisIadeByCariAndTarih(int aCariId, const QDateTime &aTarih);
};
