// The parameter steps of the transfer: the old pharmacy row and settings
// block become the pharmacy parameters, the old settings table the program
// parameters. Account, login and password values are the pharmacy's own and
// go across unchanged; the parameter store keeps the secret ones enciphered.

#include "transfer/AktarimSorgulari.h"
#include "transfer/DataAktarimDM.h"
#include "transfer/DataAktarim.h"

#include "common/BStringList.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "platform/orm/ObjectManager.h"

#include <QLocale>
#include <QSqlQuery>

using AktarimSorgulari::eskiTarih;
using AktarimSorgulari::sorgu;

namespace {

// Values of the old settings block (lines of key=value).
class TEskiAyar {
public:
    explicit TEskiAyar(const QString &aMetin) { FListe.SetText(aMetin); }

    bool Var(const QString &aAnahtar) const { return FListe.IndexOfName(aAnahtar) >= 0; }
    QString Metin(const QString &aAnahtar) const { return FListe.Values(aAnahtar); }
    // "1", "T" or "TRUE" in any letter case; anything else false.
    bool Bayrak(const QString &aAnahtar) const
    {
        const QString v = Metin(aAnahtar);
        return v == QLatin1String("1") || v.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0
               || v.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    }
    int Tam(const QString &aAnahtar) const
    {
        bool ok = false;
        const int v = Metin(aAnahtar).trimmed().toInt(&ok);
        return ok ? v : 0;
    }
    // A decimal number as the old program wrote it: a Turkish comma, or a
    // point; not a number gives 0.
    double Sayi(const QString &aAnahtar) const
    {
        const QString t = Metin(aAnahtar).trimmed();
        bool ok = false;
        double v = 0;
        if (t.contains(u','))
            v = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(t, &ok);
        else
            v = QLocale::c().toDouble(t, &ok);
        return ok ? v : 0;
    }

private:
    TBStringList FListe;
};

bool bir(const QSqlQuery &q, const char *aKolon) { return q.value(QString::fromLatin1(aKolon)).toInt() == 1; }
QString metin(const QSqlQuery &q, const char *aKolon) { return q.value(QString::fromLatin1(aKolon)).toString(); }
int tam(const QSqlQuery &q, const char *aKolon) { return q.value(QString::fromLatin1(aKolon)).toInt(); }

TCariHesapTipi hesapTipi(int aEski)
{
    switch (aEski) {
    case 1: return chtDepolar;
    case 4: return chtEczaneler;
    case 5: return chtGenelGiderler;
    default: return chtDiger;
    }
}

// The e-invoice accounts at the wholesalers: number (the wholesaler's
// ordinal) and the prefix of its three keys.
const struct {
    int Id;
    const char *Onek;
} kEFaturaDepolari[] = {
    {1, "aeiEF_Hedef"},      {2, "EF_Edak"},          {3, "EF_Istanbul"},     {4, "EF_Bursa"},
    {5, "aeiEF_Selcuk"},     {7, "aeiEF_Dilek"},      {8, "aeiEF_Anadolumed"}, {10, "aeiEF_Nevzat"},
    {13, "EF_Cinar"},        {14, "EF_Yusufpasa"},    {15, "EF_Meltem"},      {16, "aeiEF_Lokman"},
    {17, "aeiEF_Boyut"},     {18, "EF_Asya"},         {20, "aeiEF_Dempa"},    {21, "aeiEF_Birlik"},
    {22, "aeiEF_Yeni"},      {23, "aeiEF_Alsat"},     {24, "aeiEF_AS"},       {25, "aeiEF_Emin"},
    {26, "aeiEF_Haseki"},    {27, "aeiEF_Seeay"},     {28, "aeiEF_Afyon"},    {29, "aeiEF_Zirve"},
    {31, "aeiEF_Ipek"},      {32, "aeiEF_Saglik"},    {33, "aeiEF_Dundar"},   {34, "aeiEF_Prestij"},
    {35, "aeiEF_Damla"},     {36, "aeiEF_Bahar"},     {37, "aeiEF_Gurcan"},   {38, "aeiEF_Nazli"},
    {39, "aeiEF_Oksijen"},   {41, "aeiEF_Orjin"},     {42, "aeiEF_Fatih"},    {44, "aeiEF_Beyhekim"},
    {46, "aeiEF_Velic"},     {47, "aeiEF_Doganlar"},  {48, "EF_Guney"},       {49, "aeiEF_YediTepe"},
    {50, "aeiEF_Bahsel"},    {51, "aeiEF_Atasever"},  {52, "aeiEF_Bahar2"},   {53, "aeiEF_Sifa"},
    {54, "aeiEF_Anakent"},   {55, "aeiEF_Denge"},     {56, "aeiEF_Rad"},      {57, "aeiEF_Upron"},
    {58, "aeiEF_GalenosAnkara"}, {59, "aeiEF_Yaset"}, {60, "aeiEF_Avantaj"},  {61, "aeiEF_Ankapharma"},
    {62, "aeiEF_Pharmedica"}, {63, "aeiEF_Dirilis"},
};

} // namespace

// The new card of an old id: the card of that kind whose old id it is; -1
// when there is none (an old id of 0 or less names nothing).
int TDataAktarim::EskiKartId(const QString &aTablo, int aEskiId)
{
    if (aEskiId <= 0)
        return -1;
    QSqlQuery q = sorgu(FDb, QStringLiteral("SELECT x.CARI_ID FROM %1 x JOIN CARIBASE b ON b.ID = x.CARI_ID WHERE b.FB_ID = ? "
                                            "ORDER BY x.CARI_ID LIMIT 1").arg(aTablo),
                        {aEskiId});
    return q.next() ? q.value(0).toInt() : -1;
}

void TDataAktarim::EczaneParametleriAktar()
{
    AdimBasligiGoster(QStringLiteral("Eczane Parametreleri"));
    // The pharmacy row with its own settings row (the first one when none
    // names the pharmacy).
    QSqlQuery q = sorgu(FDb, QStringLiteral(
        "SELECT F.*, (SELECT G.GROUPNAME FROM kalmora_fb.\"group\" G WHERE G.ID = F.EMAILID) AS EMAIL, "
        "(SELECT G.GROUPNAME FROM kalmora_fb.\"group\" G WHERE G.ID = F.WEBID) AS WEB, "
        "(SELECT G.GROUPNAME FROM kalmora_fb.\"group\" G WHERE G.ID = F.URUNGRUPID) AS URUNGRUBU, "
        "coalesce((SELECT A.EXTRAINFO FROM kalmora_fb.AYAR A WHERE A.FIRMAID = F.ID ORDER BY A.ID LIMIT 1), "
        "(SELECT A.EXTRAINFO FROM kalmora_fb.AYAR A ORDER BY A.ID LIMIT 1)) AS EXTRAINFO "
        "FROM kalmora_fb.FIRMA F ORDER BY F.ID LIMIT 1"));
    SatirIlerle(0, q.size());
    if (!q.next())
        return;
    FGecerliId = metin(q, "FNAME");
    const TEskiAyar a(metin(q, "EXTRAINFO"));

    TEczaneParametreleriService service(*FManager);
    std::unique_ptr<TEczaneParametreleri> p = service.LoadParametre();
    p->EczaneAdi = metin(q, "FNAME");
    p->EczaciAdi = metin(q, "ECZACIADI");
    p->EczaciSoyadi = metin(q, "ECZACISADI");
    p->SorumluMudurAdi = metin(q, "SMUDURADI");
    p->SorumluMudurSoyadi = metin(q, "SMUDURSADI");
    p->TCKimlikNo = a.Metin(QStringLiteral("TCKimlikNo"));
    p->VerDairesi = metin(q, "VERDAIRESI");
    p->VerNosu = metin(q, "VERNOSU");
    p->Adres1 = metin(q, "ADRES1");
    p->Adres2 = metin(q, "ADRES2");
    p->Ilce = metin(q, "ILCE");
    p->Il = metin(q, "IL");
    p->PostaKodu = metin(q, "POSTAKODU");
    p->Telefon1 = metin(q, "TELEFON1");
    p->Telefon2 = metin(q, "TELEFON2");
    p->Modem = metin(q, "MODEM");
    p->Fax = metin(q, "FAX");
    p->EMail = metin(q, "EMAIL");
    p->Web = metin(q, "WEB");
    p->KrmIskUrunden = a.Bayrak(QStringLiteral("KrmIskUrunden"));
    p->MuadilOrani = a.Tam(QStringLiteral("MuadilOrani"));
    p->IrsRuhKont = a.Tam(QStringLiteral("IrsRuhKon"));
    p->RafTakip = bir(q, "RAFTAKIP");
    p->LogFile = bir(q, "LOGFILE");
    p->ResimTakip = bir(q, "RESIMTAKIP");
    p->ButceUygulamaTakibi = bir(q, "BUTCEUYGULAMATAKIBI");
    p->RapIlacTakibi = a.Bayrak(QStringLiteral("RapIlacTakibi"));
    p->RecSeriProtoNo = a.Bayrak(QStringLiteral("RecSeriProtoNo"));
    p->SatistaYanindaVerKontrolu = bir(q, "SATISTAYANINDAVERKONTROLU");
    p->KapCekKasaRapOlmasin = a.Bayrak(QStringLiteral("KapCekKasaRapOlmasin"));
    p->CariKrediUyarisi = bir(q, "CARIKREDIUYARISI");
    p->PerIskonto = a.Bayrak(QStringLiteral("PerIskonto"));
    p->PerMiadDolan = a.Bayrak(QStringLiteral("PerMiadDolan"));
    p->PerKullanici = a.Bayrak(QStringLiteral("PerKullanici"));
    p->RecSatisZorunlu = a.Bayrak(QStringLiteral("RecSatisZorunlu"));
    p->YakinMiadliSeriVarmi = a.Bayrak(QStringLiteral("YakinMiadliSeriVarmi"));
    p->TeslimCariTanimla = a.Bayrak(QStringLiteral("TeslimCariTanimla"));
    p->Kdv1 = tam(q, "KDV0");
    p->Kdv2 = tam(q, "KDV1");
    p->Kdv3 = tam(q, "KDV2");
    p->Kdv4 = tam(q, "KDV3");
    p->FbYazilacakEczane = metin(q, "FBYAZILACAKECZANE");
    p->SeriGirisGLNNo = a.Metin(QStringLiteral("SeriGirisGLNNo"));
    p->FatSeriNo = metin(q, "FATSERINO");
    switch (a.Tam(QStringLiteral("PerIslemSekli"))) {
    case 1: p->PerIslemSekli = pobKapanistaBildir; break;
    case 2: p->PerIslemSekli = pobAcilistaBildir; break;
    case 3: p->PerIslemSekli = pobIslemSirasindaBilgir; break;
    default: p->PerIslemSekli = pobManuelBildir; break;
    }
    p->CariHesapTipi = hesapTipi(tam(q, "CARIHESAPTIPI"));
    p->UrunOzelGrup1 = metin(q, "URUNOZELGRUP1");
    p->UrunOzelGrup2 = metin(q, "URUNOZELGRUP2");
    p->UrunOzelGrup3 = metin(q, "URUNOZELGRUP3");
    p->CariOzelGrup1 = metin(q, "CARIOZELGRUP1");
    p->CariOzelGrup2 = metin(q, "CARIOZELGRUP2");
    p->CariOzelGrup3 = metin(q, "CARIOZELGRUP3");
    p->KurumOzelGrup1 = metin(q, "KURUMOZELGRUP1");
    p->KurumOzelGrup2 = metin(q, "KURUMOZELGRUP2");
    p->KurumOzelGrup3 = metin(q, "KURUMOZELGRUP3");
    p->DoktorOzelGrup1 = metin(q, "DOKTOROZELGRUP1");
    p->DoktorOzelGrup2 = metin(q, "DOKTOROZELGRUP2");
    p->DoktorOzelGrup3 = metin(q, "DOKTOROZELGRUP3");
    p->HastaOzelGrup1 = metin(q, "HASTAOZELGRUP1");
    p->HastaOzelGrup2 = metin(q, "HASTAOZELGRUP2");
    p->HastaOzelGrup3 = metin(q, "HASTAOZELGRUP3");
    p->ButonKonum = a.Tam(QStringLiteral("ButonKonum"));
    p->UserName = a.Metin(QStringLiteral("WS_UserName"));
    p->Password = a.Metin(QStringLiteral("WS_Password"));
    p->GLN = a.Metin(QStringLiteral("WS_GLN"));
    p->EPassword = a.Metin(QStringLiteral("WS_EPassword"));
    p->TPassword = a.Metin(QStringLiteral("WS_TPassword"));
    p->EID = a.Metin(QStringLiteral("WS_EID"));
    p->GuvenlikGetir = a.Bayrak(QStringLiteral("GuvenlikGetir"));
    p->SifreGetir = a.Bayrak(QStringLiteral("WS_SGKSifreGetir"));
    p->TevziGetir = a.Bayrak(QStringLiteral("TevziGetir"));
    p->Dogrulama = a.Metin(QStringLiteral("WS_Dogrula"));
    p->Alis = a.Metin(QStringLiteral("WS_Alis"));
    p->AlisIade = a.Metin(QStringLiteral("WS_AlisIade"));
    p->Satis = a.Metin(QStringLiteral("WS_Satis"));
    p->SatisIade = a.Metin(QStringLiteral("WS_SatisIade"));
    p->Devir = a.Metin(QStringLiteral("WS_Devir"));
    p->DevirIptal = a.Metin(QStringLiteral("WS_DevirIptal"));
    p->Deaktivasyon = a.Metin(QStringLiteral("WS_Deaktivasyon"));
    p->DeaktivasyonIptal = a.Metin(QStringLiteral("WS_DeaktivasyonIPtal"));
    p->MedulaWeb1 = a.Metin(QStringLiteral("WS_Medula1"));
    p->MedulaWeb2 = a.Metin(QStringLiteral("WS_Medula2"));
    p->UrunSorgulama = a.Metin(QStringLiteral("WS_ITSSorgula"));
    p->GunlukSeri = a.Metin(QStringLiteral("WS_GunlukSeri"));
    p->SGKOnay = a.Metin(QStringLiteral("WS_SGKOnay"));
    p->SerialSaveDate = a.Tam(QStringLiteral("WS_SeriSilmeGun"));
    p->MedulaBirKurumaAktar = a.Bayrak(QStringLiteral("MedulaBirKurumaAktarilsin"));
    p->AktarilaniAc = a.Bayrak(QStringLiteral("AktarilaniAc"));
    p->Medula_ITSAc = a.Bayrak(QStringLiteral("Medula_ITSAc"));
    p->KontrolluAktarim = a.Bayrak(QStringLiteral("KontrolluAktarim"));
    p->HastaTelGir = a.Bayrak(QStringLiteral("HastaTelGir"));
    p->NotlarShow = a.Bayrak(QStringLiteral("NotlarShow"));
    p->Renklendir = a.Bayrak(QStringLiteral("RenklendirmeKullan"));
    p->SgkStokBilgi = a.Bayrak(QStringLiteral("SgkStokBilgi"));
    p->ProvizyonsuzKurumNo = a.Tam(QStringLiteral("ProvsizKurum"));
    p->OSUserName = a.Metin(QStringLiteral("OS_UserName"));
    p->OSPassword = a.Metin(QStringLiteral("OS_Password"));
    p->EOSID = a.Metin(QStringLiteral("OS_EOSID"));
    p->EOSUser = a.Metin(QStringLiteral("OS_EOSUser"));
    p->EOSPassword = a.Metin(QStringLiteral("OS_EOSPassword"));
    p->EOSIDMC = a.Metin(QStringLiteral("OS_EOSIDMC"));
    p->EOSUSerMC = a.Metin(QStringLiteral("OS_EOSUserMC"));
    p->EOSPasswordMC = a.Metin(QStringLiteral("OS_EOSPasswordMC"));
    p->IMS = bir(q, "ISIMS");
    p->IMSAyTarih = eskiTarih(q.value(QStringLiteral("IMSAYTARIH")));
    p->IMSGunTarih = eskiTarih(q.value(QStringLiteral("IMSGUNTARIH")));
    const auto sigorta = [&](TMCKurumBilgisi aKurum, const QString &aAdi, const QString &aSifre) {
        TMCSigorta *s = p->GetMCKurum(aKurum);
        if (!s) {
            p->MCSigorta.append(TMCSigorta(aKurum, QString(), QString()));
            s = &p->MCSigorta.last();
        }
        s->KullaniciAdi = a.Metin(aAdi);
        s->KullaniciSifresi = a.Metin(aSifre);
    };
    sigorta(mckMapfreSigorta, QStringLiteral("OS_UserNameMC"), QStringLiteral("OS_PasswordMC"));
    sigorta(mckDHSigorta, QStringLiteral("OS_UserNameMC1"), QStringLiteral("OS_PasswordMC1"));

    // Product groups by the old group's name.
    const auto urunGrubu = [&](const QString &aAdi) {
        if (aAdi.trimmed().isEmpty())
            return -1;
        QSqlQuery g = sorgu(FDb, QStringLiteral("SELECT ID FROM STOK_URUN_GRUBU WHERE upper(ADI) = upper(?) ORDER BY ID LIMIT 1"), {aAdi});
        return g.next() ? g.value(0).toInt() : -1;
    };
    p->UrunGrubuID = urunGrubu(metin(q, "URUNGRUBU"));
    p->AktarUrunGrubuID = urunGrubu(TDataAktarimDM::GetUrunGrubuAciklamaById(FDb, a.Tam(QStringLiteral("AktarimdaUrunGrupID"))));
    // The default cards by their old ids: codes shared by several cards were
    // replaced by the cards' own ids before this step.
    p->DefDoktorID = EskiKartId(QStringLiteral("DOKTOR"), tam(q, "SSKDOKTORID"));
    p->DefEczDepoID = EskiKartId(QStringLiteral("CARI"), tam(q, "CARIKARTID"));
    p->DefTakasEczID = EskiKartId(QStringLiteral("CARI"), tam(q, "TAKASECZID"));
    p->DefKurumID = EskiKartId(QStringLiteral("KURUM"), tam(q, "SSKKURUMKARTID"));
    p->DefGSSKurumKartID = EskiKartId(QStringLiteral("KURUM"), a.Tam(QStringLiteral("GSSKurumKartID")));
    p->DefTSKKurumKartID = EskiKartId(QStringLiteral("KURUM"), a.Tam(QStringLiteral("TskKurumKartID")));
    p->DefProKurumKartID = EskiKartId(QStringLiteral("KURUM"), a.Tam(QStringLiteral("ProKurumKartID")));
    p->DefISBANKKurumKartID = EskiKartId(QStringLiteral("KURUM"), a.Tam(QStringLiteral("IsBankKurumKartID")));
    // The drug-information account of the program's database stays.
    p->VademecumKullaniciAdi = FVademecum.KullaniciAdi;
    p->VademecumKullaniciSifresi = FVademecum.KullaniciSifresi;
    p->VademecumToken = FVademecum.Token;
    p->VademecumIframeToken = FVademecum.IframeToken;
    p->VademecumAbonelikBitisTarih = FVademecum.AbonelikBitisTarih;
    p->VademecumUrunGuncellemeTarih = FVademecum.UrunGuncellemeTarih;

    // The wholesalers worked with: old numbers 0..61 are the ordinals 1..62,
    // 62 the cosmetics wholesaler; other numbers name none.
    for (const QString &parca : a.Metin(QStringLiteral("CalisilacakDepolar")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = parca.trimmed().toInt(&ok);
        if (!ok)
            continue;
        if (n >= 0 && n <= 61)
            p->CalisEczaDepolari.Include(static_cast<TCalisilacakEczaDepo>(n + 1));
        else if (n == 62)
            p->CalisEczaDepolari.Include(cedGempaItriyat);
    }
    for (const auto &d : kEFaturaDepolari) {
        const QString onek = QString::fromLatin1(d.Onek);
        const QString musKod = onek + QStringLiteral("_MusKod");
        const QString eczKod = a.Metin(onek + QStringLiteral("_EczKod"));
        const QString eczaneKodu = a.Var(musKod) ? a.Metin(musKod) : QString();
        const QString sifre = a.Metin(onek + QStringLiteral("_Sifre"));
        if (eczaneKodu.isEmpty() && eczKod.isEmpty() && sifre.isEmpty())
            continue;
        p->EFatDepo.append(TEczaneEFaturaDepo(static_cast<TCalisilacakEczaDepo>(d.Id), eczaneKodu, eczKod, sifre, QString()));
    }
    service.SaveParametre(*p);
    SatirIlerle(1, 1);
}

void TDataAktarim::ProgramParametreleriAktar()
{
    AdimBasligiGoster(QStringLiteral("Program Parametreleri"));
    QSqlQuery q = sorgu(FDb, QStringLiteral("SELECT * FROM kalmora_fb.AYAR ORDER BY ID LIMIT 1"));
    SatirIlerle(0, q.size());
    if (!q.next())
        return;
    FGecerliId = metin(q, "ID");
    const TEskiAyar a(metin(q, "EXTRAINFO"));
    TProgramParametreleriService service(*FManager);
    std::unique_ptr<TProgramParametreleri> p = service.LoadParametre();
    p->ParaBirimi = a.Metin(QStringLiteral("ParaBirimi"));
    p->FiyOnHane = a.Tam(QStringLiteral("FiyOnHane"));
    p->FiyYuvTabani = a.Tam(QStringLiteral("FiyYuvTabani"));
    p->TutarOnHane = a.Tam(QStringLiteral("TutarOnHane"));
    p->FatYuvTabani = a.Tam(QStringLiteral("FatYuvTabani"));
    p->HKPYuvTabani = a.Tam(QStringLiteral("HKPYuvTabani"));
    p->ReceteKayitGunu = tam(q, "RECETEKAYITGUNU");
    p->KrmIndirim = a.Tam(QStringLiteral("KrmIndirim"));
    p->FiyatOtomatik = a.Bayrak(QStringLiteral("FiyatOtomatik"));
    p->StkMinUyarisi = bir(q, "STKMINUYARISI");
    p->StkMaxUyarisi = bir(q, "STKMAXUYARISI");
    p->StkYokUyarisi = bir(q, "STKYOKUYARISI");
    p->MinMaxForMonth = a.Bayrak(QStringLiteral("MinMaxForMonth"));
    p->DefIlce = metin(q, "DEFILCE");
    p->DefIl = metin(q, "DEFIL");
    p->DefIlTelKodu = metin(q, "DEFILTELKODU");
    p->NewVer = a.Bayrak(QStringLiteral("NewVer"));
    p->FiyatVersiyon = 0;
    p->IrsKarHesTipi = a.Tam(QStringLiteral("IrsKarHesTipi")) == 1 ? ikhtYukariDis : ikhtAsagiIc;
    p->KarOraniFiyataGore = a.Bayrak(QStringLiteral("KarOraniFiyataGore"));
    p->KarOraniDatadan = a.Bayrak(QStringLiteral("KarOraniDatadan"));
    double *minFiyat[] = {&p->MinFiyat1, &p->MinFiyat2, &p->MinFiyat3, &p->MinFiyat4, &p->MinFiyat5, &p->MinFiyat6};
    double *dkOran[] = {&p->FiyDKOran1, &p->FiyDKOran2, &p->FiyDKOran3, &p->FiyDKOran4, &p->FiyDKOran5, &p->FiyDKOran6};
    double *kOran[] = {&p->FiyKOran1, &p->FiyKOran2, &p->FiyKOran3, &p->FiyKOran4, &p->FiyKOran5, &p->FiyKOran6};
    double *perFiy[] = {&p->PerFiy1, &p->PerFiy2, &p->PerFiy3, &p->PerFiy4, &p->PerFiy5, &p->PerFiy6};
    // Money of four decimals.
    const auto para = [](double v) { return std::round(v * 10000.0) / 10000.0; };
    for (int i = 0; i < 6; ++i) {
        const QString n = QString::number(i + 1);
        *minFiyat[i] = para(a.Sayi(QStringLiteral("MinFiyat") + n));
        *dkOran[i] = a.Sayi(QStringLiteral("FiyDKOran") + n);
        *kOran[i] = a.Sayi(QStringLiteral("FiyKOran") + n);
        *perFiy[i] = para(a.Sayi(QStringLiteral("PerFiy") + n));
    }
    p->SMS_FirmaID = a.Tam(QStringLiteral("SMS_FirmaID")) == 1 ? smsMobilisim : smsMobilDev;
    p->SMS_PassSor = a.Bayrak(QStringLiteral("SMS_PassSor"));
    p->UsePos = a.Bayrak(QStringLiteral("UsePos"));
    p->KaydedilecekDizin = a.Metin(QStringLiteral("KaydedilecekDizin"));
    switch (a.Tam(QStringLiteral("YaziciUyarisi"))) {
    case 1: p->YaziciUyarisi = yugYazGonder; break;
    case 2: p->YaziciUyarisi = yugYazGonderme; break;
    default: p->YaziciUyarisi = yugYazUyariGelsin; break;
    }
    p->MUcretGoster = a.Bayrak(QStringLiteral("MUcretGoster"));
    p->YedekSekli = a.Tam(QStringLiteral("YedekSekli")) == 1 ? ysklProgCikis : ysklProgGiris;
    p->YedekPeriyodu = a.Tam(QStringLiteral("YedekPeriyodu"));
    p->YedekSayisi = a.Tam(QStringLiteral("YedekSayisi"));
    p->YedekOtomatik = a.Bayrak(QStringLiteral("YedekOtomatik"));
    p->IcBirimID = tam(q, "ICBIRIMID");
    p->FormulBirimID = tam(q, "FORMULBIRIMID");
    service.SaveParametre(*p);
    SatirIlerle(1, 1);
}
