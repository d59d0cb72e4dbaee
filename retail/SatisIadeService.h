#pragma once

// Sale returns: goods a customer brings back come into stock and their
// amount is paid back in cash. One return per account and calendar day,
// kept by the database (two workstations cannot open a second).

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
    // The account's return of that calendar day; nullptr for none.
    TSatisIade *GetSatisIadeByCariAndTarih(int aCariId, const QDateTime &aTarih);
};
