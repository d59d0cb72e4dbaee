/*
 * Holds one issued invoice in memory: its header, address and tax data, amounts, e-document state,
 * SGK figures, lines and account movements. The plain setters only store a field; none of them
 * recomputes a total or updates a movement. Movements are booked through the get and set pairs
 * whose names end in Hareketi, which read the current type and number, so both must be in place
 * before booking, and the set method must be called again when a booked amount or the number
 * changes. Map ties the private fields to storage, so a new stored field needs both a member here
 * and an entry there.
 */
#pragma once

#include "common/ApplicationConsts.h"
#include "data/EntityBase.h"

#include <QByteArray>

class TCariBase;
class TCKBHareket;
class TResmiFaturaHareket;

// An invoice the pharmacy issues to a person or an institution, on paper,
// as an e-invoice or as an e-archive invoice. The amounts it books on the
// billed card are account movements that it owns, recognised by the texts
// of ResmiFaturaCariHareketMetinleri() in their descriptions.
class TResmiFatura : public TEntityBase {
public:
    TResmiFatura();

    // Hands the private fields to the ORM; being a static member, it can reach them without public
    // setters, as with the row version, which has none.
    static void Map(kalmora::orm::ClassMap<TResmiFatura> &m);

    // Series followed by the number, zero-padded to 9 digits.
    QString GetEBelgeNo() const;

    // Kind of the invoice's own movement; ckbHepsi for a type without one.
    static TCKBTipi CariHareketTipiOf(TResmiFaturaTipi aFisTipi);

    // Each get finds the movement by kind and text, creating it when
    // missing; each set gets it and fills it.
    TCKBHareket *GetCariHareketi(TCariBase *aCari);
    // Replaces the amount, dates and description of the movement, so calling it again after a
    // change updates the same one. Throws, as GetCariHareketi does, when the invoice type has no
    // kind of its own.
    void SetCariHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar, const QDateTime &aVadeTarihi);
    // The kind is fixed, so this does not throw over a missing invoice type, but a newly made
    // movement still records the current type as its owner type.
    TCKBHareket *GetFaturaTutarHareketi(TCariBase *aCari);
    void SetFaturaTutarHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar,
                                const QDateTime &aVadeTarihi);
    TCKBHareket *GetKatilimPayiHareketi(TCariBase *aCari);
    void SetKatilimPayiHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar,
                                const QDateTime &aVadeTarihi);
    TCKBHareket *GetMuayeneUcretiHareketi(TCariBase *aCari);
    // A zero amount is booked like any other: the movement is created if needed and stays in the
    // list with 0.
    void SetMuayeneUcretiHareketi(TCariBase *aCari, const QDateTime &aTarih, double aTutar,
                                  const QDateTime &aVadeTarihi);
    // The same list as CKBHareketleri() returns, not a copy: what a caller adds or changes here is
    // what the get methods search.
    kalmora::orm::List<TCKBHareket> &GetCKBHareketleri() { return FCKBHareketleri; }

    int RowVersion() const { return FRowVersion; }
    const QDateTime &Tarih() const { return FTarih; }
    void SetTarih(const QDateTime &aValue) { FTarih = aValue; }
    int No() const { return FNo; }
    // Movements already booked keep the old number in their descriptions until the matching set
    // method fills them again.
    void SetNo(int aValue) { FNo = aValue; }
    TResmiFaturaTipi FisTipi() const { return FFisTipi; }
    // Set this before calling GetCariHareketi, which derives the movement kind from it; a new
    // movement also copies it as its owner type.
    void SetFisTipi(TResmiFaturaTipi aValue) { FFisTipi = aValue; }
    TResmiFaturaKurumTipi KurumTipi() const { return FKurumTipi; }
    void SetKurumTipi(TResmiFaturaKurumTipi aValue) { FKurumTipi = aValue; }
    const QString &SeriNo() const { return FSeriNo; }
    void SetSeriNo(const QString &aValue) { FSeriNo = aValue; }
    const QString &Adres1() const { return FAdres1; }
    void SetAdres1(const QString &aValue) { FAdres1 = aValue; }
    const QString &Adres2() const { return FAdres2; }
    void SetAdres2(const QString &aValue) { FAdres2 = aValue; }
    const QString &Ilce() const { return FIlce; }
    void SetIlce(const QString &aValue) { FIlce = aValue; }
    const QString &Sehir() const { return FSehir; }
    void SetSehir(const QString &aValue) { FSehir = aValue; }
    const QString &VergiDairesi() const { return FVergiDairesi; }
    void SetVergiDairesi(const QString &aValue) { FVergiDairesi = aValue; }
    const QString &VergiNumarasi() const { return FVergiNumarasi; }
    void SetVergiNumarasi(const QString &aValue) { FVergiNumarasi = aValue; }
    int ReceteSayisi() const { return FReceteSayisi; }
    void SetReceteSayisi(int aValue) { FReceteSayisi = aValue; }
    double KDVTutar() const { return FKDVTutar; }
    // Stores this one amount; the totals and the VAT amounts of the separate rates are left as
    // they are.
    void SetKDVTutar(double aValue) { FKDVTutar = aValue; }
    double KDVTutar18() const { return FKDVTutar18; }
    void SetKDVTutar18(double aValue) { FKDVTutar18 = aValue; }
    double KDVTutar10() const { return FKDVTutar10; }
    void SetKDVTutar10(double aValue) { FKDVTutar10 = aValue; }
    double KDVTutar20() const { return FKDVTutar20; }
    void SetKDVTutar20(double aValue) { FKDVTutar20 = aValue; }
    double IskontoOrani1() const { return FIskontoOrani1; }
    // Changing a rate does not change FIskontoTutar1; rate and amount are separate stored values
    // that the caller must keep in step.
    void SetIskontoOrani1(double aValue) { FIskontoOrani1 = aValue; }
    double IskontoOrani2() const { return FIskontoOrani2; }
    void SetIskontoOrani2(double aValue) { FIskontoOrani2 = aValue; }
    double IskontoTutar1() const { return FIskontoTutar1; }
    void SetIskontoTutar1(double aValue) { FIskontoTutar1 = aValue; }
    double IskontoTutar2() const { return FIskontoTutar2; }
    void SetIskontoTutar2(double aValue) { FIskontoTutar2 = aValue; }
    double HKPTutari() const { return FHKPTutari; }
    void SetHKPTutari(double aValue) { FHKPTutari = aValue; }
    double HastadanAlinan() const { return FHastadanAlinan; }
    void SetHastadanAlinan(double aValue) { FHastadanAlinan = aValue; }
    double MuayeneUcreti() const { return FMuayeneUcreti; }
    void SetMuayeneUcreti(double aValue) { FMuayeneUcreti = aValue; }
    double HizmetBedeli() const { return FHizmetBedeli; }
    void SetHizmetBedeli(double aValue) { FHizmetBedeli = aValue; }
    double HizmetBedeliKdv() const { return FHizmetBedeliKDV; }
    void SetHizmetBedeliKdv(double aValue) { FHizmetBedeliKDV = aValue; }
    double HizmetBedeliKdv20() const { return FHizmetBedeliKdv20; }
    void SetHizmetBedeliKdv20(double aValue) { FHizmetBedeliKdv20 = aValue; }
    double HizmetBedeliTutar20() const { return FHizmetBedeliTutar20; }
    void SetHizmetBedeliTutar20(double aValue) { FHizmetBedeliTutar20 = aValue; }
    double ToplamTutar() const { return FToplamTutar; }
    void SetToplamTutar(double aValue) { FToplamTutar = aValue; }
    double NetTutar() const { return FNetTutar; }
    // Booked movements keep their amounts; the new figure has to be passed to a set method as
    // aTutar.
    void SetNetTutar(double aValue) { FNetTutar = aValue; }
    double CetasToplamKamuOdenen() const { return FCetasToplamKamuOdenen; }
    void SetCetasToplamKamuOdenen(double aValue) { FCetasToplamKamuOdenen = aValue; }
    double CetasToplamIskontoDusmus() const { return FCetasToplamIskontoDusmus; }
    void SetCetasToplamIskontoDusmus(double aValue) { FCetasToplamIskontoDusmus = aValue; }
    double CetasToplamIskontoKdvDusmus() const { return FCetasToplamIskontoKdvDusmus; }
    void SetCetasToplamIskontoKdvDusmus(double aValue) { FCetasToplamIskontoKdvDusmus = aValue; }
    double CetasToplamIskonto() const { return FCetasToplamIskonto; }
    void SetCetasToplamIskonto(double aValue) { FCetasToplamIskonto = aValue; }
    double CetasToplamKdv() const { return FCetasToplamKdv; }
    void SetCetasToplamKdv(double aValue) { FCetasToplamKdv = aValue; }
    double CetasToplamFiyatFarki() const { return FCetasToplamFiyatFarki; }
    void SetCetasToplamFiyatFarki(double aValue) { FCetasToplamFiyatFarki = aValue; }
    const QString &CetasAciklama() const { return FCetasAciklama; }
    void SetCetasAciklama(const QString &aValue) { FCetasAciklama = aValue; }
    int CetasOnayDurum() const { return FCetasOnayDurum; }
    void SetCetasOnayDurum(int aValue) { FCetasOnayDurum = aValue; }
    int CetasFaturaId() const { return FCetasFaturaId; }
    void SetCetasFaturaId(int aValue) { FCetasFaturaId = aValue; }
    TCariBase *Cari() const;
    // Changes the invoice's own card only. Movements take their card from the aCari argument of
    // the get and set methods, not from here.
    void SetCari(TCariBase *aValue);
    kalmora::orm::List<TResmiFaturaHareket> &ResmiFaturaHareketleri() { return FResmiFaturaHareketleri; }
    kalmora::orm::List<TCKBHareket> &CKBHareketleri() { return FCKBHareketleri; }
    const QString &DokumNo() const { return FDokumNo; }
    void SetDokumNo(const QString &aValue) { FDokumNo = aValue; }
    TEBelgeTipi EBelgeTipi() const { return FEBelgeTipi; }
    void SetEBelgeTipi(TEBelgeTipi aValue) { FEBelgeTipi = aValue; }
    TEBelgeGonderimSekli EBelgeGonderimSekli() const { return FEBelgeGonderimSekli; }
    void SetEBelgeGonderimSekli(TEBelgeGonderimSekli aValue) { FEBelgeGonderimSekli = aValue; }
    bool EBelgeGonderildi() const { return FEBelgeGonderildi; }
    void SetEBelgeGonderildi(bool aValue) { FEBelgeGonderildi = aValue; }
    const QString &EBelgeUUID() const { return FEBelgeUUID; }
    void SetEBelgeUUID(const QString &aValue) { FEBelgeUUID = aValue; }
    const QString &EBelgeDurum() const { return FEBelgeDurum; }
    void SetEBelgeDurum(const QString &aValue) { FEBelgeDurum = aValue; }
    int EBelgeDurumKodu() const { return FEBelgeDurumKodu; }
    void SetEBelgeDurumKodu(int aValue) { FEBelgeDurumKodu = aValue; }
    const QString &SgkFaturaNo() const { return FSgkFaturaNo; }
    void SetSgkFaturaNo(const QString &aValue) { FSgkFaturaNo = aValue; }
    const QString &SgkFaturaGrubu() const { return FSgkFaturaGrubu; }
    void SetSgkFaturaGrubu(const QString &aValue) { FSgkFaturaGrubu = aValue; }
    const QString &SgkDonemBilgisi() const { return FSgkDonemBilgisi; }
    void SetSgkDonemBilgisi(const QString &aValue) { FSgkDonemBilgisi = aValue; }
    double SgkRecKatPayiElden() const { return FSgkRecKatPayiElden; }
    void SetSgkRecKatPayiElden(double aValue) { FSgkRecKatPayiElden = aValue; }
    double SgkRecKatPayiMaastan() const { return FSgkRecKatPayiMaastan; }
    void SetSgkRecKatPayiMaastan(double aValue) { FSgkRecKatPayiMaastan = aValue; }
    double SgkEczIndirimTutar() const { return FSgkEczIndirimTutar; }
    void SetSgkEczIndirimTutar(double aValue) { FSgkEczIndirimTutar = aValue; }
    double SgkIlacKatPayi() const { return FSgkIlacKatPayi; }
    void SetSgkIlacKatPayi(double aValue) { FSgkIlacKatPayi = aValue; }
    double SgkKdvTutar8() const { return FSgkKdvTutar8; }
    void SetSgkKdvTutar8(double aValue) { FSgkKdvTutar8 = aValue; }
    double SgkKdvTutar10() const { return FSgkKdvTutar10; }
    void SetSgkKdvTutar10(double aValue) { FSgkKdvTutar10 = aValue; }
    double SgkKdvTutar18() const { return FSgkKdvTutar18; }
    void SetSgkKdvTutar18(double aValue) { FSgkKdvTutar18 = aValue; }
    double SgkKdvTutar20() const { return FSgkKdvTutar20; }
    void SetSgkKdvTutar20(double aValue) { FSgkKdvTutar20 = aValue; }
    double SgkMuayeneKatElden() const { return FSgkMuayeneKatElden; }
    void SetSgkMuayeneKatElden(double aValue) { FSgkMuayeneKatElden = aValue; }
    double SgkMuayeneKatMaastan() const { return FSgkMuayeneKatMaastan; }
    void SetSgkMuayeneKatMaastan(double aValue) { FSgkMuayeneKatMaastan = aValue; }
    double SgkOdenecekTutar() const { return FSgkOdenecekTutar; }
    void SetSgkOdenecekTutar(double aValue) { FSgkOdenecekTutar = aValue; }
    double SgkOdenecekTutar8() const { return FSgkOdenecekTutar8; }
    void SetSgkOdenecekTutar8(double aValue) { FSgkOdenecekTutar8 = aValue; }
    double SgkOdenecekTutar10() const { return FSgkOdenecekTutar10; }
    void SetSgkOdenecekTutar10(double aValue) { FSgkOdenecekTutar10 = aValue; }
    double SgkOdenecekTutar18() const { return FSgkOdenecekTutar18; }
    void SetSgkOdenecekTutar18(double aValue) { FSgkOdenecekTutar18 = aValue; }
    double SgkOdenecekTutar20() const { return FSgkOdenecekTutar20; }
    void SetSgkOdenecekTutar20(double aValue) { FSgkOdenecekTutar20 = aValue; }
    double SgkToplamOdenecekTutar() const { return FSgkToplamOdenecekTutar; }
    void SetSgkToplamOdenecekTutar(double aValue) { FSgkToplamOdenecekTutar = aValue; }
    const QString &Aciklama() const { return FAciklama; }
    void SetAciklama(const QString &aValue) { FAciklama = aValue; }
    const QString &Donem() const { return FDonem; }
    void SetDonem(const QString &aValue) { FDonem = aValue; }
    bool IsIptal() const { return FIsIptal; }
    void SetIsIptal(bool aValue) { FIsIptal = aValue; }
    const QByteArray &Notlar() const { return FNotlar; }
    // Raw bytes here, while the channel record TResmiFaturaDto carries its notes as a QString, so
    // copying between them needs a chosen encoding.
    void SetNotlar(const QByteArray &aValue) { FNotlar = aValue; }
    TKdvDurumu KdvDurumu() const { return FKdvDurumu; }
    void SetKdvDurumu(TKdvDurumu aValue) { FKdvDurumu = aValue; }
    const QString &OptikGrupBaslik1() const { return FOptikGrupBaslik1; }
    void SetOptikGrupBaslik1(const QString &aValue) { FOptikGrupBaslik1 = aValue; }
    const QString &OptikGrupBaslik2() const { return FOptikGrupBaslik2; }
    void SetOptikGrupBaslik2(const QString &aValue) { FOptikGrupBaslik2 = aValue; }
    const QString &OptikGrupBaslik3() const { return FOptikGrupBaslik3; }
    void SetOptikGrupBaslik3(const QString &aValue) { FOptikGrupBaslik3 = aValue; }
    double OptikGrupTutar1() const { return FOptikGrupTutar1; }
    void SetOptikGrupTutar1(double aValue) { FOptikGrupTutar1 = aValue; }
    double OptikGrupTutar2() const { return FOptikGrupTutar2; }
    void SetOptikGrupTutar2(double aValue) { FOptikGrupTutar2 = aValue; }
    double OptikGrupTutar3() const { return FOptikGrupTutar3; }
    void SetOptikGrupTutar3(double aValue) { FOptikGrupTutar3 = aValue; }
    const QDateTime &DonemTarih() const { return FDonemTarih; }
    void SetDonemTarih(const QDateTime &aValue) { FDonemTarih = aValue; }

private:
    // Indexes into ResmiFaturaCariHareketMetinleri().
    enum HareketMetni { hmHicbiri, hmFaturaTutari, hmKatilimPayi, hmMuayeneUcreti };
    // The text is looked up by enumerator position, so the enumerators above and the list of texts
    // must keep the same order.
    QString HareketAciklamasi(HareketMetni aMetin) const;
    // Changes the list when nothing matches, so even a plain get can leave a new movement behind
    // whose amount and dates have not been filled.
    TCKBHareket *FindOrCreateHareket(TCariBase *aCari, TCKBTipi aTip, HareketMetni aMetin);
    void FillHareket(TCKBHareket *aHareket, TCariBase *aCari, HareketMetni aMetin, const QDateTime &aVadeTarihi,
                     double aTutar, const QDateTime &aTarih) const;

    int FRowVersion = 0;
    // Starts at the ORM's own empty value; code that tests for a missing date should compare with
    // EmptyDateTime().
    QDateTime FTarih = kalmora::orm::EmptyDateTime();
    int FNo = 0;
    // Starts at rftipHepsi, unlike a TResmiFaturaDto, which starts at rftipKurum; the field below
    // differs in the same way, so both must be copied when an invoice is built from such a record.
    TResmiFaturaTipi FFisTipi = rftipHepsi;
    TResmiFaturaKurumTipi FKurumTipi = rfktipHepsi;
    QString FSeriNo;
    QString FAdres1;
    QString FAdres2;
    QString FIlce;
    QString FSehir;
    QString FVergiDairesi;
    QString FVergiNumarasi;
    int FReceteSayisi = 0;
    // Amounts are plain doubles stored unrounded; rounding, and agreement between the parts and
    // the total, are up to the code that sets them.
    double FKDVTutar = 0;
    double FKDVTutar18 = 0;
    double FKDVTutar10 = 0;
    double FKDVTutar20 = 0;
    double FIskontoOrani1 = 0;
    double FIskontoOrani2 = 0;
    double FIskontoTutar1 = 0;
    double FIskontoTutar2 = 0;
    double FHKPTutari = 0;
    double FHastadanAlinan = 0;
    double FMuayeneUcreti = 0;
    double FHizmetBedeli = 0;
    double FHizmetBedeliKDV = 0;
    double FHizmetBedeliKdv20 = 0;
    double FHizmetBedeliTutar20 = 0;
    double FToplamTutar = 0;
    double FNetTutar = 0;
    double FCetasToplamKamuOdenen = 0;
    double FCetasToplamIskontoDusmus = 0;
    double FCetasToplamIskontoKdvDusmus = 0;
    double FCetasToplamIskonto = 0;
    double FCetasToplamKdv = 0;
    double FCetasToplamFiyatFarki = 0;
    QString FCetasAciklama;
    int FCetasOnayDurum = 0;
    int FCetasFaturaId = 0;
    // A lazy reference to the card: Cari() goes through Get(), so the card need not be loaded
    // together with the invoice.
    kalmora::orm::Lazy<TCariBase> FCari;
    // Each line points back through its own ResmiFatura property, which is mapped without cascade,
    // so an operation on a line does not spread to the invoice.
    kalmora::orm::List<TResmiFaturaHareket> FResmiFaturaHareketleri;
    // Owns its movements: FindOrCreateHareket moves each new one in, and pointers handed out by
    // the get methods are valid only while the list keeps the movement.
    kalmora::orm::List<TCKBHareket> FCKBHareketleri;
    QString FDokumNo;
    // Starts at ebtEArsiv and bgsKagit, while TResmiFaturaDto starts at ebtEFatura and
    // bgsElektronik, so copying from a channel must set the document type and the sending method
    // together.
    TEBelgeTipi FEBelgeTipi = ebtEArsiv;
    TEBelgeGonderimSekli FEBelgeGonderimSekli = bgsKagit;
    bool FEBelgeGonderildi = false;
    QString FEBelgeUUID;
    QString FEBelgeDurum;
    int FEBelgeDurumKodu = 0;
    QString FSgkFaturaNo;
    QString FSgkFaturaGrubu;
    QString FSgkDonemBilgisi;
    double FSgkRecKatPayiElden = 0;
    double FSgkRecKatPayiMaastan = 0;
    double FSgkEczIndirimTutar = 0;
    double FSgkIlacKatPayi = 0;
    // The SGK figures have a VAT field for each of the rates 8, 10, 18 and 20; the invoice's own
    // VAT fields name only 10, 18 and 20, beside one without a rate.
    double FSgkKdvTutar8 = 0;
    double FSgkKdvTutar10 = 0;
    double FSgkKdvTutar18 = 0;
    double FSgkKdvTutar20 = 0;
    double FSgkMuayeneKatElden = 0;
    double FSgkMuayeneKatMaastan = 0;
    double FSgkOdenecekTutar = 0;
    double FSgkOdenecekTutar8 = 0;
    double FSgkOdenecekTutar10 = 0;
    double FSgkOdenecekTutar18 = 0;
    double FSgkOdenecekTutar20 = 0;
    double FSgkToplamOdenecekTutar = 0;
    // Edited through a control named edtGrupBasligi. It is separate from the description of a
    // movement, which HareketAciklamasi builds from the number and a fixed text.
    QString FAciklama;
    QString FDonem;
    bool FIsIptal = false;
    QByteArray FNotlar;
    // New invoices start at kdvDahil. Changing the value converts no amounts here, so figures
    // already stored must be set again if they depend on it.
    TKdvDurumu FKdvDurumu = kdvDahil;
    QString FOptikGrupBaslik1;
    QString FOptikGrupBaslik2;
    QString FOptikGrupBaslik3;
    // Paired by number with the headings above; the three amounts are not added into any total by
    // this class.
    double FOptikGrupTutar1 = 0;
    double FOptikGrupTutar2 = 0;
    double FOptikGrupTutar3 = 0;
    // Kept separately from the text in FDonem; setting one leaves the other as it is.
    QDateTime FDonemTarih = kalmora::orm::EmptyDateTime();
};
