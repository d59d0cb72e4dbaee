#pragma once

#include "data/SiparisHareketService.h"

#include <QDateTime>
#include <QList>
#include <memory>

class TCari;
class TSiparisService;
class TStok;
class TStokService;
class TTempSiparis;
class TTempSiparisService;

// The lines of placed orders and the quantities they leave pending: a line
// stays until the user deletes it (delivered or cancelled), and the sum of
// its ordered quantity and free goods is pending for the product.
class TSiparisHareketService : public TServiceBase<TSiparisHareket, TSiparisHareketRepository> {
public:
    TSiparisHareketService();
    explicit TSiparisHareketService(kalmora::orm::ObjectManager &aManager);
    ~TSiparisHareketService() override;

    TSiparis *AddUpdateSiparis(TCari *aCari, const QDateTime &aTarih);
    // The order's line of the product, made or overwritten with these values; saved.
    TSiparisHareket *AddUpdateSiparisHareket(double aFiyat, double aKdv, double aEczaciKari, double aVerilen,
                                             double aMalFazlasi, TStok *aStok, TSiparis *aSiparis);
    // Ordered quantity and free goods of every order line of the product, any age.
    double GetBekleyenAdet(TStok *aStok);
    // STOK_ID and BEKLEYEN (the pending quantity, two decimals) of every
    // product with order lines: the one rule of GetBekleyenAdet and the
    // automatic preparation.
    static QString BekleyenAdetleri();
    // HesapUnvani, BekleyenAdet and Fiyat of each order line of the product.
    QList<kalmora::orm::ResultRow> GetSiparisDurumu(int aStokId);
    TSiparisHareket *GetSiparisHareketi(TSiparis *aSiparis, TStok *aStok);
    // Every line of every order of the account.
    QList<TSiparisHareket *> GetSiparisHareketList(TCari *aCari);
    TSiparis *GetSiparisById(int aSiparisId);
    TStok *GetStokById(int aStokId);

    // Confirms the work list as a new order of the account at aTarih: each
    // row with an ordered quantity becomes a line (price, the product's VAT,
    // margin, quantity, free goods) and stays with what is left to order,
    // or goes when nothing is left. aTempSiparisIdleri are the chosen rows in
    // their order; none means every row of the list.
    //
    // One transaction on an object manager of its own, the lines and the
    // work-list changes written set-based: the whole order is written or
    // nothing is, so a confirmation that failed can be run again without
    // ordering anything twice, and a row another workstation changed
    // meanwhile (its version) fails it whole. Rows the caller holds are
    // stale afterwards.
    // Returns the order's id; 0 (nothing written) without an account.
    int SiparisiOnayla(TCari *aCari, const QDateTime &aTarih, const QList<int> &aTempSiparisIdleri = {});

    // One placed-order line as the placed-orders window shows it.
    struct TVerilenSatir {
        int Id = 0;
        int StokId = 0;
        QString Barkod;
        QString UrunAdi;
        double Verilen = 0;
        double MalFazlasi = 0;
        double Fiyat = 0;
        double EczaciKari = 0; // the product's margin rate
        double Kdv = 0;        // the product's VAT rate
    };
    // Every line of every order of the account, in one statement.
    QList<TVerilenSatir> VerilenSiparisSatirlari(int aCariId);
    // A line as typed: the quantity to the nearest whole number, price and
    // free goods as typed, margin and VAT from the product. A line another
    // workstation removed meanwhile raises the changed-by-others error.
    void SatirDuzelt(int aId, double aVerilen, double aMalFazlasi, double aFiyat);
    void SatirSil(int aId);
    // Every line of the account's orders (delivered or cancelled), in one transaction.
    void TumunuSil(int aCariId);
    // Sum of quantity × price and of the quantity over the account's lines.
    struct TToplam {
        double Tutar = 0;
        double Adet = 0;
    };
    TToplam Toplam(int aCariId);

    TStokService &StokService() const { return *FStokService; }
    TSiparisService &SiparisService() const { return *FSiparisService; }
    TTempSiparisService &TempSiparisService() const { return *FTempSiparisService; }

private:
    void CreateServices();

    std::unique_ptr<TStokService> FStokService;
    std::unique_ptr<TSiparisService> FSiparisService;
    std::unique_ptr<TTempSiparisService> FTempSiparisService;
};
