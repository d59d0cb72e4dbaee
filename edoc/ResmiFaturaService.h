#pragma once

// The issued-invoice service: one invoice in the edit buffer, its lines by
// transient id, the line and invoice arithmetic with two document
// discounts, an institution invoice's account movements, save, delete and
// local cancel, a channel's whole invoice, the paper and e-document numbers
// of the issued invoices, and the read side (lists, day total, due dates,
// the UBL receiver, the print record).
//
// A sent invoice (EBelgeGonderildi) is read-only here: its delete and every
// change of its content raise; only its e-document state changes.

#include "data/EBelgeDtos.h"
#include "data/ResmiFatura.h"
#include "data/ResmiFaturaBaseService.h"
#include "data/ResmiFaturaDto.h"
#include "edoc/ubl/UblBelge.h"
#include "prescription/ReceteService.h"

#include <QDateTime>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

class TCari;
class TEBelgeSiraBellegi;
class TCariBase;
class TCariBaseService;
class TKurum;
class TProgramParametreleri;
class TEczaneParametreleri;
class TReceteService;
class TResmiFaturaHareket;
class TStok;
class TStokFiyat;
class TStokService;

class TResmiFaturaService : public TResmiFaturaBaseService {
public:
    using Base = TResmiFaturaBaseService;

    TResmiFaturaService();
    explicit TResmiFaturaService(kalmora::orm::ObjectManager &aManager);
    ~TResmiFaturaService() override;

    // Parameters in force; the application's cached ones when none were set.
    void SetProgramParametreleri(std::shared_ptr<const TProgramParametreleri> aParametreler);
    void SetEczaneParametreleri(std::shared_ptr<const TEczaneParametreleri> aParametreler);
    const TProgramParametreleri &ProgramParametreleri() const;
    const TEczaneParametreleri &EczaneParametreleri() const;

    // --- the buffer and its lines ----------------------------------------------
    using Base::New;
    void New(TResmiFaturaTipi aFisTipi, TResmiFaturaKurumTipi aKurumTipi);
    // Adds the line, or changes the one with the record's transient id; the
    // record gets the line's transient id back. "Miktar Sıfır Olamaz!".
    TResmiFaturaHareket *AddUpdateFaturaHareketi(TResmiFaturaHareketDto &aResmiFaturaHareketDto);
    // Removes the line from the buffer; a stored invoice is then saved once.
    virtual void DeleteFaturaHareketiByTransientId(const QString &aTransientId);
    // Removes every line from the buffer, then one save of a stored invoice.
    void DeleteFaturaHareketleri();
    TResmiFaturaHareket *FindFaturaHareketByTransientId(const QString &aTransientId) const;
    std::vector<TResmiFaturaHareketDto> GetResmiFaturaHareketleri() const;

    // --- arithmetic --------------------------------------------------------------
    // The two successive document discounts of the buffered invoice on
    // aTutar, written into the record; returns what remains.
    double IskontolariUygula(TResmiFaturaHareketDto &aResmiFaturaHareketDto, double aTutar) const;
    // One formula for both VAT states: the discounts on the gross amount,
    // base = Round2(discounted / (1 + r/100)) with prices including VAT
    // (Round2(discounted) without), VAT = what the discounted amount adds to
    // the base; KDVsizTutar = base, Tutar = gross.
    void SatirHesapla(TResmiFaturaHareketDto &aResmiFaturaHareketDto) const;
    // A person's invoice: every line field and the totals (nothing for an
    // institution invoice).
    void FisiHesapla();

    // --- save, delete, cancel -------------------------------------------------
    // "Hesap Ünvanı Boş Geçilemez" without a party (every save path).
    void Save() override;
    void Save(TResmiFatura *aEntity) override;
    // Unlinks the billed prescriptions and deletes, in one transaction.
    void Delete(TResmiFatura *aEntity) override;
    // Local cancel of the buffered invoice: lines and amounts stay, IsIptal
    // is set, the account movements go and the prescriptions are unlinked,
    // in one transaction.
    void Iptal();
    // The state the integrator reported; the only change a sent invoice takes.
    void UpdateEBelgeDurumByUUID(const QString &aUUID, const QString &aDurum, int aDurumKodu);
    // A channel's whole invoice: the stored one of its printout number and
    // date (not cancelled) is updated, else a new one is made.
    void AddUpdateResmiFatura(const TResmiFaturaDto &aResmiFaturaDto);
    TResmiFatura *FindByDokumNoAndTarih(const QString &aDokumNo, const QDateTime &aTarih);
    void RefreshResmiFatura(TResmiFatura *aEntity);

    // Due dates of an institution invoice's amount and participation-share
    // movements, 0 (empty) until a caller sets them.
    QDateTime VadeTarihi;
    QDateTime HKPVadeTarihi;
    // When not blank, the next save writes it into the party's card as its
    // e-mail, in the invoice's transaction; cleared by that save.
    QString CariEMail;

    // --- numbers ---------------------------------------------------------------
    // The next sequence of the series aBasSeriNo in the year of the date:
    // after every number the register gave out and every sent issued
    // invoice of the prefix.
    int GetEBelgeNumber(const QDateTime &aFaturaTarih, TEBelgeTipi aEBelgeTipi, const QString &aBasSeriNo);
    QString EBelgeNoOlustur(const QDateTime &aFaturaTarih, TEBelgeTipi aEBelgeTipi, const QString &aBasSeriNo);
    QString GetEBelgeSgkFaturaNo(const QDateTime &aTarih);
    QString GetEBelgeGkkFaturaNo(const QDateTime &aTarih);
    bool IleriTarihliFaturaVarMi(const QString &aSeriNo, const QDateTime &aFaturaTarih);
    // The next paper number of a series (the pharmacy's default series with
    // aDefSeriNo). A new invoice's save takes its paper number under the
    // series lock, so two workstations never store one number twice.
    int GetFaturaNo(QString &aSeriNo, bool aDefSeriNo);
    // The e-document number of a stored invoice, reserved in the register
    // (the one it holds when it has one for this series). A batch passes
    // aBellek so the document tables are read once per series.
    // aOncedenEntegratorde: as EBelgeTools::FaturaNumarasiAyir.
    QString EBelgeNumarasiAyir(TResmiFatura &aFatura, const QString &aBasSeriNo, TEBelgeSiraBellegi *aBellek = nullptr,
                               bool *aOncedenEntegratorde = nullptr);
    // The sender stored the invoice as sent with aNumara (SeriNo, No) and
    // its UUID: the invoice and its number in the register, one statement.
    void EBelgeGonderildiKaydet(TResmiFatura &aFatura, const QString &aNumara, const QString &aUUID);
    // A definite refusal: the invoice's unsent number is free again.
    void EBelgeNumarasiBirak(const TResmiFatura &aFatura);

    // --- read side -------------------------------------------------------------
    std::vector<TResmiFaturaSecDto> GetSahisFaturaList();
    std::vector<TResmiFaturaSecDto> GetKurumFaturaList(TResmiFaturaKurumTipi aKurumTipi);
    // One institution's invoices of a date range (Part of the institution list).
    std::vector<TResmiFaturaSecDto> GetKurumFaturalari(int aKurumCariId, const QDateTime &aBaslangicTarih,
                                                       const QDateTime &aBitisTarih);
    // The institution-invoice list: one institution's invoices (none without
    // one), by printout number when given, dates inclusive by day, paid or
    // unpaid by the amount movement. Named values per row.
    std::vector<QVariantMap> GetBrowseKurumFaturaList(const QDateTime &aBaslangicTarih, const QDateTime &aBitisTarih,
                                                      const TKurum *aKurum, TOdemeDurumu aOdemeDurumu,
                                                      const QString &aDokumNo);
    std::vector<TEBelgeFaturaDto> GetEFaturaList(bool aGonderildi, const QDateTime &aBasTar, const QDateTime &aBitTar);
    std::vector<TEBelgeArsivDto> GetEArsivList(bool aGonderildi, const QDateTime &aBasTar, const QDateTime &aBitTar);
    static QString GetCariUnvan(const TCariBase *aCariBase);
    // The party's non-cancelled invoices of the day, VAT included; 0 without a party.
    double GetToplamTutar(const QDateTime &aTarih);
    bool isEArsivPortal(const QDateTime &aTarih);
    void GetVadeTarihleri(QDateTime &aVadeTarihi, QDateTime &aHKPVadeTarihi) const;
    TUblAliciDto GetEFaturaAliciDto();

    // --- UBL-TR ----------------------------------------------------------------
    // The buffered invoice as the writer's record under aFaturaNo: VAT-exclusive
    // lines (institution lines from the invoice's totals), the amount to pay
    // that the pre-send check holds the lines to.
    // aAlici: the receiver when the caller has read it already.
    TUblBelge UblBelgesi(const QString &aFaturaNo, const TUblAliciDto *aAlici = nullptr);
    // The display template: the parameter's blob unchanged, else the built-in
    // one with the logo (and, e-archive, the signature) put in.
    QByteArray UblSablonu() const;
    // Writes aPath/aFaturaNo.xml beside aPath/aFaturaNo.xslt, or raises and leaves neither.
    // aAlici: the receiver ValidateUbl read for the same invoice.
    bool UblCreate(const QString &aPath, const QString &aFaturaNo, const TUblAliciDto *aAlici = nullptr);
    // Every missing item and every reason the document would be refused, at
    // once. aAlici gets the receiver it read, for UblCreate.
    TValidateUblDto ValidateUbl(std::optional<TUblAliciDto> *aAlici = nullptr);
    void ResmiFaturaBasimi(std::vector<TResmiFaturaBasimDto> &aResmiFaturaList,
                           std::vector<TResmiFaturaAltBilgiDto> &aFaturaAltBilgiList) const;
    static void AltToplamEkle(std::vector<TResmiFaturaAltBilgiDto> &aFaturaAltBilgiList, const QString &aAciklama,
                              double aTutar);

    // --- look-ups ----------------------------------------------------------------
    TCariBase *FindCariBaseByID(int aId);
    TCari *FindCariByKod(const QString &aKod);
    TKurum *FindKurumByKod(const QString &aKod);
    TStok *FindStokById(int aId);
    double GetStokBakiye(TStok *aStok);
    TStokFiyat *FindStokFiyat(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi);
    QList<TReceteService::TRaporHastaDto> GetReceteHastalari(int aFaturaId);
    TCariBaseService &CariBaseService();

protected:
    void AfterNew(TResmiFatura *) override {}
    void SaveValidate(TResmiFatura *) override {}
    void CariEMailiYaz(TCariBase &aCari, const QString &aEMail);
    void DeleteValidate(TResmiFatura *) override {}

private:
    TResmiFatura &Buffered() const;
    // Raises for a sent invoice: its content is not to change.
    static void GonderilmemisOlmali(const TResmiFatura &aFatura, const QString &aMesaj);
    bool StoredAsSent(const TResmiFatura &aFatura) const;
    void OnlyStateChanged(const TResmiFatura &aFatura) const;
    static void KurumTutarlariKurusa(TResmiFatura &aFatura);
    void KurumHareketleri(TResmiFatura &aFatura);
    void KagitNumarasi(TResmiFatura &aFatura);
    void RemoveHareket(TResmiFatura &aFatura, TCKBHareket *aHareket);
    TReceteService &ReceteService();
    TStokService &StokService();

    std::shared_ptr<const TProgramParametreleri> FProgramParametreleri;
    std::shared_ptr<const TEczaneParametreleri> FEczaneParametreleri;
    std::unique_ptr<TCariBaseService> FCariBaseService;
    std::unique_ptr<TReceteService> FReceteService;
    std::unique_ptr<TStokService> FStokService;
};
