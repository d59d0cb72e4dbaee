#pragma once

// The stock count: each user counts products into rows of his own (one row
// per product, its scanned packs as serial rows); nothing moves stock until
// the count is applied, when the differences become lines of the user's
// quick-entry document of the count date and the applied rows go, in one
// transaction. A product stands in one user's count at a time: the table
// holds one row per product (a unique index), so two workstations that
// start the same product at once cannot both keep it.

#include "data/StokSayimRepository.h"
#include "data/ServiceBase.h"
#include "stock/StokDtos.h"

#include <QDateTime>
#include <QStringList>
#include <memory>
#include <optional>

class THizliStokGirisiService;
class TKullanici;
class TKullaniciService;
class TSeriMiad;
class TSeriMiadHareketService;
class TSeriMiadService;
class TStok;
class TStokHareketService;
class TStokService;
class TStokUrunGrubu;

// One count row as the count grid shows it.
struct TStokSayimDto {
    TStokSayimDto() = default;
    TStokSayimDto(const QString &aTransientId, double aTutar, double aFarkMiktar, double aSayimMiktar, double aFiyat,
                  double aMiktar, const QString &aUrunAdi, const QString &aBarkod, int aStokId, int aId)
        : TransientId(aTransientId), Id(aId), StokId(aStokId), Barkod(aBarkod), UrunAdi(aUrunAdi), Miktar(aMiktar),
          Fiyat(aFiyat), SayimMiktar(aSayimMiktar), FarkMiktar(aFarkMiktar), Tutar(aTutar)
    {
    }
    QString TransientId;
    int Id = 0;
    int StokId = 0;
    QString Barkod;
    QString UrunAdi;
    double Miktar = 0;
    double Fiyat = 0;
    double SayimMiktar = 0;
    double FarkMiktar = 0;
    double Tutar = 0;
    // The pack scanned last for the row.
    QString SeriBarkod;
    QString SeriNo;
    QString SeriPartiNo;
    QDateTime SeriMiadTarihi;
};

// One counted serial row as the serial grid shows it.
struct TStokSayimSeriMiadHareketiDto {
    QString TransientId;
    int Id = 0;
    int SiraNo = 0;
    int StokId = 0;
    int SeriID = 0;
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QDateTime MiadTarihi;
    double Adet = 0;
};

// What a scanner file gave.
struct TSayimDosyaSonucu {
    int Okunan = 0;             // lines counted into a product
    int Tekrarlanan = 0;        // of them, packs whose serial the count held already
    QStringList Bulunamayanlar; // lines whose barcode names no product, as read
    QStringList Hatalar;        // other refusals, one text per line
};

// What an application wrote.
struct TSayimUygulamaSonucu {
    int StokFisId = 0;        // the quick-entry document of the count date
    int SatirSayisi = 0;      // lines written
    int UygulananSayim = 0;   // count rows applied and removed
    QStringList HataliSeriler; // packs not moved, as data-matrix texts
};

// A pack of a count or of the stock, for the matching of the two.
struct TSayimPaketi {
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QDateTime MiadTarihi;
    bool IsMiad = false;
    double Adet = 1;
    int Id = 0; // the serial row's id (count row or stock row)
};

// The counted packs against the packs in stock: each pack in stock that the
// count holds (same serial, expiry and lot) while counted units remain
// leaves both sides and lowers both quantities by one; an expiry-only
// counted row gives up one unit and stays while units remain.
struct TSayimEslesmesi {
    double GirenMiktar = 0;            // counted, less the matched
    double CikanMiktar = 0;            // on hand, less the matched
    QList<TSayimPaketi> Sayilan;       // counted packs not in stock
    QList<TSayimPaketi> Eksik;         // packs in stock the count did not find
};
TSayimEslesmesi SayimSeriEslestir(QList<TSayimPaketi> aSayilan, const QList<TSayimPaketi> &aEldekiler,
                                  double aGirenMiktar, double aCikanMiktar);

class TStokSayimSeriMiadService : public TServiceBase<TStokSayimSeriMiad, TStokSayimSeriMiadRepository> {
public:
    using Base = TServiceBase<TStokSayimSeriMiad, TStokSayimSeriMiadRepository>;
    TStokSayimSeriMiadService() : TStokSayimSeriMiadService(true) {}
    explicit TStokSayimSeriMiadService(bool aOwnsObjects) : Base(aOwnsObjects) { Kur(); }
    explicit TStokSayimSeriMiadService(kalmora::orm::ObjectManager &aManager) : Base(aManager) { Kur(); }
    TStokSayimSeriMiadService(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects) : Base(aManager, aOwnsObjects)
    {
        Kur();
    }

    // The highest running number after the last aSeperator among the count's
    // serials of the product's lot; 0 for none.
    int GetSonSeriNumarasi(int aStokId, const QString &aLotNo, const QString &aSeperator);

private:
    // One scan: its product by barcode, or the given one.
    struct TTarama {
        QString Satir;
        QString Barkod;
        int StokId = 0;
        TSayimPaketi Paket;
    };
    TSayimDosyaSonucu TaramalariYaz(const QList<TTarama> &aTaramalar, bool aEldekileriGetir);
    void Kur();
};

class TStokSayimService : public TServiceBase<TStokSayim, TStokSayimRepository> {
public:
    using Base = TServiceBase<TStokSayim, TStokSayimRepository>;
    TStokSayimService() : TStokSayimService(true) {}
    explicit TStokSayimService(bool aOwnsObjects);
    explicit TStokSayimService(kalmora::orm::ObjectManager &aManager);
    TStokSayimService(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects);
    ~TStokSayimService() override;

    // A new row is written under the one-row-per-product rule: a row that
    // another workstation wrote first refuses it with the owner's message.
    void Save() override { Save(FEntity); }
    void Save(TStokSayim *aEntity) override;

    // Every count of every user (the stock reset), in one transaction; the
    // static form runs on a worker's connection.
    void AllDelete();
    static void AllDelete(kalmora::orm::Connection &aConnection);
    // "Tümünü Sil": the active user's count, which is all that he sees.
    void TumunuSil();

    TStok *FindStokById(int aId);
    TStok *FindStokByBarkod(const QString &aBarkod);
    TSeriMiad *FindSeriMiad(int aStokId, const QString &aSeriNo);
    TStokSayimSeriMiad *FindSeriSayim(int aStokId, const QString &aSeriNo);
    // Among the serial rows of the active user's count rows held here.
    TStokSayimSeriMiad *FindSeriMiadHareketByTransientId(const QString &aTransientId);

    // The product's count row other than aId: the active user's, or nullptr;
    // another user's raises "[kod] kullancısında ürün zaten kayıtlı!".
    TStokSayim *GetByStokId(int aId, int aStokId);
    std::unique_ptr<TStokSayimDto> GetByStokIdNative(int aId, int aStokId);

    TOwningList<TStokSayimDto> GetStokSayimList();
    TOwningList<TStokSayimSeriMiadHareketiDto> GetSeriMiadListById(int aId);
    QList<TSeriMiad *> GetEldekilerListByStokId(int aStokId);
    TOwningList<TSeriMiadDto> GetEldekilerListByStokIdNative(int aStokId);

    // Quantity on hand (final rows only) and today's sale price.
    double GetStokBakiye(int aStokId);
    double GetStokBakiyeNative(int aStokId);
    double GetStokFiyat(int aStokId);
    double GetStokFiyatNative(int aStokId);
    std::unique_ptr<TSayimStokBilgiDto> GetStokByBarkodNative(const QString &aBarkod);
    // Products of the group (all without one) with no quick-entry line in
    // the period (no period when a date is empty): Id, Barkod, UrunAdi, Bakiye.
    QList<kalmora::orm::ResultRow> GetStokSifirlamaList(TStokUrunGrubu *aUrunGrubu, const QDateTime &aBaslangicTarihi,
                                                        const QDateTime &aBitisTarihi);
    TKullanici *GetKullaniciByID(int aID);

    double GetSeriMiktar();
    double GetSeriMiktarNative(int aStokSayimId);
    bool IsExistsStokSayimSeriMiad(int aStokId, const QString &aSeriNo, int aUserId);

    // Records a count in the current entity; the caller saves.
    void AddUpdateStokSayim(TStokSayimDto &aStokSayimDto, bool aEldekileriGetir, const QString &aBarkod,
                            const QString &aSeriNo, const QString &aPartiNo, const QDateTime &aMiadTarihi);
    // Records one scan by direct SQL on the own connection.
    void AddUpdateStokSayimNative(TStokSayimDto &aStokSayimDto, bool aEldekileriGetir, const QString &aBarkod,
                                  const QString &aSeriNo, const QString &aPartiNo, const QDateTime &aMiadTarihi);
    void AddUpdateSeriMiadHareketi(int aStokSayimId, const QString &aSeriSayimTransientId, const QString &aBarkod,
                                   const QString &aSeriNo, const QString &aPartiNo, const QDateTime &aMiadTarihi,
                                   double aAdet);
    virtual void DeleteSeriMiadHareketiByTransientId(const QString &aSeriMiadHareketiTransientId);
    // Matches the current entity's serial rows with the packs in stock:
    // matched rows leave the entity, aSeriMiadDtoList gets the packs in stock
    // that were not found. The caller saves.
    void SeriGirisCikisDuzenle(double &aGirenMiktar, double &aCikanMiktar, TOwningList<TSeriMiadDto> &aSeriMiadDtoList);
    // Moves the source product's count to the target (card merge).
    void StokSayimHareketleriniDegistir(TStok *aKaynakStok, TStok *aHedefStok, const QString &aHedefBarkod);
    static void StokSayimHareketleriniDegistir(kalmora::orm::ObjectManager &aManager, int aKaynakStokId,
                                               int aHedefStokId, const QString &aHedefBarkod);

    // Scanner file: one data-matrix text or barcode per line, each line one
    // counted unit of its product, a serial number once; blank lines are
    // passed over. All lines in one transaction of the own connection.
    TSayimDosyaSonucu DosyadanAl(const QStringList &aSatirlar, bool aEldekileriGetir);

    // Applies the active user's count (all of it but aHaricStokId's row when
    // that is above 0) into his quick-entry document of aTarih's day: for
    // each product an outgoing line of the packs in stock that were not
    // counted and an incoming line of the counted packs not in stock, so
    // that its quantity on hand moves by the counted difference. The lines
    // and the removal of the applied rows are one transaction: all or
    // nothing. A pack that cannot move is listed (applying a single product,
    // aHaricStokId > 0, it refuses the whole application instead).
    TSayimUygulamaSonucu StoklariSayimaGoreKaydet(const QDateTime &aTarih, int aHaricStokId = -1);

    THizliStokGirisiService &HizliStokGirisiService() const { return *FHizliStokGirisiService; }
    TStokService &StokService() const { return *FStokService; }

private:
    // One scan: its product by barcode, or the given one.
    struct TTarama {
        QString Satir;
        QString Barkod;
        int StokId = 0;
        TSayimPaketi Paket;
    };
    TSayimDosyaSonucu TaramalariYaz(const QList<TTarama> &aTaramalar, bool aEldekileriGetir);
    void Kur();
    kalmora::orm::Connection &KendiBaglantisi();
    // The rules of a serial row to be added (aDegisen nullptr) or changed;
    // false when the pack gives no serial row.
    bool SeriKontrol(TStok *aStok, const TStokSayimSeriMiad *aDegisen, const QDateTime &aMiadTarihi,
                     const QString &aPartiNo, const QString &aSeriNo);
    void SeriToplaminiUygula(TStokSayim &aSayim);
    [[noreturn]] void BaskaKullaniciHatasi(int aKullaniciId);

    std::unique_ptr<TStokService> FStokService;
    std::unique_ptr<TSeriMiadService> FSeriMiadService;
    std::unique_ptr<TStokSayimSeriMiadService> FStokSayimSeriMiadService;
    std::unique_ptr<TSeriMiadHareketService> FSeriMiadHareketService;
    std::unique_ptr<THizliStokGirisiService> FHizliStokGirisiService;
    std::unique_ptr<TStokHareketService> FStokHareketService;
    std::unique_ptr<TKullaniciService> FKullaniciService;
};

// The generic part, compiled once in stock/StokSayimService.cpp.
extern template class IServiceBase<TStokSayim>;
extern template class TServiceBase<TStokSayim, TStokSayimRepository>;
extern template class IServiceBase<TStokSayimSeriMiad>;
extern template class TServiceBase<TStokSayimSeriMiad, TStokSayimSeriMiadRepository>;
