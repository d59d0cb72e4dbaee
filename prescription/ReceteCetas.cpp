#include "prescription/ReceteCetas.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsGS1.h"
#include "data/Doktor.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/Recete.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "prescription/KurumService.h"
#include "prescription/ReceteService.h"

#include <cmath>

namespace ReceteCetas {

QString EksikAlanlar(bool aKurum, bool aHasta, bool aDoktor, const QString &aIslemNo)
{
    QString eksik;
    if (!aKurum)
        eksik += QStringLiteral("[Kurum]\r\n");
    if (!aHasta)
        eksik += QStringLiteral("[TC Kimlik]\r\n");
    if (!aDoktor)
        eksik += QStringLiteral("[Doktor]\r\n");
    if (aIslemNo.trimmed().isEmpty())
        eksik += QStringLiteral("[Reçete No]\r\n");
    return eksik.isEmpty() ? QString() : eksik + QStringLiteral("Boş Geçilemez !");
}

namespace {
QString periyotTipi(TPeriyot aPeriyot)
{
    switch (aPeriyot) {
    case pryHaftada: return QStringLiteral("HAFTA");
    case pryAyda: return QStringLiteral("AY");
    case pryYilda: return QStringLiteral("YIL");
    default: return QStringLiteral("GUN");
    }
}
} // namespace

TReqReceteDto Istek(TRecete &aRecete)
{
    TReqReceteDto r;
    r.OtomasyonId = 4;
    r.ReceteNo = aRecete.IslemNo();
    r.Rapor = aRecete.DevamRecetesi();
    if (const TDoktor *d = aRecete.Doktor())
        r.HekimAdSoyad = d->Adi() + QLatin1Char(' ') + d->Soyadi();
    if (const TKurum *k = aRecete.Kurum())
        r.Kurum = k->Adi();
    if (const THasta *h = aRecete.Hasta())
        r.Tckn = h->TcKimlikNo();
    r.ReceteTarih = aRecete.ReceteTarihi();
    for (TStokHareket *h : aRecete.StokHareketleri().Items()) {
        TReqReceteIlacDto l;
        const TStok *stok = h->Stok();
        const QString barkod = stok ? stok->Barkod1() : QString();
        l.Adet = int(std::trunc(h->Miktar()));
        l.PeriyotTipId = 1;
        l.PeriyotTipi = periyotTipi(h->Periyot());
        l.Periyot = int(std::trunc(h->PeriyotSayisi()));
        l.DozAdeti = int(std::trunc(h->KullanimMiktar()));
        l.DozMiktari = h->KullanimDozu();
        const TStok *yazilan = h->RecYazilanStok();
        l.ReceteBarkod = yazilan && !yazilan->Barkod1().isEmpty() ? yazilan->Barkod1() : barkod;
        l.Barkod = barkod;
        if (stok && !stok->Uts())
            for (TSeriMiadHareket *sh : h->SeriMiadHareketleri().Items()) {
                const TSeriMiad *s = sh->SeriMiad();
                if (!s)
                    continue;
                l.Barkod = s->Barkod();
                TReqReceteKarekodDto k;
                k.Karekod = Tools::KarekodOlustur(s->Barkod(), s->SeriNo(), s->PartiNo(),
                                                  s->MiadTarihi().date().toString(QStringLiteral("yyMMdd")), QString());
                k.ItsYanitKodu = k.ITSBildirimID = k.ITSYanit = aRecete.ItsBildirim();
                k.BildirimSekli = QStringLiteral("S");
                k.KontrolEdildi = true;
                l.ReceteKarekodDtoList.push_back(std::move(k));
            }
        r.ReceteIlacDtoList.push_back(std::move(l));
    }
    return r;
}

THukumluKartlari HukumluKartlari(TReceteService &aService, const TRespHukumluHakSahipligiDto &aHak,
                                  const QString &aTcKimlikNo)
{
    THukumluKartlari k;
    THasta *hasta = aService.HastaKartiBul(-1, aHak.HukumluAd.trimmed(), aHak.HukumluSoyad.trimmed(), aTcKimlikNo);
    k.Kurum = aService.KurumService().AddUpdateKurum(aService.GetKurumByCetasID(aHak.CezaEviId), aHak.CezaEvi.trimmed(),
                                                     CezaeviGLN, true, 0, aHak.CezaEviId);
    if (!k.Kurum)
        throw Exception(QStringLiteral("CETAS cezaevi bilgisi gelmedi; kurum kartı açılamadı."));
    k.Hasta = aService.AddUpdateHasta(hasta, aTcKimlikNo, aHak.HukumluAd.trimmed(), aHak.HukumluSoyad.trimmed(), {}, {},
                                      k.Kurum);
    if (!k.Hasta)
        throw Exception(QStringLiteral("CETAS hükümlünün adını vermedi; hasta kartı açılamadı."));
    return k;
}

void CalistirIsci(const QString &aBilgi, const std::function<void(ICetasService &)> &aIs)
{
    if (!*CetasIstemcisi::Factory)
        throw Exception(QStringLiteral("CETAS servisi kurulu değil!"));
    Tools::Interaction().RunJob(QStringLiteral("CETAS"), aBilgi, 0, false, [&](IProgress &) {
        const std::unique_ptr<ICetasService> c = CetasIstemcisi::Kurulu();
        aIs(*c);
    });
}

} // namespace ReceteCetas
