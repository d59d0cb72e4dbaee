#pragma once

#include "data/ServiceBase.h"
#include "data/StokGrupServices.h"
#include "data/StokRepository.h"
#include "stock/StokDtos.h"

#include <QHash>

// The dated purchase and sale prices of the products.
//
// The price of a kind in force on a day is the row of the latest
// ISLEM_TARIHI whose calendar day is not after that day (the newer row wins
// a tie); a row dated after today is a forward price that comes into force on
// its day. Every day test is a range on ISLEM_TARIHI, so the index serves it.
class TStokFiyatService : public TServiceBase<TStokFiyat, TStokFiyatRepository> {
public:
    TStokFiyatService();
    explicit TStokFiyatService(kalmora::orm::ObjectManager &aManager);
    ~TStokFiyatService() override;

    TStokFiyat *FiyatGetir(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi);
    TStokFiyat *FiyatGetir(int aStokId, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi);
    // The price in force as a number; 0 without one.
    double FiyatDegeri(int aStokId, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi);
    QHash<int, double> FiyatDegerleri(const QList<int> &aStokIdler, TStokFiyatTipi aFiyatTipi,
                                      const QDateTime &aIslemTarihi);
    // Of the rows after the day, the latest; nullptr when none.
    TStokFiyat *IleriFiyatGetir(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi);
    QList<TStokFiyat *> IleriFiyatList(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi);
    // The latest row from midnight of the first to midnight of the last day.
    TStokFiyat *FiyatGetirBetweenDates(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aBasTarihi,
                                      const QDateTime &aBitTarihi);
    // All kinds for sfytHepsi.
    QList<TStokFiyat *> GetFiyatList(int aStokId, TStokFiyatTipi aFiyatTipi);
    kalmora::orm::TypedCursor<TStokFiyat> GetFiyatListAsCursor(int aStokId, TStokFiyatTipi aFiyatTipi);
    // The history up to the day (all for an invalid date), oldest first, each
    // row with its change from the one before.
    TOwningList<TStokFiyatDto> TumFiyatlariGetir(int aStokID, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi);
    // Saves a row edited on the history screen; a product keeps one row of a
    // kind per day. Refuses a price of 0 or less.
    void AddUpdateFiyat(TStok *aStok, const TStokFiyatDto &aStokFiyatDto);
    void DeleteFiyatById(int aID);
    // Rows of the kind after the day; all rows of the kind for an invalid date.
    void DeleteFiyatByTarih(int aStokID, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi);
    static double FiyatArtisOrani(double EskiFiyat, double YeniFiyat);

    // "Fiyat Sıfırdan Büyük Olmalıdır!" for a price of 0 or less.
    static void FiyatKontrol(double aFiyat);

private:
    kalmora::orm::Criteria<TStokFiyat> Satirlar(int aStokId, TStokFiyatTipi aFiyatTipi);
};
