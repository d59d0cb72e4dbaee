#pragma once

// The prescription service: a prescription sale on the stock-voucher
// service. A save prices the prescription by its institution (discount,
// the patient's contribution share, price differences), books what the
// patient pays on the payer's card (the family head when the patient has
// one), keeps the institution's rates as they were at the save and gives
// an institution's prescription its ledger number, drawn under a lock
// inside the save's transaction. Checks the entry form and the transfer
// screens call, number look-ups and the delete that gives owed units back.

#include "common/Hook.h"
#include "data/Recete.h"
#include "prescription/CariKartSorgu.h"
#include "prescription/ReceteDto.h"
#include "stock/StokTanimla.h"
#include "stock/StokFisService.h"
#include "stock/StokHareketiDto.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

struct TRespReceteDto;

class TBorcIlac;
class TBorcIlacService;
class TCariBase;
class TDoktor;
class TDoktorService;
class THasta;
class THastaService;
class TKurum;
class TKurumService;
class TResmiFatura;
class TStok;
class TStokEtkenMadde;
class TStokHareket;
class TSeriMiadYedek;
class TSeriMiadYedekService;
class TTaniService;
class TSeriMiadHareket;
struct TITSIslemleriDto;
class TTempBorcIlac;
class TTempBorcIlacService;

// The filters of the prescription browse list; an empty value sets none.
struct TReceteListeFiltresi {
    TStokFisTipi FisTipi = sftReceteliSatis;
    int CariId = 0;
    int SubeId = 0;
    QDateTime BaslangicTarihi;
    QDateTime BitisTarihi;
    int TarihTipi = 0; // 0 the prescription's date, else the receipt date
    TFaturaTipi FaturaTipi = ftipHepsi;
    QString No;
    QList<int> KurumIdler;
    int HastaId = 0;
    int DoktorId = 0;
    bool MuadilliReceteler = false;
    bool SiraliDagitim = false;
    bool KarekodsuzRecete = false;
    TSGKReceteTuru SGKReceteTuru = rsgkturHepsi;
    QList<int> ITSOnayAlinmis; // 1 notified, 2 not notified
    TSGKOnayAlinmis SGKOnayAlinmis = rsgkoHepsi;
    QList<int> HastaTipleri; // 1 working, 2 retired, 3 reported, 4 in-patient, 5 other
    QList<int> ReceteTipleri;
    int UlkeId = 0;
    TEvetHayir HKPHastadan = ehtipHepsi;
    QList<int> KapsamTurleri;
    TYDSigortaTip YDSigorta = ydstipHepsi;
    TAlinanAlinmayan MuayeneUcreti = aatipHepsi;
    QList<int> Kullanicilar;
    bool CetasGonderilmeyen = false;
    TReceteTipi IlacReceteTipi = rtHepsi;
    bool GeciciSatislar = false;
    QString FisNo; // part of the number
};

class TReceteService : public TStokFisService<TRecete, TReceteRepository> {
public:
    using Base = TStokFisService<TRecete, TReceteRepository>;

    // The institution card's recomputation of unbilled prescriptions
    // (installed by the wiring).
    static THookRegistration OranHesaplamaKur();

    TReceteService();
    explicit TReceteService(kalmora::orm::ObjectManager &aManager);
    ~TReceteService() override;

    TKurumService &KurumService() const { return *FKurumService; }
    TDoktorService &DoktorService() const { return *FDoktorService; }
    THastaService &HastaService() const { return *FHastaService; }
    TBorcIlacService &BorcIlacService() const { return *FBorcIlacService; }
    TTaniService &TaniService() const { return *FTaniService; }
    TSeriMiadYedekService &SeriMiadYedekService() const { return *FSeriMiadYedekService; }

    // --- life cycle -----------------------------------------------------------
    void New(TStokFisTipi aFisTipi, bool aGetKayitNumarasi) override;
    using Base::New;
    // Refuses a prescription without a patient, and a receiver "himself"
    // with an identity number other than the patient's.
    void Save() override;
    // Prices, books the patient's amount on the payer, keeps the rate
    // snapshot and saves in one transaction.
    void Save(TRecete *aEntity) override;
    void SaveValidate(TRecete *aEntity) override;
    // The payer of the prescription's amount and its payments: the
    // patient's family head, else the patient.
    TCariBase *OdeyenCari(const TRecete *aRecete = nullptr) const;

    // Deletes the prescription with its lines and serial movements in one
    // transaction; owed units taken over go back to their owed-drug
    // documents inside it. Refuses (message, false) a prescription finished
    // at Medula or invoiced. True when the edited document has no id after.
    bool DeleteRecete(TRecete *aRecete) override;
    bool DeleteReceteByIslemNo(const QString &aIslemNo, TKurum *aKurum);

    // --- import of a channel's record -----------------------------------------------
    // Finds or makes the institution, patient and doctor, creates or
    // replaces the prescription of (IslemNo, institution) with the record's
    // lines, settles the payment and attaches the packs; in one transaction
    // (a failure leaves nothing). nullptr when no institution is found.
    TRecete *SaveRecete(TReceteDto &aReceteDTO, const TStokTanimla &ProcStokTanimla = {});
    // The packs of the list onto the prescription's lines (each line's
    // earlier packs dropped first); a pack that fails is named in aMsg.
    TRecete *SaveReceteSeri(TReceteDto &aReceteDTO, const QList<TReceteSeriNoItemDto> &aRecSerList, QString &aMsg);
    TRecete *UpdateKarekodSonlandir(TReceteDto &aReceteDto);
    // Drops a line the import replaces: a social-security prescription's
    // packs are backed up, owed units go back.
    void DeleteStokHareketiById(int aId) override;
    void DeleteSeriMiadHareketiAll(const QString &aStokHareketiTransientId);
    // The user drops a line: each pack must be its serial's last movement,
    // notified packs are cancelled at drug tracking, owed packs go back.
    void DeleteStokHareketiByTransientId(const QString &aTransientId) override;
    // One pack: an owed one goes back to its owed drug.
    void DeleteSeriMiadHareketiByTransientId(const QString &aStokHareketiTransientId,
                                             const QString &aSeriMiadHareketiTransientId) override;

    // --- owed drugs ------------------------------------------------------------------------------
    // Takes the open units of the prescription's lines over from the owed
    // drugs of the patient's family (asked once); IlaciGetirilenHasta is the
    // patient whose owed drugs they are. True when a pack was taken over.
    bool HastaBorcIlacKontrol(THasta *aHasta, THasta *&IlaciGetirilenHasta, const QDateTime &aBitTar);
    bool HastaBorcIlacVarmiKontrol(THasta *aHasta, int aStokId, const QString &aSeriNo);
    // The imported pack is the one the patient took on credit: the
    // prescription line takes it over from the owed drug.
    bool SeriyiBorcIlactanGetir(TStokHareket *aReceteStokHareket, THasta *aHasta, TStok *aStok,
                                const TReceteSeriNoItemDto &aSeriItemDto);
    QList<TStokHareket *> HastaninBorcIlaclariniGetir(THasta *aHasta, int aStokId, TBorcIlac *&aBorcIlac,
                                                     const QDateTime &aBitTar);
    QList<TStokHareket *> HastaninYadaAileReisininBorcIlaclariniGetir(THasta *aHasta, TBorcIlac *&aBorcIlac);

    // --- checks ----------------------------------------------------------------------
    bool ReceteKaydetKontrol();
    bool ReceteStokTuruKontrol(TReceteTuru aReceteTur, TStok *aStok, bool iscontrol);
    bool ReceteTarihKontrol(const QDateTime &RecTarihi, const QDateTime &AlisTarihi, TKurum *aKurum);
    bool RenkliReceteliIlacVarmi(TRecete *aRecete);
    bool RecetedeSeriVar(TRecete *aRecete, bool aRefresh);

    // --- payments (on the payer) -----------------------------------------------------
    void AddUpdateNakitTahsilat(double aTutar, bool aKapali);
    void AddUpdateKrediKartiylaTahsilat(double aTutar, int aBankaPosNo, int aTaksitSayisi, int aHesabaGecmeGunSayisi,
                                        bool aKapali);
    void AddUpdateBorcDekontu(double aTutar);

    // --- pricing ---------------------------------------------------------------------------
    void SatirHesapla(TStokHareketiDto &aStokHareketiDto, TStok *aStok, bool aDokumHesabi);
    void FisiHesapla(bool aKurumFiyatHesapla) override;
    void ReceteleriTekrarHesapla(TRecete *aRecete, bool aKurumFiyatHesapla);
    double ReceteKurumFiyatHesapla(double aFiyat, TStok *aStok);
    double KurumIndirimOranGetir(TStok *aStok, TKurum *aKurum);
    double KurumHKPOranGetir(TStok *aStok, TKurum *aKurum);
    // What the patient pays at the counter, less the document discount.
    double GetReceteTutar(TRecete *aRecete);
    static bool ProvizyonsuzKurum(const TKurum *aKurum);
    static TRecHastaTipi ReceteHastaTipHKPOran(double aIlacKatPayiToplam, double aRecBrutToplam, const TKurum *aKurum);
    TRecHastaTipi KurumOranaGoreDigerHastaTipi(TRecete *aRecete);
    double GetKdvToplamFromStokHareketleri(int aReceteId, double aKdvOran);
    // The current prescription's line records priced, with each line's
    // cost at the last purchase price and its profit.
    TOwningList<TStokHareketiDto> GetStokHareketleriForRecete();
    void UcuzEsdegeriGetir(TStok *aStok, const QDateTime &aTarih, double aSatisFiyat, double aKurumIndirimOrani,
                           double &KKarsiladigi, double &StokEsdeger);

    // --- numbers ------------------------------------------------------------------------------
    // The ledger year ("2026", "2026!" for institutions without a register
    // book) and the next number of its series (read only; the save draws
    // the stored one under a lock).
    void GetDefterYilNo(const QDateTime &aTarih, bool aRecKayitDefteri, QString &DefterYili, int &DefterNo);
    // The register number due for the first prescription of the day in the
    // register-book series of its year: the smallest of the day, else the
    // last before it + 1.
    int GetDefterNo(const QDateTime &aTarih);
    void UpdateReceteDefterNo(int aReceteId, int aDefterNo);
    // Renumbers the register book from aTarih on (by prescription date)
    // from aDefterNo up, inside the register-book series of aTarih's year
    // only, leaving the kinds of aHaric with their numbers. One transaction
    // under the series' lock: a failure keeps every old number. Refuses a
    // number below GetDefterNo. The count renumbered.
    int ReceteDefterNolariniDuzenle(const QDateTime &aTarih, int aDefterNo, const QList<TReceteTuru> &aHaric);
    // A made-up transaction number from the database's sequence; empty
    // when aIslemNo (other than "0") is already a prescription's.
    QString ReceteIslemNoOlustur(const QString &aIslemNo);
    QString GetLastDevamRecetesiIslemNo();

    // --- links ---------------------------------------------------------------------------------
    // Links by a full save of the prescription (the current one for 0).
    void UpdateReceteFatura(int aReceteId, TResmiFatura *aResmiFatura);
    // Links (nullptr: unlinks) by one statement: no recomputation.
    void UpdateReceteFatura2(int aReceteId, const TResmiFatura *aResmiFatura);
    void UpdateReceteItsOnay(const QString &aITsBildirim);
    // The drug-tracking sale (or its cancellation) of the saved
    // prescription's packs; failures are in the returned request. nullptr
    // (with the message) for an unsaved prescription.
    std::unique_ptr<TITSIslemleriDto> ReceteITSBildir(bool isIptal, bool aSeriDurumOnemli);
    int GetSGKReceteByIslemNo(const QString &aIslemNo, bool aFBBilgiGetir, const QDate &aTarih);
    bool IsDevamRecetesi(int aStokId, int aHastaId, const QDateTime &aReceteTarihi, int aTotalDays);
    // The first transaction number from the pharmacy's counter that no
    // prescription holds.
    int ProvizyonsuzKurumIslemNoGetir(TKurum *kurum);
    // After the save of a provisionless institution's prescription: the
    // number after the last one taken, kept in the pharmacy's counter when
    // it is higher (the stored row changed at that one value).
    QString ProvizyonsuzKurumIslemNoKaydet();
    // Stores the Cetas answer's amounts on the prescription and marks it sent.
    void UpdateCetasRecete(TRecete *aRecete, const TRespReceteDto &aCetasRecete);
    TRecete *FindByDate(TStokFisTipi aFisTipi, const QDateTime &aTarih);
    TSeriMiadHareket *FindSeriMiadHareketByTransientIdForRecete(TRecete *aRecete, const QString &aTransientId);
    void UpdateReceteFaturaList(int aFaturaId, const TResmiFatura *aResmiFatura);
    void UpdateReceteKontrolEdildi(const QString &aIslemNo, bool aDurum);
    // Appends data-matrix codes (one a line; blank lines dropped) to the
    // stored prescription's data-matrix memory after a line break, without
    // loading or saving the prescription; its row version moves on, so a
    // copy held elsewhere cannot write the old memory back. False when no
    // stored prescription has that id or there is nothing to add.
    bool KarekodHafizasinaEkle(int aReceteId, const QString &aKodlar);
    void UpdateReceteTevzi(bool aDurum, int aTevziTipID);

    // --- lists -------------------------------------------------------------------------------
    // The browse list's statement and its values, ordered by receipt date:
    // Id, IslemNo, No, EreceteNo, DefterNo, Toplam, CreationTime,
    // AlisTarihi, ReceteTarihi, TcKimlikNo, TeslimAdiSoyadi, SgkRecetesi,
    // Raporlu, ReceteAltTuru, FiyatFarkiToplam, IlacKatPayiToplam,
    // RecBrutToplam, ReceteTuru, RecHastaTipi, OdenecekTutar,
    // MuayeneKatilimElden, RecKatilimElden, HkpHastadan, KurumId,
    // CetasRecetesi, OkcState, CetasGonderildi (as text), HastaId, HastaAdi,
    // KurumAdi, Kullanici, ItsDurum.
    TBrowseSorgu GetBrowseListSorgusu(const TReceteListeFiltresi &aFiltre) const;
    QList<kalmora::orm::ResultRow> GetBrowseListAsCursor(const TReceteListeFiltresi &aFiltre);
    // The plain list: document type, account, branch, dates, number,
    // institution, patient and doctor only.
    QList<kalmora::orm::ResultRow> GetBrowseList(TStokFisTipi aFisTipi, int aCariId, int aSubeId,
                                                 const QDateTime &aBaslangicTarihi, const QDateTime &aBitisTarihi,
                                                 int aTarihTipi, const QString &aNo, int aKurumID, int aHastaID,
                                                 int aDoktorID);
    // Unopened criteria over the document date.
    kalmora::orm::Criteria<TRecete> Search(TStokFisTipi aFisTipi, int aCariId, int aSubeId,
                                           const QDateTime &aBaslangicTarihi, const QDateTime &aBitisTarihi,
                                           const QString &aNo);

    // The prescriptions for the distribution service: the ordered
    // distribution's Turkish patients (not magistral, not the two trial
    // numbers), the trial number 55555555555 and foreign numbers beginning
    // 1000, 1001 or 1002, within the whole days, with a transaction number.
    QList<TReceteDto> GetTevziReceteList(const QDateTime &aBaslangicTarihi, const QDateTime &aBitisTarihi,
                                         const QString &aNo, bool aTevziyeAktarildi);
    struct TCetasReceteFaturaListesiDto {
        int ReceteId = 0;
        int CetasId = 0;
        QString IslemNo;
        QDateTime ReceteTarihi;
        QString HastaAdiSoyadi;
        QString TcKimlik;
    };
    QList<TCetasReceteFaturaListesiDto> GetCetasReceteByKurumWithDates(TKurum *aKurum, const QDateTime &aBasTarih,
                                                                      const QDateTime &aBitTar);
    QList<TRecete *> GetReceteByFaturasiz();
    QList<TRecete *> GetReceteListByResmiFaturaId(int aResmiFaturaId);
    struct TRaporHastaDto {
        int HastaId = 0;
        QString TcKimlikNo, Soyadi, Adi;
    };
    QList<TRaporHastaDto> GetReceteHastaListByResmiFaturaId(int aResmiFaturaId);

    // --- look-ups on this service's object manager (what they answer can be
    // attached to the edited prescription) ------------------------------------------------------
    THasta *GetHastaByID(int aId);
    THasta *GetHastaByTCNo(const QString &aTCNo);
    THasta *GetFirstHasta();
    THasta *HastaKartiBul(int HID, const QString &HAdi, const QString &HSAdi, const QString &HTCNo);
    THasta *AddUpdateHasta(THasta *aHasta, const QString &aTCKimlikNo, const QString &aAdi, const QString &aSoyadi,
                           const QString &aGSM, const QString &aTelNo, TKurum *aKurum);
    // The patient's balance over all dates.
    double GetHastaBakiye(THasta *aHasta);
    TKurum *GetKurumByID(int aId);
    TKurum *GetKurumBySaymanlik(const QString &aSaymanlik);
    TKurum *GetFirstKurum();
    TKurum *GetKurumByCetasID(int aCetasID);
    TKurum *GetKurumByFBID(int aFBID);
    TDoktor *GetDoktorByFBID(int aFBID);
    // A product migrated from the earlier program.
    TStok *GetStokByFBID(int aFBID);
    // The patients whose identity number (or a collector's identity number)
    // begins with aTCNo, as picker rows in the patient list's order.
    QList<TSGKHastaSecDto> SearchByTCNoGetAll(const QString &aTCNo);
    QList<TSGKHastaSecDto> SearchByTeslimTCNoGetAll(const QString &aTCNo);
    void RefreshBorcIlac(int aHastaID);

    // --- look-ups ----------------------------------------------------------------------------
    TRecete *GetReceteIDByIslemNo(const QString &aIslemNo, int aReceteID);
    TRecete *GetReceteByIslemNoKurum(const QString &aIslemNo, TKurum *aKurum);
    TRecete *GetReceteIDByEReceteNo(const QString &aEreceteNo);
    TRecete *GetReceteByCetasId(int aCetasId);
    // The prescriptions dated on or after aTarih (all without a date), by
    // prescription date.
    QList<TRecete *> GetReceteListByTarih(const QDateTime &aTarih);
    // No product has an active ingredient record of its own here: nullptr.
    TStokEtkenMadde *StokEtkenMaddesi(TStok *aStok);
    // Kept for the callers of the channels; it finds nothing.
    TRecete *FindRecete(TCariBase *aCalisEczDepo, const QString &aFisNo, const QDateTime &aTarih);
    QList<TRecete *> GetReceteByKurumDate(TKurum *aKurum, const QDateTime &aBasTarih, bool aSGKRec);
    // The lines of the patient's prescriptions: StokId, Barkod, UrunAdi,
    // IslemTarihi, FisTipi, Miktar, BrutFiyat, IndirimliFiyat, Tutar.
    std::vector<TStokHareketiDto> GetHastaninAldigiIlaclar(int aHastaId);

    // For tests: called at each named step of a delete; raising there must
    // leave everything as it was.
    std::function<void(const QString &aAdim)> AdimKancasi;

protected:
    void AfterNew(TRecete *aEntity) override;
    void KayitOncesiKontrol(TStokFis &aFis, bool aIsNew) override;

private:
    void Kur();
    void Adim(const QString &aAdim);
    void DefterNumarasiCek(TRecete &aRecete);
    TKurum *AktarimKurumu(const TReceteDto &aDto);
    TRecete *ReceteyiKaydet(TReceteDto &aDto, TKurum *aKurum, const TStokTanimla &aStokTanimla);
    void AktarilanBaslik(TRecete &aRecete, const TReceteDto &aDto, TKurum *aKurum, bool aSgk);
    void AktarilanKisiler(TRecete &aRecete, TReceteDto &aDto, TKurum *aKurum);
    void AktarilanTutarlar(TRecete &aRecete, const TReceteDto &aDto, TKurum *aKurum);
    // The lines are replaced: the old ones go; the packs they had are
    // returned for the new ones.
    QList<TReceteSeriNoItemDto> SatirlariBosalt(TRecete &aRecete);
    // The imported lines with their prices and kept packs; true when one is on a report.
    bool AktarilanSatirlar(TReceteDto &aDto, bool aSgk, const TStokTanimla &aStokTanimla);
    void AktarilanTahsilat(TRecete &aRecete, const TReceteDto &aDto, bool aYeni, double aEskiTutar);
    void SeriYedekle(TStokHareket *aSatir);
    void BorcPaketiniAl(TStokHareket *aSatir, TStokHareket *aBorc, TSeriMiadHareket *aBorcHareketi, THasta *aSahibi,
                        bool aITSBildirim, QList<TStokHareket *> &aSilinecek);
    void SerileriBorcIlacaDondur(TStokHareket *aSatir, const QList<TSeriMiadHareket *> &aHareketler);
    void SerileriEkle(const QList<TReceteSeriNoItemDto> &aRecSerList, bool aKarekodSonlandirma, QString &aMsg);
    void CariHareketleriniHazirla(TRecete &aRecete, double aTutar);
    void OranlariSakla(TRecete &aRecete);

    std::unique_ptr<TKurumService> FKurumService;
    std::unique_ptr<TDoktorService> FDoktorService;
    std::unique_ptr<THastaService> FHastaService;
    std::unique_ptr<TBorcIlacService> FBorcIlacService;
    std::unique_ptr<TTaniService> FTaniService;
    std::unique_ptr<TSeriMiadYedekService> FSeriMiadYedekService;
    // Owed-drug links written before the prescription had an id.
    QList<TTempBorcIlac *> FBekleyenBaglar;
    // While an import empties the lines: the prescription's owed-drug links
    // and kept serials read once for all of them (ids by product and serial,
    // in id order), and the kept serials made meanwhile, saved together.
    struct TSilmeOnYuklemesi {
        bool Aktif = false;
        QHash<QPair<int, QString>, QList<int>> Baglar;
        QHash<QPair<int, QString>, TSeriMiadYedek *> Yedekler;
        std::vector<std::unique_ptr<TSeriMiadYedek>> YeniYedekler;
    };
    TSilmeOnYuklemesi FSilme;
    TTempBorcIlac *BorcBagi(TStok *aStok, const QString &aReceteId, const QString &aSeriNo);
};
