#pragma once

// The quick stock entry: stock corrections without a counterparty, one
// document per day and user (type 11). The day's document is found or made
// under a lock, so two workstations of one user never start two documents of
// the same day. Bulk callers write their lines with the fast writer, one
// transaction per document.

#include "data/HizliStokGirisiRepository.h"
#include "stock/StokDtos.h"
#include "stock/StokFisFastWriter.h"
#include "stock/StokFisService.h"

#include <QDate>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// A row of the quick-entry window as the user typed it.
struct THizliStokSatiri {
    QString TransientId; // empty for a new line
    int Id = 0;          // the stored line's id, 0 for a new line
    int StokId = 0;
    double Miktar = 0; // signed: below 0 an exit
    double BrutFiyat = 0;
    QDateTime IslemTarihi;
    QString Aciklama;
    // Expiry-only packs of the line's quantity, for a line that holds no
    // real serials.
    QDateTime MiadTarihi;
};

// What a barcode file import did: the lines whose barcode has no product,
// the lines refused with their reason, and the number of lines written.
struct TBarkodAktarimi {
    QStringList Bulunamayanlar;
    QStringList Reddedilenler;
    int Eklenen = 0;
};

class THizliStokGirisiService : public TStokFisService<THizliStokGirisi, THizliStokGirisiRepository> {
public:
    using Base = TStokFisService<THizliStokGirisi, THizliStokGirisiRepository>;

    THizliStokGirisiService() : THizliStokGirisiService(true) {}
    explicit THizliStokGirisiService(bool aOwnsObjects) : Base(aOwnsObjects) { Kur(); }
    explicit THizliStokGirisiService(kalmora::orm::ObjectManager &aManager) : Base(aManager) { Kur(); }
    THizliStokGirisiService(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects) : Base(aManager, aOwnsObjects)
    {
        Kur();
    }

    // A new numbered quick-entry document.
    void New(TStokFisTipi aFisTipi, bool aGetKayitNumarasi) override;
    void New() override { New(sftHizliStokGirisi, true); }
    void Load(int aEntityId) override;

    // A document of that calendar day, by anybody (the lowest id); nullptr for none.
    THizliStokGirisi *GetHizliStokGirisiByTarih(const QDateTime &aTarih);
    // The document of that calendar day created by that user; nullptr for none.
    THizliStokGirisi *GetHizliStokGirisiByTarihAndUserId(int aCreatorUserId, const QDateTime &aTarih);
    // The product's latest carry-over line ("Devir") on or before the day.
    std::optional<TStokDevirDurumuDto> GetHizliStokGirisiDevirFisiByTarih(int aStokId, const QDateTime &aTarih);

    // Makes the active user's document of aTarih's day the current one:
    // loaded when it exists, else started with that date and saved at once.
    // Returns its id.
    int GunlukFisiAc(const QDateTime &aTarih);

    // One line (with its packs) into the active user's document of the
    // line's day, saved through the object manager: the card's opening
    // stock and the single entries.
    void HizliStokHareketiKaydet(TStokHareketiDto &aStokHareketiDto, const QList<TSeriMiadDto> &aSeriMiadDtoList = {});

    // Many lines of one day in one transaction of the own connection: all
    // of them or none. Returns the document's id.
    int HizliStokHareketleriKaydet(const QDateTime &aTarih, const std::vector<TStokFisFastWriter::TSatir> &aSatirlar);

    // Single direct writes on the own connection (the caller's transaction
    // there, when it opened one).
    int AddStokHareketNative(int aStokFisId, const TStokHareketiDto &aStokHareketiDto);
    void AddSeriMiadHareketNative(int aStokHareketId, int aSeriMiadId, TStokFisTipi aFisTipi,
                                  TStokHareketTipi aHareketTipi);
    int AddSeriMiadNative(int aStokId, const QString &aBarkod, const QDateTime &aMiadTarihi, const QString &aPartiNo,
                          const QString &aSeriNo);

    // The section of the quick-entry rights.
    static QString Bolum();
    // Raises the missing-right exception unless the active user may do
    // aAksiyon on quick entries of that day.
    static void YetkiKontrol(TYetkiAksiyonTipi aAksiyon, const QDateTime &aTarih);

    // The window's row into the current document, which is saved: a
    // positive quantity an entry, a negative one an exit, 0 refused. A row
    // with an expiry date keeps expiry-only packs of its quantity, unless the
    // line holds real serials (those are never replaced). A failed save
    // leaves the document as stored and raises. Returns the line's
    // transient id.
    QString SatirKaydet(const THizliStokSatiri &aSatir);
    // Removes a line and saves; what the removal or the save raises reaches
    // the caller and the document stays as stored.
    void SatirSil(const QString &aTransientId, const QDateTime &aTarih);
    // The lines of a barcode file ("barcode<separator>quantity"; the
    // separator is what stands between the barcode and the quantity of the
    // first line) into the current document, which is saved once. A negative
    // quantity is an exit; 0, fractions and unreadable quantities are
    // refused; an unknown barcode is listed, never written.
    TBarkodAktarimi BarkodlariAktar(const QStringList &aSatirlar, const QDateTime &aTarih);
    // The card's sale price in force on aTarih when it differs from aFiyat
    // (not asked for products of the official list, nor without a card price
    // to compare with); nullopt otherwise.
    std::optional<double> FarkliKartFiyati(int aStokId, double aFiyat, const QDateTime &aTarih);
    // aFiyat as the product's sale price from aTarih on.
    void KartFiyatiniKaydet(int aStokId, double aFiyat, const QDateTime &aTarih);

    // The product serial screen's "Hızlı Stoktan Çıkış Yap": the packs in
    // stock among aSeriIdleri leave stock on an outgoing line of the active
    // user's document of today, and an incoming line of the same quantity
    // keeps the quantity on hand. Returns the packs moved; with none nothing
    // is written.
    int SerileriHizliCikisaAktar(int aStokId, const QList<int> &aSeriIdleri);

    // After a failed write: the document as stored, read afresh (what was
    // added, changed or removed in memory is gone).
    void KayitliHalineDon();

private:
    void Kur();
    QString SatiriYaz(TStokHareketiDto &aDto, const QDateTime &aMiad, const QList<TSeriMiadHareket *> &aSeriler);
    THizliStokGirisi *GununFisi(const QDateTime &aTarih, std::optional<int> aCreatorUserId);
};

extern template class TStokFisService<THizliStokGirisi, THizliStokGirisiRepository>;
