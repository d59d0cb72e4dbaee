#include "data/Kurum.h"

#include "data/Cari.h"
#include "data/GrupBase.h"
#include "data/ValidationAttributes.h"

TKurum::TKurum(const QString &aKod, const QString &aAdi)
{
    SetKod(aKod);
    FAdi = aAdi;
}

void TKurum::Map(kalmora::orm::ClassMap<TKurum> &m)
{
    m.Base<TCariBase>().PrimaryJoinColumn(QStringLiteral("CARI_ID"));
    auto adi = ORM_FIELD(m, FAdi);
    ValidationType_Required(adi, QStringLiteral("Kurum Adı Boş Olamaz"));
    MapControlName(adi, QStringLiteral("edtAdi"));
    MapControlName(ORM_FIELD(m, FYetkili), QStringLiteral("edtYetkili"));
    MapControlName(ORM_FIELD(m, FSaymanlik), QStringLiteral("edtSaymanlik"));
    ORM_FIELD(m, FHarcamaBirimKodu);
    MapControlName(ORM_FIELD(m, FGLNNo), QStringLiteral("edtGLNNo"));
    MapControlName(ORM_FIELD(m, FSozlesmeTarihi), QStringLiteral("dedSozlesmeTarihi"));
    MapControlName(ORM_FIELD(m, FMerkezKodu), QStringLiteral("edtMerkezKodu"));
    MapControlName(ORM_FIELD(m, FIlKodu), QStringLiteral("edtIlKodu"));
    MapControlName(ORM_FIELD(m, FIlceKodu), QStringLiteral("edtIlceKodu"));
    MapControlName(ORM_FIELD(m, FEczaneKodu), QStringLiteral("edtEczaneKodu"));
    MapControlName(ORM_FIELD(m, FVergiDairesi), QStringLiteral("edtVergiDairesi"));
    MapControlName(ORM_FIELD(m, FVergiNosu), QStringLiteral("edtVergiNosu"));
    MapControlName(ORM_FIELD(m, FAdres1), QStringLiteral("edtAdres1"));
    MapControlName(ORM_FIELD(m, FAdres2), QStringLiteral("edtAdres2"));
    MapControlName(ORM_FIELD(m, FPostakodu), QStringLiteral("edtPostakodu"));
    MapControlName(ORM_FIELD(m, FGsm), QStringLiteral("edtGsm"));
    MapControlName(ORM_FIELD(m, FTelefon1), QStringLiteral("edtTelefon1"));
    MapControlName(ORM_FIELD(m, FTelefon2), QStringLiteral("edtTelefon2"));
    MapControlName(ORM_FIELD(m, FFax), QStringLiteral("edtFax"));
    MapControlName(ORM_FIELD(m, FEmail), QStringLiteral("edtEMail"));
    MapControlName(ORM_FIELD(m, FWebAdresi), QStringLiteral("edtWebAdresi"));
    MapControlName(ORM_FIELD(m, FCalisanIzahi), QStringLiteral("edtCalisanIzahi"));
    MapControlName(ORM_FIELD(m, FEmekliIzahi), QStringLiteral("edtEmekliIzahi"));
    MapControlName(ORM_FIELD(m, FDigerIzahi), QStringLiteral("edtDigerIzahi"));
    MapControlName(ORM_FIELD(m, FIlacKurumaIndirim), QStringLiteral("sedIlacKurumaIndirim"));
    MapControlName(ORM_FIELD(m, FIlacCalisanHKP), QStringLiteral("sedIlacCalisanHKP"));
    MapControlName(ORM_FIELD(m, FIlacEmekliHKP), QStringLiteral("sedIlacEmekliHKP"));
    MapControlName(ORM_FIELD(m, FIlacDigerHKP), QStringLiteral("sedIlacDigerHKP"));
    MapControlName(ORM_FIELD(m, FOzelKurumaIndirim), QStringLiteral("sedOzelKurumaIndirim"));
    MapControlName(ORM_FIELD(m, FOzelCalisanHKP), QStringLiteral("sedOzelCalisanHKP"));
    MapControlName(ORM_FIELD(m, FOzelEmekliHKP), QStringLiteral("sedOzelEmekliHKP"));
    MapControlName(ORM_FIELD(m, FOzelDigerHKP), QStringLiteral("sedOzelDigerHKP"));
    MapControlName(ORM_FIELD(m, FHizmetBedeliAlinsin), QStringLiteral("chkHizmetBedeliAlinsin"));
    MapControlName(ORM_FIELD(m, FHizmetBedeli), QStringLiteral("cedHizmetBedeli"));
    MapControlName(ORM_FIELD(m, FHizmetBedeliKdv), QStringLiteral("sedHizmetBedeliKdv"));
    ORM_FIELD(m, FRecArkDokGrpIzahi);
    ORM_FIELD(m, FRecArkDokGrp2Izahi);
    MapControlName(ORM_FIELD(m, FKamuIndirim), QStringLiteral("chkKamuIndirim"));
    MapControlName(ORM_FIELD(m, FDokKurumFiyat), QStringLiteral("chkDokKurumFiyat"));
    MapControlName(ORM_FIELD(m, FUcuzMuadil), QStringLiteral("chkUcuzMuadil"));
    MapControlName(ORM_FIELD(m, FHareketiYuvarla), QStringLiteral("chkHareketiYuvarla"));
    MapControlName(ORM_FIELD(m, FFFKurumdanAl), QStringLiteral("chkFFKurumdanAl"));
    ORM_FIELD(m, FHKPKurumdanCalisan);
    MapControlName(ORM_FIELD(m, FKrmFiyYuvTipi), QStringLiteral("cbxKrmFiyYuvTipi"));
    ORM_FIELD(m, FHKPKurumdanEmekli);
    MapControlName(ORM_FIELD(m, FHKPYuvTipi), QStringLiteral("cbxHKPYuvTipi"));
    MapControlName(ORM_FIELD(m, FHKPHesTipi), QStringLiteral("cbxHkpHesapSekli"));
    MapControlName(ORM_FIELD(m, FFaturaHesabiOzet), QStringLiteral("chkFaturaHesabiOzet"));
    MapControlName(ORM_FIELD(m, FFaturadaKDVAyrimi), QStringLiteral("chkFaturadaKDVAyrimi"));
    MapControlName(ORM_FIELD(m, FFaturaYuvarla), QStringLiteral("chkFaturaYuvarla"));
    MapControlName(ORM_FIELD(m, FFaturaRecBilgisi), QStringLiteral("chkFaturaRecBilgisi"));
    MapControlName(ORM_FIELD(m, FFaturadaKDVTutari), QStringLiteral("chkFaturadaKDVTutari"));
    MapControlName(ORM_FIELD(m, FFatIthIskDetayi), QStringLiteral("chkFatIthIskDetayi"));
    MapControlName(ORM_FIELD(m, FDokumSiralamaTipi), QStringLiteral("cbxDokumSiralamaTipi"));
    MapControlName(ORM_FIELD(m, FFatMaxRecSayisi), QStringLiteral("sedFatMaxRecSayisi"));
    MapControlName(ORM_FIELD(m, FRecKayitDefteri), QStringLiteral("chkRecKayitDefteri"));
    MapControlName(ORM_FIELD(m, FRecFiyatKontrolu), QStringLiteral("chkRecFiyatKontrolu"));
    MapControlName(ORM_FIELD(m, FSicilNoGoster), QStringLiteral("chkSicilNoGoster"));
    MapControlName(ORM_FIELD(m, FIsGetNrmRec), QStringLiteral("chkIsGetNrmRec"));
    MapControlName(ORM_FIELD(m, FRecKayitGunu), QStringLiteral("sedRecKayitGunu"));
    MapControlName(ORM_FIELD(m, FHastaTipi), QStringLiteral("cbxHastaTipi"));
    ORM_FIELD(m, FRecDokEnjAyrimi);
    ORM_FIELD(m, FRecDokHesTipi);
    MapControlName(ORM_FIELD(m, FTahOdemeSuresi), QStringLiteral("sedTahOdemeSuresi"));
    MapControlName(ORM_FIELD(m, FHKPTahOdemeSuresi), QStringLiteral("chkHKPTahOdemeSuresi"));
    ORM_FIELD(m, FRecDokGrpAdet);
    MapControlName(ORM_FIELD(m, FRecArkDokKDVHesDetay), QStringLiteral("chkRecArkDokKDVHesDetay"));
    ORM_FIELD(m, FRecArkDokRecDefNo);
    ORM_FIELD(m, FRecArkDokRecTop);
    ORM_FIELD(m, FRecArkIthIskDetayi);
    ORM_FIELD(m, FRecArkDokIskTop);
    ORM_FIELD(m, FRecArkDokIlacOnayi);
    MapControlName(ORM_FIELD(m, FRecKarekodGoster), QStringLiteral("chkRecKarekodGoster"));
    ORM_FIELD(m, FRecArkFiyAndKrmFiy);
    ORM_FIELD(m, FRecArkFiyFarki);
    MapControlName(ORM_FIELD(m, FRecTaniBilgiGoster), QStringLiteral("chkRecTaniBilgiGoster"));
    MapControlName(ORM_FIELD(m, FSehir), QStringLiteral("lcbSehir"));
    MapControlName(ORM_FIELD(m, FIlce), QStringLiteral("lcbIlce"));
    MapControlName(ORM_FIELD(m, FOzelGrup1), QStringLiteral("lcbOzelGrup1"));
    MapControlName(ORM_FIELD(m, FOzelGrup2), QStringLiteral("lcbOzelGrup2"));
    MapControlName(ORM_FIELD(m, FOzelGrup3), QStringLiteral("lcbOzelGrup3"));
    MapControlName(ORM_FIELD(m, FNotlar), QStringLiteral("reNotlar"));
    MapControlName(ORM_FIELD(m, FFotograf).Column(QStringLiteral("FOTOGRAF")), QStringLiteral("imgFotograf"));
    MapControlName(ORM_FIELD(m, FKrediLimiti), QStringLiteral("cedKrediLimiti"));
    MapControlName(ORM_FIELD(m, FVeresiye).Default(QStringLiteral("'T'")), QStringLiteral("chkVeresiye"));
    ORM_FIELD(m, FCetasId);
    MapControlName(ORM_FIELD(m, FSutunIzah1), QStringLiteral("edtSutunIzah1"));
    MapControlName(ORM_FIELD(m, FSutunIzah2), QStringLiteral("edtSutunIzah2"));
    MapControlName(ORM_FIELD(m, FSutunIzah3), QStringLiteral("edtSutunIzah3"));
    MapControlName(ORM_FIELD(m, FUtsKurumKodu), QStringLiteral("edtUtsKurumKodu"));
    ORM_FIELD(m, FCari).Eager();
}

TSehir *TKurum::Sehir() const
{
    return FSehir.Get();
}

void TKurum::SetSehir(TSehir *aValue)
{
    FSehir.Set(aValue);
}

TIlce *TKurum::Ilce() const
{
    return FIlce.Get();
}

void TKurum::SetIlce(TIlce *aValue)
{
    FIlce.Set(aValue);
}

TKurumOzelGrup1 *TKurum::OzelGrup1() const
{
    return FOzelGrup1.Get();
}

void TKurum::SetOzelGrup1(TKurumOzelGrup1 *aValue)
{
    FOzelGrup1.Set(aValue);
}

TKurumOzelGrup2 *TKurum::OzelGrup2() const
{
    return FOzelGrup2.Get();
}

void TKurum::SetOzelGrup2(TKurumOzelGrup2 *aValue)
{
    FOzelGrup2.Set(aValue);
}

TKurumOzelGrup3 *TKurum::OzelGrup3() const
{
    return FOzelGrup3.Get();
}

void TKurum::SetOzelGrup3(TKurumOzelGrup3 *aValue)
{
    FOzelGrup3.Set(aValue);
}

TCari *TKurum::Cari() const
{
    return FCari.Get();
}

void TKurum::SetCari(TCari *aValue)
{
    FCari.Set(aValue);
}
