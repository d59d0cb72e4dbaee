#pragma once

// The stock-voucher service: the generic service on which every document
// that moves stock is built (purchase and sale invoices, retail sales,
// prescriptions, returns, swaps, wastage, quick entries). It keeps the lines
// and their serial movements while the user edits them, numbers, computes,
// saves and deletes the document in one transaction each, and records the
// new prices of a purchase.
//
// The work that does not depend on the entity class lives in
// TStokFisServiceCore (compiled once); TStokFisService<T, R> ties it to the
// typed service base. Each instance is compiled once, in StokFisService.cpp.

#include "common/ApplicationConsts.h"
#include "data/FaturaRepository.h"
#include "data/KayitNumarasiService.h"
#include "data/ReceteRepository.h"
#include "data/ServiceBase.h"
#include "data/StokFisRepository.h"
#include "stock/StokDtos.h"
#include "stock/StokHareketiDto.h"

#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QSqlQuery>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TCariBase;
class TCKBHareket;
class TEczaneParametreleri;
class TProgramParametreleri;
class TSeriMiad;
class TSeriMiadHareket;
class TSeriMiadHareketService;
struct TSonSeriHareketi;
class TSeriMiadService;
class TStok;
class TStokFis;
class TStokFiyat;
class TStokHareket;
class TStokHareketService;
class TStokService;
class TStokUrunGrubu;
struct TITSIslemleriDto;
struct TUTSIslemleriDto;
class TDataConnection;
class TStokFisFastWriter;
class TStokFisKoprusu;

// Asked before a purchase overwrites a sale price: the product, its price in
// force and the new one; the answer is a modal result (6 Yes, 14 Yes to all
// store the new price).
using TFuncOfFarkliFiyatOnay = std::function<int(TStok *aStok, double aMevcutFiyat, double aYeniFiyat)>;
// Told of a stock-level warning: kind 1 above the month's maximum, 2 below
// its minimum, 3 nothing left; clearing aDevam stops the edit.
using TProcOfStokSeviyeKontrol =
    std::function<void(TStok *aStok, int aUyariTipi, bool &aDevam, double aLimit, double aYeniBakiye)>;
// Told of each line while a document is refreshed (progress).
using TProcOfLoadRecords = std::function<void(TStok *aStok, int aKayitSayisi)>;

// One row of the movement cache: the product data of a line, read with one
// query for the whole document.
struct TStokHareketCacheRow {
    int StokHareketId = 0;
    int StokId = 0;
    TStokTipi StokTipi = stHepsi;
    QString Barkod;
    QString UrunAdi;
    double KarOrani = 0;
    double KamuIndirimi = 0;
};

// A serial text line that SerileriDosyadanAl could not add, with the reason.
struct TSeriOkumaHatasi {
    QString Satir;
    QString Sebep;
};

// The drug-tracking, device-tracking and cash-register side of a document.
// The tracking bridge installs one; without it nothing is notified, and a
// notified serial cannot be taken off a document (its cancel cannot be sent).
class IStokFisKoprusu {
public:
    virtual ~IStokFisKoprusu() = default;
    // Cancels the drug-tracking notifications of the movements; true when
    // every notified one was cancelled.
    virtual bool CanDeleteSeriMiad(TStokFis &aFis, const QList<TSeriMiadHareket *> &aHareketler) = 0;
    virtual void ItsOnayBildir(TStokFis &aFis, TITSIslemleriDto &aDto, const QString &aItsTip) = 0;
    virtual void UtsBildir(TStokFis &aFis, TUTSIslemleriDto &aDto, bool aIsIptal) = 0;
};

// What the document form base edits lines through.
class IStokFisService {
public:
    virtual ~IStokFisService() = default;
    virtual TStokHareket *AddUpdateStokHareketi(TStokHareketiDto &aStokHareketDto, const QString &aBarkod,
                                                const QString &aSeriNo, const QString &aPartiNo,
                                                const QDateTime &aMiadTarihi, bool aMerge, int aSeriMiadId,
                                                bool aStokSeviyeKontoluYap) = 0;
    virtual TSeriMiadHareket *AddUpdateSeriMiadHareketi(
        const QString &aStokHareketiTransientId, const QString &aSeriHareketiTransientId,
        TStokHareketTipi aStokHareketTipi, const QString &aBarkod, const QString &aSeriNo, const QString &aPartiNo,
        const QDateTime &aMiadTarihi, bool aITSBildirim, const QString &aGLNNo, int aFbId, int aSeriMiadId,
        bool aSkipYakinMiadUyarisi, const QString &aUTSBildirimId, bool aUTSBildirim) = 0;
    virtual TStok *FindStokById(int aId) = 0;
    virtual TStokHareket *FindStokHareketByTransientId(const QString &aTransientId) = 0;
    virtual TSeriMiadHareket *FindSeriMiadHareketByTransientId(const QString &aTransientId) = 0;
    virtual void DeleteStokHareketiByTransientId(const QString &aTransientId) = 0;
    virtual void DeleteSeriMiadHareketiByTransientId(const QString &aStokHareketiTransientId,
                                                     const QString &aSeriMiadHareketiTransientId) = 0;
    virtual bool IsHareketExists(int aSeriMiadId) = 0;
    virtual bool IsHareketExistsOtherThanThis(int aSeriMiadId, int aSeriMiadHareketId) = 0;
};

// The untyped part of the stock-voucher service.
class TStokFisServiceCore : public IStokFisService {
public:
    TStokFisServiceCore(const TStokFisServiceCore &) = delete;
    TStokFisServiceCore &operator=(const TStokFisServiceCore &) = delete;

    // --- switches and callbacks ---------------------------------------------
    bool IncrementFisNoIfExist = true;
    bool SkipRefreshMechanism = false;
    bool SkipFreeUnAttachedObjects = false;
    bool SkipSatisIadeException = false;
    bool SkipEFaturaException = false;
    // An expiry-only unit may go out with none of its product and expiry in
    // stock, on a temporary row of its own (documents moved over from the
    // old program, which kept no such count).
    bool SkipMiadStokException = false;
    // No near-expiry warning from this service, whatever the pharmacy's
    // parameter says (bulk tools that move many packs at once).
    bool SkipYakinMiadUyarisi = false;
    bool HareketiOlmayanFisiSil = false;
    bool TurboBoostModeOnLoad = false;
    bool TutarMudahaleEdilsin = false;
    bool RefreshEntitiesBeforeDelete = false;
    TFuncOfFarkliFiyatOnay FuncOfFarkliFiyatOnay;
    TProcOfStokSeviyeKontrol ProcOfStokSeviyeKontrol;
    TProcOfLoadRecords ProcOfLoadRecords;

    // Parameters in force; the application's cached ones when none were set.
    void SetProgramParametreleri(std::shared_ptr<const TProgramParametreleri> aParametreler);
    void SetEczaneParametreleri(std::shared_ptr<const TEczaneParametreleri> aParametreler);
    const TProgramParametreleri &ProgramParametreleri() const;
    const TEczaneParametreleri &EczaneParametreleri() const;
    void SetKopru(std::shared_ptr<IStokFisKoprusu> aKopru) { FKopru = std::move(aKopru); }
    IStokFisKoprusu *Kopru() const { return FKopru.get(); }
    // The tracking and cash-register bridge the service was made with (its
    // IStokFisKoprusu unless another was set): the device-tracking request,
    // the drug-tracking flags, the receipt record.
    TStokFisKoprusu &TakipKoprusu() const { return *FTakipKoprusu; }
    // The service's own connection, apart from the object manager's, made at
    // the first need from the stored connection settings: the fast writes
    // and the stored tracking results run on it.
    kalmora::orm::Connection &KendiBaglantisi();
    // Direct SQL writing of lines and serials on the own connection.
    TStokFisFastWriter &FastWriter();

    TStokService &StokService() const { return *FStokService; }
    TSeriMiadService &SeriMiadService() const { return *FSeriMiadService; }
    const QString &KayitNumarasiAnahtari() const { return FKayitNumarasiAnahtari; }
    const QList<int> &DeletedSeriMiadIdList() const { return FDeletedSeriMiadIdList; }

    // --- look-ups --------------------------------------------------------------
    TStokHareket *FindStokHareketByStok(int aStokId);
    TStokHareket *FindStokHareketByStokAndHareketTipi(int aStokId, TStokHareketTipi aHareketTipi);
    TStokHareket *FindStokHareketById(int aId);
    TStokHareket *FindStokHareketByTransientId(const QString &aTransientId) override;
    TSeriMiadHareket *FindSeriMiadHareketByTransientId(const QString &aTransientId) override;
    TSeriMiadHareket *FindSeriMiadHareketBySeriNo(int aStokID, const QString &aSeriNo);
    TSeriMiadHareket *FindSeriMiadHareketById(int aSeriMiadHareketId);
    TSeriMiad *GetSeriById(int aSeriId);
    TStok *FindStokById(int aId) override;
    TStok *FindStokByIdRefreshed(int aId);
    TStok *FindStokByBarkod(const QString &aBarkod);
    TStok *SearchStokByUrunAdi(const QString &aUrunAdi);
    double GetFiyat(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi);
    TStokFiyat *FindStokFiyat(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi);
    double GetStokBakiye(TStok *aStok);
    double GetStokBorcIlacBakiye(TStok *aStok);
    TStokUrunGrubu *GetUrunGrubuById(int aId);
    // The next number of the document's series (nothing is written).
    QString GetKayitNumarasi();

    // --- refresh -----------------------------------------------------------------
    void RefreshOnlyEntity(TStokFis *aEntity);
    void RefreshStokFisHareket(TStokFis *aStokFis = nullptr);
    void RefreshStokHareketById(int aStokHareketId);
    void RefreshSeriMiadHareketById(int aSeriMiadHareketId);

    // --- computation ----------------------------------------------------------
    virtual void FisiHesapla(bool aKurumFiyatHesapla);
    virtual double KurumFiyatHesapla(double aFiyat, double aIskontoOrani);

    // --- line editing -----------------------------------------------------------
    // Adds a line from the record, or updates the line of its TransientId;
    // with a pack (serial, lot, expiry) a serial movement too. Writes the
    // line's TransientId, Barkod and UrunAdi back into the record.
    TStokHareket *AddUpdateStokHareketi(TStokHareketiDto &aStokHareketDto, const QString &aBarkod,
                                        const QString &aSeriNo, const QString &aPartiNo,
                                        const QDateTime &aMiadTarihi, bool aMerge, int aSeriMiadId,
                                        bool aStokSeviyeKontoluYap) override;
    virtual void DeleteStokHareketiById(int aId);
    void DeleteStokHareketiByTransientId(const QString &aTransientId) override;
    virtual void FreeUnAttachedObjects();

    // --- serials -------------------------------------------------------------------
    TSeriMiadHareket *AddUpdateSeriMiadHareketi(const QString &aStokHareketiTransientId,
                                                const QString &aSeriHareketiTransientId,
                                                TStokHareketTipi aStokHareketTipi, const QString &aBarkod,
                                                const QString &aSeriNo, const QString &aPartiNo,
                                                const QDateTime &aMiadTarihi, bool aITSBildirim,
                                                const QString &aGLNNo, int aFbId, int aSeriMiadId,
                                                bool aSkipYakinMiadUyarisi, const QString &aUTSBildirimId,
                                                bool aUTSBildirim) override;
    void DeleteSeriMiadHareketiByTransientId(const QString &aStokHareketiTransientId,
                                             const QString &aSeriMiadHareketiTransientId) override;
    virtual void DeleteSeriMiadHareketiById(int aStokHareketiId, int aSeriMiadHareketiId);
    TSeriMiad *FindSeriMiad(int aStokId, const QString &aSeriNo, const QDateTime &aMiadTarihi,
                            TStokHareketTipi aStokHareketTipi);
    // The serial rows of a whole document's (product, serial) pairs, read in
    // one statement: until the save, FindSeriMiad answers those pairs from
    // here (a pair without a row: none). Returns the pairs that have a row.
    std::map<std::pair<int, QString>, TSeriMiad *> SerileriOnYukle(const QList<int> &aStokIdleri,
                                                                   const QStringList &aSeriNolari);
    // The same for a document about to be saved in the running transaction:
    // first its packs (the pairs) and the quantity summaries of aBakiyeStokIdleri
    // are locked as the save locks them, in one statement, then the packs'
    // rows and last movements are read in one more (as the save's own check
    // reads them, so a pack another workstation stored meanwhile is seen as
    // stored). The save of this transaction takes these instead of locking
    // and reading again.
    // With a valid aFiyatGunu (a purchase of that day) the same statement
    // reads those products' prices in force for the save's price records.
    std::map<std::pair<int, QString>, TSeriMiad *> SerileriKilitleVeOnYukle(const QList<int> &aStokIdleri,
                                                                            const QStringList &aSeriNolari,
                                                                            const QList<int> &aBakiyeStokIdleri,
                                                                            const QDateTime &aFiyatGunu = {});
    // Products just read inside the running transaction: a line of theirs
    // takes them as they are, without reading them again.
    void TazeStoklar(const QList<int> &aStokIdleri) { FTazeStoklar = QSet<int>(aStokIdleri.begin(), aStokIdleri.end()); }
    void OnYuklemeleriBirak()
    {
        FOnYukluSeriler.clear();
        FTazeStoklar.clear();
    }
    // Adds the packs of scanned data-matrix texts (one per line) to the lines
    // of their products and saves the document after each. Returns the lines
    // that were not added, with the reason.
    QList<TSeriOkumaHatasi> SerileriDosyadanAl(const QStringList &strList);
    QStringList GetFistekiSeriMiadIdList();
    bool IsHareketExists(int aSeriMiadId) override;
    bool IsHareketExistsOtherThanThis(int aSeriMiadId, int aSeriMiadHareketId) override;
    bool IsSerininBuHarekettenSonraHareketiVarMi(int aSeriMiadId, int aSeriMiadHareketId);
    TSeriMiadHareket *GetSonHareket(int aSeriMiadId);
    // The same for many serial rows at once (a row without movements is left out).
    QHash<int, TSonSeriHareketi> GetSonHareketler(const QList<int> &aSeriMiadIdleri);
    QString GetSonHareketBilgisi(int aSeriMiadId, const QString &aMsg);
    void GetSonHareketBolumu(int aSeriMiadId, TStokFisTipi &aFisTipi, TStokHareketTipi &aHareketTipi);
    // Settles the serial rows whose movements were removed (after a save).
    void DeleteUpdateSeriMiad();
    // Marks serial movements of the document as notified to drug tracking or
    // not, in the pharmacy's records only (nothing is sent), and saves the
    // document (the tracking bridge's UpdateItsBildirim).
    virtual void UpdateItsBildirim(bool aDurum, int aTip, const QString &aSeriMiadHareketiTransientId,
                                   TStokHareketTipi aHareketTipi);

    // --- line views -------------------------------------------------------------------
    std::unique_ptr<TStokHareketiDto> GetStokHareketiById(int aHareketId);
    TOwningList<TStokHareketiDto> GetStokHareketleriByTip(TStokHareketTipi aStokHareketTipi);
    TOwningList<TStokHareketiDto> GetStokHareketleri() { return GetStokHareketleriByTip(shrtHepsi); }
    TOwningList<TStokHareketiDto> GetStokHareketleriGiris() { return GetStokHareketleriByTip(shrtGiris); }
    TOwningList<TStokHareketiDto> GetStokHareketleriCikis() { return GetStokHareketleriByTip(shrtCikis); }
    TOwningList<TStokHareketiDto> GetStokHareketleriDto(int aStokFisId, TStokHareketTipi aStokHareketTipi);
    std::vector<TStokHareketCacheRow> GetStokHareketleriByTipWithSql(int aStokFisId,
                                                                      TStokHareketTipi aStokHareketTipi);
    TOwningList<TSeriMiadHareketiDto> GetSeriMiadHareketleri(const QString &aStokHareketTransientId);
    TOwningList<TSeriMiadHareketiDto> GetSeriMiadHareketleriDto(int aStokHareketId);

    // --- payments and account movements ---------------------------------------------
    void AddUpdateNakitOdeme(TCariBase *aCari, double aTutar);
    void AddUpdateNakitTahsilat(TCariBase *aCari, double aTutar, bool aKapali);
    void AddUpdateKrediKartiylaTahsilat(TCariBase *aCari, double aTutar, int aBankaPosNo, int aTaksitSayisi,
                                        int aHesabaGecmeGunSayisi, bool aKapali);
    void AddUpdateBorcDekontu(TCariBase *aCari, double aTutar);
    double GetNakitTahsilatTutari();
    double GetBorcTutari();
    double GetKrediKartiylaTahsilatTutari();
    // Total of the same counterparty's documents of this type (on the day of
    // aTarih unless it is empty).
    double GetToplamTutar(const QDateTime &aTarih);
    bool isEArsivPortal(const QDateTime &aTarih);

    // --- tracking and cash register -----------------------------------------------------
    virtual bool CanDeleteSeriMiad(const QList<TSeriMiadHareket *> &aHareketler);
    virtual void ItsOnayBildir(TITSIslemleriDto &aITSIslemleriDto, const QString &aItsTip);
    // The approval of the request's packs, or their cancel; a request without
    // packs is marked failed ("Bildirim Yapılacak Ürün Bulunamadı!") and
    // nothing is sent.
    void ItsOnayVeyaIptalBildir(TITSIslemleriDto &aITSIslemleriDto, bool aIsIptal);
    virtual void UtsBildir(TUTSIslemleriDto &aUTSIslemleriDto, bool aIsIptal);
    // The cash-register outcome of a sale: its state, and its lines count in
    // quantity on hand unless it waits (1) or failed to print (2).
    void UpdateOkcStateById(int aStokFisId, TOkcState aOkcState);
    // Saves the current document (the typed service's Save): for callers
    // that hold only the untyped service, such as the bulk lot windows.
    void BelgeyiKaydet() { SaveFisVirtual(); }

    bool KullaniciHareketiVarMi(int aKullaniciId);

protected:
    TStokFisServiceCore(TServiceCore &aService, const kalmora::orm::ClassMapping *aClass);
    ~TStokFisServiceCore() override;

    // The typed service's part.
    virtual TStokFis *Fis() const = 0;
    virtual void SaveBase(TStokFis *aEntity) = 0;
    virtual void DeleteBase(TStokFis *aEntity) = 0;
    virtual void LoadFis(int aEntityId) = 0;   // the virtual Load
    virtual void SaveFisVirtual() = 0;         // the virtual Save of the buffer
    virtual void DeleteFisVirtual(TStokFis *aEntity) = 0;
    virtual void RefreshFisVirtual(TStokFis *aEntity) = 0;
    virtual TStokFis *GetFisById(int aId) = 0;
    // After a failed first save: the buffer is emptied and a new document of
    // the same type begun.
    virtual void YeniTamponAfterFailedSave(TStokFis *aEntity) = 0;

    // Inside the save's transaction, before anything of the document is
    // written: a document type's checks that must see the committed state
    // under a lock of the transaction. Raising stops the save.
    virtual void KayitOncesiKontrol(TStokFis &aFis, bool aIsNew)
    {
        (void)aFis;
        (void)aIsNew;
    }

    // The shared steps of the typed operations.
    void NewFis(TStokFis &aFis, TStokFisTipi aFisTipi, bool aGetKayitNumarasi);
    void SaveFis(TStokFis *aEntity);
    void DeleteFis(TStokFis *aEntity);
    void AfterLoad(int aEntityId);
    // Reads the lines of the document with their products, serial movements
    // and serial rows in a few statements; returns the lines.
    QList<TStokHareket *> SatirlariOnYukle(TStokFis *aFis);
    void RefreshFis(TStokFis *aEntity);
    void DeleteStokFisIfEmpty(TStokFis *aEntity);
    bool IsAttached(const TStokFis *aEntity) const;
    void LoadStokHareketCache(int aStokFisId);
    const TStokHareketCacheRow *GetStokHareketByIdFromCache(int aId) const;
    // Frees the new serial rows that the manager did not take.
    void FreeYeniSeriler();
    // After a rollback: the products whose prices the save wrote are read again.
    void GeriAlinanlariBirak(TStokFis &aFis);
    void FiyatiDegisenStoklariYenile();

    kalmora::orm::ObjectManager &Manager() const { return FService.ObjectManager(); }
    kalmora::orm::Connection &Connection() const;

    TServiceCore &FService;
    const kalmora::orm::ClassMapping *FClass;
    std::unique_ptr<TStokService> FStokService;
    std::unique_ptr<TStokHareketService> FStokHareketService;
    std::unique_ptr<TSeriMiadService> FSeriMiadService;
    std::unique_ptr<TSeriMiadHareketService> FSeriMiadHareketService;
    std::unique_ptr<TKayitNumarasiService> FKayitNumarasiService;
    QString FKayitNumarasiAnahtari;
    // The number New proposed: a save that finds it taken takes the next one.
    QString FOnerilenNo;
    // The number a new document's save took from its series (the series
    // advanced in the save's transaction), empty when the series is unknown.
    QString FAlinanNo;
    std::vector<TStokHareketCacheRow> FStokHareketCacheList;
    QList<int> FDeletedSeriMiadIdList;
    // Quick-entry exits of other documents that a pack scanned here takes
    // over; deleted inside the save.
    QList<int> FSilinecekSeriHareketIdList;
    // Pairs read by SerileriOnYukle: the row's id, 0 for none.
    std::map<std::pair<int, QString>, int> FOnYukluSeriler;
    // What SerileriKilitleVeOnYukle locked and read, for the save of the
    // same transaction: a pack's row and its last movement as committed.
    struct TSeriDurumu {
        int SeriId = 0;
        int SonHareketId = 0;
        TStokHareketTipi SonYon = shrtHepsi;
        int SonFisId = 0;
    };
    struct TOnKilit {
        bool Var = false;
        quint64 Islem = 0; // the transaction's serial
        QSet<QPair<int, QString>> Seriler;
        QSet<int> Bakiyeler;
        QList<int> Silinecekler; // the movements the state leaves out
        QHash<QPair<int, QString>, TSeriDurumu> Durumlar;
        // The prices in force before FiyatSiniri of FiyatStoklari: the rows
        // of FiyatSorgusu by product (a product not found has none).
        QDateTime FiyatSiniri;
        QSet<int> FiyatStoklari;
        QHash<int, QVector<QVariant>> Fiyatlar;
    };
    // The products' purchase and sale prices in force: aSutunlar of s
    // (STOK), a and t (the two prices), parameters from $aIlk.
    static QString FiyatSorgusu(const QString &aSutunlar, int aIlk);
    TOnKilit FOnKilit;
    // The rows of the pairs' ids (aIdler) loaded, and the pairs that have
    // one put into aBulunan; every pair is then known to FindSeriMiad.
    void OnYuklenenSeriler(const QList<int> &aStokIdleri, const QStringList &aSeriNolari, const QList<int> &aIdler,
                           std::map<std::pair<int, QString>, TSeriMiad *> &aBulunan);
    // True while FOnKilit belongs to the running transaction.
    bool OnKilitGecerli() const;
    // The quantity summaries of the document's lines were locked by
    // SerileriKilitleVeOnYukle (a new document only: a stored one also
    // locks its stored lines' products).
    bool BakiyelerOnKilitli(TStokFis &aFis) const;
    QSet<int> FTazeStoklar;
    // New serial rows, the service's own until the manager takes them at save.
    std::vector<std::unique_ptr<TSeriMiad>> FYeniSeriler;
    // Products whose prices the running save wrote (on a manager of their own).
    QSet<int> FFiyatiDegisenStoklar;
    std::shared_ptr<const TProgramParametreleri> FProgramParametreleri;
    std::shared_ptr<const TEczaneParametreleri> FEczaneParametreleri;
    std::shared_ptr<IStokFisKoprusu> FKopru;
    std::unique_ptr<TDataConnection> FKendiBaglantisi;
    std::unique_ptr<TStokFisFastWriter> FFastWriter;
    std::shared_ptr<TStokFisKoprusu> FTakipKoprusu;

private:
    // The lines of a document (aTip shrtGiris or shrtCikis: of that
    // direction only) in line order: columns 0-4 are the line's id and its
    // product's id, type, first barcode and name, then aEkSutunlar over the
    // line (sh), its product (s) and the document (f).
    QSqlQuery BelgeSatirlari(int aStokFisId, TStokHareketTipi aTip, const QString &aEkSutunlar);

    // Save steps.
    void NumarayiAl(TStokFis &aFis);
    void SerileriKilitle(TStokFis &aFis);
    void BekleyenSeriHareketleriniSil();
    void SatirlariHazirla(TStokFis &aFis);
    // The purchase and sale prices of a purchase's changed lines, a few
    // statements for the whole document.
    void YeniFiyatlariKaydet(TStokFis &aFis, const QList<TStokHareket *> &aSatirlar);
    void SeriKurallariniUygula(TStokFis &aFis);

    // Serial rules.
    TSeriMiad *CheckSeriMiad(TStok *aStok, bool aSkipYakinMiadUyarisi, int aSeriMiadId,
                             TSeriMiadHareket *aSeriMiadHareket, const QDateTime &aMiadTarihi,
                             const QString &aPartiNo, const QString &aSeriNo, const QString &aBarkod,
                             TStokHareketTipi aStokHareketTipi, TStokFisTipi aStokFisTipi);
    void MiadUyarilari(TStok *aStok, TSeriMiad *aSeriMiad, bool aSkipYakinMiadUyarisi, TStokFisTipi aStokFisTipi);
    // Expiry-only rows: the units in stock of each (committed movements in
    // less out, apart from those this save removes), by row id; of the
    // given rows (every one of them, 0 when gone), or with no ids of the
    // product's rows of that expiry.
    QMap<int, int> MiadStoktakiAdetler(const QList<int> &aIdler, int aStokId = 0, const QDateTime &aMiad = {});
    // The units this document issues from each stored expiry-only row with
    // its new movements, by row id.
    static QHash<int, int> MiadCikislari(TStokFis &aFis);
    // An expiry-only unit going out leaves a stored row of its product and
    // expiry that still holds one after this document's issues (aBulunan
    // first); none holds one: the refusal of MiadStokYetersiz.
    TSeriMiad *MiadCikisSatiri(TStok *aStok, const QDateTime &aMiad, TSeriMiad *aBulunan);
    // The refusal of an expiry-only issue beyond the units in stock.
    [[noreturn]] static void MiadStokYetersiz(const QString &aUrunAdi, const QDateTime &aMiad, int aStokta, int aCikan);
    // Raises ESeriAlreadyOutOfStock for a movement that is not the serial's last.
    void SonrakiHareketKontrolu(TSeriMiadHareket *aHareket, const QString &aMesaj);
    [[noreturn]] void SeriCikisHatasi(TSeriMiad *aSeri, TSeriMiadHareket *aSon, const QString &aMesaj);
    TSeriMiadHareket *YeniSeriHareketi(TStokHareket *aHareket, TSeriMiad *aSeri, TStokHareketTipi aYon);
    TSeriMiad *YeniSeri(std::unique_ptr<TSeriMiad> aSeri);
    void SatiriKaldir(TStokHareket *aHareket);

    // Line editing.
    bool StokSeviyesiniKontrolEt(TStokHareket *aHareket, TStok *aStok, TStokHareketTipi aYon, double x);
    void StokHareketiToDto(TStokHareket *aHareket, TStokHareketiDto &aDto);

    // Payments.
    void RemoveCKBHareketleri(TCKBTipi aTip);
    int GetCKBHareketSayisi(TCKBTipi aTip);
    double CKBToplami(TCKBTipi aTip);
    TStokFis &GecerliFis() const;
};

// The service of document class T with its repository R.
template <class T, class R>
class TStokFisService : public TServiceBase<T, R>, public TStokFisServiceCore {
public:
    using Base = TServiceBase<T, R>;

    TStokFisService() : TStokFisService(true) {}
    explicit TStokFisService(bool aOwnsObjects)
        : Base(aOwnsObjects), TStokFisServiceCore(*this, kalmora::orm::Model::Class<T>())
    {
        this->SetShowConcurrencyException(false);
    }
    explicit TStokFisService(kalmora::orm::ObjectManager &aManager)
        : Base(aManager), TStokFisServiceCore(*this, kalmora::orm::Model::Class<T>())
    {
        this->SetShowConcurrencyException(false);
    }
    TStokFisService(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects)
        : Base(aManager, aOwnsObjects), TStokFisServiceCore(*this, kalmora::orm::Model::Class<T>())
    {
        this->SetShowConcurrencyException(false);
    }
    ~TStokFisService() override;

    // A new document of the type, numbered from its series when asked.
    virtual void New(TStokFisTipi aFisTipi, bool aGetKayitNumarasi);
    using Base::New;
    void Save() override { Save(this->FEntity); }
    void Save(T *aEntity) override { SaveFis(aEntity); }
    void Load(int aEntityId) override;
    void Delete(T *aEntity) override { DeleteFis(aEntity); }
    using Base::Refresh;
    void Refresh(T *aEntity) override { RefreshFis(aEntity); }
    // The base delete without any stock check.
    virtual bool DeleteRecete(T *aEntity)
    {
        Base::Delete(aEntity);
        return true;
    }

protected:
    TStokFis *Fis() const override { return this->FEntity; }
    void SaveBase(TStokFis *aEntity) override { Base::Save(static_cast<T *>(aEntity)); }
    void DeleteBase(TStokFis *aEntity) override { Base::Delete(static_cast<T *>(aEntity)); }
    void LoadFis(int aEntityId) override { Load(aEntityId); }
    void SaveFisVirtual() override { Save(); }
    void DeleteFisVirtual(TStokFis *aEntity) override { Delete(static_cast<T *>(aEntity)); }
    void RefreshFisVirtual(TStokFis *aEntity) override { Refresh(static_cast<T *>(aEntity)); }
    TStokFis *GetFisById(int aId) override { return this->GetById(aId); }
    void YeniTamponAfterFailedSave(TStokFis *aEntity) override;
};

template <class T, class R>
TStokFisService<T, R>::~TStokFisService()
{
    try {
        DeleteStokFisIfEmpty(this->FEntity);
    } catch (...) {
        // A destructor must not raise; the empty document stays.
    }
    FreeYeniSeriler();
}

template <class T, class R>
void TStokFisService<T, R>::New(TStokFisTipi aFisTipi, bool aGetKayitNumarasi)
{
    DeleteStokFisIfEmpty(this->FEntity);
    Base::New();
    NewFis(*this->FEntity, aFisTipi, aGetKayitNumarasi);
}

template <class T, class R>
void TStokFisService<T, R>::Load(int aEntityId)
{
    if (this->FEntity && this->FEntity->Id() != aEntityId)
        DeleteStokFisIfEmpty(this->FEntity);
    const bool heldBefore = this->IsCachedById(aEntityId);
    Base::Load(aEntityId);
    if (heldBefore && !SkipRefreshMechanism && this->FEntity)
        Refresh(this->FEntity);
    AfterLoad(aEntityId);
}

template <class T, class R>
void TStokFisService<T, R>::YeniTamponAfterFailedSave(TStokFis *aEntity)
{
    const TStokFisTipi tip = aEntity ? aEntity->FisTipi() : sftHepsi;
    if (aEntity && aEntity != this->FNewEntity.get() && this->FManager->IsAttached(aEntity)) {
        // Its rows were rolled back: the manager lets it go and it is freed.
        this->FRepository->Evict(static_cast<T *>(aEntity));
        std::unique_ptr<T> evicted(this->FManager->OwnsObjects() ? static_cast<T *>(aEntity) : nullptr);
        this->FEntity = nullptr;
    }
    Base::New();
    NewFis(*this->FEntity, tip, false);
}

using TStokFisGenelService = TStokFisService<TStokFis, TStokFisRepository>;

// Compiled once in stock/StokFisService.cpp.
extern template class TStokFisService<TStokFis, TStokFisRepository>;
extern template class TStokFisService<TFatura, TFaturaRepository>;
extern template class TStokFisService<TRecete, TReceteRepository>;
