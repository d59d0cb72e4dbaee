/*
 * Builds the statements behind the stock reports and runs them for callers that have no worker of
 * their own. Most reports come as a pair: a static member whose name ends in Sorgusu turns the
 * filters into a TRaporSorgu without touching a connection, and a member without that ending takes
 * the same filters and returns the rows. A report that needs typed rows returns a list of DTOs
 * instead of a dataset. The running members share one object manager, held in FManager, which is
 * either the caller's or the service's own, so they belong on the thread that uses that manager's
 * connection.
 */
#pragma once

// The queries of the stock reports and the pick lists of report screens.
// Every query is one statement with its values bound (TRaporSorgu): a
// screen runs it through its stoppable worker (SorguCalistir), anything
// else through the service (the same statement on the service's
// connection). Period bounds are ranges on the date columns (start day
// 00:00:00.000 to end day 23:59:59.999, a zero (invalid) date leaving its
// end open); per-product database functions are worked out once per
// product, never per movement row.
//
// Result rows are datasets (TRaporVeriSeti) whose fields carry the column
// aliases, in the order the reports know them.

#include "common/ApplicationConsts.h"
#include "db/SeriBilgileriRaporu.h"
#include "data/RaporDto.h"
#include "report/data/RaporSorgu.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <memory>

namespace kalmora::orm {
// Forward declarations are enough here because the ORM types appear only as pointers, references
// and a smart pointer; code that calls members of Manager() or GetConnection() includes the ORM
// headers itself.
class Connection;
class ObjectManager;
} // namespace kalmora::orm

// These services are incomplete types in this header but are held by std::unique_ptr, so the
// constructors and the destructor of the class have to be defined in a source file that includes
// their full definitions.
class TStokService;
class TKullaniciService;
class TReceteService;

// The filters of the stock movement list, named as the screen passes them.
struct TStokHareketListesiFiltresi {
    QString BaslangicCariId, BitisCariId; // account ids as text, empty for an open end
    ApplicationConsts::TCariSecimGrubu CariSecimGrubu = ApplicationConsts::csgHepsi;
    QDate BaslangicTarih, BitisTarih;     // invalid: open end
    QString BaslangicSaat, BitisSaat;     // HH:MM:SS, with the date-and-time order only
    QString BaslangicUrunAdi, BitisUrunAdi;
    ApplicationConsts::TStokHareketTipi HareketTipi = ApplicationConsts::shrtHepsi;
    QList<int> UrunGrubu;
    ApplicationConsts::TDurumTipi Durum = ApplicationConsts::dtipHepsi;
    QList<int> OzelGrup1, OzelGrup2, OzelGrup3, ReceteTipi, Firma, IslemYeri;
    QString IslemYeriIdList; // ",2,3," for the per-product totals; empty: all types
    QList<int> Recete;       // document ids
    ApplicationConsts::TStokHareketRaporSiralamaTipi Siralama = ApplicationConsts::shrstIslemTarihineGore;
    ApplicationConsts::TStokRaporHareketTekKalemListeTipi TekKalemSiralama = ApplicationConsts::tkltUrunAdi;
    int SiralamaIndex = 0;
    ApplicationConsts::TStokHareketRaporListeTipi ListeTipi = ApplicationConsts::shltDetay;
    // Bounds typed as text: an empty string can be told from a typed 0, which a plain number with
    // a default could not do.
    QString maxMevcut, minMevcut, maxFiyat, minFiyat;
    int KullaniciId = -1;
    int CariUnvanId = -1;
    bool NegatifMevcutGosterme = false;
    bool SeriveStokAdediFarkliOlanGoster = false;
    bool GirisUyari = false;
    bool Uts = false;
    QList<int> OkcDurumu;
};

// The filters of the product list, named as the screen passes them.
struct TUrunListesiFiltresi {
    // A range on the product name (STOK.URUN_ADI), applied before any balance is looked at.
    QString BaslangicUrunAdi, BitisUrunAdi;
    double KdvOrani = -1; // negative: every rate
    ApplicationConsts::TDurumTipi Durum = ApplicationConsts::dtipHepsi;
    // 0 has no entry in the statement's sort table, so the rows then come without ORDER BY; 1 to
    // 11 pick a column, for example 10 the balance ascending and 11 the same balance descending.
    ApplicationConsts::TStokRaporSiralamaTipi Siralama = ApplicationConsts::TStokRaporSiralamaTipi(0);
    // Each list narrows its own column of STOK and the conditions are joined with AND, so a
    // product has to match every list that is in force, not just one of them.
    QList<int> ReceteTipi, ReceteHesapTipi, UrunGrubu, FarmasotikForm, FarmasotikSekil, FarmakolojikGrup,
        KullanimSekli, Firma, ButceTalimati, OzelGrup1, OzelGrup2, OzelGrup3;
    // Read only while mevcut is true; with mevcut false typed bounds have no effect on the rows.
    QString maxMevcut, minMevcut;
    // Independent switches that may be combined. mevcut turns on the two text bounds above; the
    // other two compare the computed balance with the minimum and maximum columns of the month in
    // CurrentMonth. They apply to the finished balance, so they narrow what the product filters
    // left over.
    bool mevcut = false, minLimitKadar = false, maxLimitKadar = false;
    // Month number that picks the limit columns: 3 reads MINIMUM_03 and MAXIMUM_03. A value
    // outside 1 to 12 is pulled to the nearer end, since it becomes part of a column name and not
    // a bound value.
    int CurrentMonth = 1;
    bool SeriOlsun = false;
};

// An instance is bound to one manager for its whole life, and its running members block until
// their rows are read. The static builders need no instance, which is what lets a screen build a
// statement and hand it to a worker with another connection: Qt allows a database connection to be
// used only from the thread that created it.
class TStokRaporService {
public:
    // (number of rows, index of the row just processed).
    using TProcOfServiceProgress = std::function<void(int, int)>;

    // A manager of its own from TDBConnection.
    TStokRaporService();
    // explicit keeps a stray bool from being turned silently into a whole service where one is
    // expected as an argument.
    explicit TStokRaporService(bool aOwnsObjects);
    // The caller's manager (injected: never freed here).
    explicit TStokRaporService(kalmora::orm::ObjectManager &aManager);
    // The manager is kept by address, so it has to outlive this object and the services obtained
    // from it.
    TStokRaporService(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects);
    // Virtual, so that a derived service can be deleted through a pointer to this class. It is
    // also declared, not defaulted here, because destroying the unique_ptr members needs the full
    // types that this header only names.
    virtual ~TStokRaporService();
    // A copy would share FManager with the source, and that pointer would dangle once a source
    // owning its manager is gone. With the copy operations deleted and a destructor declared, no
    // move is generated either, so pass the service by reference or pointer.
    TStokRaporService(const TStokRaporService &) = delete;
    TStokRaporService &operator=(const TStokRaporService &) = delete;

    // The pointer stays owned by this object: do not delete it, and do not keep it longer than the
    // service.
    TStokService *StokService() const { return FStokService.get(); }
    TKullaniciService *KullaniciService() const { return FKullaniciService.get(); }
    // Const although it hands out a modifiable service; FReceteService is mutable so that this
    // getter may set it from a const object.
    TReceteService *ReceteService() const;
    // May stay empty: the caller assigns it when it wants progress. The index starts at 0, so
    // three rows report (3, 0), (3, 1) and (3, 2), and the last call is one short of the total. It
    // runs inside the loop on the calling thread, so a slow handler slows the report.
    TProcOfServiceProgress ProcOfServiceProgress;

    // Dereferences FManager without a test, so every constructor has to leave it set before
    // anything else is called.
    kalmora::orm::ObjectManager &Manager() const { return *FManager; }
    // The statements of this object run here; a TRaporSorgu made by a static builder is not tied
    // to it and can run on another connection.
    kalmora::orm::Connection &GetConnection() const;
    // Runs a statement of this service on its connection.
    TRaporVeriSeti Calistir(const TRaporSorgu &aSorgu) const;

    // --- pick lists: rows (Id, one text column) ----------------------------------
    static TRaporSorgu GetStokListAsCursor();       // Id, UrunAdi
    static TRaporSorgu GetHastaListAsCursor();      // Id, AdiSoyadi
    static TRaporSorgu GetDoktorListAsCursor();     // Id, AdiSoyadi
    static TRaporSorgu GetKurumListAsCursor();      // Id, Adi
    static TRaporSorgu GetKullaniciListAsCursor();  // Id, Adi (the user code)
    static TRaporSorgu GetCariListAsCursor();       // Id, HesapUnvani
    static TRaporSorgu GetCariListAsCursor(int aHesapTipi); // 0: every type
    static TRaporSorgu GetDepoListAsCursor();
    static TRaporSorgu GetEczaneListAsCursor();

    // --- stock movements and sales -----------------------------------------------
    static TRaporSorgu GetStokHareketListesiSorgusu(const TStokHareketListesiFiltresi &aFiltre);
    // Returns when the dataset is complete. A screen that has to stay responsive or offer a stop
    // button builds the statement with GetStokHareketListesiSorgusu and gives it to its worker
    // instead.
    TRaporVeriSeti GetStokHareketListesi(const TStokHareketListesiFiltresi &aFiltre);
    // Ids of the prescriptions whose patient's "Adi Soyadi" lies in the
    // range; empty when either end is empty.
    QList<int> GetReceteListByHastaAdiSoyadi(const QString &aBaslangicAdiSoyadi, const QString &aBitisAdiSoyadi);
    static TRaporSorgu GetSatisAnalizListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                    const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
                                                    const QString &aBaslangicHastaAdi, const QString &aBitisHastaAdi,
                                                    int aKullaniciId, ApplicationConsts::TDurumTipi aDurum,
                                                    const QString &aIslemYeri);
    TRaporVeriSeti GetSatisAnalizListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                         const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
                                         const QString &aBaslangicHastaAdi, const QString &aBitisHastaAdi,
                                         int aKullaniciId, ApplicationConsts::TDurumTipi aDurum,
                                         const QString &aIslemYeri);
    static TRaporSorgu GetSatisKarlilikListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                      ApplicationConsts::TDurumTipi aDurum,
                                                      ApplicationConsts::TStokRaporSatisKarlilikIslemYeri aIslemYeri,
                                                      ApplicationConsts::TStokRaporSatisKarlilikSiralamaTipi aSiralamaTipi,
                                                      ApplicationConsts::TStokRaporSatisKarlilikMaliyetTuru aMaliyetTuru);
    TRaporVeriSeti GetSatisKarlilikListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                           ApplicationConsts::TDurumTipi aDurum,
                                           ApplicationConsts::TStokRaporSatisKarlilikIslemYeri aIslemYeri,
                                           ApplicationConsts::TStokRaporSatisKarlilikSiralamaTipi aSiralamaTipi,
                                           ApplicationConsts::TStokRaporSatisKarlilikMaliyetTuru aMaliyetTuru);
    static TRaporSorgu GetSatisKarToplamSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                ApplicationConsts::TStokFisTipi aFisTipi, int aUrunGrubuId);
    // One product group and one number for each call. For several groups use
    // GetSatisKarToplamlari, which covers them in one pass instead of one statement per group.
    double GetSatisKarToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                             ApplicationConsts::TStokFisTipi aFisTipi, int aUrunGrubuId);
    // GetSatisKarToplam of every product group in one pass, by group id
    // (a group without sales is absent: 0).
    QHash<int, double> GetSatisKarToplamlari(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                             ApplicationConsts::TStokFisTipi aFisTipi);
    // The profitability rows' worked-out fields: SatisToplam, MaliyetToplami,
    // KarTutariKdvli and KarOrani (on the sale amount; 0 without a sale amount).
    static void SatisKarlilikAlanlariniEkle(TRaporVeriSeti &aListe);

    // --- products, inventory and prices --------------------------------------------
    static TRaporSorgu GetEnvanterListesiSorgusu(const QDateTime &aEnvanterTarihi, const QString &aBaslangicUrunAdi,
                                                 const QString &aBitisUrunAdi, const QList<int> &aUrunGrubu,
                                                 const QList<int> &aFirma, double aKdvOrani,
                                                 ApplicationConsts::TDurumTipi aDurum,
                                                 ApplicationConsts::TEnvanterRaporMaliyetTuru amaliyetTuru,
                                                 ApplicationConsts::TEnvanterRaporFiyatTuru afiyatTuru,
                                                 bool eldekiUrunleriGoster, bool borcIlacGoster,
                                                 ApplicationConsts::TEnvanterRaporSiralamaTipi aSiralamaTipi);
    TRaporVeriSeti GetEnvanterListesi(const QDateTime &aEnvanterTarihi, const QString &aBaslangicUrunAdi,
                                      const QString &aBitisUrunAdi, const QList<int> &aUrunGrubu,
                                      const QList<int> &aFirma, double aKdvOrani, ApplicationConsts::TDurumTipi aDurum,
                                      ApplicationConsts::TEnvanterRaporMaliyetTuru amaliyetTuru,
                                      ApplicationConsts::TEnvanterRaporFiyatTuru afiyatTuru, bool eldekiUrunleriGoster,
                                      bool borcIlacGoster, ApplicationConsts::TEnvanterRaporSiralamaTipi aSiralamaTipi);
    // The list and its totals from one statement: the list's rows and
    // columns, and the one row of totals GetEnvanterAltToplamListesi gives.
    struct TEnvanterListesi {
        // The rows without the three added total columns, so a consumer of GetEnvanterListesi can
        // read this dataset the same way.
        TRaporVeriSeti Liste;
        TRaporVeriSeti AltToplam;
    };
    // The list's statement whose rows carry the totals in three more columns.
    static TRaporSorgu GetEnvanterListesiToplamlariylaSorgusu(
        const QDateTime &aEnvanterTarihi, const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
        const QList<int> &aUrunGrubu, const QList<int> &aFirma, double aKdvOrani, ApplicationConsts::TDurumTipi aDurum,
        ApplicationConsts::TEnvanterRaporMaliyetTuru amaliyetTuru, ApplicationConsts::TEnvanterRaporFiyatTuru afiyatTuru,
        bool eldekiUrunleriGoster, bool borcIlacGoster, ApplicationConsts::TEnvanterRaporSiralamaTipi aSiralamaTipi);
    // The rows of that statement as the list and its totals.
    static TEnvanterListesi EnvanterToplamlariniAyir(TRaporVeriSeti aSatirlar);
    // Since both parts come from one statement they describe the same moment: a stock movement
    // saved while the report is being prepared cannot be in the list and absent from the totals.
    TEnvanterListesi GetEnvanterListesiToplamlariyla(
        const QDateTime &aEnvanterTarihi, const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
        const QList<int> &aUrunGrubu, const QList<int> &aFirma, double aKdvOrani, ApplicationConsts::TDurumTipi aDurum,
        ApplicationConsts::TEnvanterRaporMaliyetTuru amaliyetTuru, ApplicationConsts::TEnvanterRaporFiyatTuru afiyatTuru,
        bool eldekiUrunleriGoster, bool borcIlacGoster, ApplicationConsts::TEnvanterRaporSiralamaTipi aSiralamaTipi);
    // Takes the filters of the list apart from the sort order, which cannot change a sum. The
    // totals describe a list only when both were given the same values.
    static TRaporSorgu GetEnvanterAltToplamListesiSorgusu(const QDateTime &aEnvanterTarihi,
                                                          const QString &aBaslangicUrunAdi,
                                                          const QString &aBitisUrunAdi, const QList<int> &aUrunGrubu,
                                                          const QList<int> &aFirma, double aKdvOrani,
                                                          ApplicationConsts::TDurumTipi aDurum,
                                                          ApplicationConsts::TEnvanterRaporMaliyetTuru amaliyetTuru,
                                                          ApplicationConsts::TEnvanterRaporFiyatTuru afiyatTuru,
                                                          bool eldekiUrunleriGoster, bool borcIlacGoster);
    // Called next to GetEnvanterListesi this is a second read of the data, so a movement saved
    // between the two calls can make the totals differ from the rows.
    // GetEnvanterListesiToplamlariyla avoids that.
    TRaporVeriSeti GetEnvanterAltToplamListesi(const QDateTime &aEnvanterTarihi, const QString &aBaslangicUrunAdi,
                                               const QString &aBitisUrunAdi, const QList<int> &aUrunGrubu,
                                               const QList<int> &aFirma, double aKdvOrani,
                                               ApplicationConsts::TDurumTipi aDurum,
                                               ApplicationConsts::TEnvanterRaporMaliyetTuru amaliyetTuru,
                                               ApplicationConsts::TEnvanterRaporFiyatTuru afiyatTuru,
                                               bool eldekiUrunleriGoster, bool borcIlacGoster);
    // The upper balance bound comes before the lower one in the parameter list. Both are strings,
    // so the compiler does not notice when they are passed the wrong way round.
    static TRaporSorgu GetHareketGormeyenUrunlerListesiSorgusu(
        const QDate &aBaslangicTarih, const QDate &aBitisTarih, ApplicationConsts::TDurumTipi aDurum,
        ApplicationConsts::THareketGormeyenUrunlerSiralamaTipi aSiralama, const QList<int> &aReceteTipi,
        const QList<int> &aReceteHesapTipi, const QList<int> &aUrunGrubu, const QList<int> &aFirma,
        const QString &amaxMevcut, const QString &aminMevcut, bool amevcut, bool aHizliStokGirisi);
    TRaporVeriSeti GetHareketGormeyenUrunlerListesi(
        const QDate &aBaslangicTarih, const QDate &aBitisTarih, ApplicationConsts::TDurumTipi aDurum,
        ApplicationConsts::THareketGormeyenUrunlerSiralamaTipi aSiralama, const QList<int> &aReceteTipi,
        const QList<int> &aReceteHesapTipi, const QList<int> &aUrunGrubu, const QList<int> &aFirma,
        const QString &amaxMevcut, const QString &aminMevcut, bool amevcut, bool aHizliStokGirisi);
    // A period of one day or less (or a day count of 0) is refused with a message.
    static TRaporSorgu GetStokFazlasiUrunlerListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                           const QString &aBaslangicUrunAdi,
                                                           const QString &aBitisUrunAdi,
                                                           ApplicationConsts::TDurumTipi aDurum,
                                                           const QList<int> &aFirma, const QList<int> &aUrunGrubu,
                                                           const QString &aTarihArasiGunSayisi,
                                                           const QString &aKontrolGunSayisi);
    TRaporVeriSeti GetStokFazlasiUrunlerListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
                                                ApplicationConsts::TDurumTipi aDurum, const QList<int> &aFirma,
                                                const QList<int> &aUrunGrubu, const QString &aTarihArasiGunSayisi,
                                                const QString &aKontrolGunSayisi);
    // Here the lower balance bound comes first, the reverse of
    // GetHareketGormeyenUrunlerListesiSorgusu and GetMiadiDolanUrunlerListesiSorgusu; check the
    // order when copying a call from one to the other.
    static TRaporSorgu GetZamAlanUrunListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                    ApplicationConsts::TStokRaporZamAlanFiyatDurumTipi aFiyatDurumTipi,
                                                    const QList<int> &aFirma, const QList<int> &aUrunGrubu,
                                                    const QString &aMinMevcut, const QString &aMaxMevcut,
                                                    const QString &aDokumTipi);
    TRaporVeriSeti GetZamAlanUrunListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                         ApplicationConsts::TStokRaporZamAlanFiyatDurumTipi aFiyatDurumTipi,
                                         const QList<int> &aFirma, const QList<int> &aUrunGrubu,
                                         const QString &aMinMevcut, const QString &aMaxMevcut,
                                         const QString &aDokumTipi);
    static TRaporSorgu GetFiyatBandrolBasimListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                          const QList<int> &aYeri, const QList<int> &aUrunGrubu,
                                                          const QList<int> &aFirma,
                                                          ApplicationConsts::TDurumTipi aDurum,
                                                          ApplicationConsts::TKullaniciRaporStokMevcudu aStokMevcudu);
    // Typed rows instead of a dataset, so the caller reads members and not column aliases.
    QList<TRaporFiyatBandrolDto> GetFiyatBandrolBasimListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                             const QList<int> &aYeri, const QList<int> &aUrunGrubu,
                                                             const QList<int> &aFirma,
                                                             ApplicationConsts::TDurumTipi aDurum,
                                                             ApplicationConsts::TKullaniciRaporStokMevcudu aStokMevcudu);

    // --- serials, expiry and data-matrix codes -------------------------------------
    QList<TSeriHareketleriListesiDto> GetSeriHareketListesi(
        const QString &aBaslangicStok, const QString &aBitisStok, const QDate &aBaslangicTarih,
        const QDate &aBitisTarih, ApplicationConsts::TDurumTipi aDurum, const QList<int> &aIslemYeri,
        ApplicationConsts::TStokHareketTipi aHareketTipi, ApplicationConsts::TRaporListeTipi aListeTipi,
        const QList<int> &aRecete, int aKullaniciId, int aCariUnvanId, const QString &aBarkod,
        const QString &aSeriNo, const QString &aPartiNo, bool aMiadTarihiDikkateAl, const QDate &aMiadTarih);
    // One number in aSeriSonDurumTipi stands for a pair of conditions, on the section of the last
    // movement and on the last state; 0 sets neither. The two dates bound the expiry date, not the
    // movement date, and count only while aMiadTarihi is true.
    static TRaporSorgu GetSeriSonDurumSorgusu(const QString &aBaslangicStok, const QString &aBitisStok,
                                              ApplicationConsts::TStokRaporSeriSonDurumTipi aSeriSonDurumTipi,
                                              bool aMiadTarihi, const QDate &aBaslangicTarih,
                                              const QDate &aBitisTarih);
    // One row for each serial that passes the filters. The statement has no ORDER BY, so the order
    // of the rows must not be relied on.
    TRaporVeriSeti GetSeriSonDurum(const QString &aBaslangicStok, const QString &aBitisStok,
                                   ApplicationConsts::TStokRaporSeriSonDurumTipi aSeriSonDurumTipi, bool aMiadTarihi,
                                   const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    // The packs in stock come first and, when aBorcIlacGetir is true, the packs given out on
    // owed-drug documents follow. The period narrows only that second part; the stock part ignores
    // it. ProcOfServiceProgress is called for the stock part alone.
    QList<TKarekodKontrolDto> GetEldekiKarekodListesi(bool aBorcIlacGetir, const QDate &aBaslangicTarih,
                                                      const QDate &aBitisTarih);
    // The two flags choose the shape of the rows. aBorcIlac gives one row for each owed pack;
    // aSeriOlsun without it gives one row for each pack in stock; with neither, packs of one
    // product and expiry date are counted into one row. The upper balance bound again stands
    // before the lower one.
    static TRaporSorgu GetMiadiDolanUrunlerListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                          ApplicationConsts::TDurumTipi aDurum,
                                                          const QList<int> &aUrunGrubu, const QString &amaxMevcut,
                                                          const QString &aminMevcut,
                                                          ApplicationConsts::TStokRaporMiadSiralamaTipi aSiralamaTipi,
                                                          bool aBorcIlac, bool aSeriOlsun, qint16 aSeriDurum);
    // The rows have the same aliases in every shape except CariId, which is present only for owed
    // drugs without aSeriOlsun, and the positions differ, so read the fields by name.
    TRaporVeriSeti GetMiadiDolanUrunlerListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                               ApplicationConsts::TDurumTipi aDurum, const QList<int> &aUrunGrubu,
                                               const QString &amaxMevcut, const QString &aminMevcut,
                                               ApplicationConsts::TStokRaporMiadSiralamaTipi aSiralamaTipi,
                                               bool aBorcIlac, bool aSeriOlsun, qint16 aSeriDurum);

    // --- purchase invoices and swaps -----------------------------------------------
    static TRaporSorgu GetAlisFaturaListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                   const QString &aBaslangicDepo, const QString &aBitisDepo,
                                                   ApplicationConsts::TDurumTipi aDurum,
                                                   ApplicationConsts::TStokRaporAlisFaturaListeTipi aListeTipi);
    // List type 1 sums the invoices to one row per account; other values give one row per invoice,
    // with a base and a tax column for each configured VAT rate above 0. The set of columns
    // therefore depends on the pharmacy's parameters as well as on the arguments.
    TRaporVeriSeti GetAlisFaturaListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                        const QString &aBaslangicDepo, const QString &aBitisDepo,
                                        ApplicationConsts::TDurumTipi aDurum,
                                        ApplicationConsts::TStokRaporAlisFaturaListeTipi aListeTipi);
    // With aSeriGoster a line is spread over its serial movements, one row each with a pack's
    // share of the amount; without it a line stays one row with its full quantity and amount.
    static TRaporSorgu GetTakaslarListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                 ApplicationConsts::TStokHareketTipi aIslemTipi,
                                                 const QList<int> &aUrunGrubu, const QString &aBaslangicEczane,
                                                 const QString &aBitisEczane, ApplicationConsts::TDurumTipi aDurum,
                                                 ApplicationConsts::TStokRaporTakaslarListesiSiralamaTipi aSiralamaTip,
                                                 ApplicationConsts::TStokRaporTakaslarListesiListeTipi aListeTip,
                                                 bool aSeriGoster, bool aUzlasilmisGosterme);
    // The name range is tested on the account title the database works out, with a missing title
    // counted as empty text.
    TRaporVeriSeti GetTakaslarListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                      ApplicationConsts::TStokHareketTipi aIslemTipi, const QList<int> &aUrunGrubu,
                                      const QString &aBaslangicEczane, const QString &aBitisEczane,
                                      ApplicationConsts::TDurumTipi aDurum,
                                      ApplicationConsts::TStokRaporTakaslarListesiSiralamaTipi aSiralamaTip,
                                      ApplicationConsts::TStokRaporTakaslarListesiListeTipi aListeTip,
                                      bool aSeriGoster, bool aUzlasilmisGosterme);

    // --- queries without a screen --------------------------------------------------
    static TRaporSorgu GetUrunListesiSorgusu(const TUrunListesiFiltresi &aFiltre);
    // Works out balance, serial count and price for every product that passes the product filters,
    // before the balance filters apply, so narrow filters make it noticeably cheaper.
    TRaporVeriSeti GetUrunListesi(const TUrunListesiFiltresi &aFiltre);
    // The period bounds the date on which the drug runs out (ILAC_BITIM_TARIHI), not the sale.
    // Movement type 2 leaves out the EReceteNo and GetIlacBitimTarihindeGelen columns that the
    // other types carry.
    TRaporVeriSeti GetBitimSuresiDolacakListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                const QString &aBaslangicUrunAdi, const QString &aBitisUrunAdi,
                                                const QString &aBaslangicHastaAdi, const QString &aBitisHastaAdi,
                                                ApplicationConsts::TDurumTipi aDurum, const QList<int> &aFirma,
                                                ApplicationConsts::TStokRaporBitimSuresiSiralamaTipi aSiralamaTipi,
                                                ApplicationConsts::TStokRaporBitimSuresiHareketTipi aHareketTipi);
    // aBaslangicKurum is a single institution title compared for equality, and it is applied only
    // for rrtMuayeneKatilimPayi; the other kinds do not look at it.
    TRaporVeriSeti GetKymtReceteListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                        ApplicationConsts::TReceteRaporKymtRecetelerReceteTipi aReceteTuru,
                                        const QString &aBaslangicKurum);
    // For IhrstStok the start date is a cut-off: it drops packs that had an outgoing movement up
    // to the end of that day, and the end date is not used. For the other query types both dates
    // bound the movements.
    QList<TItsHareketRaporDto> GetItsHareketRaporListesi(ApplicationConsts::TItsHareketRaporSorguTipi aSorguTipi,
                                                         int aStokId, const QDate &aBaslangicTarih,
                                                         const QDate &aBitisTarih);
    // One row per product group; products without a group are gathered in a single row with an
    // empty group name.
    TRaporVeriSeti GetUrunGrubuKarListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih);

private:
    void Init(bool aOwnsObjects, bool aSetOwnsObjects);
    // The returned query is still tied to the service's connection, so its rows have to be read on
    // that connection's thread and before the connection closes.
    QSqlQuery Sec(const TRaporSorgu &aSorgu) const;

    // Never deleted through this pointer: it refers either to the caller's manager or to the one
    // in FOwnManager.
    kalmora::orm::ObjectManager *FManager = nullptr;
    // Declared before the service members on purpose: members are destroyed in reverse order, so
    // the services below go first and never see a manager that is already gone. Keep that order
    // when adding members.
    std::unique_ptr<kalmora::orm::ObjectManager> FOwnManager;
    bool FIsManagerInjected = false;
    std::unique_ptr<TStokService> FStokService;
    std::unique_ptr<TKullaniciService> FKullaniciService;
    // mutable because ReceteService() is const; without it that getter could not store a service
    // here.
    mutable std::unique_ptr<TReceteService> FReceteService;
};
