#pragma once

// The invoice service: purchase invoices, purchase returns and retail sales
// on the stock-voucher service. A save posts the profit, the average due
// date, the paid total and the account movements before the generic save;
// due dates, payments and the closing rows that settle an invoice are kept
// on the current document; e-document numbers, queries and the import of a
// wholesaler's parsed e-invoice.

#include "common/Hook.h"
#include "common/ToolsKurus.h"
#include "data/EBelgeDtos.h"
#include "data/FaturaVade.h"
#include "data/RaporDto.h"
#include "edoc/ubl/UblBelge.h"
#include "invoice/EFaturaDto.h"
#include "stock/StokFisService.h"
#include "stock/TakipIstemcileri.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TCari;
class TCariService;
class TCariSube;
class TEFaturaDepo;
class TFaturaOwnerIade;
class TFaturaVade;
struct TITSIslemleriDto;

// The edit record of one due-date row.
struct TFaturaVadeDto {
    QString TransientId;
    int Id = 0;
    QDateTime Tarih;
    double Tutar = 0;
    bool IsSelected = false;
};

// The edit record of a return's reference to a purchase invoice.
struct TFaturaOwnerIadeDto {
    QString TransientId;
    int Id = 0;
    QDateTime Tarih;
    QString FisNumarasi;
    bool IsSelected = false;
};

// One row of the invoice browse list.
struct TFaturaListeSatiri {
    int Id = 0;
    QString No;
    QDateTime Tarih;
    double FatToplam = 0;
    double Toplam = 0; // before the document discount
    double ToplamKar = 0;
    double ToplamOdeme = 0;
    double TahsilatToplam = 0;
    double IskontoToplam = 0;
    QDateTime OrtalamaVade;
    bool Gonderildi = false;
    bool IsIptal = false;
    QString Aciklama;
    int HiddenCariId = 0;
    int HiddenCariGrubuId = 0;
    QString OdemeTip;
    QString Kullanici;
    QString GlnNo;
    QString HesapUnvani;
    QString Yetkili;
    QString ItsDurum;
    TOkcState OkcState = okcYazdirmaGerekmiyor;
};

// The filters of the browse list; an empty value sets no filter.
struct TFaturaListeFiltresi {
    TStokFisTipi FisTipi = sftAlisFaturasi;
    int CariId = 0;
    int SubeId = 0;
    QDateTime BaslangicTarihi;
    QDateTime BitisTarihi;
    QString No;
    TOdemeDurumu OdemeDurumu = odHepsi;
    int EvrakKapamaCKBHareketId = 0;
    QList<int> Kullanicilar;
    int StokId = 0;
    // A scanned data-matrix text: documents with a line of that pack.
    QString Seri;
    bool GeciciSatislar = false;
    // Part of the number.
    QString FisNo;
};

class TFaturaService : public TStokFisService<TFatura, TFaturaRepository> {
public:
    using Base = TStokFisService<TFatura, TFaturaRepository>;

    TFaturaService();
    explicit TFaturaService(kalmora::orm::ObjectManager &aManager);
    ~TFaturaService() override;

    // --- life cycle ---------------------------------------------------------
    void New(TStokFisTipi aFisTipi, bool aGetKayitNumarasi) override;
    using Base::New;
    // Refuses a document without a counterparty ("Hesap Ünvanı Boş Geçilemez").
    void Save() override;
    // The document's computation; the VAT withheld on a withholding invoice
    // is not owed to the seller and leaves the total.
    void FisiHesapla(bool aKurumFiyatHesapla) override;
    // Posts profit, average due date, paid total and the account movements,
    // then saves the document in one transaction.
    void Save(TFatura *aEntity) override;
    // Deletes the invoice with its lines, serial movements, due dates,
    // return references and its own closing rows, in one transaction. The
    // payments stay on the account and keep closing the other invoices
    // they paid.
    void Delete(TFatura *aEntity) override;

    // --- lines and return references -------------------------------------------
    void DeleteStokHareket(const QString &aTransientId);
    void DeleteStokHareketleri();
    std::vector<TFaturaOwnerIadeDto> GetOwnerFaturaBilgileri();
    void AddUpdateFaturaOwnerIade(const TFaturaOwnerIadeDto &aFaturaOwnerIadeDto);
    TFaturaOwnerIade *FindFaturaOwnerIadeByTransientId(const QString &aTransientId);
    void DeleteFaturaOwnerIade(const QString &aTransientId);
    void DeleteOwnerFaturaBilgileri();
    // The line records with each product's quantity on hand; with the sale
    // price in force now in BrutFiyat as well.
    TOwningList<TStokHareketiDto> GetStokHareketleriWithBakiye();
    TOwningList<TStokHareketiDto> GetStokHareketleriWithGuncelFiyat();

    // --- due dates ----------------------------------------------------------
    std::vector<TFaturaVadeDto> GetVadeHareketleri();
    void AddUpdateFaturaVade(const TFaturaVadeDto &aFaturaVadeDTO);
    TFaturaVade *FindVadeHareketByTransientId(const QString &aTransientId);
    void DeleteFaturaVade(const QString &aTransientId);
    void DeleteFaturaVadeleri();
    // The amount-weighted mean of the rows' dates (not rounded; empty when
    // the amounts total 0 or less) and their total. Never raises.
    static void OrtalamaVadeHesapla(const QList<TFaturaVade *> &aFaturaVadeList, QDateTime &OrtalamaVade,
                                    double &ToplamTutar, bool TutarKullanilsin = true);
    // The due dates spread over aAdet months from aIlkVade: the rounded
    // share each, the last row taking the remainder (replaces the rows).
    void OtomatikVadelendir(const QDateTime &aIlkVade, int aAdet);

    // --- payments of the current document --------------------------------
    void AddUpdateNakitOdeme(double aTutar);
    void AddUpdateNakitTahsilat(double aTutar, bool aKapali);
    void AddUpdateKrediKartiylaTahsilat(double aTutar, int aBankaPosNo, int aTaksitSayisi, int aHesabaGecmeGunSayisi,
                                        bool aKapali);
    void AddUpdateBorcDekontu(double aTutar, bool aKapali);
    // The card the payments go to: a retail sale's patient's family head,
    // else the document's card.
    TCariBase *OdemeCarisi();

    // --- document closing ----------------------------------------------------
    // The invoice's closing rows become exactly these payments.
    void EvrakKapama(int aFaturaId, const QList<int> &aOdemeListId);
    void EvrakKapama(int aFaturaId, const QList<TCKBHareket *> &aOdemeList);
    // Adds closing rows for these payments and keeps the others.
    void EvrakKapamaVadeGirisi(int aFaturaId, const QList<TCKBHareket *> &aOdemeList);
    // Reads the invoice's closing rows again and posts its paid total.
    void EvrakKapamaBilgileriniGuncelle(int aFaturaId);

    // --- tracking ------------------------------------------------------------------
    std::unique_ptr<TITSIslemleriDto> FaturaITSBildir(bool isIptal);
    // How many packs of the invoice the drug-tracking notice (or its cancel)
    // would send: 0 means there is nothing to notify.
    int ItsBildirilecekPaketSayisi(bool isIptal) const;
    // Refuses every device-tracking giving notification the document's packs
    // came with: one answer per notification id, in id order.
    std::vector<IUTSService::TResult> FaturaAlmakIstemiyorumBildir();
    // A device item's receipt against the giving notification the user
    // picked after device tracking refused it. When accepted, every serial
    // movement of the item's batch on the document is marked notified with
    // the answer's id (its SNC, else the first message's first parameter),
    // the item gets that id and the document is saved.
    IUTSService::TResult UtsAlmaBildirByVermeBildirimId(TSeriItemsDto &aItem, const QString &aVermeBildirimId,
                                                        const QString &aKurumNumarasi);

    // --- e-document numbers --------------------------------------------------------
    int GetEBelgeNumber(const QDateTime &aFaturaTarih, TEBelgeTipi aEBelgeTipi, const QString &aBasSeriNo);
    QString EBelgeNoOlustur(const QDateTime &aFaturaTarih, TEBelgeTipi aEBelgeTipi, const QString &aBasSeriNo);
    bool IleriTarihliFaturaVarMi(const QString &aSeriNo, const QDateTime &aFaturaTarih);
    void UpdateEBelgeDurumByUUID(const QString &aUUID, const QString &aDurum, int aDurumKodu);
    // The current purchase return went out as aNumara: stored as sent with
    // the integrator's UUID (when it gave one) and saved again in one
    // transaction with the amount switch aTutarMudahaleEdilsin (the
    // document's flag and the service's for this save), its number marked
    // sent in the register. A failure leaves the document as it was.
    void EBelgeGonderildiKaydet(const QString &aNumara, const QString &aUUID, bool aTutarMudahaleEdilsin);
    // The purchase returns waiting to be sent (or sent) as e-invoices or
    // e-archive invoices; the issued invoices' rows come from edoc's
    // service, the caller joins both. A date of 0 sets no bound; the
    // e-invoicing start date of the parameters is a lower bound.
    std::vector<TEBelgeFaturaDto> GetEFaturaList(bool aGonderildi, const QDateTime &aBasTar, const QDateTime &aBitTar);
    std::vector<TEBelgeArsivDto> GetEArsivList(bool aGonderildi, const QDateTime &aBasTar, const QDateTime &aBitTar);
    // The UBL receiver of the current document's card.
    TUblAliciDto GetEFaturaAliciDto();
    // The current document as the UBL writer's record under aFaturaNo: a
    // purchase return (IADE) refers to its invoices and to those its serial
    // units came in on; lines VAT-exclusive with every discount rate.
    // aAlici: the receiver when the caller has read it already.
    TUblBelge UblBelgesi(const QString &aFaturaNo, const TUblAliciDto *aAlici = nullptr);
    // Writes aPath/aFaturaNo.xml beside aPath/aFaturaNo.xslt, or raises and leaves neither.
    bool UblCreate(const QString &aPath, const QString &aFaturaNo);
    // Every missing item and every reason the document would be refused, at once.
    TValidateUblDto ValidateUbl();
    // A line's VAT-inclusive amount, base and VAT to the kuruş (the amount
    // kept; base and VAT by the kuruş rule unless the line states another
    // VAT, as for VAT charged on free goods).
    static Tools::TKdvAyrimi KurusSatiri(const TStokHareket &aHareket);
    // The document discounts (IskontoTutar1, IskontoTutar2, each to the
    // kuruş) that its total takes: none when the lines' amount without VAT
    // (aMatrahToplami) is not above 0.
    static QList<double> UygulananFisIskontolari(const TFatura &aFatura, double aMatrahToplami);
    // The invoices on which the serial rows came in, by their wholesaler
    // e-invoice number (else their number), one per number, oldest first.
    std::vector<TIadeKonuAlanFaturaDto> GetIadeKonuAlanFaturaBilgileriDto(const QList<int> &aSeriMiadIds);
    // The current document's next save draws its e-document number of the
    // series aBasSeriNo (of its date and e-document kind) inside the save's
    // transaction, under a lock of the series: two workstations never draw
    // the same number. An empty prefix cancels the request.
    void EBelgeNumarasiAl(const QString &aBasSeriNo) { FEBelgeSeriNo = aBasSeriNo; }

    // --- queries ---------------------------------------------------------------------
    std::vector<TFaturaListeSatiri> GetBrowseList(const TFaturaListeFiltresi &aFiltre);
    TFatura *FindByDate(TStokFisTipi aFisTipi, const QDateTime &aTarih);
    TFatura *FindFaturaByNo(const TCariBase *aCari, const QString &aFisNo);
    // The same among the documents of one type only.
    TFatura *FindFaturaByNo(const TCariBase *aCari, const QString &aFisNo, TStokFisTipi aFisTipi);
    // The lines of the card's retail sales (the drugs a patient bought):
    // StokId, Barkod, UrunAdi, IslemTarihi, FisTipi, Miktar, BrutFiyat,
    // IndirimliFiyat and Tutar of each.
    std::vector<TStokHareketiDto> GetHastaninAldigiIlaclar(int aHastaId);
    // The account service on the same object manager, and its look-ups.
    TCariService &CariService();
    TCari *FindCariById(int aId);
    TCari *FindCariByKod(const QString &aKod);
    TCari *SearchCariByHesapUnvani(const QString &aHesapUnvani);
    TCari *GetPerakendeCari();
    TCariSube *GetCariSubeByGLNAdi(int aId, const QString &aGln, const QString &aAdi);

    // --- import of a parsed e-invoice ---------------------------------------------
    // The product-matching question of a controlled import: the product id
    // the user picked for a line's barcode and name, -1 when none.
    using TStokEslestir = std::function<int(const QString &aBarkod, const QString &aUrunAdi)>;
    static inline THook<TStokEslestir> StokEslestir;

    // Imports the record as a purchase invoice or purchase return of the
    // wholesaler: a new invoice with its due dates, lines and packs, or, when
    // it was imported before, the packs the stored invoice is missing. All
    // in one transaction: any failure leaves nothing, returns nullptr and
    // names the error in SonHata(). The imported invoice becomes the current
    // document.
    TFatura *SaveFatura(const TEFaturaDto &aEFaturaDTO, const TEFaturaDepo &efaturaDepo, bool aKontrollu,
                        QString &aSeriUyariMsg, QStringList &aMiadDolanLst);
    // The same import without reading the invoice back afterwards: its id,
    // 0 on failure (SonHata() names the error). aEFaturaId > 0 links that
    // stored e-invoice row to the invoice inside the import's transaction.
    int FaturaAktar(const TEFaturaDto &aEFaturaDTO, const TEFaturaDepo &efaturaDepo, bool aKontrollu,
                    QString &aSeriUyariMsg, QStringList &aMiadDolanLst, int aEFaturaId = 0);
    TFatura *SearchEFatura(const TEFaturaDto &aEFaturaDTO, const TEFaturaDepo &efaturaDepo);
    const QString &SonHata() const { return FSonHata; }
    // For tests: called at each named step of an import; raising there
    // must leave nothing behind.
    std::function<void(const QString &aAdim)> AdimKancasi;

protected:
    void KayitOncesiKontrol(TStokFis &aFis, bool aIsNew) override;

private:
    // Each pack of aFatura's tracked lines that the notice (or its cancel) sends.
    static void ItsPaketleri(TFatura &aFatura, bool isIptal,
                             const std::function<void(const TStokHareket &, const TSeriMiadHareket &)> &aPaket);
    void Postala(TFatura &aFatura);
    // The kinds whose lines and totals are kept to the kuruş (e-documents).
    static bool KurusaYuvarlanir(TStokFisTipi aFisTipi);
    static void KurusaYuvarla(TFatura &aFatura);
    void Kapamalar(int aFaturaId, const QList<TCKBHareket *> &aOdemeList, bool aEskileriSil);
    void EBelgeNumarasiCek(TFatura &aFatura);
    void Adim(const QString &aAdim);
    // aMevcutId: the invoice found before the transaction (0 none, -1 not
    // looked up); aBarkodIdleri: the products of the barcodes read then.
    TFatura *Aktar(const TEFaturaDto &aDto, int aCariId, int aSubeId, bool aKontrollu,
                   const QHash<QString, int> &aEslesenler, QString &aSeriUyariMsg, QStringList &aMiadDolanLst,
                   int aMevcutId, const QHash<QString, int> *aBarkodIdleri);
    // The steps of Aktar, on the import's state.
    struct TAktarim;
    // "urunler": each line's product, made or matched when missing.
    void AktarimUrunleri(TAktarim &a);
    // The record's serials the pharmacy has, locked and read with their last movements.
    void AktarimSerileriniOku(TAktarim &a);
    // A pack received already on a purchase (named in the serial warnings).
    bool AktarimdaAlinmis(TAktarim &a, TStok *aStok, const TEFaturaSeriNoItemDto &aSeri);
    // A pack near its expiry joins the list of such packs.
    void AktarimMiadi(TAktarim &a, TStok *aStok, const TEFaturaSeriNoItemDto &aSeri);
    void AktarimUrunuGuncelle(TStok *aStok, const TEFaturaSeriNoItemDto &aSeri, bool aUtsAyarla);
    // "seriler": a repeated import adds the packs the stored invoice misses.
    TFatura *MevcutFaturayaAktar(TAktarim &a);
    TFatura *YeniFaturaAktar(TAktarim &a);
    TFatura *AktarimFaturasiniAc(TAktarim &a);
    // "satir": one line of the record with its packs.
    void AktarimSatiri(TAktarim &a, int aSira);
    void AktarimSatirSerileri(TAktarim &a, int aSira, const QString &aSatirId, TStokHareketTipi aYon);
    // "kaydet": the totals as the document states them, then the save.
    TFatura *AktarimiKaydet(TAktarim &a, TFatura &aFis);

    QString FEBelgeSeriNo;
    QString FCekilenNumara;
    QString FSonHata;
    std::unique_ptr<TCariService> FCariService;
    // The invoice an import books and the VAT total its document states
    // (whole kuruş): the computation keeps that total, as it keeps the
    // document's payable through the rounding.
    const TFatura *FAktarilanFis = nullptr;
    double FAktarilanKdvToplami = 0;
};

