#pragma once

// Swaps of goods with other pharmacies (type 7). Every exchange with a
// counterparty account is a line of that account's one open swap: received
// goods are incoming lines, given goods outgoing ones. Lines that settle
// each other are reconciled: they move, with their serial movements and
// tracking flags, into a new reconciled swap; undoing it moves them back.
// One open swap per account is held by the database (unique index of the
// swap objects script) and checked under a lock when a new one is saved.

#include "common/Karekod.h"
#include "data/CariBaseService.h"
#include "data/CariService.h"
#include "data/TakasRepository.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/StokDtos.h"
#include "stock/StokFisService.h"
#include "stock/TakipIstemcileri.h"
#include "stock/UTSIslemleriDto.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TCari;
class TStok;

// One reconciled swap with the totals of its two sides (free goods not counted).
struct TUzlasilmisTakasDto {
    TUzlasilmisTakasDto() = default;
    TUzlasilmisTakasDto(const QString &aTransientId, int aId, const QString &aFaturaNo, const QDateTime &aUzlasmaTarihi,
                        double aAlinanUzlasilanMiktar, double aAlinanUzlasilanFiyat, double aVerilenUzlasilanMiktar,
                        double aVerilenUzlasilanFiyat)
        : TransientId(aTransientId), Id(aId), FaturaNo(aFaturaNo), UzlasmaTarihi(aUzlasmaTarihi),
          AlinanUzlasilanMiktar(aAlinanUzlasilanMiktar), AlinanUzlasilanFiyat(aAlinanUzlasilanFiyat),
          VerilenUzlasilanMiktar(aVerilenUzlasilanMiktar), VerilenUzlasilanFiyat(aVerilenUzlasilanFiyat)
    {
    }
    QString TransientId;
    int Id = 0;
    QString FaturaNo;
    QDateTime UzlasmaTarihi;
    double AlinanUzlasilanMiktar = 0;
    double AlinanUzlasilanFiyat = 0;
    double VerilenUzlasilanMiktar = 0;
    double VerilenUzlasilanFiyat = 0;
};

// One row of the earlier program's unsettled swaps with an account: the
// movements after its last settlement mark.
struct TFBTakasEkstresiDO {
    int Id = 0;
    int StokId = 0;
    QDateTime IslemTarihi;
    TStokHareketTipi GirisCikis = shrtHepsi;
    QString Barkod;
    QString UrunAdi;
    double Miktar = 0;
    double Fiyat = 0;
    double Tutar = 0;
};

// The totals of those rows: given goods are owed to us, received ones by us.
struct TFBTakasToplamlari {
    double Borc = 0;   // given
    double Alacak = 0; // received
    double Bakiye() const { return Borc - Alacak; }
};

class TTakasService : public TStokFisService<TTakas, TTakasRepository> {
public:
    using Base = TStokFisService<TTakas, TTakasRepository>;
    using TCariServisi = TServiceBase<TCari, TCariRepository>;
    using TCariBaseServisi = TServiceBase<TCariBase, TCariBaseRepository>;

    TTakasService() : TTakasService(true) {}
    explicit TTakasService(bool aOwnsObjects);
    explicit TTakasService(kalmora::orm::ObjectManager &aManager);
    TTakasService(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects);
    ~TTakasService() override;

    // The rights section of the swaps.
    static QString YetkiBolumu() { return QStringLiteral("stoklar.takasişlemleri"); }

    // The account services on the swap's object manager: accounts and swaps
    // that a window touches are one set of objects.
    TCariServisi &CariService() const { return *FCariService; }
    TCariBaseServisi &CariBaseService() const { return *FCariBaseService; }

    // --- life cycle ----------------------------------------------------------
    // A new numbered swap of the kind, dated now, priced by retail price.
    void New(TTakasTipi aTakasTipi);
    void New(TStokFisTipi, bool) override { New(ttAcik); }
    void New() override { New(ttAcik); }
    // Refuses a swap without an account ("Hesap Ünvanı Boş Geçilemez").
    void Save() override;
    using Base::Save;
    void Load(int aEntityId) override;

    // --- look-ups -------------------------------------------------------------
    TCari *FindCariById(int aId);
    TCari *FindCariByKod(const QString &aKod);
    // The account's open swap; nullptr when it has none.
    TTakas *GetAcikTakasByCari(int aCariId);
    // One reconciled swap of the account (the first by id); nullptr for none.
    TTakas *GetKapaliTakasByCari(int aCariId);
    // Every swap of the account, by id; they stay the object manager's.
    QList<TTakas *> GetTakasByCari(int aCariId);
    // The swap's party: an account, or with the pharmacy parameter
    // TakastaTumHesapTurleriGelsin also a patient, doctor or institution;
    // nullptr otherwise.
    TCariBase *FindTakasCarisiById(int aId);
    // The party as the swap screens name it: an account's title, a
    // patient's or doctor's name, an institution's name.
    static QString TakasCarisiAdi(const TCariBase *aCari);
    // The party's open swap loaded into the buffer, or a new open swap of
    // the party (not stored yet, dated now) when it has none.
    void AcikTakasiAc(int aCariId);
    // The unsettled swaps carried over from the earlier program with the
    // account, as line records (HareketTipi 1 received, 2 given); empty for
    // an account that has no id there.
    TOwningList<TStokHareketiDto> GetFBTakasByCari(int aCariId);
    // The same rows by the account's id in the earlier program's data, and
    // their totals.
    QList<TFBTakasEkstresiDO> GetFBTakasEkstresi(int aFbCariId);
    static TFBTakasToplamlari FBTakasToplamlari(const QList<TFBTakasEkstresiDO> &aSatirlar);

    // Posts scanned pack codes into the account's open swap on one side
    // (shrtGiris received, shrtCikis given): one line per product with its
    // packs, priced by the swap's basis; then saves the swap. A code whose
    // product is unknown and a line or pack that cannot be added are
    // reported, one message each, and the rest goes on; a line counts only
    // the packs that were added. Needs the right to add swaps.
    QStringList SeriAktar(int aCariId, const QList<TKarekod> &aKodlar, TStokHareketTipi aYon);
    // The same for code texts (a list, a file's lines), each split once.
    QStringList SeriAktar(int aCariId, const QStringList &aKodlar, TStokHareketTipi aYon);
    // The account's reconciled swaps whose day lies in the range (an empty
    // date is no bound; no dates: all), by date, with their sums.
    TOwningList<TUzlasilmisTakasDto> GetKapaliTakasByCariAll(int aCariId, const QDateTime &aStartDate,
                                                            const QDateTime &aEndDate);
    // Per product: received, given and their difference over the account's
    // swaps of the kind (ttHepsi: all).
    TOwningList<TStokDurumDto> GetTakasStokDurumList(int aCariId, TTakasTipi aTakasTipi);

    // --- matching, reconciliation, prices ---------------------------------------
    // Marks pairs of a received and a given record of the same product and
    // exactly the same quantity (IsSelected), each record at most once.
    void HareketleriEslestir(TOwningList<TStokHareketiDto> &aStokHareketleriGiris,
                             TOwningList<TStokHareketiDto> &aStokHareketleriCikis);
    // Moves the lines of the records (by TransientId) from the current open
    // swap into a new reconciled swap, in one transaction; returns it.
    TTakas *IsaretliHareketlerIcinUzlas(const TOwningList<TStokHareketiDto> &aStokHareketleriGiris,
                                        const TOwningList<TStokHareketiDto> &aStokHareketleriCikis);
    // Moves every line of the reconciled swap back into its account's open
    // swap (made when it has none) and removes it, in one transaction.
    void UzlasmayiSil(int aId);
    // Reprices the records' lines with their products' sale price on each
    // line's date; a line of a product without a price stays as it is.
    void UrunFiyatlariniGuncelle(TOwningList<TStokHareketiDto> &aStokHareketleriGiris,
                                 TOwningList<TStokHareketiDto> &aStokHareketleriCikis);
    // A new price basis for the swap: every record's line whose product has
    // a price above 0 by that basis on the line's date takes it (the others
    // stay), the basis is stored with the swap, and the swap is saved.
    // aIlerleme (may be empty) hears each line's product name. Needs the
    // right to change swaps. Returns the lines repriced.
    int FiyatTipiniUygula(TOwningList<TStokHareketiDto> &aStokHareketleriGiris,
                          TOwningList<TStokHareketiDto> &aStokHareketleriCikis, TTakasFiyatTipi aTakasFiyatTipi,
                          const std::function<void(const QString &)> &aIlerleme = {});
    // The price of a swap line of the product on the date by the basis,
    // rounded to 2 decimals; 0 or less: the product has no price.
    double TakasFiyatiHesapla(TStok *aStok, const QDateTime &aTarih, TTakasFiyatTipi aTakasFiyatTipi);
    // The records whose day lies in the range; an empty date bounds nothing,
    // so no dates keep all.
    static void TarihAraligindakiler(TOwningList<TStokHareketiDto> &aKayitlar, const QDateTime &aBaslangic,
                                     const QDateTime &aBitis);

    // A typed line of a side (aSatir.HareketTipi) written into the swap and
    // saved: the right to add (a new line) or to change; a line without a
    // product is skipped (false); "Miktar Sıfır Olamaz!" for no quantity,
    // "Girilen Ürünün Fiyat Sıfırdan Küçük Olamaz!" for a price of 0 or
    // less; a stored line keeps at least as many units as it has serials.
    // The record's pack fields (SeriBarkod, SeriNo, PartiNo, MiadTarihi)
    // add that pack. A refusal leaves the swap as stored.
    bool SatirKaydet(TStokHareketiDto &aSatir);

    // Whether a pack received (product, serial number, expiry) shows as given
    // away by a swap: its serial row has one movement only, a swap's exit.
    // Receiving it leaves its state an exit; the window asks first.
    bool TakasCikisiGorunuyor(int aStokId, const QString &aSeriNo, const QDateTime &aMiadTarihi);
    // The question of that case.
    static QString TakasCikisiSorusu(const QString &aSeriNo);

    // A pack notified to device tracking stays on the swap, on either side
    // ("UTS bildirilmiş tekil ürünleri silemezsiniz."), and so does its line.
    void DeleteSeriMiadHareketiByTransientId(const QString &aStokHareketiTransientId,
                                             const QString &aSeriMiadHareketiTransientId) override;
    void DeleteStokHareketiByTransientId(const QString &aTransientId) override;
    void DeleteStokHareketiById(int aId) override;

    // --- tracking --------------------------------------------------------------------
    // Drug-tracking credentials are set.
    bool ITSKontrol();
    void UrunDogrulama(TITSIslemleriDto &aITSIslemleriDto);
    // The drug-tracking request of the marked records' serial movements (a
    // cancel only those notified); either list may be absent.
    std::unique_ptr<TITSIslemleriDto> TakasITslemleriDto(const TOwningList<TStokHareketiDto> *aStokHareketleriGiris,
                                                         const TOwningList<TStokHareketiDto> *aStokHareketleriCikis,
                                                         bool isIptal);
    // The request of an approval or a cancel of the records' lines: an
    // approval takes the packs not notified yet, a cancel the notified ones.
    // Refused when the swap's account has no GLN number.
    std::unique_ptr<TITSIslemleriDto> TakasITSBildirimIstegi(const TOwningList<TStokHareketiDto> *aStokHareketleriGiris,
                                                            const TOwningList<TStokHareketiDto> *aStokHareketleriCikis,
                                                            bool isIptal);
    // Sends the approval (receive, then transfer) or its cancel; a request
    // without packs is marked failed and nothing is sent.
    void TakasITSBildir(TITSIslemleriDto &aITSIslemleriDto, bool isIptal);
    // Device tracking of the request's items on the side the request names;
    // results are stored on the movements as each answer arrives, and the
    // stored swap is saved at the end.
    void TakasUtsBildir(TUTSIslemleriDto &aUTSIslemleriDto, bool aIsIptal, TUtsTakasTipi aUtsTakastipi);

    // The device-tracking request of the lines aSatirlar (TransientIds) of
    // one side: the packs not notified yet (a cancel: the notified ones); a
    // generated lot serial stands for its lot with the number of its packs
    // on the line, any other pack for itself.
    std::unique_ptr<TUTSIslemleriDto> TakasUtsIstegi(const QStringList &aSatirlar, TUtsTakasTipi aTaraf,
                                                     bool aIsIptal);
    // A receipt the device tracking could not match, made against the giving
    // notification the user chose; on success the item's packs are marked
    // notified and the swap saved.
    IUTSService::TResult TakasUtsAlmaBildirByVermeBildirimId(TSeriItemsDto &aItem, const QString &aVermeBildirimId,
                                                            const QString &aKurumNumarasi);

protected:
    void AfterNew(TTakas *aEntity) override;
    // A new open swap: no other open swap of its account, checked under a
    // lock of the account for the save's transaction.
    void KayitOncesiKontrol(TStokFis &aFis, bool aIsNew) override;

private:
    void Kur();
    TStokHareket *SatiriBul(const TStokHareketiDto &aKayit);
    // A new swap without lines, numbered from the series and stored inside
    // the caller's transaction; the manager holds it.
    TTakas *YeniTakasKaydet(TTakasTipi aTakasTipi, TTakasFiyatTipi aFiyatTipi, TCariBase *aCari);
    // Moves the stored lines from one swap to another inside the caller's
    // transaction; raises when any of them changed since it was read.
    void SatirlariTasi(const QList<TStokHareket *> &aSatirlar, int aKaynakId, int aHedefId);
    // Lets go of a swap whose insert was rolled back.
    void YeniTakasiBirak(TTakas *aTakas);
    // Reads the document and its lines again after a failed write.
    void GeriYukle(TStokFis *aFis);
    static void UtsBildirilmisSeriKontrolu(TStokHareket *aSatir, const QString &aSeriMiadHareketiTransientId);

    std::unique_ptr<TCariServisi> FCariService;
    std::unique_ptr<TCariBaseServisi> FCariBaseService;
};

extern template class TStokFisService<TTakas, TTakasRepository>;
