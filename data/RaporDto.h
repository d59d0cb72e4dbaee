#pragma once

#include "common/ApplicationConsts.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

// The plain records through which screens hand data to printouts and exchange
// it with outside pages and devices. None is stored; numbers start at 0,
// texts empty, dates unset. A list member owns its items.

// Header and totals of a purchase invoice printout.
struct TAlisFaturaUstBilgiDto {
    QString DepoUnvani;
    QDateTime IrsaliyeTarih;
    QDateTime FaturaTarih;
    QString FaturaNo;
    QString IrsaliyeNo;
    QString Aciklama;
    double IskontoToplam = 0;
    double KdvToplam = 0;
    double FaturaToplam = 0;
    double KdvHaricKar = 0;
};

// One printed line of a purchase-return invoice, with the header repeated on each line (fields `Har...` are the line's).
struct TAlisIadeFaturaDto {
    int No = 0;
    QString Unvani;
    QString Adres1;
    QString Adres2;
    QString Ilce;
    QString Sehir;
    QDateTime Tarihi;
    QString VergiDairesi;
    QString VergiNo;
    QString FaturaNo;
    QString NetTutarYaziyla;
    QString HarUrunAdi;
    double HarMiktar = 0;
    double HarMalFazlasi = 0;
    double HarEczaciKari = 0;
    double HarKdvOrani = 0;
    double HarFiyat = 0;
    double HarBrutFiyat = 0;
    double HarTutar = 0;
    double HarIskontoOran1 = 0;
    double HarIskontoOran2 = 0;
    double HarIskontoOran3 = 0;
    double HarIskontoOran4 = 0;
    double HarIskontoTutar1 = 0;
    double HarIskontoTutar2 = 0;
    double HarIskontoTutar3 = 0;
    double HarIskontoTutar4 = 0;
    double HarKDVTutar = 0;
    double HarKDVTenzili = 0;
    bool HarIsItriyat = false;
};

// A return line as computed for the printout.
struct TAlisIadeFaturaHareketDto {
    double Miktar = 0;
    double MalFazlasi = 0;
    double KdvOrani = 0;
    double Fiyat = 0;
    double BrutFiyat = 0;
    double Tutar = 0;
    double IskontolarToplami = 0;
    double IskontoOran1 = 0;
    double IskontoOran2 = 0;
    double IskontoOran3 = 0;
    double IskontoOran4 = 0;
    double KDVTutar = 0;
    double KDVTenzili = 0;
    double EczaciKari = 0;
    bool IsItriyat = false;
};

// Footer line (text and amount).
struct TAlisIadeFaturaAltBilgiDto {
    QString Aciklama;
    double Tutar = 0;
};

// One VAT group of the printout (also the e-archive portal entries of subsystem 14).
struct TAlisIadeFaturaKDVDto {
    double KDVOrani = 0;
    double KDVTutar = 0;
    double KDVTenzil = 0;
};

// An invoice that a return refers to.
struct TIadeKonuAlanFaturaDto {
    QDateTime Tarih;
    QString FaturaNo;
};

// One VAT group (rate, amount) of an invoice, used by the UBL-TR builders of subsystems 10 and 14.
struct TKDVDto {
    double Oran = 0;
    double Tutar = 0;
};

// Header: title, print name, IBAN, tax office and number, invoice number, notes, amount in words, date, prescription count, invoice type, period.
struct TFaturaUstBilgiDto {
    QString Baslik;
    QString Dokum;
    QString Iban;
    QString VergiDairesi;
    QString VergiNumarasi;
    QString FaturaNo;
    QString Aciklama;
    QString FaturaAltAciklama;
    QString YaziIle;
    QDateTime Tarih;
    int ReceteAdeti = 0;
    QString FaturaTuru;
    QString Donem;
};

// Amounts: totals, institution discount, contribution share, VAT per rate 8, 10, 18 and 20, examination fees, amounts payable per rate, service fee and its VAT, patient contributions in cash and by salary deduction, notes.
struct TFaturaBilgiDto {
    double GenelTutar = 0;
    double KurumIsk = 0;
    double Tutar = 0;
    double IskontoTutar = 0;
    double KatPayi = 0;
    double Kdv8 = 0;
    double Kdv10 = 0;
    double Kdv18 = 0;
    double Kdv20 = 0;
    double MuayeneUcreti = 0;
    double MuayeneUcretiElden = 0;
    double OdenecekTutar8 = 0;
    double OdenecekTutar10 = 0;
    double OdenecekTutar18 = 0;
    double OdenecekTutar20 = 0;
    double OdenecekTutar = 0;
    double HizmetBedeli = 0;
    double HizmetBedeliKdv18 = 0;
    double HizmetBedeliKdv20 = 0;
    double HizmetBedeliTutar20 = 0;
    double ToplamOdenecekTutar = 0;
    double RecKatPayElden = 0;
    double RecKatPayMaastan = 0;
    QString Notlar;
};

// One invoice line, every value as text.
struct TEArsivPortalSatirDto {
    QString MalHizmet;
    QString Miktar;
    QString BirimFiyat;
    QString IskontoTutari;
    QString KdvOrani;
};

// Invoice header typed into the tax authority's e-archive portal; owns `SatirList`; `FaturaTipi` is `TPortalFaturaTipi` (`pftSatis` 0 sale, `pftIade` 1 return).
struct TEArsivPortalDto {
    QString VergiNo;
    QString Unvani;
    QString VergiDairesi;
    QString SehirId;
    QString Ilce;
    QString Notu;
    QString Adres;
    QDateTime Tarih;
    std::vector<TEArsivPortalSatirDto> SatirList;
    TPortalFaturaTipi FaturaTipi = pftSatis;
};

// Upper and lower heading of a retail-sale list.
struct TPerakendeSatisBaslikDto {
    QString UstBaslik;
    QString AltBaslik;
};

// One sold line.
struct TPerakendeSatisDto {
    int StokFisId = 0;
    int StokHareketId = 0;
    QString FisNo;
    QString Barkod;
    QString UrunAdi;
    double Miktar = 0;
    double Fiyat = 0;
    double Iskonto = 0;
};

// One sale's total.
struct TPerakendeToplamSatisDto {
    int StokFisId = 0;
    QString FisNo;
    QDateTime Tarih;
    double Iskonto = 0;
    double Toplam = 0;
    QString HesapUnvani;
};

// One serial line of a sale.
struct TPerakendeSeriMiadDto {
    QString FisNo;
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QDateTime MiadTarihi;
    QString Karekod;
    int StokFisId = 0;
    int StokHareketId = 0;
};

// Information receipt of a sale: pharmacy, pharmacist, phone, operation number, user, operation type, date, discount, amount to collect.
struct TPerakendeSatisBilgiFisiDto {
    QString EczaneAdi;
    QString EczaciAdiSoyadi;
    QString EczaneTelefon;
    QString IslemNo;
    QString Kullanici;
    QString IslemTipi;
    QDateTime IslemTarih;
    double IskontoTutar = 0;
    double TahsilEdilecekTutar = 0;
};

// The cash register's answer and information receipt records are in stock/OkcXmlDto.h.

// One drug on the label: selection, drug-information product id, product, purchase and end dates, period and its repeat, dose, repeat, note, intake time, warning.
struct TTarifEtiketiIlacDto {
    int StokId = 0;
    int VademecumStokId = 0;
    bool Selected = false;
    QString UrunAdi;
    QDateTime AlisTarih;
    QDateTime BitisTarih;
    QString Periyot;
    double PeriyotTekrar = 0;
    double Doz = 0;
    double Tekrar = 0;
    QString Aciklama;
    QString IlacZamani;
    QString Uyari;
};

// Label header: patient and doctor names; owns `IlacList`.
struct TTarifEtiketiDto {
    QString HastaAdSoyad;
    QString DoktorAdSoyad;
    std::vector<TTarifEtiketiIlacDto> IlacList;
};

// The records read from the drug-tracking portal are the tracking engine's
// (tracking/ItsOnlineIslemlerDto.h).

// Issued-invoice row of the account reports.
struct TCariRaporKesilenFaturaDto {
    int HiddenCariId = 0;
    int HiddenCariGrubuId = 0;
    QString HesapUnvani;
    QString FaturaTipi;
    QDateTime FaturaTarih;
    QString FaturaNo;
    double FaturaTutar = 0;
    double KurumIskonto = 0;
    double HastaKatPayi = 0;
    double GenelYekun = 0;
};

// A recipient of a bulk message or campaign: the card's title, its two
// mobile numbers and the card (id and TCariGrubu).
struct TGenelMesajGonderimDto {
    QString HesapUnvani;
    QString Telefon;
    QString Telefon1;
    int HiddenCariId = 0;
    int HiddenCariGrubuId = 0;
    // The medication-end reminder's drug and its end date.
    QString IlacAdi;
    QDateTime IlacBitimTarihi;
};

// Product row of an account movement.
struct TCariHareketIslemleriStokListesiDto {
    int StokFisId = 0;
    QString StokAdi;
    double Miktar = 0;
    double Fiyat = 0;
    double Tutar = 0;
};

// Due-date row of an invoice.
struct TRaporFaturaVadeDto {
    int FisId = 0;
    QDateTime VadeTarihi;
    double Tutar = 0;
};

// User audit-log row.
struct TUserLogDto {
    QDateTime IslemTarih;
    QDateTime FisTarih;
    QString FisNo;
    QString KullaniciAdi;
    QString IslemTipi;
    QString IslemYeri;
    QString CariUnvani;
    QString Aciklama;
    QString DegisenAlanlar;
};

// Prescription line row of prescription reports.
struct TReceteHareketiDto {
    int ReceteId = 0;
    int StokId = 0;
    QString StokAdi;
    double Miktar = 0;
    double Fiyat = 0;
    double Tutar = 0;
};

// Turnover and profit summary; the constructor sets all five totals to 0.
struct TCiroKarlilikAnalizDto {
    double SatisToplam = 0;
    double IskontoToplam = 0;
    double KarToplam = 0;
    double FFarkiToplam = 0;
    double EczIskontoToplam = 0;
};

// Product-group distribution row of the turnover analysis.
struct TUrunGrubuDagilimDto {
    int UrunGrupId = 0;
    QString UrunGrupAdi;
    double SatisToplam = 0;
    double KarToplam = 0;
    double KarOran = 0;
};

// Drug-profit analysis row.
struct TIlacKarAnalizDto {
    int No = 0;
    QString Aciklama;
    double ToplamTutar = 0;
};

// Row of the data-matrix control list of held serials.
struct TKarekodKontrolDto {
    bool Checked = false;
    int SeriMiadId = 0;
    int StokId = 0;
    int StokFisId = 0;
    QDateTime IslemTarih;
    QDateTime MiadTarih;
    QString Barkod;
    QString UrunAdi;
    QString SeriNo;
    QString PartiNo;
    QString SonHareketBolum;
    QString SeriDurum;
    bool Aktarildi = false;
    bool Bildirildi = false;
    QString HastaIsmi;
};

// Row of the ITS movements report.
struct TItsHareketRaporDto {
    QString Barkod;
    QString UrunAdi;
    QString SeriNo;
    QString PartiNo;
    QDateTime MiadTarih;
    QString Karekod;
    QString Durum;
};

// Row of the ITS stakeholder-portal movements.
struct TItsHareketRaporPortalDto {
    QDateTime BildirimTarihi;
    QString BildirimId;
    QString Islem;
    QString IslemYapan;
    QString KarsiPaydas;
    QString Sonuc;
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QString Karekod;
};

// Serial movement row of the serial movements report.
struct TSeriHareketleriListesiDto {
    int StokId = 0;
    QString UrunAdi;
    QString HiddenBarkod;
    QString SeriNo;
    QString PartiNo;
    QString Karekod;
    QString ITSOnay;
    QDate MiadTarihi;
    double SonAlisFiyat = 0;
    double Kdv = 0;
    double Fiyat = 0;
    double Adet = 0;
    double Tutar = 0;
    QDateTime IslemTarihi;
    QString Islem;
    QString IslemYeri;
    QString IslemIzahi;
};

// Row of the price-tag printing.
struct TRaporFiyatBandrolDto {
    int StokId = 0;
    QString Barkod;
    QString UrunAdi;
    QString Firma;
    QString UrunGrubu;
    double Mevcut = 0;
    double Fiyat = 0;
    QDateTime ZamTarihi;
    int BasimAdedi = 0;
    bool YerliUretim = false;
};

// Serial row of the prescription-based data-matrix listing (subsystem 6).
struct TRRecBazKKDokumDto {
    int SiraNo = 0;
    QString ReceteNo;
    QString HastaAdi;
    QString HastaSoyadi;
    QString HastaTCNo;
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QString UrunAdi;
    QString KareKod;
    QDateTime MiadTarihi;
    bool ITSBildirim = false;
    double IlacMiktar = 0;
    double IlacKKMiktar = 0;
};

// Medical-supply invoice summary read from the social-security medical-supply portal (subsystem 13).
struct TMedicalFaturaDto {
    QString ReferansNo;
    QDate DonemBaslangic;
    QDate DonemBitis;
    int ReceteSayisi = 0;
    double ToplamOdenecekTutar = 0;
    double ToplamKatilimPayi = 0;
    double ToplamKesintiPayi = 0;
};

// Drug line read from a Medula page (subsystem 13); see `ParseDoz`.
struct TSGKIlacDto {
    bool Selected = false;
    QString ReceteNo;
    QDate RecTar;
    QDate RecVerTar;
    QDate VerTar;
    QDate IlacAlimTarihi;
    QString UrunAdi;
    QString Barkod;
    int Adet = 0;
    QString DozStr;
    QString Periyot;
    QString KullanimAdet;
    QString Doz;
    QString RaporKodu;
    bool IsExist = false;

    // Splits DozStr at its first lower-case x into the period words, the
    // times per period and the amount per use ("." as ",").
    void ParseDoz();
};

// Row of the Cetas prescription invoice list (subsystem 9).
struct TCetasReceteFaturaListesiDto {
    int ReceteId = 0;
    int CetasId = 0;
    QString IslemNo;
    QDateTime ReceteTarihi;
    QString HastaAdiSoyadi;
    QString TcKimlik;
    bool IsExists = false;
};

// Swap line printout (subsystem 8).
struct TTakasBilgiDto {
    QDateTime IslemTarihi;
    QString Barkod;
    QString UrunAdi;
    double Miktar = 0;
    double MalFazlasi = 0;
    double Fiyat = 0;
    double Tutar = 0;
};
