#pragma once

// Owed drugs: the drugs a patient was given before the prescription that
// covers them. Each patient has one owed-drug document (the database keeps
// it to one); its lines leave stock when entered. A later prescription of
// the patient's family takes units over, and gives them back when it is
// deleted (through the link rows of TTempBorcIlacService).

#include "data/BorcIlacRepository.h"
#include "prescription/CariSecimDto.h"
#include "stock/StokFisService.h"

#include <QList>
#include <QString>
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
    // The first owed-drug document (by id) holding a pack with the serial
    // number, of any patient; nullptr for none.
    TBorcIlac *GetBorcIlacByStokIdAndSeriNo(int aStokId, const QString &aSeriNo);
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

    // The serial screen's wastage exit, first pass: each pack among the ids
    // whose last movement lies on an owed-drug line leaves that line (a unit
    // less, the line gone at its last unit) and its document is saved, so the
    // pack is in stock again. Runs inside the caller's transaction when one
    // is open. Returns the packs taken off.
    int SerileriBorcIlactanCikar(const QList<int> &aSeriIdleri);

    std::vector<TBorcluUrunlerDto> GetBorcluUrunlerList(int aHastaId);
    std::vector<TBorcluHastalarDto> GetBorcluHastalarList();

private:
    std::unique_ptr<THastaService> FHastaService;
    std::unique_ptr<TTempBorcIlacService> FTempBorcIlacService;
};
