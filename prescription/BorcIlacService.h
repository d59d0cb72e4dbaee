#pragma once

// Owed drugs: the drugs a patient was given before the prescription that
// covers them. Each patient has one owed-drug document (the database keeps
// it to one); its lines leave stock when entered. A later prescription of
// the patient's family takes units over, and gives them back when it is
// deleted (through the link rows of TTempBorcIlacService).

#include "common/Hook.h"
#include "data/BorcIlacRepository.h"
#include "prescription/CariSecimDto.h"
#include "stock/StokFisService.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class THasta;
class THastaService;
class TSeriMiad;
class TSeriMiadHareket;
class TStokHareket;
class TTempBorcIlac;
class TTempBorcIlacService;

// One product of a patient's owed-drug document.
struct TBorcluUrunlerDto {
    int Id = 0; // the product's first owed line
    int StokId = 0;
    QString Barkod;
    QString UrunAdi;
    double Miktar = 0;
    double Fiyat = 0; // Tutar / Miktar, 2 decimals
    double Tutar = 0;
};

// One patient with owed drugs.
struct TBorcluHastalarDto {
    int HastaId = 0;
    QString HastaIsmi;
    QString HastaTCNo;
    QString Gsm;
    QString Gsm2;
    double Miktar = 0;
    double Tutar = 0;
};

// A row of the owed-drug window as the user typed it.
struct TBorcIlacSatiri {
    QString TransientId; // empty for a new line
    int Id = 0;
    int StokId = 0;
    double Miktar = 0;
    double MalFazlasi = 0;
    double BrutFiyat = 0;
    double EczaciKari = 0;
    QDateTime IslemTarihi;
    QString Aciklama;
    // The pack read into the row (none for a plain barcode).
    QString SeriBarkod;
    QString SeriNo;
    QString PartiNo;
    QDateTime MiadTarihi;
};

// A pack of a serial file that was not taken over.
struct TAktarilamayanSeri {
    QString Barkod;
    QString SeriNo;
};

extern template class TStokFisService<TBorcIlac, TBorcIlacRepository>;

class TBorcIlacService : public TStokFisService<TBorcIlac, TBorcIlacRepository> {
public:
    using Base = TStokFisService<TBorcIlac, TBorcIlacRepository>;

    TBorcIlacService();
    explicit TBorcIlacService(kalmora::orm::ObjectManager &aManager);
    ~TBorcIlacService() override;

    THastaService &HastaService() const { return *FHastaService; }
    TTempBorcIlacService &TempBorcIlacService() const { return *FTempBorcIlacService; }

    // A new owed-drug document, numbered at once.
    void New();
    using Base::New;
    // Refuses a document without a patient ("Hesap Ünvanı Boş Geçilemez").
    void Save() override;
    void Save(TBorcIlac *aEntity) override;

    THasta *FindHastaByID(int aId);
    THasta *FindHastaByKod(const QString &aKod);
    TBorcIlac *GetBorcIlacByHasta(int aHastaId);
    QList<TStokHareket *> GetBorcIlacListByHasta(int aHastaId);
    QList<TStokHareket *> GetBorcIlacByHastaAndStok(int aHastaId, int aStokId);
    QList<TStokHareket *> GetBorcIlacByHastaAndStokUntilDate(int aHastaId, int aStokId, const QDateTime &aBitTar);
    // The last serial movement with exactly that serial number on a line
    // of the product in the patient's document; nullptr for none.
    TSeriMiadHareket *GetBorcIlacByHastaAndSeriNo(int aHastaId, int aStokId, const QString &aSeriNo);
    // The same over every family member's document (the last match).
    TSeriMiadHareket *GetAileFertleriBorcIlacByHastaAndSeriNo(THasta *aHasta, int aStokId, const QString &aSeriNo);
    // Whether a document of the patient's family (the head, the head's
    // members) holds a serialised owed unit of the product (0: any) with
    // the serial number (empty: any). One query.
    bool AileFertleriBorcIlacVarMi(THasta *aHasta, int aStokId, const QString &aSeriNo);
    // The same for any of the products, in one query (none: false).
    bool AileFertleriBorcIlacVarMi(THasta *aHasta, const QList<int> &aStokIdler);
    // The first owed-drug document (by id) holding a pack with the serial
    // number, of any patient; nullptr for none.
    TBorcIlac *GetBorcIlacByStokIdAndSeriNo(int aStokId, const QString &aSeriNo);
    // In that document, the last serial movement with the serial number on
    // a line of the product; nullptr for none.
    TSeriMiadHareket *GetBorcIlacSeriHareketiByStokIdAndSeriNo(int aStokId, const QString &aSeriNo);
    // The patient's family members (the patient service's list).
    TCariSecimDtoList GetAileFertleri(const THasta *aHasta);
    void RefreshBorcIlac(int aHastaID);
    // Gives the link row's unit back to its patient's owed-drug document (a
    // new line or document when needed), saves it and deletes the link row;
    // the returned line is where the prescription puts the serial back.
    TStokHareket *RecetedenBorcIlacaGeriDon(TTempBorcIlac *aTempBorcIlac);

    // One unit leaves an owed line: true when it is the line's last (the
    // caller removes the line); otherwise quantity, amount and the stock
    // columns go down by one, so the unit is not out twice.
    static bool BirimiDus(TStokHareket &aSatir);

    // The unit's serial joins the owed line again (after the prescription's
    // movement of it is gone).
    TSeriMiadHareket *SeriyiSatiraEkle(TStokHareket *aSatir, TSeriMiad *aSeri, bool aITSBildirim);

    // Packs sent to wastage, first step: each pack among the ids whose last
    // movement lies on an owed-drug line leaves that line (a unit less, the
    // line gone at 0) and its document is saved, so the pack is in stock
    // again. Runs inside the caller's transaction when one is open. Returns
    // the ids of the packs taken off.
    QList<int> SerileriBorcIlactanCikar(const QList<int> &aSeriIdleri);

    std::vector<TBorcluUrunlerDto> GetBorcluUrunlerList(int aHastaId);

    // --- the owed-drug window's rules (BorcIlacFormu.cpp) -----------------------------------
    static QString Bolum(); // "satışlar.borçilaçtakibi"
    // The right on the section for a row of that date; with the program
    // parameter YetkiIleriTarih a row after today is refused too.
    static void YetkiKontrol(TYetkiAksiyonTipi aAksiyon, const QDateTime &aTarih);
    // The patient's document into the buffer, or a new one (not stored until
    // its first line) for the patient; -1: an empty one of nobody.
    void LoadByHasta(int aHastaId);
    // After a failed change: the patient's document as stored.
    void KayitliHalineDon(int aHastaId);
    // The row into the document, which is saved: no product, nothing
    // (empty result); the quantity may not be 0, the packs not more than the
    // quantity. A failure leaves the document as stored and raises.
    QString SatirKaydet(const TBorcIlacSatiri &aSatir);
    // A scanned pack of a product with a retail price: a line of 1 with the
    // pack, saved at once. Empty (nothing written) without a serial or a
    // price: the row waits in the window.
    QString KarekodSatiri(TStok *aStok, const QString &aBarkod, const QString &aSeriNo, const QString &aPartiNo,
                          const QDateTime &aMiadTarihi);
    // Removes a line and saves. Every refusal reaches the caller with the
    // document as stored (a pack moved on: ESeriAlreadyOutOfStock).
    void SatirSil(const QString &aTransientId);
    // Stores the document of the patient. A new document of a patient who
    // got one meanwhile (another workstation) is not stored: the message
    // naming that document's creator is raised and the patient's document
    // is loaded instead.
    void BelgeyiKaydet();
    // The owed lines at today's retail price (lines without one keep
    // theirs); the document is saved. The count of lines changed.
    int FiyatlariGuncelle();
    // The data-matrix texts ("-" between the parts) of the packs of the lines.
    QStringList SeriKarekodlari(const QStringList &aTransientIds);
    // The packs of data-matrix texts into the document as the window enters
    // a scanned code: an existing line of the barcode grows by one, a priced
    // pack is a line of its own. Packs of unknown products or out of stock
    // come back.
    QList<TAktarilamayanSeri> SerileriAl(const QStringList &aKarekodlar);
    // The lines (by transient id) onto a new prescription of the patient,
    // with their packs, quantities and prices; its total as a cash
    // collection not closed. One transaction with the owed-drug document:
    // both or neither. The prescription's id; 0 when nothing was moved.
    int ReceteOlustur(const QStringList &aTransientIds);
    // The same onto a new retail sale (the sale's id, 0 when nothing was
    // moved): the retail library's, installed by the wiring; empty, the
    // owed-drug window offers no such transfer.
    using TPerakendeAktarici = std::function<int(TBorcIlacService &, const QStringList &aTransientIds)>;
    static inline THook<TPerakendeAktarici> PerakendeAktarici;
    std::vector<TBorcluHastalarDto> GetBorcluHastalarList();

private:
    std::unique_ptr<THastaService> FHastaService;
    std::unique_ptr<TTempBorcIlacService> FTempBorcIlacService;
};
