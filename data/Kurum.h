#pragma once

#include "common/ApplicationConsts.h"
#include "data/CariBase.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class TCari;
class TIlce;
class TKurumOzelGrup1;
class TKurumOzelGrup2;
class TKurumOzelGrup3;
class TSehir;

// Payer institution with its prescription pricing and print-out rules; its current
// account is loaded with it.
class TKurum : public TCariBase {
public:
    TKurum() = default;
    TKurum(const QString &aKod, const QString &aAdi);

    static void Map(kalmora::orm::ClassMap<TKurum> &m);

    QString Adi() const { return FAdi; }
    void SetAdi(const QString &aValue) { FAdi = aValue; }
    QString Yetkili() const { return FYetkili; }
    void SetYetkili(const QString &aValue) { FYetkili = aValue; }
    QString Saymanlik() const { return FSaymanlik; }
    void SetSaymanlik(const QString &aValue) { FSaymanlik = aValue; }
    QString HarcamaBirimKodu() const { return FHarcamaBirimKodu; }
    void SetHarcamaBirimKodu(const QString &aValue) { FHarcamaBirimKodu = aValue; }
    QString GLNNo() const { return FGLNNo; }
    void SetGLNNo(const QString &aValue) { FGLNNo = aValue; }
    QDateTime SozlesmeTarihi() const { return FSozlesmeTarihi; }
    void SetSozlesmeTarihi(const QDateTime &aValue) { FSozlesmeTarihi = aValue; }
    QString MerkezKodu() const { return FMerkezKodu; }
    void SetMerkezKodu(const QString &aValue) { FMerkezKodu = aValue; }
    QString IlKodu() const { return FIlKodu; }
    void SetIlKodu(const QString &aValue) { FIlKodu = aValue; }
    QString IlceKodu() const { return FIlceKodu; }
    void SetIlceKodu(const QString &aValue) { FIlceKodu = aValue; }
    QString EczaneKodu() const { return FEczaneKodu; }
    void SetEczaneKodu(const QString &aValue) { FEczaneKodu = aValue; }
    QString VergiDairesi() const { return FVergiDairesi; }
    void SetVergiDairesi(const QString &aValue) { FVergiDairesi = aValue; }
    QString VergiNosu() const { return FVergiNosu; }
    void SetVergiNosu(const QString &aValue) { FVergiNosu = aValue; }
    QString Adres1() const { return FAdres1; }
    void SetAdres1(const QString &aValue) { FAdres1 = aValue; }
    QString Adres2() const { return FAdres2; }
    void SetAdres2(const QString &aValue) { FAdres2 = aValue; }
    QString Postakodu() const { return FPostakodu; }
    void SetPostakodu(const QString &aValue) { FPostakodu = aValue; }
    QString Gsm() const { return FGsm; }
    void SetGsm(const QString &aValue) { FGsm = aValue; }
    QString Telefon1() const { return FTelefon1; }
    void SetTelefon1(const QString &aValue) { FTelefon1 = aValue; }
    QString Telefon2() const { return FTelefon2; }
    void SetTelefon2(const QString &aValue) { FTelefon2 = aValue; }
    QString Fax() const { return FFax; }
    void SetFax(const QString &aValue) { FFax = aValue; }
    QString Email() const { return FEmail; }
    void SetEmail(const QString &aValue) { FEmail = aValue; }
    QString WebAdresi() const { return FWebAdresi; }
    void SetWebAdresi(const QString &aValue) { FWebAdresi = aValue; }
    QString CalisanIzahi() const { return FCalisanIzahi; }
    void SetCalisanIzahi(const QString &aValue) { FCalisanIzahi = aValue; }
    QString EmekliIzahi() const { return FEmekliIzahi; }
    void SetEmekliIzahi(const QString &aValue) { FEmekliIzahi = aValue; }
    QString DigerIzahi() const { return FDigerIzahi; }
    void SetDigerIzahi(const QString &aValue) { FDigerIzahi = aValue; }
    double IlacKurumaIndirim() const { return FIlacKurumaIndirim; }
    void SetIlacKurumaIndirim(double aValue) { FIlacKurumaIndirim = aValue; }
    double IlacCalisanHKP() const { return FIlacCalisanHKP; }
    void SetIlacCalisanHKP(double aValue) { FIlacCalisanHKP = aValue; }
    double IlacEmekliHKP() const { return FIlacEmekliHKP; }
    void SetIlacEmekliHKP(double aValue) { FIlacEmekliHKP = aValue; }
    double IlacDigerHKP() const { return FIlacDigerHKP; }
    void SetIlacDigerHKP(double aValue) { FIlacDigerHKP = aValue; }
    double OzelKurumaIndirim() const { return FOzelKurumaIndirim; }
    void SetOzelKurumaIndirim(double aValue) { FOzelKurumaIndirim = aValue; }
    double OzelCalisanHKP() const { return FOzelCalisanHKP; }
    void SetOzelCalisanHKP(double aValue) { FOzelCalisanHKP = aValue; }
    double OzelEmekliHKP() const { return FOzelEmekliHKP; }
    void SetOzelEmekliHKP(double aValue) { FOzelEmekliHKP = aValue; }
    double OzelDigerHKP() const { return FOzelDigerHKP; }
    void SetOzelDigerHKP(double aValue) { FOzelDigerHKP = aValue; }
    bool HizmetBedeliAlinsin() const { return FHizmetBedeliAlinsin; }
    void SetHizmetBedeliAlinsin(bool aValue) { FHizmetBedeliAlinsin = aValue; }
    double HizmetBedeli() const { return FHizmetBedeli; }
    void SetHizmetBedeli(double aValue) { FHizmetBedeli = aValue; }
    int HizmetBedeliKdv() const { return FHizmetBedeliKdv; }
    void SetHizmetBedeliKdv(int aValue) { FHizmetBedeliKdv = aValue; }
    bool RecArkDokGrpIzahi() const { return FRecArkDokGrpIzahi; }
    void SetRecArkDokGrpIzahi(bool aValue) { FRecArkDokGrpIzahi = aValue; }
    bool RecArkDokGrp2Izahi() const { return FRecArkDokGrp2Izahi; }
    void SetRecArkDokGrp2Izahi(bool aValue) { FRecArkDokGrp2Izahi = aValue; }
    bool KamuIndirim() const { return FKamuIndirim; }
    void SetKamuIndirim(bool aValue) { FKamuIndirim = aValue; }
    bool DokKurumFiyat() const { return FDokKurumFiyat; }
    void SetDokKurumFiyat(bool aValue) { FDokKurumFiyat = aValue; }
    bool UcuzMuadil() const { return FUcuzMuadil; }
    void SetUcuzMuadil(bool aValue) { FUcuzMuadil = aValue; }
    bool HareketiYuvarla() const { return FHareketiYuvarla; }
    void SetHareketiYuvarla(bool aValue) { FHareketiYuvarla = aValue; }
    bool FFKurumdanAl() const { return FFFKurumdanAl; }
    void SetFFKurumdanAl(bool aValue) { FFFKurumdanAl = aValue; }
    bool HKPKurumdanCalisan() const { return FHKPKurumdanCalisan; }
    void SetHKPKurumdanCalisan(bool aValue) { FHKPKurumdanCalisan = aValue; }
    TYuvarlamaTipi KrmFiyYuvTipi() const { return FKrmFiyYuvTipi; }
    void SetKrmFiyYuvTipi(TYuvarlamaTipi aValue) { FKrmFiyYuvTipi = aValue; }
    bool HKPKurumdanEmekli() const { return FHKPKurumdanEmekli; }
    void SetHKPKurumdanEmekli(bool aValue) { FHKPKurumdanEmekli = aValue; }
    TYuvarlamaTipi HKPYuvTipi() const { return FHKPYuvTipi; }
    void SetHKPYuvTipi(TYuvarlamaTipi aValue) { FHKPYuvTipi = aValue; }
    THKPHesapSekli HKPHesTipi() const { return FHKPHesTipi; }
    void SetHKPHesTipi(THKPHesapSekli aValue) { FHKPHesTipi = aValue; }
    bool FaturaHesabiOzet() const { return FFaturaHesabiOzet; }
    void SetFaturaHesabiOzet(bool aValue) { FFaturaHesabiOzet = aValue; }
    bool FaturadaKDVAyrimi() const { return FFaturadaKDVAyrimi; }
    void SetFaturadaKDVAyrimi(bool aValue) { FFaturadaKDVAyrimi = aValue; }
    bool FaturaYuvarla() const { return FFaturaYuvarla; }
    void SetFaturaYuvarla(bool aValue) { FFaturaYuvarla = aValue; }
    bool FaturaRecBilgisi() const { return FFaturaRecBilgisi; }
    void SetFaturaRecBilgisi(bool aValue) { FFaturaRecBilgisi = aValue; }
    bool FaturadaKDVTutari() const { return FFaturadaKDVTutari; }
    void SetFaturadaKDVTutari(bool aValue) { FFaturadaKDVTutari = aValue; }
    bool FatIthIskDetayi() const { return FFatIthIskDetayi; }
    void SetFatIthIskDetayi(bool aValue) { FFatIthIskDetayi = aValue; }
    TRecBilgiSirasi DokumSiralamaTipi() const { return FDokumSiralamaTipi; }
    void SetDokumSiralamaTipi(TRecBilgiSirasi aValue) { FDokumSiralamaTipi = aValue; }
    int FatMaxRecSayisi() const { return FFatMaxRecSayisi; }
    void SetFatMaxRecSayisi(int aValue) { FFatMaxRecSayisi = aValue; }
    bool RecKayitDefteri() const { return FRecKayitDefteri; }
    void SetRecKayitDefteri(bool aValue) { FRecKayitDefteri = aValue; }
    bool RecFiyatKontrolu() const { return FRecFiyatKontrolu; }
    void SetRecFiyatKontrolu(bool aValue) { FRecFiyatKontrolu = aValue; }
    bool SicilNoGoster() const { return FSicilNoGoster; }
    void SetSicilNoGoster(bool aValue) { FSicilNoGoster = aValue; }
    bool IsGetNrmRec() const { return FIsGetNrmRec; }
    void SetIsGetNrmRec(bool aValue) { FIsGetNrmRec = aValue; }
    int RecKayitGunu() const { return FRecKayitGunu; }
    void SetRecKayitGunu(int aValue) { FRecKayitGunu = aValue; }
    TRecHastaTipi HastaTipi() const { return FHastaTipi; }
    void SetHastaTipi(TRecHastaTipi aValue) { FHastaTipi = aValue; }
    bool RecDokEnjAyrimi() const { return FRecDokEnjAyrimi; }
    void SetRecDokEnjAyrimi(bool aValue) { FRecDokEnjAyrimi = aValue; }
    TDokumHesapTipi RecDokHesTipi() const { return FRecDokHesTipi; }
    void SetRecDokHesTipi(TDokumHesapTipi aValue) { FRecDokHesTipi = aValue; }
    int TahOdemeSuresi() const { return FTahOdemeSuresi; }
    void SetTahOdemeSuresi(int aValue) { FTahOdemeSuresi = aValue; }
    int HKPTahOdemeSuresi() const { return FHKPTahOdemeSuresi; }
    void SetHKPTahOdemeSuresi(int aValue) { FHKPTahOdemeSuresi = aValue; }
    bool RecDokGrpAdet() const { return FRecDokGrpAdet; }
    void SetRecDokGrpAdet(bool aValue) { FRecDokGrpAdet = aValue; }
    bool RecArkDokKDVHesDetay() const { return FRecArkDokKDVHesDetay; }
    void SetRecArkDokKDVHesDetay(bool aValue) { FRecArkDokKDVHesDetay = aValue; }
    bool RecArkDokRecDefNo() const { return FRecArkDokRecDefNo; }
    void SetRecArkDokRecDefNo(bool aValue) { FRecArkDokRecDefNo = aValue; }
    bool RecArkDokRecTop() const { return FRecArkDokRecTop; }
    void SetRecArkDokRecTop(bool aValue) { FRecArkDokRecTop = aValue; }
    bool RecArkIthIskDetayi() const { return FRecArkIthIskDetayi; }
    void SetRecArkIthIskDetayi(bool aValue) { FRecArkIthIskDetayi = aValue; }
    bool RecArkDokIskTop() const { return FRecArkDokIskTop; }
    void SetRecArkDokIskTop(bool aValue) { FRecArkDokIskTop = aValue; }
    bool RecArkDokIlacOnayi() const { return FRecArkDokIlacOnayi; }
    void SetRecArkDokIlacOnayi(bool aValue) { FRecArkDokIlacOnayi = aValue; }
    bool RecKarekodGoster() const { return FRecKarekodGoster; }
    void SetRecKarekodGoster(bool aValue) { FRecKarekodGoster = aValue; }
    bool RecArkFiyAndKrmFiy() const { return FRecArkFiyAndKrmFiy; }
    void SetRecArkFiyAndKrmFiy(bool aValue) { FRecArkFiyAndKrmFiy = aValue; }
    bool RecArkFiyFarki() const { return FRecArkFiyFarki; }
    void SetRecArkFiyFarki(bool aValue) { FRecArkFiyFarki = aValue; }
    bool RecTaniBilgiGoster() const { return FRecTaniBilgiGoster; }
    void SetRecTaniBilgiGoster(bool aValue) { FRecTaniBilgiGoster = aValue; }
    TSehir *Sehir() const;
    void SetSehir(TSehir *aValue);
    TIlce *Ilce() const;
    void SetIlce(TIlce *aValue);
    TKurumOzelGrup1 *OzelGrup1() const;
    void SetOzelGrup1(TKurumOzelGrup1 *aValue);
    TKurumOzelGrup2 *OzelGrup2() const;
    void SetOzelGrup2(TKurumOzelGrup2 *aValue);
    TKurumOzelGrup3 *OzelGrup3() const;
    void SetOzelGrup3(TKurumOzelGrup3 *aValue);
    QByteArray Notlar() const { return FNotlar; }
    void SetNotlar(const QByteArray &aValue) { FNotlar = aValue; }
    QByteArray Fotograf() const { return FFotograf.Get(); }
    void SetFotograf(const QByteArray &aValue) { FFotograf.Set(aValue); }
    double KrediLimiti() const { return FKrediLimiti; }
    void SetKrediLimiti(double aValue) { FKrediLimiti = aValue; }
    bool Veresiye() const { return FVeresiye; }
    void SetVeresiye(bool aValue) { FVeresiye = aValue; }
    int CetasId() const { return FCetasId; }
    void SetCetasId(int aValue) { FCetasId = aValue; }
    QString SutunIzah1() const { return FSutunIzah1; }
    void SetSutunIzah1(const QString &aValue) { FSutunIzah1 = aValue; }
    QString SutunIzah2() const { return FSutunIzah2; }
    void SetSutunIzah2(const QString &aValue) { FSutunIzah2 = aValue; }
    QString SutunIzah3() const { return FSutunIzah3; }
    void SetSutunIzah3(const QString &aValue) { FSutunIzah3 = aValue; }
    QString UtsKurumKodu() const { return FUtsKurumKodu; }
    void SetUtsKurumKodu(const QString &aValue) { FUtsKurumKodu = aValue; }
    TCari *Cari() const;
    void SetCari(TCari *aValue);

private:
    QString FAdi;
    QString FYetkili;
    QString FSaymanlik;
    QString FHarcamaBirimKodu;
    QString FGLNNo;
    QDateTime FSozlesmeTarihi = kalmora::orm::EmptyDateTime();
    QString FMerkezKodu;
    QString FIlKodu;
    QString FIlceKodu;
    QString FEczaneKodu;
    QString FVergiDairesi;
    QString FVergiNosu;
    QString FAdres1;
    QString FAdres2;
    QString FPostakodu;
    QString FGsm;
    QString FTelefon1;
    QString FTelefon2;
    QString FFax;
    QString FEmail;
    QString FWebAdresi;
    QString FCalisanIzahi;
    QString FEmekliIzahi;
    QString FDigerIzahi;
    double FIlacKurumaIndirim = 0;
    double FIlacCalisanHKP = 0;
    double FIlacEmekliHKP = 0;
    double FIlacDigerHKP = 0;
    double FOzelKurumaIndirim = 0;
    double FOzelCalisanHKP = 0;
    double FOzelEmekliHKP = 0;
    double FOzelDigerHKP = 0;
    bool FHizmetBedeliAlinsin = false;
    double FHizmetBedeli = 0;
    int FHizmetBedeliKdv = 0;
    bool FRecArkDokGrpIzahi = false;
    bool FRecArkDokGrp2Izahi = false;
    bool FKamuIndirim = false;
    bool FDokKurumFiyat = false;
    bool FUcuzMuadil = false;
    bool FHareketiYuvarla = false;
    bool FFFKurumdanAl = false;
    bool FHKPKurumdanCalisan = false;
    TYuvarlamaTipi FKrmFiyYuvTipi = TYuvarlamaTipi(0);
    bool FHKPKurumdanEmekli = false;
    TYuvarlamaTipi FHKPYuvTipi = TYuvarlamaTipi(0);
    THKPHesapSekli FHKPHesTipi = THKPHesapSekli(0);
    bool FFaturaHesabiOzet = false;
    bool FFaturadaKDVAyrimi = false;
    bool FFaturaYuvarla = false;
    bool FFaturaRecBilgisi = false;
    bool FFaturadaKDVTutari = false;
    bool FFatIthIskDetayi = false;
    TRecBilgiSirasi FDokumSiralamaTipi = TRecBilgiSirasi(0);
    int FFatMaxRecSayisi = 0;
    bool FRecKayitDefteri = false;
    bool FRecFiyatKontrolu = false;
    bool FSicilNoGoster = false;
    bool FIsGetNrmRec = false;
    int FRecKayitGunu = 0;
    TRecHastaTipi FHastaTipi = TRecHastaTipi(0);
    bool FRecDokEnjAyrimi = false;
    TDokumHesapTipi FRecDokHesTipi = TDokumHesapTipi(0);
    int FTahOdemeSuresi = 0;
    int FHKPTahOdemeSuresi = 0;
    bool FRecDokGrpAdet = false;
    bool FRecArkDokKDVHesDetay = false;
    bool FRecArkDokRecDefNo = false;
    bool FRecArkDokRecTop = false;
    bool FRecArkIthIskDetayi = false;
    bool FRecArkDokIskTop = false;
    bool FRecArkDokIlacOnayi = false;
    bool FRecKarekodGoster = false;
    bool FRecArkFiyAndKrmFiy = false;
    bool FRecArkFiyFarki = false;
    bool FRecTaniBilgiGoster = false;
    kalmora::orm::Lazy<TSehir> FSehir;
    kalmora::orm::Lazy<TIlce> FIlce;
    kalmora::orm::Lazy<TKurumOzelGrup1> FOzelGrup1;
    kalmora::orm::Lazy<TKurumOzelGrup2> FOzelGrup2;
    kalmora::orm::Lazy<TKurumOzelGrup3> FOzelGrup3;
    QByteArray FNotlar;
    kalmora::orm::LazyBlob FFotograf;
    double FKrediLimiti = 0;
    bool FVeresiye = false;
    int FCetasId = 0;
    QString FSutunIzah1;
    QString FSutunIzah2;
    QString FSutunIzah3;
    QString FUtsKurumKodu;
    kalmora::orm::Lazy<TCari> FCari;
};
