#include "sgk/CetasKurulumu.h"

#include "common/Interaction.h"
#include "prescription/CetasIstemcisi.h"
#include "prescription/ReceteKomutlari.h"
#include "sgk/CetasService.h"

namespace CetasKurulumu {

THookRegistrations Register()
{
    THookRegistrations r;
    r << CetasIstemcisi::Factory.Install([]() -> std::unique_ptr<ICetasService> {
        return std::make_unique<TCetasService>(TCetasAyarlari::FromProgramSettings(),
                                               std::make_unique<TEczaneCetasOturumu>());
    });
    r << CetasIstemcisi::PersonelSifresiDenetle.Install(&TCetasAyarlari::PersonelSifresiDogru);
    // The removal waits for Cetas in a worker; the window stays live.
    r << ReceteKomutlari::CetasReceteSil.Install([](int aCetasReceteId) {
        ReceteKomutlari::TCetasSilmeCevabi c;
        Tools::Interaction().RunJob(QStringLiteral("CETAS"), QStringLiteral("Reçete CETAS sisteminden siliniyor..."), 0,
                                    false, [&](IProgress &) {
                                        const std::unique_ptr<ICetasService> s = CetasIstemcisi::Kurulu();
                                        const std::unique_ptr<TRespBaseDto> cevap = s->ReceteSil(aCetasReceteId);
                                        c.Status = cevap->Status;
                                        c.Aciklama = cevap->Aciklama;
                                    });
        return c;
    });
    return r;
}

} // namespace CetasKurulumu
