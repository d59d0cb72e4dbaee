#pragma once

#include "common/ApplicationConsts.h"
#include "data/TempSiparisService.h"
#include "stock/StokService.h"

#include <QDateTime>
#include <memory>

// The order work list: one list for the whole pharmacy (not per user), one
// row per product to order, filled by hand or by an automatic rule.
class TTempSiparisService : public TServiceBase<TTempSiparis, TTempSiparisRepository> {
public:
    TTempSiparisService();
    explicit TTempSiparisService(kalmora::orm::ObjectManager &aManager);
    ~TTempSiparisService() override;

    // A new row priced at the product's sale price in force today (0 without
    // one), written at once. The list holds one row per product: when the
    // product has a row already (another workstation may have added it a
    // moment ago) that row is given back unchanged and *aEklendi is false.
    TTempSiparis *AddSiparis(TStok *aStok, double aHesaplanan, double aVerilen, double aBekleyen, double aMalFazlasi,
                             bool *aEklendi = nullptr);
    // Rewrites a row; aBekleyen is added to what the row had. Nothing for nullptr.
    void UpdateSiparis(TTempSiparis *aTempSiparis, TStok *aStok, double aHesaplanan, double aVerilen,
                       double aBekleyen, double aFiyat, double aMalFazlasi);
    // The first row of the product; nullptr when none.
    TTempSiparis *GetByStokId(int aStokId);
    TStok *FindStokById(int aId);
    // The product carrying the code in any of its ten barcode slots.
    TStok *FindStokByBarkod(const QString &aBarkod);
    // Quantity sold by retail and prescription sales in the period (whole
    // days; an empty date leaves that side open), temporary lines included.
    double GetSatisToplam(TStok *aStok, const QDateTime &aBaslangicTarih, const QDateTime &aBitisTarihi);

    // What a rule looks at for one product.
    struct TOtomatikSiparisGirdisi {
        double Bakiye = 0;      // quantity on hand
        double Minimum = 0;     // of the current month
        double Maximum = 0;     // of the current month
        double Cikan = 0;       // out in the period (average rule)
        int GunSayisi = 1;      // whole days of the period, at least 1 (average rule)
    };
    // The quantity a rule would bring the product up by, before what is
    // pending; 0 or less when it orders nothing. The out-of-stock rule leaves
    // "moved in the period" to the product selection.
    static double OtomatikSiparisMiktari(TOtomatikSiparisHazirlamaTipi aType, const TOtomatikSiparisGirdisi &aGirdi,
                                         int aGun);

    // Rebuilds the work list by a rule over all products, or those of the
    // group and/or manufacturer (0 for all). Asks before a list that has rows
    // is emptied (declined: silent abort). The list is emptied and refilled in
    // one transaction: a failure leaves the old list. For the out-of-stock
    // and average rules only movements of the period count (whole days); an
    // empty start or end date leaves that side open, and the average rule
    // then counts its days from the product's first movement and up to today.
    // Each product's row is what AddSiparis would make; the rows are written
    // in the order of the product names, the figures read for all products
    // at once.
    void SiparisHazirla(TOtomatikSiparisHazirlamaTipi aType, int aUrunGrubu, int aFirma,
                        const QDateTime &aBaslangicTarih, const QDateTime &aBitisTarih, int aGun);
    // Every work-list row of the source product goes to the target (card
    // merge), in the caller's transaction when one is open; a target with a
    // row of its own takes the source's quantities into it.
    void StokTempSiparisHareketleriniDegistir(TStok *aKaynakStok, TStok *aHedefStok);

    // One row of the work list as the preparation window shows it.
    struct TSiparisSatiri {
        int Id = 0;
        int StokId = 0;
        QString Barkod;
        QString UrunAdi;
        double Bekleyen = 0;
        double Hesaplanan = 0;
        double Verilen = 0;
        double MalFazlasi = 0;
        double Fiyat = 0;
    };
    // The whole list in the order the rows were made, in one statement.
    QList<TSiparisSatiri> CalismaListesi();
    // A row as typed: the calculated and the ordered quantity to the nearest
    // whole number (halves to the even one), free goods and price as typed.
    // A row another workstation removed meanwhile raises the changed-by-others error.
    void SatirDuzelt(int aId, double aHesaplanan, double aVerilen, double aMalFazlasi, double aFiyat);
    void SatirSil(int aId);
    // Every row's ordered quantity to 0, or to its calculated quantity
    // (to the nearest whole number), in one statement.
    void VerilenleriAyarla(bool aHesaplananlar);

    // What the focused row's product shows: quantity on hand and seven sale
    // figures of calendar months around aSimdi (retail and prescription
    // sales, temporary lines included), all from one statement.
    struct TSatisRakamlari {
        double Mevcut = 0;
        double GecenYilGecenAy = 0;  // the month 13 months before
        double GecenYilBuAy = 0;     // 12 months before
        double GecenYilGelecekAy = 0; // 11 months before
        double GecenYilOrtalama = 0; // last year's total / 12, to the nearest whole number
        double GecenAy = 0;
        double BuAy = 0;
        double BuYilOrtalama = 0;    // this year's total / the month number, to the nearest whole number
    };
    TSatisRakamlari SatisRakamlari(int aStokId, const QDateTime &aSimdi);

    // Sum of quantity × price and of the quantity over the list: the
    // calculated quantities (aVerilen false) or the ordered ones.
    struct TToplam {
        double Tutar = 0;
        double Adet = 0;
    };
    TToplam Toplam(bool aVerilen);

    // The question asked before a list with rows is emptied.
    static QString TumunuSilSorusu();

    const TProcOfServiceProgress &ProcOfServiceProgress() const { return FProcOfServiceProgress; }
    void SetProcOfServiceProgress(TProcOfServiceProgress aValue) { FProcOfServiceProgress = std::move(aValue); }
    TStokService &StokService() const { return *FStokService; }

private:
    void CreateServices();

    std::unique_ptr<TStokService> FStokService;
    TProcOfServiceProgress FProcOfServiceProgress;
};
