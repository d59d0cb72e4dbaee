/*
 * Connects the Cetas service to the hooks through which the prescription and invoice code reach
 * it. Register gathers the registrations for a service factory, the staff password check, the
 * prescription removal and a bundle of invoice operations. The removal and the invoice operations
 * share one pattern: inside a job they obtain a service from CetasIstemcisi::Kurulu(), copy the
 * fields of its answer into a plain result, and return that result after the job.
 */
#include "sgk/CetasKurulumu.h"

#include "common/Interaction.h"
#include "edoc/KurumFaturasi.h"
#include "prescription/CetasIstemcisi.h"
#include "prescription/ReceteKomutlari.h"
#include "sgk/CetasService.h"

namespace CetasKurulumu {

THookRegistrations Register()
{
    THookRegistrations r;
    // The settings are read when the factory is called, not once at registration. Each service
    // gets a session object of its own.
    r << CetasIstemcisi::Factory.Install([]() -> std::unique_ptr<ICetasService> {
        return std::make_unique<TCetasService>(TCetasAyarlari::FromProgramSettings(),
                                               std::make_unique<TEczaneCetasOturumu>());
    });
    r << CetasIstemcisi::PersonelSifresiDenetle.Install(&TCetasAyarlari::PersonelSifresiDogru);
    // The removal waits for Cetas in a worker; the window stays live.
    r << ReceteKomutlari::CetasReceteSil.Install([](int aCetasReceteId) {
        // The job writes to this local through a reference capture, so RunJob must not return
        // before the job has finished. The same holds for the results of the invoice operations
        // below.
        ReceteKomutlari::TCetasSilmeCevabi c;
        Tools::Interaction().RunJob(QStringLiteral("CETAS"), QStringLiteral("Reçete CETAS sisteminden siliniyor..."), 0,
                                    false, [&](IProgress &) {
                                        // Service and answer are both created and freed inside the
                                        // job; only the copied status and text leave it.
                                        const std::unique_ptr<ICetasService> s = CetasIstemcisi::Kurulu();
                                        const std::unique_ptr<TRespBaseDto> cevap = s->ReceteSil(aCetasReceteId);
                                        c.Status = cevap->Status;
                                        c.Aciklama = cevap->Aciklama;
                                    });
        return c;
    });
    // The institution invoice's Cetas steps, each waiting in a worker.
    KurumFaturasi::TCetasFaturaIslemleri fatura;
    fatura.FaturaKayit = [](const QList<int> &aReceteler, int aCezaeviId) {
        KurumFaturasi::TCetasCevap c;
        Tools::Interaction().RunJob(QStringLiteral("CETAS"), QStringLiteral("Fatura CETAS sistemine kaydediliyor..."), 0,
                                    false, [&](IProgress &) {
                                        const std::unique_ptr<TRespFaturaKayitDto> k =
                                            CetasIstemcisi::Kurulu()->FaturaKayit(aReceteler, aCezaeviId);
                                        // The braces fill TCetasCevap by position: status, text,
                                        // invoice id. Reordering its members would break this line
                                        // and the one in FaturaSil.
                                        c = {k->Status, k->Aciklama, k->FaturaId};
                                    });
        return c;
    };
    fatura.GetFaturaById = [](int aFaturaId, int aCezaeviId, const QDateTime &aBas, const QDateTime &aBit) {
        KurumFaturasi::TCetasFatura f;
        Tools::Interaction().RunJob(QStringLiteral("CETAS"), QStringLiteral("Fatura CETAS sisteminden alınıyor..."), 0,
                                    false, [&](IProgress &) {
                                        // The argument order differs from the lambda's own:
                                        // aCezaeviId comes second there and last here. Only the
                                        // dates are passed on, so a start of 5 March 14:30 is sent
                                        // as 5 March.
                                        const std::unique_ptr<TRespGetFaturaDto> g = CetasIstemcisi::Kurulu()->GetFaturaById(
                                            aFaturaId, aBas.date(), aBit.date(), aCezaeviId);
                                        // A reference into the answer, valid only until g is freed
                                        // at the end of the job, which is why the fields are
                                        // copied one by one.
                                        const TRespFaturaItemDto &x = g->Fatura;
                                        f.Status = g->Status;
                                        // Two different texts are kept apart here: this one
                                        // belongs to the answer as a whole, while
                                        // OnayDurumAciklama below takes the Aciklama of the
                                        // invoice item.
                                        f.Aciklama = g->Aciklama;
                                        f.FaturaId = x.FaturaId;
                                        f.OnayDurum = x.OnayDurum;
                                        f.OnayDurumAciklama = x.Aciklama;
                                        // The item's date is completed with midnight because the
                                        // result field holds a QDateTime; the time part carries no
                                        // information.
                                        f.FaturaTarihi = QDateTime(x.FaturaTarih, QTime(0, 0));
                                        f.ToplamFaturaTutari = x.ToplamFaturaTutar;
                                        f.ToplamIskontoKdvDusmus = x.ToplamIskontoKdvDusmus;
                                        f.ToplamIskonto = x.ToplamIskonto;
                                        f.ToplamKdv = x.ToplamKdv;
                                        // The names differ between the two sides: ToplamHizmet
                                        // fills ToplamHizmetBedeli, and ToplamHizmetKdv fills
                                        // ToplamHizmetBedeliKdv.
                                        f.ToplamHizmetBedeli = x.ToplamHizmet;
                                        f.ToplamHizmetBedeliKdv = x.ToplamHizmetKdv;
                                        f.Kdv10 = x.Kdv10;
                                        f.Kdv20 = x.Kdv20;
                                        f.ToplamFiyatFarki = x.ToplamFiyatFarki;
                                    });
        return f;
    };
    fatura.FaturaSil = [](int aFaturaId) {
        KurumFaturasi::TCetasCevap c;
        Tools::Interaction().RunJob(QStringLiteral("CETAS"), QStringLiteral("Fatura CETAS sisteminden siliniyor..."), 0,
                                    false, [&](IProgress &) {
                                        const std::unique_ptr<TRespBaseDto> s = CetasIstemcisi::Kurulu()->FaturaSil(aFaturaId);
                                        // The id is the one the caller asked to delete, not a
                                        // value read from the answer, and it is filled in whatever
                                        // the status says.
                                        c = {s->Status, s->Aciklama, aFaturaId};
                                    });
        return c;
    };
    // The three operations are installed as one unit, so they must all be assigned before this
    // line; afterwards fatura has been moved from.
    r << KurumFaturasi::Cetas.Install(std::move(fatura));
    return r;
}

} // namespace CetasKurulumu
