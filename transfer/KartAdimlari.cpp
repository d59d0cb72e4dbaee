// The card steps of the transfer: cities and districts, the look-up groups
// of doctors, accounts, institutions and patients, the cards themselves with
// their opening balances, the repair of shared codes and the reimbursement
// institution. Each reads the interim copy (schema kalmora_fb).

#include "transfer/AktarimSorgulari.h"
#include "transfer/DataAktarimServices.h"
#include "transfer/BorcIlacAktarimi.h"
#include "transfer/DataAktarim.h"

#include "common/ToolsDocumentKinds.h"
#include "data/AdresIslemleri.h"
#include "data/CKBHareket.h"
#include "data/CKBHareketService.h"
#include "data/Cari.h"
#include "data/CariSube.h"
#include "data/Doktor.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "db/DM.h"
#include "db/StoredFiles.h"
#include "invoice/CariService.h"
#include "platform/orm/Criteria.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/DoktorService.h"
#include "prescription/HastaService.h"
#include "prescription/KurumService.h"

#include <QSqlQuery>

using AktarimSorgulari::aramaGruplariniAktar;
using AktarimSorgulari::buyuk;
using AktarimSorgulari::eskiTarih;
using AktarimSorgulari::notMetni;
using AktarimSorgulari::TPartiYazimi;
using AktarimSorgulari::sayi;
using AktarimSorgulari::sorgu;
using kalmora::orm::Prop;

namespace {

// The old balance of account aKolon: debits minus credits of its balance rows.
QString bakiye(const char *aKolon)
{
    return QStringLiteral(
               "(SELECT sum(coalesce(B.DEVIRBORC, 0) + coalesce(B.NAKITBORC, 0) + coalesce(B.CEKBORC, 0) + coalesce(B.SENETBORC, 0) "
               "+ coalesce(B.KREDIKARTBORC, 0) + coalesce(B.ACIKHESAPBORC, 0) + coalesce(B.FATURABORC, 0) + coalesce(B.TAKASBORC, 0) "
               "- coalesce(B.DEVIRALACAK, 0) - coalesce(B.NAKITALACAK, 0) - coalesce(B.CEKALACAK, 0) - coalesce(B.SENETALACAK, 0) "
               "- coalesce(B.KREDIKARTALACAK, 0) - coalesce(B.ACIKHESAPALACAK, 0) - coalesce(B.FATURAALACAK, 0) - coalesce(B.TAKASALACAK, 0)) "
               "FROM kalmora_fb.CARIBKY B WHERE B.CARIKARTID = %1 AND %1 <> -1) AS BAKIYE")
        .arg(QString::fromLatin1(aKolon));
}

QString grupAdi(const char *aTablo, const char *aKolon, const char *aAlias)
{
    return QStringLiteral("(SELECT G.GROUPNAME FROM kalmora_fb.\"group\" G WHERE G.ID = %1.%2) AS %3")
        .arg(QString::fromLatin1(aTablo), QString::fromLatin1(aKolon), QString::fromLatin1(aAlias));
}

QString metin(const QSqlQuery &q, const char *aKolon) { return q.value(QString::fromLatin1(aKolon)).toString(); }
QString kirp(const QSqlQuery &q, const char *aKolon) { return metin(q, aKolon).trimmed(); }
bool bir(const QSqlQuery &q, const char *aKolon) { return q.value(QString::fromLatin1(aKolon)).toInt() == 1; }
int tam(const QSqlQuery &q, const char *aKolon) { return q.value(QString::fromLatin1(aKolon)).toInt(); }
double tutar(const QSqlQuery &q, const char *aKolon) { return q.value(QString::fromLatin1(aKolon)).toDouble(); }
QDateTime tarih(const QSqlQuery &q, const char *aKolon) { return eskiTarih(q.value(QString::fromLatin1(aKolon))); }

TCariHesapTipi hesapTipi(int aEski)
{
    switch (aEski) {
    case 1: return chtDepolar;
    case 4: return chtEczaneler;
    case 5: return chtGenelGiderler;
    default: return chtDiger; // 0, 2, 3, 6, 7, 8 and unknown codes
    }
}

TRecHastaTipi hastaTipi(int aEski)
{
    switch (aEski) {
    case 1: return htipEmekli;
    case 2:
    case 3: return htipDiger;
    default: return htipCalisan;
    }
}

TYuvarlamaTipi yuvarlamaTipi(int aEski)
{
    switch (aEski) {
    case 1: return ytNormal;
    case 2: return ytKucuk;
    case 3: return ytBuyuk;
    default: return ytYuvarlama;
    }
}

TRecBilgiSirasi bilgiSirasi(int aEski)
{
    switch (aEski) {
    case 1: return rbsHAdSad;
    case 2: return rbsHSadAd;
    case 3: return rbsGirisSirasi;
    default: return rbsIslemTarihi;
    }
}

// The groups of one kind, found by the old name, letter case ignored.
template <class S>
class TGrupBul {
public:
    explicit TGrupBul(kalmora::orm::ObjectManager &aManager) : FService(aManager)
    {
        for (auto *e : FService.GetAll().List())
            if (!FIdler.contains(buyuk(e->Kod())))
                FIdler.insert(buyuk(e->Kod()), e->Id());
    }
    auto *Bul(const QString &aAdi)
    {
        const int id = aAdi.trimmed().isEmpty() ? 0 : FIdler.value(buyuk(aAdi));
        return id > 0 ? FService.GetById(id) : nullptr;
    }

private:
    S FService;
    QHash<QString, int> FIdler;
};

// City by name, then the district among that city's own.
template <class E>
void adresAta(E &aKart, TUlkeSehirIlceSemtMahalleService &aAdres, const QString &aSehir, const QString &aIlce)
{
    TSehir *sehir = aSehir.trimmed().isEmpty() ? nullptr : aAdres.SehirBul(aSehir.trimmed());
    aKart.SetSehir(sehir);
    aKart.SetIlce(sehir && !aIlce.trimmed().isEmpty() ? aAdres.IlceBul(sehir, aIlce.trimmed()) : nullptr);
}

// A saved card or movement handed back by the object manager and freed:
// a run of thousands of cards keeps only the look-ups in memory, and a flush
// does not walk every card saved before.
template <class S, class E>
void birak(S &aService, E *aEntity)
{
    aService.Detach(aEntity);
    delete aEntity;
}

// The three special groups of one card kind, set from the row's old group
// names (OZEL_GRUP_1 … 3).
template <class S1, class S2, class S3>
class TOzelGruplar {
public:
    explicit TOzelGruplar(kalmora::orm::ObjectManager &aManager) : F1(aManager), F2(aManager), F3(aManager) {}
    template <class E>
    void Ata(E &aKart, const QSqlQuery &q)
    {
        aKart.SetOzelGrup1(F1.Bul(metin(q, "OZEL_GRUP_1")));
        aKart.SetOzelGrup2(F2.Bul(metin(q, "OZEL_GRUP_2")));
        aKart.SetOzelGrup3(F3.Bul(metin(q, "OZEL_GRUP_3")));
    }

private:
    TGrupBul<S1> F1;
    TGrupBul<S2> F2;
    TGrupBul<S3> F3;
};

// The row's notes (NOTLAR) onto the card; a card without keeps none.
template <class E>
void notAta(E &aKart, const QSqlQuery &q)
{
    if (!metin(q, "NOTLAR").isEmpty())
        aKart.SetNotlar(notMetni(metin(q, "NOTLAR")));
}

} // namespace

template <class S, class E>
void TDataAktarim::KartiKaydet(S &aService, E *aKart, const QVariant &aBakiye)
{
    aService.Save();
    CariBakiyeAktar(aKart, aBakiye);
    birak(aService, aKart);
}

void TDataAktarim::KartSatirlariniAktar(QSqlQuery &aSorgu, const std::function<void()> &aSatir)
{
    const qint64 toplam = aSorgu.size();
    qint64 n = 0;
    SatirIlerle(0, toplam);
    TPartiYazimi parti(*FManager);
    while (aSorgu.next()) {
        FGecerliId = metin(aSorgu, "ID");
        aSatir();
        parti.Satir();
        SatirIlerle(++n, toplam);
    }
    parti.Bitir();
}

void TDataAktarim::AdimBasligiGoster(const QString &aBaslik)
{
    if (FGeriBildirim.AdimBasligi)
        FGeriBildirim.AdimBasligi(aBaslik);
    AddLog(aBaslik);
}

void TDataAktarim::SehirIlceAktar()
{
    AdimBasligiGoster(QStringLiteral("Şehir Bilgileri"));
    TUlkeSehirIlceSemtMahalleService adres(*FManager);
    // The program's own address list, read where it is stored: no file in
    // the program's folder.
    const TStoredFiles genel(QStringLiteral("mxsGenel"));
    const std::optional<QByteArray> liste = genel.Content(TDM::AdresListesiAdi);
    if (liste) {
        const QStringList satirlar = TDM::AdresSatirlari(*liste);
        TDM::AdresListesiniIsle(adres, satirlar, [&](int aSatir, const QString &) { SatirIlerle(aSatir, satirlar.size()); });
    } else {
        AddLog(QStringLiteral("Adres listesi bulunamadı; eski kayıtlardaki şehir ve ilçe adları \"Türkiye\" altına eklenecek."));
    }
    TUlke *turkiye = adres.UlkeBul(QStringLiteral("Türkiye"));
    if (!turkiye)
        turkiye = adres.UlkeEkle(QString(), QStringLiteral("Türkiye"), true);

    QSqlQuery q = sorgu(FDb, QStringLiteral("SELECT IL, ILCE FROM kalmora_fb.HASTA UNION SELECT IL, ILCE FROM kalmora_fb.DOKTOR "
                                            "UNION SELECT IL, ILCE FROM kalmora_fb.CARI"));
    const qint64 toplam = q.size();
    qint64 n = 0;
    SatirIlerle(0, toplam);
    int eklenen = 0;
    while (q.next()) {
        const QString sehirAdi = q.value(0).toString().trimmed();
        const QString ilceAdi = q.value(1).toString().trimmed();
        FGecerliId = sehirAdi;
        if (!sehirAdi.isEmpty()) {
            TSehir *sehir = adres.SehirBul(sehirAdi);
            if (!sehir) {
                sehir = adres.SehirEkle(turkiye, QString(), sehirAdi, true);
                ++eklenen;
            }
            if (!ilceAdi.isEmpty() && !adres.IlceBul(sehir, ilceAdi)) {
                adres.IlceEkle(sehir, ilceAdi, true);
                ++eklenen;
            }
        }
        SatirIlerle(++n, toplam);
    }
    if (eklenen > 0)
        AddLog(QStringLiteral("Adres listesinde olmayan %1 şehir/ilçe adı eklendi.").arg(eklenen));
}

void TDataAktarim::GruplariAktar(const QList<TGrupTuru> &aTurler)
{
    for (const TGrupTuru &t : aTurler) {
        FGecerliId.clear();
        t.Aktar(FDb, *FManager, t.Sahip, [&](const QString &) { AdimBasligiGoster(t.Baslik); },
                [this](qint64 aSatir, qint64 aToplam) { SatirIlerle(aSatir, aToplam); });
    }
}

void TDataAktarim::DoktorGruplariniAktar()
{
    GruplariAktar({{QStringLiteral("Doktor Branş"), 13, &aramaGruplariniAktar<TDoktorBransService>},
                   {QStringLiteral("Doktor Ünite"), 14, &aramaGruplariniAktar<TDoktorUniteService>},
                   {QStringLiteral("Doktor Sağlık Kuruluşu"), 1220, &aramaGruplariniAktar<TDoktorSaglikKurulusService>},
                   {QStringLiteral("Doktor Özel Grup 1"), 30, &aramaGruplariniAktar<TDoktorOzelGrup1Service>},
                   {QStringLiteral("Doktor Özel Grup 2"), 31, &aramaGruplariniAktar<TDoktorOzelGrup2Service>},
                   {QStringLiteral("Doktor Özel Grup 3"), 32, &aramaGruplariniAktar<TDoktorOzelGrup3Service>}});
}

void TDataAktarim::CariGruplariniAktar()
{
    GruplariAktar({{QStringLiteral("Cari Özel Grup 1"), 36, &aramaGruplariniAktar<TCariOzelGrup1Service>},
                   {QStringLiteral("Cari Özel Grup 2"), 37, &aramaGruplariniAktar<TCariOzelGrup2Service>},
                   {QStringLiteral("Cari Özel Grup 3"), 38, &aramaGruplariniAktar<TCariOzelGrup3Service>}});
}

void TDataAktarim::KurumGruplariniAktar()
{
    GruplariAktar({{QStringLiteral("Kurum Özel Grup 1"), 33, &aramaGruplariniAktar<TKurumOzelGrup1Service>},
                   {QStringLiteral("Kurum Özel Grup 2"), 34, &aramaGruplariniAktar<TKurumOzelGrup2Service>},
                   {QStringLiteral("Kurum Özel Grup 3"), 35, &aramaGruplariniAktar<TKurumOzelGrup3Service>}});
}

void TDataAktarim::HastaGruplariniAktar()
{
    GruplariAktar({{QStringLiteral("Hasta Yakınlık"), 21, &aramaGruplariniAktar<THastaYakinlikService>},
                   {QStringLiteral("Hasta Kurum Memur Ünite"), 14, &aramaGruplariniAktar<THastaMemurUniteService>},
                   {QStringLiteral("Hasta Özel Grup 1"), 27, &aramaGruplariniAktar<THastaOzelGrup1Service>},
                   {QStringLiteral("Hasta Özel Grup 2"), 28, &aramaGruplariniAktar<THastaOzelGrup2Service>},
                   {QStringLiteral("Hasta Özel Grup 3"), 29, &aramaGruplariniAktar<THastaOzelGrup3Service>}});
}

void TDataAktarim::CariBakiyeAktar(TCariBase *aKart, const QVariant &aBakiye)
{
    const double b = aBakiye.isNull() ? 0 : aBakiye.toDouble();
    if (std::abs(b) <= 0.01)
        return;
    TCKBHareketService service(*FManager);
    service.New();
    TCKBHareket *h = service.Entity();
    const TCKBTipi tip = b > 0 ? ckbBorcDekontu : ckbAlacakDekontu;
    const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
    h->SetCari(aKart);
    h->SetFisTipi(tip);
    h->SetHareketTipi(Tools::CKBFisTipiToCKBHareketTipi(tip));
    h->SetKapali(false);
    h->SetBankaPosNo(0);
    h->SetTaksitIslemi(false);
    h->SetIslemTarihi(bugun);
    h->SetVadeTarihi(bugun);
    h->SetTutar(std::abs(b));
    h->SetAciklama(QStringLiteral("Devir İşlemi"));
    h->SetBorc(b > 0 ? b : 0);
    h->SetAlacak(b > 0 ? 0 : -b);
    h->SetFark(h->Borc() - h->Alacak());
    service.Save();
    birak(service, h);
}

void TDataAktarim::DoktorAktar()
{
    AdimBasligiGoster(QStringLiteral("Doktor"));
    // The branch, unit and facility are found by the old group's name: the
    // groups were made by name.
    const QString sql = QStringLiteral(
        "SELECT D.ID, D.DURUM, D.KODU, D.ADI, D.SADI, D.DIPLOMANO, D.SICILNO, D.VERDAIRESI, D.VERNOSU, D.ADRES1, D.ADRES2, "
        "D.ILCE, D.IL, D.POSTAKODU, D.TELEFON1, D.TELEFON2, D.GSM, D.FAX, D.NOTLAR, D.CARIKARTID, %1, %2, %3, %4, %5, %6, %7, %8 "
        "FROM kalmora_fb.DOKTOR D ORDER BY D.ID")
        .arg(grupAdi("D", "EMAILID", "EMAIL"), grupAdi("D", "BRANSID", "BRANS"), grupAdi("D", "UNITEID", "UNITE"),
             grupAdi("D", "SAGLIKKURULUSID", "SAGLIK_KURULUS"), grupAdi("D", "DOKTOROZELGRUP1ID", "OZEL_GRUP_1"),
             grupAdi("D", "DOKTOROZELGRUP2ID", "OZEL_GRUP_2"), grupAdi("D", "DOKTOROZELGRUP3ID", "OZEL_GRUP_3"),
             bakiye("D.CARIKARTID"));
    TDoktorServiceEx service(*FManager);
    TUlkeSehirIlceSemtMahalleService adres(*FManager);
    TGrupBul<TDoktorBransService> brans(*FManager);
    TGrupBul<TDoktorUniteService> unite(*FManager);
    TGrupBul<TDoktorSaglikKurulusService> kurulus(*FManager);
    TOzelGruplar<TDoktorOzelGrup1Service, TDoktorOzelGrup2Service, TDoktorOzelGrup3Service> ozel(*FManager);

    QSqlQuery q = sorgu(FDb, sql);
    KartSatirlariniAktar(q, [&] {
        service.New();
        TDoktor *d = service.Entity();
        d->SetFbId(tam(q, "ID"));
        d->SetKod(kirp(q, "KODU"));
        d->SetAdi(kirp(q, "ADI"));
        d->SetSoyadi(kirp(q, "SADI"));
        d->SetDiplomaNo(metin(q, "DIPLOMANO"));
        d->SetSicilNo(metin(q, "SICILNO"));
        d->SetVergiDairesi(metin(q, "VERDAIRESI"));
        d->SetVergiNo(metin(q, "VERNOSU"));
        d->SetAdres1(metin(q, "ADRES1"));
        d->SetAdres2(metin(q, "ADRES2"));
        adresAta(*d, adres, metin(q, "IL"), metin(q, "ILCE"));
        d->SetPostaKodu(metin(q, "POSTAKODU"));
        d->SetTelefon1(metin(q, "TELEFON1"));
        d->SetTelefon2(metin(q, "TELEFON2"));
        d->SetGsm(metin(q, "GSM"));
        d->SetFax(metin(q, "FAX"));
        d->SetEmail(metin(q, "EMAIL"));
        notAta(*d, q);
        d->SetBrans(brans.Bul(metin(q, "BRANS")));
        d->SetUnite(unite.Bul(metin(q, "UNITE")));
        d->SetSaglikKurulus(kurulus.Bul(metin(q, "SAGLIK_KURULUS")));
        ozel.Ata(*d, q);
        d->SetDurum(bir(q, "DURUM"));
        KartiKaydet(service, d, q.value(QStringLiteral("BAKIYE")));
    });
}

namespace {

// The account columns both account steps read.
QString cariKolonlari()
{
    return QStringLiteral("C.ID, C.DURUM, C.HESKODU, C.CARIHESAPTIPI, C.HESUNVANI, C.YETKILI, C.KREDILIMITI, C.ISKONTO, C.VERESIYE, "
                          "C.VERDAIRESI, C.VERNOSU, C.ADRES1, C.ADRES2, C.ILCE, C.IL, C.POSTAKODU, C.TELEFON1, C.TELEFON2, C.FAX, "
                          "C.DEVIRTARIHI, C.MODEM, C.DOGUMTAR, C.EVLILIKTAR, C.OZELTAR, C.GLNNO, C.NOTLAR, %1, %2, %3, %4, %5, %6")
        .arg(grupAdi("C", "EMAILID", "EMAIL"), grupAdi("C", "WEBID", "WEB"), grupAdi("C", "CARIOZELGRUP1ID", "OZEL_GRUP_1"),
             grupAdi("C", "CARIOZELGRUP2ID", "OZEL_GRUP_2"), grupAdi("C", "CARIOZELGRUP3ID", "OZEL_GRUP_3"), bakiye("C.ID"));
}

} // namespace

void TDataAktarim::CariAktar()
{
    AdimBasligiGoster(QStringLiteral("Cari"));
    TCariServiceEx service(*FManager);
    TUlkeSehirIlceSemtMahalleService adres(*FManager);
    TOzelGruplar<TCariOzelGrup1Service, TCariOzelGrup2Service, TCariOzelGrup3Service> ozel(*FManager);

    // The retail account the program needs, before any old one.
    service.New();
    TCari *p = service.Entity();
    p->SetFbId(-1);
    p->SetHesapUnvani(QStringLiteral("Perakende Carisi"));
    p->SetYetkili(QStringLiteral("Perakende"));
    p->SetKod(QStringLiteral("Perakende"));
    p->SetGlnNo(QStringLiteral("1298764574444"));
    p->SetHesapTipi(chtDiger);
    service.Save();
    birak(service, p);

    // Patients' accounts (type 0) and the accounts of doctors and
    // institutions are carried with those cards.
    QSqlQuery q = sorgu(FDb, QStringLiteral("SELECT %1 FROM kalmora_fb.CARI C WHERE coalesce(C.CARIHESAPTIPI, 0) <> 0 "
                                            "AND NOT EXISTS (SELECT 1 FROM kalmora_fb.DOKTOR D WHERE D.CARIKARTID = C.ID) "
                                            "AND NOT EXISTS (SELECT 1 FROM kalmora_fb.KURUM K WHERE K.CARIKARTID = C.ID) ORDER BY C.ID")
                                 .arg(cariKolonlari()));
    KartSatirlariniAktar(q, [&] {
        service.New();
        TCari *c = service.Entity();
        c->SetFbId(tam(q, "ID"));
        c->SetDurum(bir(q, "DURUM"));
        c->SetKod(kirp(q, "HESKODU"));
        c->SetHesapUnvani(kirp(q, "HESUNVANI"));
        c->SetYetkili(kirp(q, "YETKILI"));
        c->SetHesapTipi(hesapTipi(tam(q, "CARIHESAPTIPI")));
        c->SetGlnNo(metin(q, "GLNNO"));
        c->SetKrediLimiti(tutar(q, "KREDILIMITI"));
        c->SetIskonto(tutar(q, "ISKONTO"));
        c->SetVeresiye(bir(q, "VERESIYE"));
        c->SetVergiDairesi(metin(q, "VERDAIRESI"));
        c->SetVergiNosu(metin(q, "VERNOSU"));
        c->SetAdres1(metin(q, "ADRES1"));
        c->SetAdres2(metin(q, "ADRES2"));
        c->SetPostakodu(metin(q, "POSTAKODU"));
        c->SetGsm(metin(q, "MODEM")); // the old program kept the mobile number there
        c->SetTelefon1(metin(q, "TELEFON1"));
        c->SetTelefon2(metin(q, "TELEFON2"));
        c->SetFax(metin(q, "FAX"));
        c->SetEmail(metin(q, "EMAIL"));
        c->SetWeb(metin(q, "WEB"));
        c->SetDevirTarihi(tarih(q, "DEVIRTARIHI"));
        c->SetDogumTarihi(tarih(q, "DOGUMTAR"));
        c->SetEvlilikTarihi(tarih(q, "EVLILIKTAR"));
        c->SetOzelTarih(tarih(q, "OZELTAR"));
        notAta(*c, q);
        ozel.Ata(*c, q);
        adresAta(*c, adres, metin(q, "IL"), metin(q, "ILCE"));
        QSqlQuery s = sorgu(FDb, QStringLiteral("SELECT SUBEADI, GLNNO FROM kalmora_fb.SUBE WHERE DEPOID = ? ORDER BY ID"),
                            {c->FbId()});
        while (s.next())
            c->Subeler().Add(std::make_unique<TCariSube>(c, s.value(0).toString(), s.value(1).toString()));
        KartiKaydet(service, c, q.value(QStringLiteral("BAKIYE")));
    });
}

void TDataAktarim::KurumAktar()
{
    AdimBasligiGoster(QStringLiteral("Kurum"));
    const QString sql = QStringLiteral(
        "SELECT K.ID, C.HESKODU AS KODU, C.HESUNVANI AS ADI, C.YETKILI, C.GLNNO, C.VERDAIRESI AS VERGI_DAIRESI, "
        "C.VERNOSU AS VERGI_NOSU, C.ADRES1 AS ADRES_1, C.ADRES2 AS ADRES_2, C.ILCE, C.IL, C.POSTAKODU, C.MODEM AS GSM, "
        "C.TELEFON1 AS TELEFON_1, C.TELEFON2 AS TELEFON_2, C.FAX, C.DURUM, %1, %2, "
        "K.SAYMANLIKKODU AS SAYMANLIK, K.SOZLESMETARIHI AS SOZLESME_TARIHI, K.MERKEZKODU AS MERKEZ_KODU, K.ILKODU AS IL_KODU, "
        "K.ILCEKODU AS ILCE_KODU, K.ECZANEKODU AS ECZANE_KODU, K.CALISANIZAHI AS CALISAN_IZAHI, K.EMEKLIIZAHI AS EMEKLI_IZAHI, "
        "K.ILACKURUMAINDIRIM AS ILAC_KURUMA_INDIRIM, K.ILACCALHASKATPAYI AS ILAC_CALISAN_HKP, K.ILACEMKHASKATPAYI AS ILAC_EMEKLI_HKP, "
        "K.OZELKURUMAINDIRIM AS OZEL_KURUMA_INDIRIM, K.OZELCALHASKATPAYI AS OZEL_CALISAN_HKP, K.OZELEMKHASKATPAYI AS OZEL_EMEKLI_HKP, "
        "K.ISKURUNDEN AS KAMU_INDIRIM, K.DOKITHFIYATI AS DOK_KURUM_FIYAT, K.UCUZMUADIL AS UCUZ_MUADIL, "
        "K.HAREKETIYUVARLA AS HAREKETI_YUVARLA, K.FIYATFARKI_KURUMDAN AS FFKURUMDAN_AL, K.KRMFIYYUVTIPI AS KRM_FIY_YUV_YIPI, "
        "K.HKPYUVTIPI AS HKPYUV_TIPI, K.FATURAHESABIOZET AS FATURA_HESABI_OZET, K.FATURADAKDVAYRIMI AS FATURADA_KDVAYRIMI, "
        "K.FATURAYUVARLA AS FATURA_YUVARLA, K.FATURADAKDVTUTARI AS FATURADA_KDVTUTARI, K.FATITHISKDETAYI AS FAT_ITH_ISK_DETAYI, "
        "K.DOKUMDESIRALAMATIPI AS DOKUM_SIRALAMA_TIPI, K.FATMAXRECSAYISI AS FATURA_MAX_REC_SAYISI, "
        "K.RECKAYITDEFTERI AS REC_KAYIT_DEFTERI, K.RECFIYATKONTROLU AS REC_FIYAT_KONTROLU, K.ISGETNRMREC AS IS_GET_NRM_REC, "
        "K.RECKAYITGUNU AS REC_KAYIT_GUNU, K.HASTATIPI AS HASTA_TIPI, K.TAHMINIODEMESURESI AS TAH_ODEME_SURESI, "
        "K.HKPTAHMINIODEMESURESI AS HKPTAH_ODEME_SURESI, K.NOTLAR, K.CARIKARTID, %3, %4, %5, %6 "
        "FROM kalmora_fb.KURUM K LEFT JOIN kalmora_fb.CARI C ON C.ID = K.CARIKARTID ORDER BY K.ID")
        .arg(grupAdi("C", "EMAILID", "EMAIL"), grupAdi("C", "WEBID", "WEB"), grupAdi("K", "KURUMOZELGRUP1ID", "OZEL_GRUP_1"),
             grupAdi("K", "KURUMOZELGRUP2ID", "OZEL_GRUP_2"), grupAdi("K", "KURUMOZELGRUP3ID", "OZEL_GRUP_3"),
             bakiye("K.CARIKARTID"));
    TKurumServiceEx service(*FManager);
    TUlkeSehirIlceSemtMahalleService adres(*FManager);
    TOzelGruplar<TKurumOzelGrup1Service, TKurumOzelGrup2Service, TKurumOzelGrup3Service> ozel(*FManager);

    QSqlQuery q = sorgu(FDb, sql);
    KartSatirlariniAktar(q, [&] {
        service.New();
        TKurum *k = service.Entity();
        k->SetFbId(tam(q, "ID"));
        k->SetKod(kirp(q, "KODU"));
        k->SetAdi(kirp(q, "ADI"));
        k->SetYetkili(kirp(q, "YETKILI"));
        k->SetSaymanlik(metin(q, "SAYMANLIK"));
        k->SetGLNNo(metin(q, "GLNNO"));
        k->SetSozlesmeTarihi(tarih(q, "SOZLESME_TARIHI"));
        k->SetMerkezKodu(metin(q, "MERKEZ_KODU"));
        k->SetIlKodu(metin(q, "IL_KODU"));
        k->SetIlceKodu(metin(q, "ILCE_KODU"));
        k->SetEczaneKodu(metin(q, "ECZANE_KODU"));
        k->SetVergiDairesi(metin(q, "VERGI_DAIRESI"));
        k->SetVergiNosu(metin(q, "VERGI_NOSU"));
        k->SetAdres1(metin(q, "ADRES_1"));
        k->SetAdres2(metin(q, "ADRES_2"));
        adresAta(*k, adres, metin(q, "IL"), metin(q, "ILCE"));
        k->SetPostakodu(metin(q, "POSTAKODU"));
        k->SetTelefon1(metin(q, "TELEFON_1"));
        k->SetTelefon2(metin(q, "TELEFON_2"));
        k->SetGsm(metin(q, "GSM"));
        k->SetFax(metin(q, "FAX"));
        k->SetEmail(metin(q, "EMAIL"));
        k->SetWebAdresi(metin(q, "WEB"));
        k->SetCalisanIzahi(metin(q, "CALISAN_IZAHI"));
        k->SetEmekliIzahi(metin(q, "EMEKLI_IZAHI"));
        k->SetIlacKurumaIndirim(tutar(q, "ILAC_KURUMA_INDIRIM"));
        k->SetIlacCalisanHKP(tutar(q, "ILAC_CALISAN_HKP"));
        k->SetIlacEmekliHKP(tutar(q, "ILAC_EMEKLI_HKP"));
        k->SetOzelKurumaIndirim(tutar(q, "OZEL_KURUMA_INDIRIM"));
        k->SetOzelCalisanHKP(tutar(q, "OZEL_CALISAN_HKP"));
        // Its decimals kept like the five rates above: a rate is not rounded away.
        k->SetOzelEmekliHKP(tutar(q, "OZEL_EMEKLI_HKP"));
        k->SetHizmetBedeliAlinsin(false);
        k->SetHizmetBedeli(0);
        k->SetHizmetBedeliKdv(0);
        k->SetKamuIndirim(bir(q, "KAMU_INDIRIM"));
        k->SetDokKurumFiyat(bir(q, "DOK_KURUM_FIYAT"));
        k->SetUcuzMuadil(bir(q, "UCUZ_MUADIL"));
        k->SetHareketiYuvarla(bir(q, "HAREKETI_YUVARLA"));
        k->SetFFKurumdanAl(bir(q, "FFKURUMDAN_AL"));
        k->SetKrmFiyYuvTipi(yuvarlamaTipi(tam(q, "KRM_FIY_YUV_YIPI")));
        k->SetHKPYuvTipi(yuvarlamaTipi(tam(q, "HKPYUV_TIPI")));
        k->SetFaturaHesabiOzet(bir(q, "FATURA_HESABI_OZET"));
        k->SetFaturadaKDVAyrimi(bir(q, "FATURADA_KDVAYRIMI"));
        k->SetFaturaYuvarla(bir(q, "FATURA_YUVARLA"));
        k->SetFaturaRecBilgisi(false);
        k->SetFaturadaKDVTutari(bir(q, "FATURADA_KDVTUTARI"));
        k->SetFatIthIskDetayi(bir(q, "FAT_ITH_ISK_DETAYI"));
        k->SetDokumSiralamaTipi(bilgiSirasi(tam(q, "DOKUM_SIRALAMA_TIPI")));
        k->SetFatMaxRecSayisi(tam(q, "FATURA_MAX_REC_SAYISI"));
        k->SetRecKayitDefteri(bir(q, "REC_KAYIT_DEFTERI"));
        k->SetRecFiyatKontrolu(bir(q, "REC_FIYAT_KONTROLU"));
        k->SetIsGetNrmRec(bir(q, "IS_GET_NRM_REC"));
        k->SetRecKayitGunu(tam(q, "REC_KAYIT_GUNU"));
        k->SetHastaTipi(hastaTipi(tam(q, "HASTA_TIPI")));
        k->SetTahOdemeSuresi(tam(q, "TAH_ODEME_SURESI"));
        k->SetHKPTahOdemeSuresi(tam(q, "HKPTAH_ODEME_SURESI"));
        k->SetRecArkDokKDVHesDetay(false);
        k->SetRecKarekodGoster(false);
        notAta(*k, q);
        ozel.Ata(*k, q);
        k->SetDurum(bir(q, "DURUM"));
        KartiKaydet(service, k, q.value(QStringLiteral("BAKIYE")));
    });
}

namespace {

// "AHMET CAN YILMAZ": first word the name, the rest the surname; the first
// occurrence of the name word comes out of the rest.
void adSoyadAyir(const QString &aUnvan, const QString &aKod, QString &aAdi, QString &aSoyadi)
{
    const QString t = aUnvan.trimmed();
    const QStringList kelimeler = t.split(u' ', Qt::SkipEmptyParts);
    aSoyadi.clear();
    if (kelimeler.isEmpty()) {
        aAdi = aKod;
    } else if (kelimeler.size() == 1) {
        aAdi = t;
    } else {
        aAdi = kelimeler.first();
        QString kalan = t;
        kalan.remove(kalan.indexOf(aAdi, 0, Qt::CaseInsensitive), aAdi.size());
        aSoyadi = kalan.trimmed();
    }
}

} // namespace

void TDataAktarim::HastaKartsizCariAktar()
{
    AdimBasligiGoster(QStringLiteral("Hasta"));
    // A patient account none of whose patients is named in its title (or
    // that has no patient at all) becomes a patient card of its own, the
    // head of its family.
    QSqlQuery q = sorgu(FDb, QStringLiteral("SELECT %1 FROM kalmora_fb.CARI C WHERE coalesce(C.CARIHESAPTIPI, 0) = 0 "
                                            "AND NOT EXISTS (SELECT 1 FROM kalmora_fb.HASTA H WHERE H.CARIKARTID = C.ID "
                                            "AND position(upper(coalesce(H.ADI, '')) IN upper(coalesce(C.HESUNVANI, ''))) > 0 "
                                            "AND coalesce(H.ADI, '') <> '') ORDER BY C.ID")
                                 .arg(cariKolonlari()));
    THastaServiceEx service(*FManager);
    TUlkeSehirIlceSemtMahalleService adres(*FManager);
    TOzelGruplar<THastaOzelGrup1Service, THastaOzelGrup2Service, THastaOzelGrup3Service> ozel(*FManager);
    KartSatirlariniAktar(q, [&] {
        service.New();
        THasta *h = service.Entity();
        if (!metin(q, "HESKODU").trimmed().isEmpty())
            h->SetKod(metin(q, "HESKODU"));
        QString adi, soyadi;
        adSoyadAyir(metin(q, "HESUNVANI"), h->Kod(), adi, soyadi);
        h->SetAdi(adi);
        h->SetSoyadi(soyadi);
        // The old id is an account's, not a patient's: kept off the card so
        // that nothing looking a patient up by old id finds this one.
        h->SetFbId(0);
        h->SetRapIlacBitTar(true);
        h->SetDogumTarihi(tarih(q, "DOGUMTAR"));
        h->SetEvlilikTarihi(tarih(q, "EVLILIKTAR"));
        h->SetOzelTarih(tarih(q, "OZELTAR"));
        h->SetAdres1(metin(q, "ADRES1"));
        h->SetAdres2(metin(q, "ADRES2"));
        adresAta(*h, adres, metin(q, "IL"), metin(q, "ILCE"));
        h->SetPostakodu(metin(q, "POSTAKODU"));
        h->SetGsm(metin(q, "MODEM"));
        h->SetTelefon1(metin(q, "TELEFON1"));
        h->SetTelefon2(metin(q, "TELEFON2"));
        h->SetHastaTipi(htipDiger);
        notAta(*h, q);
        ozel.Ata(*h, q);
        service.Save();
        FAileReisiList.insert(tam(q, "ID"), h->Id());
        CariBakiyeAktar(h, q.value(QStringLiteral("BAKIYE")));
        birak(service, h);
    });
}

void TDataAktarim::HastaAktar()
{
    AdimBasligiGoster(QStringLiteral("Hasta"));
    // Per account, the patient whose name stands latest in its title first,
    // those not named in it last: the first patient of an account heads
    // its family.
    const QString sql = QStringLiteral(
        "SELECT H.ID, H.CARIKARTID, H.TCKIMNO, H.KODU, H.ADI, H.SADI, H.RAPILACBITTARGIRIS, H.DOGUMTAR, H.EVLILIKTAR, H.OZELTAR, "
        "H.ADRES1, H.ADRES2, H.ILCE, H.IL, H.POSTAKODU, H.GSM, H.GSM2, H.TELEFON1, H.TELEFON2, H.HASTATIPI, H.DURUM AS DURUMKODU, "
        "H.SICIL_TAHSISNO, H.NOTLAR, H.ERECETENO, H.TESLIMTC, "
        "(SELECT KC.HESKODU FROM kalmora_fb.KURUM K JOIN kalmora_fb.CARI KC ON KC.ID = K.CARIKARTID WHERE K.ID = H.KURUMKARTID) AS KURUMKODU, "
        "%1, %2, %3, %4, "
        "(SELECT coalesce(sum(SH.RAFAGIRENCIKAN), 0) FROM kalmora_fb.STOKHAR SH WHERE SH.ISLEMYERI = 27 AND SH.CARIKARTID = H.ID) AS BORCILACMEVCUT "
        "FROM kalmora_fb.HASTA H LEFT JOIN kalmora_fb.CARI C ON C.ID = H.CARIKARTID "
        "ORDER BY H.CARIKARTID, coalesce(position(upper(H.ADI) IN upper(C.HESUNVANI)), 0) DESC, "
        "coalesce(position(upper(H.SADI) IN upper(C.HESUNVANI)), 1000) DESC, H.ID")
        .arg(grupAdi("H", "HASTAOZELGRUP1ID", "OZEL_GRUP_1"), grupAdi("H", "HASTAOZELGRUP2ID", "OZEL_GRUP_2"),
             grupAdi("H", "HASTAOZELGRUP3ID", "OZEL_GRUP_3"), bakiye("H.CARIKARTID"));
    THastaServiceEx service(*FManager);
    TUlkeSehirIlceSemtMahalleService adres(*FManager);
    TOzelGruplar<THastaOzelGrup1Service, THastaOzelGrup2Service, THastaOzelGrup3Service> ozel(*FManager);
    // Institutions by code, the first of a shared code.
    QHash<QString, int> kurumlar;
    {
        QSqlQuery k = sorgu(FDb, QStringLiteral("SELECT k.CARI_ID, b.KOD FROM KURUM k JOIN CARIBASE b ON b.ID = k.CARI_ID ORDER BY k.CARI_ID"));
        while (k.next())
            if (!kurumlar.contains(k.value(1).toString()))
                kurumlar.insert(k.value(1).toString(), k.value(0).toInt());
    }

    QSqlQuery q = sorgu(FDb, sql);
    TBorcIlacAktarimi borcIlaclar(FDb, *FManager, StokHaritasi());
    KartSatirlariniAktar(q, [&] {
        service.New();
        THasta *h = service.Entity();
        if (!kirp(q, "KODU").isEmpty())
            h->SetKod(kirp(q, "KODU"));
        h->SetFbId(tam(q, "ID"));
        h->SetTcKimlikNo(metin(q, "TCKIMNO"));
        h->SetAdi(kirp(q, "ADI"));
        h->SetSoyadi(kirp(q, "SADI"));
        h->SetRapIlacBitTar(bir(q, "RAPILACBITTARGIRIS"));
        h->SetDogumTarihi(tarih(q, "DOGUMTAR"));
        h->SetEvlilikTarihi(tarih(q, "EVLILIKTAR"));
        h->SetOzelTarih(tarih(q, "OZELTAR"));
        h->SetAdres1(metin(q, "ADRES1"));
        h->SetAdres2(metin(q, "ADRES2"));
        adresAta(*h, adres, metin(q, "IL"), metin(q, "ILCE"));
        h->SetPostakodu(metin(q, "POSTAKODU"));
        h->SetGsm(metin(q, "GSM"));
        h->SetGsm2(metin(q, "GSM2"));
        h->SetTelefon1(metin(q, "TELEFON1"));
        h->SetTelefon2(metin(q, "TELEFON2"));
        h->SetHastaTipi(hastaTipi(tam(q, "HASTATIPI")));
        h->SetSicilNo(metin(q, "SICIL_TAHSISNO"));
        h->SetEReceteNo(metin(q, "ERECETENO").toUtf8());
        h->SetTeslimTc(metin(q, "TESLIMTC").toUtf8());
        notAta(*h, q);
        const QString kurumKodu = metin(q, "KURUMKODU");
        if (!kurumKodu.isEmpty()) {
            const int kurumId = kurumlar.value(kurumKodu);
            h->SetKurum(kurumId > 0 ? service.KurumService().GetById(kurumId) : nullptr);
        }
        ozel.Ata(*h, q);
        const int hesap = tam(q, "CARIKARTID");
        if (hesap > 0 && FAileReisiList.contains(hesap))
            h->SetAileReisi(service.GetById(FAileReisiList.value(hesap)));
        h->SetDurum(bir(q, "DURUMKODU"));
        service.Save();
        // The family's balance stays with its head.
        if (!h->AileReisi())
            CariBakiyeAktar(h, q.value(QStringLiteral("BAKIYE")));
        // The drugs the patient still owes, as one owed-drug document.
        borcIlaclar.BorcIlacAktar(h->Id(), tam(q, "ID"), q.value(QStringLiteral("BORCILACMEVCUT")).toDouble(),
                                  FAktarimTarihi);
        if (hesap > 0 && !FAileReisiList.contains(hesap))
            FAileReisiList.insert(hesap, h->Id());
        birak(service, h);
    });
    AddSorunluBorcIlaclar(borcIlaclar.Sorunlar());
}

void TDataAktarim::AyniKodaSahipCarileriDuzenle()
{
    AdimBasligiGoster(QStringLiteral("Aynı Kodlu Kartlar"));
    // Cards of the run (an old id, or an account turned into a patient) whose
    // code is shared take their own id; cards the database had keep theirs.
    QStringList reisler;
    for (const int id : std::as_const(FAileReisiList))
        reisler << QString::number(id);
    QSqlQuery q(FDb);
    q.prepare(QStringLiteral("UPDATE CARIBASE SET KOD = ID::text WHERE (FB_ID > 0 OR ID = ANY (string_to_array(?, ',')::int[])) "
                             "AND KOD IN (SELECT KOD FROM CARIBASE GROUP BY KOD HAVING count(KOD) > 1)"));
    q.addBindValue(reisler.join(u','));
    if (!q.exec())
        throw Exception(q.lastError().text());
    if (q.numRowsAffected() > 0)
        AddLog(QStringLiteral("Kodu birden çok kartta olan %1 kartın kodu kendi numarası yapıldı.").arg(q.numRowsAffected()));
    FManager->Clear(); // the cards held in memory had the old codes
}

void TDataAktarim::DefKurumTanimla()
{
    TKurumServiceEx service(*FManager);
    const QString gln = QStringLiteral("8680001001774");
    if (sayi(FDb, QStringLiteral("SELECT count(*) FROM KURUM k JOIN CARIBASE b ON b.ID = k.CARI_ID WHERE k.SAYMANLIK = ? OR b.KOD = 'GOK'"),
             {gln}))
        return;
    service.New();
    TKurum *k = service.Entity();
    k->SetKod(QStringLiteral("GOK"));
    k->SetAdi(QStringLiteral("GERİ ÖDEME"));
    k->SetGLNNo(gln);
    service.Save();
}
