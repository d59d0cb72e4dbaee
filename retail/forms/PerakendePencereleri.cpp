#include "retail/forms/PerakendePencereleri.h"

#include "retail/OkcTools.h"
#include "retail/forms/FOkcDepartmanListesi.h"
#include "retail/forms/FOkcQrCodeReader.h"
#include "retail/forms/FOzelRecete.h"
#include "retail/forms/FPerakendeSatis.h"
#include "retail/forms/FPerakendeSatisSec.h"
#include "retail/forms/FSatisIade.h"
#include "retail/forms/FSatisIadeSec.h"

THookRegistrations PerakendePencereleri::Register()
{
    THookRegistrations r;
    r << OkcTools::OkcXmlPathProvider.Install([] { return OkcTools::DegisimKlasoru(); });
    // The register of the prescription windows.
    r << OkcTools::Kasa.Install({[](const TOkcXmlDto &aIstek) { return OkcTools::OkcYazdir(aIstek); },
                                 &OkcTools::CihazDepartmanlari});
    r << PencereKaydet<TFPerakendeSatis>(QStringLiteral("TFPerakendeSatis"), PerakendeSatislar());
    r << PencereKaydet<TFPerakendeSatisSec>(QStringLiteral("TFPerakendeSatisSec"), PerakendeSatislar());
    r << PencereKaydet<TFOkcDepartmanListesi>(QStringLiteral("TFOkcDepartmanListesi"));
    r << PencereKaydet<TFOkcQrCodeReader>(QStringLiteral("TFOkcQrCodeReader"));
    // The retail sale's lines onto a prescription of the pharmacy's own.
    r << PencereKaydet<TFOzelRecete>(QStringLiteral("TFOzelRecete"), QStringLiteral("satışlar.reçetelisatışlar"));
    r << PencereKaydet<TFSatisIade>(QStringLiteral("TFSatisIade"), TFSatisIade::Bolum());
    r << PencereKaydet<TFSatisIadeSec>(QStringLiteral("TFSatisIadeSec"), TFSatisIade::Bolum());
    return r;
}
