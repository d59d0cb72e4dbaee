#include "prescription/ReceteDokum.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "data/Doktor.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/Recete.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "prescription/KurumService.h"
#include "prescription/ReceteService.h"

#include <QHash>
#include <functional>

QVariant THRD_ReceteAltBilgiItemDto::Value(const QString &aAd) const
{
    if (aAd == QLatin1String("MuafTutar"))
        return MuafTutar;
    const QStringList parca = aAd.split(QLatin1Char('_'));
    if (parca.size() < 2 || parca.size() > 3)
        return {};
    static const QHash<QString, TGrup THRD_ReceteAltBilgiItemDto::*> gruplar{
        {QStringLiteral("Calisan"), &THRD_ReceteAltBilgiItemDto::Calisan},
        {QStringLiteral("Emekli"), &THRD_ReceteAltBilgiItemDto::Emekli},
        {QStringLiteral("Yatan"), &THRD_ReceteAltBilgiItemDto::Yatan},
        {QStringLiteral("Raporlu"), &THRD_ReceteAltBilgiItemDto::Raporlu},
        {QStringLiteral("Diger"), &THRD_ReceteAltBilgiItemDto::Diger}};
    static const QHash<QString, TDegerler TGrup::*> altlar{{QStringLiteral("Ilac"), &TGrup::Ilac},
                                                          {QStringLiteral("OKP"), &TGrup::OKP},
                                                          {QStringLiteral("BKO"), &TGrup::BKO}};
    static const QHash<QString, double TDegerler::*> alanlar{
        {QStringLiteral("ToplamTutar"), &TDegerler::ToplamTutar},
        {QStringLiteral("FiyatFarki"), &TDegerler::FiyatFarki},
        {QStringLiteral("EczIskontoOrani"), &TDegerler::EczIskontoOrani},
        {QStringLiteral("EczIskontoTutar"), &TDegerler::EczIskontoTutar},
        {QStringLiteral("HastaKatPayiOrani"), &TDegerler::HastaKatPayiOrani},
        {QStringLiteral("HastaKatPayiTutar"), &TDegerler::HastaKatPayiTutar},
        {QStringLiteral("OdenecekTutar"), &TDegerler::OdenecekTutar}};
    if (!gruplar.contains(parca[0]) || !alanlar.contains(parca.last()))
        return {};
    const TGrup &g = this->*gruplar.value(parca[0]);
    if (parca.size() == 2)
        return g.Toplam.*alanlar.value(parca[1]);
    if (!altlar.contains(parca[1]))
        return {};
    return (g.*altlar.value(parca[1])).*alanlar.value(parca[2]);
}

namespace RecDokumTools {

namespace {

// The service prices in print mode with the prescription as its current one.
class TGecerliRecete {
public:
    TGecerliRecete(TReceteService &aService, TRecete *aRecete) : FService(aService), FOnceki(aService.Entity())
    {
        if (aRecete == FOnceki)
            return;
        // An unsaved prescription being edited is not given up for a
        // print-out; an empty new buffer is let go.
        if (FOnceki && !FService.ObjectManager().IsAttached(FOnceki)) {
            if (!FOnceki->StokHareketleri().Items().isEmpty())
                throw Exception(QStringLiteral("Önce reçeteyi kaydediniz."));
            FOnceki = nullptr;
        }
        FService.SetEntity(aRecete);
        FDegisti = true;
    }
    ~TGecerliRecete()
    {
        if (FDegisti)
            FService.SetEntity(FOnceki);
    }

private:
    TReceteService &FService;
    TRecete *FOnceki;
    bool FDegisti = false;
};

TStokHareketiDto satirKaydi(const TStokHareket &h)
{
    TStokHareketiDto d;
    d.StokId = h.Stok() ? h.Stok()->Id() : 0;
    d.Fiyat = h.Fiyat();
    d.BrutFiyat = h.BrutFiyat();
    d.KurumFiyat = h.KurumFiyat();
    d.Miktar = h.Miktar();
    d.RaporluIlac = h.RaporluIlac();
    d.FiyatFarki = h.FiyatFarki();
    d.KdvOrani = h.KdvOrani();
    d.KdvTutari = h.KdvTutari();
    d.IlacKatPayiOrani = h.IlacKatPayiOrani();
    return d;
}

THRD_ReceteAltBilgiItemDto::TGrup *grup(THRD_ReceteAltBilgiItemDto &a, const TRecete &r, bool aRaporlu)
{
    if (r.ReceteAltTuru() == raltturYatan)
        return &a.Yatan;
    if (aRaporlu)
        return &a.Raporlu;
    switch (r.RecHastaTipi()) {
    case htipCalisan:
        return &a.Calisan;
    case htipEmekli:
        return &a.Emekli;
    case htipDiger:
        return &a.Diger;
    default:
        return nullptr;
    }
}

QString yakinlik(TYakinlik y)
{
    switch (y) {
    case yknKendisi:
        return QStringLiteral("Kendisi");
    case yknYakini:
        return QStringLiteral("Yakını");
    case yknDiger:
        return QStringLiteral("Diğer");
    default:
        return QStringLiteral("Hepsi");
    }
}

} // namespace

TRDOK_UstBilgilerDto UstBilgiGetir(const TEczaneParametreleri &p, const TRecete *aRecete)
{
    TRDOK_UstBilgilerDto u;
    u.EczaciAdiSoyadi = p.EczaciAdi + QLatin1Char(' ') + p.EczaciSoyadi;
    u.EczaneAdi = p.EczaneAdi;
    u.EczaneVergiDairesiNo = p.VerDairesi + QStringLiteral(" / ") + p.VerNosu;
    u.GlnNo = p.GLN;
    u.Adres1 = p.Adres1;
    u.Adres2 = p.Adres2;
    u.Sehir = p.Il;
    u.Ilce = p.Ilce;
    if (!aRecete)
        return u;
    if (const THasta *h = aRecete->Hasta())
        u.SicilNo = h->SicilNo();
    u.ReceteSutunIzah1 = aRecete->SutunIzah1();
    u.ReceteSutunIzah2 = aRecete->SutunIzah2();
    u.ReceteSutunIzah3 = aRecete->SutunIzah3();
    if (const TKurum *k = aRecete->Kurum()) {
        u.SicilNoGoster = k->SicilNoGoster();
        u.FiyatFarkiKurumdanAl = k->FFKurumdanAl();
        u.KamuIndirim = k->KamuIndirim();
        u.KurumSutunIzah1 = k->SutunIzah1();
        u.KurumSutunIzah2 = k->SutunIzah2();
        u.KurumSutunIzah3 = k->SutunIzah3();
        u.HKPHesTipi = int(k->HKPHesTipi());
    }
    return u;
}

void HesapliReceteDokumOnYukle(TReceteService &aReceteService, const QList<TRecete *> &aReceteler)
{
    kalmora::orm::ObjectManager &m = aReceteService.ObjectManager();
    QList<TRecete *> kayitli;
    for (TRecete *r : aReceteler)
        if (r && m.IsAttached(r))
            kayitli << r;
    if (kayitli.isEmpty())
        return;
    for (const char *ad : {"Kurum", "Hasta", "Doktor", "Ulke"})
        m.LoadReferences(kayitli, QString::fromLatin1(ad));
    m.LoadLists(kayitli, QStringLiteral("StokHareketleri"));
    QList<TStokHareket *> satirlar;
    for (TRecete *r : std::as_const(kayitli))
        satirlar += r->StokHareketleri().Items();
    m.LoadReferences(satirlar, QStringLiteral("Stok"));
}

void HesapliReceteDokum_AltBilgi(TReceteService &aReceteService, TRecete *aRecete,
                                 std::vector<THRD_ReceteHareketItemDto> &aReceteHareketListesi,
                                 THRD_ReceteAltBilgiItemDto &a, std::vector<THRD_ReceteKDVItemDto> *aReceteAltKDVList)
{
    if (!aRecete)
        return;
    TGecerliRecete gecerli(aReceteService, aRecete);
    const TKurum *kurum = aRecete->Kurum();
    const bool ffKurumdan = kurum && kurum->FFKurumdanAl();
    const QList<TStokHareket *> satirlar = aRecete->StokHareketleri().Items();
    double muaf = 0;
    if (aRecete->SgkRecetesi()) {
        bool raporlu = false;
        for (TStokHareket *h : satirlar) {
            TStokHareketiDto d = satirKaydi(*h);
            aReceteService.SatirHesapla(d, h->Stok(), true);
            aReceteHareketListesi.push_back({h->Stok() ? h->Stok()->UrunAdi() : QString(), h->Miktar(), h->BrutFiyat(),
                                             h->KurumFiyat(), d.Tutar, h->FiyatFarki(), 0, aRecete->Id(),
                                             aRecete->IslemNo()});
            if (h->RaporluIlac()) {
                muaf += h->KurumFiyat() * h->Miktar();
                raporlu = true;
            }
        }
        if (!satirlar.isEmpty())
            a.MuafTutar = muaf;
        if (THRD_ReceteAltBilgiItemDto::TGrup *g = grup(a, *aRecete, raporlu)) {
            g->Toplam.ToplamTutar += aRecete->RecBrutToplam() + (ffKurumdan ? aRecete->FiyatFarkiToplam() : 0);
            g->Toplam.EczIskontoTutar += aRecete->EczIskontoToplam();
            g->Toplam.HastaKatPayiTutar += aRecete->IlacKatPayiToplam();
            g->Toplam.OdenecekTutar += aRecete->OdenecekTutar();
        }
        return;
    }
    for (TStokHareket *h : satirlar) {
        TStok *stok = h->Stok();
        TStokHareketiDto d = satirKaydi(*h);
        aReceteService.SatirHesapla(d, stok, true);
        THRD_ReceteHareketItemDto item{stok ? stok->UrunAdi() : QString(), h->Miktar(), h->BrutFiyat(), h->KurumFiyat(),
                                       d.BrutTutar, h->FiyatFarki(), 0, aRecete->Id(), aRecete->IslemNo()};
        if (kurum && kurum->KamuIndirim())
            item.IthIndirim = h->IskontoTutar2();
        aReceteHareketListesi.push_back(item);
        if (kurum && !kurum->KamuIndirim())
            d.Tutar = h->Tutar();
        if (h->RaporluIlac())
            muaf += h->KurumFiyat() * h->Miktar();
        if (aReceteAltKDVList) {
            auto it = std::find_if(aReceteAltKDVList->begin(), aReceteAltKDVList->end(),
                                   [&](const THRD_ReceteKDVItemDto &k) { return k.KDVOrani == d.KdvOrani; });
            if (it != aReceteAltKDVList->end())
                it->KDVTutar += d.KdvTutari;
            else
                aReceteAltKDVList->push_back({d.KdvOrani, d.KdvTutari});
        }
        const double ff = ffKurumdan ? d.FiyatFarki : 0;
        THRD_ReceteAltBilgiItemDto::TGrup *g = grup(a, *aRecete, h->RaporluIlac());
        if (!g)
            continue;
        const auto ekle = [&](THRD_ReceteAltBilgiItemDto::TDegerler &v) {
            v.FiyatFarki += ff;
            v.ToplamTutar += d.Tutar;
            v.EczIskontoOrani = d.EczIskontoOrani;
            v.EczIskontoTutar += d.EczIskontoTutari;
            v.HastaKatPayiOrani = d.IlacKatPayiOrani;
            v.HastaKatPayiTutar += d.IlacKatPayiTutari;
        };
        ekle(g->Toplam);
        switch (stok ? stok->ReceteHesapTipi() : rhtHepsi) {
        case rhtIlac:
            ekle(g->Ilac);
            break;
        case rhtOzelKatilimPayli:
            ekle(g->OKP);
            break;
        case rhtBedeliniKurumOdeyecek:
            ekle(g->BKO);
            break;
        default:
            break;
        }
    }
    if (!satirlar.isEmpty())
        a.MuafTutar = muaf;
}

void ReceteArkasiDokum(TReceteService &aReceteService, TRecete *aRecete,
                       std::vector<TRArkasi_ReceteItemDto> &aReceteListesi,
                       std::vector<TRArkasi_ReceteSeriItemDto> &aSeriListesi)
{
    aReceteListesi.clear();
    aSeriListesi.clear();
    if (!aRecete)
        return;
    TGecerliRecete gecerli(aReceteService, aRecete);
    TKurum *kurum = aRecete->Kurum();
    const bool provizyonsuz = TKurumService::ProvizyonsuzKurum(kurum);
    const QList<TStokHareket *> satirlar = aRecete->StokHareketleri().Items();
    int raporlu = 0, raporsuz = 0, muadil = 0;
    for (const TStokHareket *h : satirlar) {
        (h->RaporluIlac() ? raporlu : raporsuz) += 1;
        if (h->RecYazilanStok())
            ++muadil;
    }
    std::vector<TRArkasi_ReceteItemDto> raporsuzlar;
    for (TStokHareket *h : satirlar) {
        TStok *stok = h->Stok();
        TRArkasi_ReceteItemDto r;
        r.ReceteId = aRecete->Id();
        r.IslemNo = aRecete->IslemNo();
        r.TCKimlikNo = aRecete->HastaTCNo();
        r.ProvizyonsuzKurum = provizyonsuz;
        if (kurum) {
            r.KurumAdi = kurum->Adi();
            r.KarekodlarGorunsun = kurum->RecKarekodGoster();
        }
        if (const THasta *hasta = aRecete->Hasta()) {
            r.HastaAdi = hasta->Adi();
            r.HastaSAdi = hasta->Soyadi();
        }
        // The rates the prescription kept at its save, for its own patient
        // type (not the card's, which may have changed since).
        if (kurum) {
            r.IlacKatilimPayiOrani_Ilac = aRecete->IlacHastaKatilimPayi();
            r.IlacKatilimPayiOrani_OKP = aRecete->OKPHastaKatilimPayi();
            r.IlacKatilimPayiOrani_BKO = aRecete->IlacHastaKatilimPayi();
        }
        if (const TDoktor *dr = aRecete->Doktor()) {
            r.DoktorAdi = dr->Adi();
            r.DoktorSAdi = dr->Soyadi();
        }
        r.DefterNo = aRecete->DefterNo();
        r.ReceteTarihi = aRecete->ReceteTarihi();
        r.Yakinlik = yakinlik(aRecete->TeslimYakinlik());
        r.TeslimTCNo = aRecete->TeslimTCNo();
        r.TeslimAlan = aRecete->TeslimAdiSoyadi();
        r.Raporlu = aRecete->Raporlu();
        r.EczIskontoToplam = aRecete->EczIskontoToplam();
        r.FiyatFarki = aRecete->FiyatFarkiToplam();
        r.IlacKatPayiToplam = aRecete->IlacKatPayiToplam();
        r.ReceteBrutToplam = aRecete->RecBrutToplam();
        r.SGKRecetesi = aRecete->SgkRecetesi();
        r.CetasRecetesi = aRecete->CetasRecetesi();
        r.ITSBildirim = aRecete->ItsBildirim();
        r.OdenecekTutar = aRecete->OdenecekTutar();
        r.ReceteTutari = aRecete->RecBrutToplam() + (kurum && kurum->FFKurumdanAl() ? aRecete->FiyatFarkiToplam() : 0);
        r.KDV8 = aRecete->RecKDV8();
        r.KDV18 = aRecete->RecKDV18();
        if (kurum) {
            r.EczIskontoOrani_Ilac = aRecete->IlacKurumaIndirim();
            r.EczIskontoOrani_OKP = aRecete->OKPKurumaIndirim();
        }
        r.KalemSayisi = int(satirlar.size());
        r.RaporluIlacSayisi = raporlu;
        r.RaporsuzIlacSayisi = raporsuz;
        r.MuadilSayisi = muadil;

        r.Har_Doz = QString::number(h->KullanimMiktar()) + QLatin1Char('x') + QString::number(h->KullanimDozu());
        r.Har_UrunAdi = stok ? stok->UrunAdi() : QString();
        r.Har_Miktar = h->Miktar();
        r.Har_Fiyat = h->BrutFiyat();
        r.Har_KurumFiyati = h->KurumFiyat();
        TStokHareketiDto d = satirKaydi(*h);
        aReceteService.SatirHesapla(d, stok, true);
        r.Har_Tutar = d.Tutar;
        r.Har_FiyatFarki = h->FiyatFarki();
        r.HarID = h->Id();
        r.Har_ReceteId = aRecete->Id();
        r.Har_RecIslemNo = aRecete->IslemNo();
        r.Har_RaporluIlac = h->RaporluIlac();
        r.IlacMiktari = h->Miktar();
        r.Har_KDVOrani = h->KdvOrani();
        r.Har_KamuIndirimi = stok ? stok->KamuIndirimi() : 0;
        r.Har_KurumIndirimi = kurum ? kurum->IlacKurumaIndirim() : 0;
        if (const TStok *yazilan = h->RecYazilanStok())
            r.Har_MuadilUrunAdi = yazilan->UrunAdi();
        const double tutar = provizyonsuz ? Tools::RoundDecimal(h->BrutFiyat() * h->Miktar(), 2)
                             : kurum && kurum->DokKurumFiyat() ? Tools::RoundDecimal(h->Miktar() * h->KurumFiyat(), 2)
                                                               : Tools::RoundDecimal(h->BrutFiyat() * h->Miktar(), 2);
        switch (stok ? stok->ReceteHesapTipi() : rhtHepsi) {
        case rhtOzelKatilimPayli:
            r.Har_Tutar_OKP = tutar;
            r.Har_EczIskontoOrani_OKP = h->EczIskontoOrani();
            r.Har_EczIskontoTutar_OKP = h->EczIskontoTutari();
            r.Har_IlacKatilimPayiOrani_OKP = h->IlacKatPayiOrani();
            r.Har_IlacKatilimPayi_OKP = h->IlacKatPayiTutari();
            r.Har_FiyatFarki_OKP = aRecete->SgkRecetesi() ? 0 : h->FiyatFarki();
            r.Har_KurumIndirimi = kurum ? kurum->OzelKurumaIndirim() : 0;
            break;
        case rhtBedeliniKurumOdeyecek:
            r.Har_Tutar_BKO = tutar;
            r.Har_EczIskontoOrani_BKO = h->EczIskontoOrani();
            r.Har_EczIskontoTutar_BKO = h->EczIskontoTutari();
            r.Har_IlacKatilimPayiOrani_BKO = h->IlacKatPayiOrani();
            r.Har_IlacKatilimPayi_BKO = h->IlacKatPayiTutari();
            r.Har_FiyatFarki_BKO = aRecete->SgkRecetesi() ? 0 : h->FiyatFarki();
            break;
        default:
            r.Har_Tutar_Ilac = tutar;
            r.Har_EczIskontoOrani_Ilac = h->EczIskontoOrani();
            r.Har_EczIskontoTutar_Ilac = h->EczIskontoTutari();
            r.Har_IlacKatilimPayiOrani_Ilac = h->IlacKatPayiOrani();
            r.Har_IlacKatilimPayi_Ilac = h->IlacKatPayiTutari();
            r.Har_FiyatFarki_Ilac = h->FiyatFarki();
            break;
        }
        r.Har_RaporDurumu = h->RaporluIlac() ? QStringLiteral("Rapor Dahili") : QStringLiteral("Rapor Harici");
        if (h->RaporluIlac())
            aReceteListesi.push_back(r);
        else
            raporsuzlar.push_back(r);
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items())
            if (const TSeriMiad *seri = s->SeriMiad())
                aSeriListesi.push_back({r.Har_UrunAdi,
                                        Tools::KarekodOlustur(seri->Barkod(), seri->SeriNo(), seri->PartiNo(),
                                                              Tools::DateToStrKarekodFormat(seri->MiadTarihi().date()),
                                                              QStringLiteral("-")),
                                        s->ITSBildirim() ? QStringLiteral("Evet") : QStringLiteral("Hayır")});
    }
    aReceteListesi.insert(aReceteListesi.end(), raporsuzlar.begin(), raporsuzlar.end());
}

} // namespace RecDokumTools
