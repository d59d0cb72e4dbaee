#pragma once

// Kept copies of the serials of deleted prescriptions: written when a
// prescription or its line is deleted, read back when a prescription with the
// same transaction number is saved again, cleared after the keeping period.

#include "data/SeriMiadYedekRepository.h"
#include "data/ServiceBase.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class THasta;
class TKurum;
class TStok;
class TStokService;

class TSeriMiadYedekService : public TServiceBase<TSeriMiadYedek, TSeriMiadYedekRepository> {
public:
    TSeriMiadYedekService();
    explicit TSeriMiadYedekService(kalmora::orm::ObjectManager &aManager);
    ~TSeriMiadYedekService() override;

    // The row of (product, transaction number, serial) updated, or a new one.
    void AddUpdateSeriMiadYedek(TStok *aStok, TKurum *aKurum, const QDateTime &aTarih, const QString &aBarkod,
                                const QString &aSeriNo, const QString &aPartiNo, const QDateTime &aMiadTarihi,
                                const QString &aIslemNo, bool aITSBildirim, THasta *aHasta);
    // The first row matching each given value (nullptr product, empty texts:
    // not filtered); nullptr when none.
    TSeriMiadYedek *GetSeriMiadYedek(TStok *aStok, const QString &aIslemno, const QString &aSeriNo);
    // Rows of the transaction number (when given) and product (when above 0).
    QList<TSeriMiadYedek *> GetSeriMiadYedekList(const QString &aIslemNo, int aStokID);
    // The rows of the deleted-serials list: of the patient, or of the
    // products whose ids aUrunIdStr lists ("1,2,3"); either when both are
    // given, all rows when neither. Columns Tarih, HastaAdi, HastaSAdi,
    // Barkod, SeriNo, MiadTarihi, PartiNo, IslemNo, UrunAdi, KurumAdi, ID.
    QList<kalmora::orm::ResultRow> GetReceteSilinenSeriMiadList(THasta *aHasta, const QString &aUrunIdStr);
    void DeleteByID(int aId);
    // The rows of the ids deleted together (ids of no row are passed over).
    void DeleteByIDs(const QList<int> &aIdler);
    void Delete(TSeriMiadYedek *aEntity) override;
    // Deletes every row dated on or before the day of aTarih.
    void DeleteSeriMiadByTarih(const QDateTime &aTarih);
    // The deleted-serials screen's clearing: the same under the active
    // user's right to delete prescriptions.
    void SilinenSerileriTemizle(const QDateTime &aTarih);
    // The section of that right.
    static QString Bolum() { return QStringLiteral("satışlar.reçetelisatışlar"); }
    // The data-matrix text of a kept pack, its parts apart by the group
    // separator (a serial may hold any other character).
    static QString Karekod(const QString &aBarkod, const QString &aSeriNo, const QString &aPartiNo,
                           const QDateTime &aMiadTarihi);
    // Card merge: the source product's rows go to the target product.
    void SeriMiadYedeklerineAitStoklariDegistir(TStok *aKaynakStok, TStok *aHedefStok);

private:
    std::unique_ptr<TStokService> FStokService;
};
