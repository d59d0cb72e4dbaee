#pragma once

#include "data/GrupBase.h"
#include "data/ServiceBase.h"
#include "data/StokGrupServices.h"
#include "data/StokRepository.h"
#include "stock/SeriMiadService.h"
#include "stock/StokDtos.h"
#include "stock/StokFiyatService.h"
#include "stock/StokHareketService.h"
#include "stock/StokUrunGrubuService.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QSqlQuery;

class TProgramParametreleri;
class TEczaneParametreleri;
class TBStringList;

// Optional progress of the long list operations: (total, position).
using TProcOfServiceProgress = std::function<void(int aTotal, int aPosition)>;

// The product service: look-ups by id, any of the ten barcodes (plain scans
// and data-matrix scans alike) and name; quantities on hand; dated prices and
// the profit of a price; equivalents; bulk product updates. It owns one
// service for each look-up group of a product and the serial, movement and
// price services, all on its own object manager, so what they load can be
// put on a product and saved in the same transaction.
//
// The current quantity on hand comes from the summary STOK_BAKIYE, kept by
// the database with every movement; quantities at a date and totals over a
// period read the movements. Both count final rows only.
class TStokService : public TServiceBase<TStok, TStokRepository> {
public:
    // The product group of non-medicine goods of the official list and price tools.
    static inline const QString ItriyatGrubu = QStringLiteral("İTRİYAT");

    TStokService();
    explicit TStokService(bool aOwnsObjects);
    explicit TStokService(kalmora::orm::ObjectManager &aManager);
    TStokService(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects);
    ~TStokService() override;

    void SaveValidate(TStok *aEntity) override;

    // --- look-ups --------------------------------------------------------
    TStok *GetStokById(int aId) { return GetById(aId); }
    // The product carrying the scanned code in any of its ten slots; nullptr for an empty code.
    TStok *GetByBarkodWithFirst(const QString &aBarkod);
    // The same among the products other than aStokId.
    TStok *GetByBarkodWithFirst2(int aStokId, const QString &aBarkod);
    // GetByBarkodWithFirst for many barcodes at once, by the barcode as given:
    // one statement for the ids, one for the products not loaded yet.
    QHash<QString, TStok *> GetByBarkodlarWithFirst(const QStringList &aBarkodlar);
    // The same as ids only (a product not found is left out).
    QHash<QString, int> GetIdsByBarkodlarWithFirst(const QStringList &aBarkodlar);
    // GetByBarkodlarWithFirst with the products read together with the ids,
    // in one statement, into a manager that holds none of them yet.
    QHash<QString, TStok *> GetByBarkodlarBirlikte(const QStringList &aBarkodlar);
    // The products of the ids, those not held yet read in one statement; a
    // product that no longer exists is left out.
    QHash<QString, TStok *> GetByIdler(const QHash<QString, int> &aIdler);
    // The barcode a scan stands for: a data-matrix scan (with or without the
    // "]d2" identifier, FNC1 as GS) gives its GTIN, a plain scan itself.
    static QString BarkodOku(const QString &aScan);
    QList<TStok *> GetByUrunAdiGetAll(const QString &aUrunAdi);
    TStok *SearchByUrunAdi(const QString &aUrunAdi, TEntitySearchType aSearchExpression);
    QList<TStok *> SearchByUrunAdiGetAll(const QString &aUrunAdi);
    TStok *GetStokByFBID(int aFBID);
    QList<TStok *> GetAllByUrunGrubu(TStokUrunGrubu *aUrunGrubu);
    QList<TStok *> GetAntibiyotikList();
    QList<TStok *> GetRReceteGirisUyariStokList();
    QList<TStok *> GetStokTipiUyumsuzOlanlar();
    QList<TStok *> GetStokListByKdvOrani(double aKdvOrani);
    // Id, Barkod, UrunAdi of every product, by name.
    QList<kalmora::orm::ResultRow> GetStokList();
    kalmora::orm::Criteria<TStok> Search(const QString &aSearchField, const QString &aSearchText,
                                         TEntitySearchType aSearchExpression);
    // Id, Barkod, UrunAdi, Bakiye of the filtered products, by name. Words of
    // the search text are separated by ";"; each must match the barcode, or
    // each the name.
    QList<kalmora::orm::ResultRow> GetBrowseListAsCursor(TEntitySearchType aEntitySearchType,
                                                         TStokUrunGrubu *aUrunGrubu, TStokFirma *aFirma,
                                                         TReceteTipi aReceteTipi, TStokAtcKodu *aAtcKodu,
                                                         TStokEtkenMadde *aEtkenMadde, const QString &aSearchText);

    // --- look-up groups --------------------------------------------------
#define KALMORA_STOK_GRUP_ERISIM(Kind, Type, Field)                                              \
    Type *Get##Kind##ById(int aId) { return Field->GetById(aId); }                               \
    QList<Type *> Get##Kind##All() { return Field->GetAllList(); }                               \
    void Refresh##Kind##All() { Field->RefreshAllServiceEntities(); }
    KALMORA_STOK_GRUP_ERISIM(UrunGrubu, TStokUrunGrubu, FUrunGrubuService)
    KALMORA_STOK_GRUP_ERISIM(Departman, TStokDepartman, FDepartmanService)
    KALMORA_STOK_GRUP_ERISIM(FarmasotikForm, TStokFarmasotikForm, FFarmasotikFormService)
    KALMORA_STOK_GRUP_ERISIM(FarmasotikSekil, TStokFarmasotikSekil, FFarmasotikSekilService)
    KALMORA_STOK_GRUP_ERISIM(FarmakolojikGrup, TStokFarmakolojikGrup, FFarmakolojikGrupService)
    KALMORA_STOK_GRUP_ERISIM(Doz, TStokDoz, FDozService)
    KALMORA_STOK_GRUP_ERISIM(AzamiDoz, TStokAzamiDoz, FAzamiDozService)
    KALMORA_STOK_GRUP_ERISIM(KullanimSekli, TStokKullanimSekli, FKullanimSekliService)
    KALMORA_STOK_GRUP_ERISIM(Firma, TStokFirma, FFirmaService)
    KALMORA_STOK_GRUP_ERISIM(ButceTalimati, TStokButceTalimati, FButceTalimatiService)
    KALMORA_STOK_GRUP_ERISIM(PerakendeUyari, TStokPerakendeUyari, FPerakendeUyariService)
    KALMORA_STOK_GRUP_ERISIM(ReceteUyari, TStokReceteUyari, FReceteUyariService)
    KALMORA_STOK_GRUP_ERISIM(IcAdet, TStokIcAdet, FIcAdetService)
    KALMORA_STOK_GRUP_ERISIM(FormulBirim, TStokFormulBirim, FFormulBirimService)
    KALMORA_STOK_GRUP_ERISIM(OzelGrup1, TStokOzelGrup1, FOzelGrup1Service)
    KALMORA_STOK_GRUP_ERISIM(OzelGrup2, TStokOzelGrup2, FOzelGrup2Service)
    KALMORA_STOK_GRUP_ERISIM(OzelGrup3, TStokOzelGrup3, FOzelGrup3Service)
#undef KALMORA_STOK_GRUP_ERISIM
    void RefreshUrunGurubuAll() { RefreshUrunGrubuAll(); }
    TStokFormulBirim *GetFormulByID(int aId) { return GetFormulBirimById(aId); }
    TStokRaf *GetRafiById(int aId) { return FRafService->GetById(aId); }
    TStokEtkenMadde *GetStokEtkenMaddeById(int aId) { return FStokEtkenMaddeService->GetById(aId); }
    TStokEndikasyonMadde *GetStokEndikasyonMaddeById(int aId) { return FStokEndikasyonMaddeService->GetById(aId); }
    TStokUrunGrubu *GetUrunGrubuByAdi(const QString &aAdi) { return FUrunGrubuService->GetByAdi(aAdi); }
    TStokUrunGrubu *GetAddUrunGrubu(const QString &aAdi, double aKdvOrani, double aKarOrani, TStokTipi aStokTipi)
    {
        return FUrunGrubuService->GetAddUrunGrubu(aAdi, aKdvOrani, aKarOrani, aStokTipi);
    }
    TStokDepartman *GetDepartmanByAdi(const QString &aAdi) { return FDepartmanService->GetByAdi(aAdi); }
    TStokDepartman *GetAddDepartman(const QString &aAdi, double aKdvOrani)
    {
        return FDepartmanService->GetAddStokDepartman(aAdi, aKdvOrani);
    }

    // --- product edits ---------------------------------------------------
    // A new product of the barcode, name and group, with the group's
    // defaults; saved and returned (the edit buffer's entity).
    TStok *AddStok(const QString &aBarkod1, const QString &aUrunAdi, TStokUrunGrubu *aUrunGrubu);
    // Puts the barcode in the first empty slot of the buffer's product unless
    // it is there already; nothing when all ten are taken. Saves nothing.
    void SetBarkod(const QString &aBarkod);
    // Barcode slot i (0 to 9) of a product.
    static QString BarkodSlot(const TStok &aStok, int i);
    static void SetBarkodSlot(TStok &aStok, int i, const QString &aBarkod);
    void SetStokRaf(int aStokId, TStokRaf *aStokRaf);
    // The product's id at the drug-information service, written alone and
    // without moving the row version: the client writes it whenever it finds
    // the product, and a card open on that product must still save.
    void SetVademecumId(int aStokId, int aVademecumId);
    TStokEtkenMadde *GetStokEtkenMaddeByAciklama(const QString &aAciklama);
    TStokEtkenMadde *GetEtkenMaddeAddIfNotExists(const QString &aAciklama);
    bool GetStokEtkenByAciklama(TStok *aStok, const QString &aAciklama);
    // Links the substances of a text like "A + B + C", making missing ones.
    void SetStokEtkenMadde(TStok *aStok, const QString &aAciklama);
    TOwningList<TStokEtkenDto> GetStokEtkenList(TStok *aStok);
    TStokEtken *FindStokEtkenByTransientId(const QString &aTransientId);
    void DeleteStokEtkenByTransientId(const QString &aTransientId);
    bool GetStokEndikasyonByAciklama(TStok *aStok, const QString &aAciklama);
    TOwningList<TStokEndikasyonDto> GetStokEndikasyonList(TStok *aStok);
    TStokEndikasyon *FindStokEndikasyonByTransientId(const QString &aTransientId);
    void DeleteStokEndikasyonByTransientId(const QString &aTransientId);
    bool GetStokSgkKodu(TStok *aStok, const QString &aKod);
    static double GetMinValue(TStok *aStok, int aMonth);
    static double GetMaxValue(TStok *aStok, int aMonth);
    static void GetStokMinMaxValue(TStok *aStok, int aMonth, double &aMinValue, double &aMaxValue);

    // --- quantities ------------------------------------------------------
    double GetBakiye(TStok *aStok) { return GetBakiye(aStok->Id()); }
    double GetBakiye(int aStokId);
    // GetBakiye of many products in one statement (0 for one without a balance row).
    QHash<int, double> GetBakiyeler(const QList<int> &aStokIdler);
    // The quantity on hand at the end of a day, from the movements.
    double GetBakiyeByTarih(int aStokId, const QDateTime &aTarih);
    void GetGirenCikan(TStok *aStok, double &aGiren, double &aCikan);
    void GetGirenCikanByTarih(TStok *aStok, double &aGiren, double &aCikan, const QDateTime &aBaslangicTarih,
                              const QDateTime &aBitisTarih);
    void GetGirenCikanByYilAy(TStok *aStok, int aYil, int aAy, bool aisSatilanlar, double &aGiren, double &aCikan);
    double GetBorcIlacBakiye(TStok *aStok);
    void GetSatilanByYil(TStok *aStok, int aYil, double &aReceteAdet, double &aPerakendeAdet);
    // Movement rows (temporary ones too) on the calendar day of aIslemTarihi.
    int GetHareketCount(TStok *aStok, const QDateTime &aIslemTarihi);
    double GetSonAlisFiyatinaGoreMaliyet(int aStokId);
    QList<TSeriMiad *> GetEldekilerListByStokId(int aStokId) { return FSeriMiadService->GetEldekilerListByStokId(aStokId); }
    std::unique_ptr<TStokAlimBilgiDto> GetStokAlimBilgisi(int aStokId)
    {
        return FStokHareketService->GetStokAlimBilgisi(aStokId);
    }
    TOwningList<TStokDoktorlarDto> GetStokDoktorlarList(int aStokId);
    TOwningList<TStokHastalarDto> GetStokHastalarList(int aStokId, const QDateTime &aBaslangicTar,
                                                      const QDateTime &aBitisTar);

    // --- prices ----------------------------------------------------------
    // The price in force of each product at a day, in one statement; 0 without one.
    QHash<int, double> FiyatDegerleri(const QList<int> &aStokIdler, TStokFiyatTipi aFiyatTipi,
                                      const QDateTime &aIslemTarihi)
    {
        return FStokFiyatService->FiyatDegerleri(aStokIdler, aFiyatTipi, aIslemTarihi);
    }
    TStokFiyat *FiyatGetir(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi)
    {
        return FStokFiyatService->FiyatGetir(aStok, aFiyatTipi, aIslemTarihi);
    }
    void DeleteFiyatByTarih(int aStokID, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi)
    {
        FStokFiyatService->DeleteFiyatByTarih(aStokID, aFiyatTipi, aIslemTarihi);
    }
    void RefreshFiyat(TStokFiyat *aStokFiyat);
    // Records a price from its moment on and recomputes the product's profit
    // rate. Refuses a price of 0 or less.
    void AddUpdateFiyat(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi, double aFiyat);
    // Records a sale price by barcode (any of the ten slots) with direct SQL:
    // that day's sale-price rows take the price, or a row is added at
    // midnight of the day. Nothing for an unknown barcode.
    void AddUpdateFiyatBySql(const QString &aBarkod, double aFiyat, const QDateTime &aTarih);
    // Profit rate and amount of a sale price (VAT included), by the price
    // bands of the program parameters for drugs.
    void GetKarOraniForFiyat(TStokTipi IlacTipi, double Tutar, double DefKar, double KDVOrani, double &KarOrani,
                             double &KarTutari, bool Yuvarlama, QStringList *DStrList = nullptr);
    static double KarOraniHesapla(double BurutTutar, double KarTutari, int FIrsKarHesTipi);
    // Products with their sale price in force on the day: Id, Durum, Barkod,
    // UrunAdi, UrunGrubu, Firma, FiyatID, Fiyat, IslemTarihi (as text),
    // Bakiye. Filters: manufacturer and group (nullptr: any), status, stock.
    QList<kalmora::orm::ResultRow> GetFiyatBrowseList(const QDateTime &aTarih, TStokFirma *aFirma,
                                                      TStokUrunGrubu *aUrunGrubu, TDurumTipi aDurumTipi,
                                                      TMevcutTipi aMevcut);
    // The same rows as an open query, columns in that order, for a reader
    // of every product that makes its own rows; URUNGRUBU and FIRMA hold
    // the group's and the firm's id (NULL for none), whose names the reader
    // looks up once (GetUrunGrubuAdlari, GetGrupAciklamalari).
    QSqlQuery GetFiyatBrowseQuery(const QDateTime &aTarih, TStokFirma *aFirma, TStokUrunGrubu *aUrunGrubu,
                                  TDurumTipi aDurumTipi, TMevcutTipi aMevcut);
    // The names of the product groups (ADI) and of the GRUP rows, a firm's
    // among them (ACIKLAMA), by id, one statement each; an id without a row
    // is left out.
    QHash<int, QString> GetUrunGrubuAdlari(const QList<int> &aIdler);
    QHash<int, QString> GetGrupAciklamalari(const QList<int> &aIdler);
    // The price check's rows for the products of the barcode, or else of the
    // exact name: the same columns with IslemTarihi a date, then ZamTarihi
    // and YeniFiyat (empty).
    QList<kalmora::orm::ResultRow> GetStokBilgi(const QString &aBarkod, const QString &aUrunAdi,
                                                TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi);
    // Parameters of the profit calculation; the application's cached ones when none were set.
    void SetProgramParametreleri(std::shared_ptr<const TProgramParametreleri> aParametreler);
    const TProgramParametreleri &Parametreler();
    // The pharmacy parameters (equivalence tolerance); the application's cached ones when none were set.
    void SetEczaneParametreleri(std::shared_ptr<const TEczaneParametreleri> aParametreler);

    // --- equivalents -----------------------------------------------------
    static double IndirimiUygula(double aFiyat, double aOran, int OndalikHane, TYuvarlamaTipi aYuvarlamaTipi);
    // The price per unit after the public and the institution discount.
    static double StokEsdegerHesapla(TStok *aStok, double aFiyat, double aKurumIndirimOrani);
    // The same from the product's pack count and public discount.
    static double StokEsdegerHesapla(double aIcadedi, double aKamuIndirimi, double aFiyat, double aKurumIndirimOrani);
    int GetNewMuadilGrupNo();
    int GetMuadilGrupNo(const QString &aMuadilGrupKodu);
    QList<TStok *> GetBrowseListByMuadilKod(const QString &aMuadilKod, TStokFarmasotikForm *aFarmasotikForm,
                                            TMevcutTipi aMevcut);
    QList<TStok *> GetBrowseListByMuadilGrupNo(int aMuadilGrupNo, TStokFarmasotikForm *aFarmasotikForm,
                                               TMevcutTipi aMevcut);
    void UpdateStokMuadil(int aStokID, const QString &aMuadilKodu, int aMuadilGrupNo, bool TumGrubuAktar);

    struct TMuadilOzeti {
        int MuadilGrupNo = 0;
        QString MuadilKodu;
        TStok *EnUcuzUrun = nullptr;
        TStok *EnPahaliUrun = nullptr;
        TStok *EnUcuzEsdeger = nullptr;
        double EnUcuzUrunFiyat = 999999999;
        double EnPahaliUrunFiyat = 0;
        double EnUcuzEsdegerFiyat = 999999999;
        double ToplamSatisFiyat = 0;
    };
    // The equivalents of a product with price, stock and nearest expiry, and
    // the cheapest and dearest of them. An equivalent without a price in
    // force (or without a pack count) is never the cheapest equivalent.
    TOwningList<TStokMuadilDto> GetStokMuadilList(int aStokId, TStokFarmasotikForm *aFarmasotikForm,
                                                  TMevcutTipi aMevcut, double aKurumIndirimOrani,
                                                  TMuadilOzeti &aOzet);
    // The cheapest equivalent price of the product's group on a day; 0 when
    // no equivalent has a price.
    double EnUcuzEsdegerGetir(TStok *aStok, const QDateTime &aIslemTarihi, double aKurumIndirimOrani);
    double EnUcuzEsdegereGoreKKarsiladigiHesapla(double aUcuzEsdeger);
    TSeriMiad *GetMuadilEnYakinMiad(const QList<int> &aMuadilStokIdList);
    TStok *GetMuadilEnKarliStok(const QList<int> &aMuadilStokIdList);
    TStok *GetMuadilEnFazlaBakiyeliStok(const QList<int> &aMuadilStokIdList);

    // --- bulk updates (one statement each, in the caller's transaction) --
    void SetAllStokKarOraniByUrunGrubu(TStokUrunGrubu *aStokUrunGrubu, double aKarOrani);
    void SetAllStokKdvOraniByUrunGrubu(TStokUrunGrubu *aStokUrunGrubu, double aKdvOrani);
    void SetAllStokTipiByUrunGrubu(TStokUrunGrubu *aStokUrunGrubu, TStokTipi aStokTipi);
    void SetAllStokDepartman(TStokDepartman *aStokDepartman);
    // The values of a product group that its products take over when it is saved.
    struct TUrunGrubuYansitma {
        bool KarOrani = false;
        bool KdvOrani = false;
        bool StokTipi = false;
        bool Var() const { return KarOrani || KdvOrani || StokTipi; }
    };
    // Saves a product group of UrunGrubuService and gives its products the
    // chosen values of it, all in one transaction: on a failure nothing of
    // it stays (the group is read again) and the error is raised.
    void UrunGrubuKaydet(TStokUrunGrubu *aUrunGrubu, const TUrunGrubuYansitma &aYansitma);
    // SetAllStokDepartman for each department in the given order (a later
    // department of the same VAT rate wins), in one transaction.
    void SetAllStokDepartmanlar(const QList<TStokDepartman *> &aDepartmanlar);
    void SetAllStokActive();
    void SetAllStokIEGM(bool aIEGM);
    void UpdateAllStokKdvOrani(double aOldKdv, double aNewKdv);
    void TumRReceteUyariKaldir();
    void StokKdvGuncelle(const QString &aBarkod, double aKdv);
    void RenkliIlacYapByBarkod(const QString &aBarkod, TRenkliReceteUyariTip aUyariTip);
    TOwningList<TBasicStokDto> GetKdvUrunListesi(TStokUrunGrubu *aStokUrunGrubu, double aKdvOrani);
    // The VAT change as it would be: old and new VAT and sale price of each
    // product. Writes nothing.
    TOwningList<TKdvDegisecekStokDto> GetKdvDegisecekStokListesi(const TOwningList<TBasicStokDto> &aStokList,
                                                                 double aYeniKdv, bool aFiyatYansit);
    // Writes a confirmed VAT change in one transaction: the new VAT of each
    // product and, with aFiyatGuncelle, its new sale price dated now. Any
    // failure undoes all of it and raises.
    void KdvDegisikliginiUygula(const TOwningList<TKdvDegisecekStokDto> &aListe, bool aFiyatGuncelle);
    // Monthly minimum and maximum of the products of a group and/or
    // manufacturer (all without either); with a date only of those that
    // moved on that day. One statement; tells the user how many products
    // changed (MinMaxSonucMesaji) and returns that number.
    int UpdateMinMaxDeger(TStokUrunGrubu *aUrunGrubu, TStokFirma *aFirma, const QDateTime &aIslemTarihi,
                          const std::array<double, 12> &_MinValue, const std::array<double, 12> &_MaxValue);
    // How many products UpdateMinMaxDeger would change with these filters.
    int MinMaxUrunSayisi(TStokUrunGrubu *aUrunGrubu, TStokFirma *aFirma, const QDateTime &aIslemTarihi);
    // The message shown after UpdateMinMaxDeger.
    static QString MinMaxSonucMesaji(int aDegisen);
    // Id, Barkod, UrunAdi, KdvOrani, Bakiye, SeriBakiye of the products to reset.
    QList<kalmora::orm::ResultRow> StokSifirlama_GetStokList(const QList<int> &aUrunGrubu,
                                                             const QList<int> &aReceteTipi);

    // --- IMS sell-out files -------------------------------------------------
    // Writes the due daily and monthly IMS files, each packed alone into
    // "<GLN>_<ddMMyy>_<ddMMyy>.ZIP", and lists them oldest first as
    // "<day or month's last day, dd.MM.yyyy>=<archive path>". Automatic
    // (both manual dates empty): the days after IMSGunTarih up to yesterday
    // and the complete months after IMSAyTarih (the current month alone
    // before the first run), in "Rapor" of the program folder. Manual: the
    // days from aManuelGunTarih to yesterday and the months from that of
    // aManuelAyTarih to the last one, in aDosyaYolu when given. An archive
    // that exists is listed, not rebuilt. A period whose movements cannot be
    // read is told to the user and ends that kind of files there, so no later
    // file is listed before it; a file that cannot be written or packed
    // raises, leaving nothing of it.
    void IMSBilgiGonder(TBStringList &aIMSGunDosyaList, TBStringList &aIMSAyDosyaList, const QDate &aManuelGunTarih,
                        const QDate &aManuelAyTarih, const QString &aDosyaYolu,
                        const QDateTime &aSimdi = QDateTime::currentDateTime());

    // --- card merge --------------------------------------------------------
    // The card's own part of a merge: barcodes (plain mode), prices, lines
    // and serials, and the source card itself, which goes (with the rows of
    // the other tables that still name it) unless the official-price mode
    // leaves it other barcodes. Opens no transaction: TStokKartBirlestirme
    // runs a whole merge in one. aSorunluSilinenSeriVar is only ever set.
    void StokBirlestir(int aAnaStokId, int aBirlestirilecekStokId, bool &aSorunluSilinenSeriVar,
                       const QString &aBirlestirilecekBarkod, bool aIegmFiyat, const QString &aRaporKlasoru = QString());
    // Raises, before anything changes, when the source's barcodes that the
    // main card lacks do not fit in its empty slots (they would be lost).
    static void BirlestirmeBarkodKontrol(const TStok &aAnaStok, const TStok &aBirlestirilecekStok);
    // Every "TABLE.COLUMN" naming a product that a merge re-points; the
    // merge's test holds it against the model.
    static QStringList BirlestirmeUrunSutunlari();

    // --- sub-services ----------------------------------------------------
    TStokUrunGrubuService &UrunGrubuService() const { return *FUrunGrubuService; }
    TStokDepartmanService &DepartmanService() const { return *FDepartmanService; }
    TStokFarmasotikFormService &FarmasotikFormService() const { return *FFarmasotikFormService; }
    TStokFarmasotikSekilService &FarmasotikSekilService() const { return *FFarmasotikSekilService; }
    TStokFarmakolojikGrupService &FarmakolojikGrupService() const { return *FFarmakolojikGrupService; }
    TStokDozService &DozService() const { return *FDozService; }
    TStokAzamiDozService &AzamiDozService() const { return *FAzamiDozService; }
    TStokKullanimSekliService &KullanimSekliService() const { return *FKullanimSekliService; }
    TStokFirmaService &FirmaService() const { return *FFirmaService; }
    TStokButceTalimatiService &ButceTalimatiService() const { return *FButceTalimatiService; }
    TStokPerakendeUyariService &PerakendeUyariService() const { return *FPerakendeUyariService; }
    TStokReceteUyariService &ReceteUyariService() const { return *FReceteUyariService; }
    TStokIcAdetService &IcAdetService() const { return *FIcAdetService; }
    TStokRafService &RafService() const { return *FRafService; }
    TStokAtcKoduService &AtcKoduService() const { return *FAtcKoduService; }
    TStokIcBirimService &IcBirimService() const { return *FIcBirimService; }
    TStokFormulBirimService &FormulBirimService() const { return *FFormulBirimService; }
    TStokOzelGrup1Service &OzelGrup1Service() const { return *FOzelGrup1Service; }
    TStokOzelGrup2Service &OzelGrup2Service() const { return *FOzelGrup2Service; }
    TStokOzelGrup3Service &OzelGrup3Service() const { return *FOzelGrup3Service; }
    TStokFiyatService &StokFiyatService() const { return *FStokFiyatService; }
    TStokEtkenMaddeService &StokEtkenMaddeService() const { return *FStokEtkenMaddeService; }
    TStokEndikasyonMaddeService &StokEndikasyonMaddeService() const { return *FStokEndikasyonMaddeService; }
    TStokHareketService &StokHareketService() const { return *FStokHareketService; }
    const TProcOfServiceProgress &ProcOfServiceProgress() const { return FProcOfServiceProgress; }
    void SetProcOfServiceProgress(TProcOfServiceProgress aValue) { FProcOfServiceProgress = std::move(aValue); }

protected:
    void AfterNew(TStok *aEntity) override;

private:
    void CreateSubServices();
    void Progress(int aTotal, int aPosition) const
    {
        if (FProcOfServiceProgress)
            FProcOfServiceProgress(aTotal, aPosition);
    }
    // One UPDATE of the product table (names from its mapping).
    void TopluGuncelle(const QString &aSet, const QString &aWhere, const QVariantList &aParams);
    int BarkodluStokId(const QString &aBarkod, int aHaric);
    int MuadilOrani();

    std::unique_ptr<TSeriMiadService> FSeriMiadService;
    std::unique_ptr<TStokHareketService> FStokHareketService;
    std::unique_ptr<TStokUrunGrubuService> FUrunGrubuService;
    std::unique_ptr<TStokDepartmanService> FDepartmanService;
    std::unique_ptr<TStokFarmasotikFormService> FFarmasotikFormService;
    std::unique_ptr<TStokFarmasotikSekilService> FFarmasotikSekilService;
    std::unique_ptr<TStokFarmakolojikGrupService> FFarmakolojikGrupService;
    std::unique_ptr<TStokDozService> FDozService;
    std::unique_ptr<TStokAzamiDozService> FAzamiDozService;
    std::unique_ptr<TStokKullanimSekliService> FKullanimSekliService;
    std::unique_ptr<TStokFirmaService> FFirmaService;
    std::unique_ptr<TStokButceTalimatiService> FButceTalimatiService;
    std::unique_ptr<TStokPerakendeUyariService> FPerakendeUyariService;
    std::unique_ptr<TStokReceteUyariService> FReceteUyariService;
    std::unique_ptr<TStokIcAdetService> FIcAdetService;
    std::unique_ptr<TStokRafService> FRafService;
    std::unique_ptr<TStokAtcKoduService> FAtcKoduService;
    std::unique_ptr<TStokIcBirimService> FIcBirimService;
    std::unique_ptr<TStokFormulBirimService> FFormulBirimService;
    std::unique_ptr<TStokOzelGrup1Service> FOzelGrup1Service;
    std::unique_ptr<TStokOzelGrup2Service> FOzelGrup2Service;
    std::unique_ptr<TStokOzelGrup3Service> FOzelGrup3Service;
    std::unique_ptr<TStokFiyatService> FStokFiyatService;
    std::unique_ptr<TStokEtkenMaddeService> FStokEtkenMaddeService;
    std::unique_ptr<TStokEndikasyonMaddeService> FStokEndikasyonMaddeService;
    std::shared_ptr<const TProgramParametreleri> FProgramParametreleri;
    std::shared_ptr<const TEczaneParametreleri> FEczaneParametreleri;
    TProcOfServiceProgress FProcOfServiceProgress;
};
