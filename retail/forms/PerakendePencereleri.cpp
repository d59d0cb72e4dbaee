#include "retail/forms/PerakendePencereleri.h"

#include "retail/OkcTools.h"
#include "retail/forms/FOkcDepartmanListesi.h"
#include "retail/forms/FOkcQrCodeReader.h"
#include "retail/forms/FPerakendeSatis.h"
#include "retail/forms/FPerakendeSatisSec.h"
#include "retail/forms/FSatisIade.h"
#include "retail/forms/FSatisIadeSec.h"

THookRegistrations PerakendePencereleri::Register()
{
    THookRegistrations r;
    r << OkcTools::OkcXmlPathProvider.Install([] { return OkcTools::DegisimKlasoru(); });
    r << PencereKaydet<TFPerakendeSatis>(QStringLiteral("TFPerakendeSatis"), PerakendeSatislar());
    r << PencereKaydet<TFPerakendeSatisSec>(QStringLiteral("TFPerakendeSatisSec"), PerakendeSatislar());
    r << PencereKaydet<TFOkcDepartmanListesi>(QStringLiteral("TFOkcDepartmanListesi"));
    r << PencereKaydet<TFOkcQrCodeReader>(QStringLiteral("TFOkcQrCodeReader"));
    r << PencereKaydet<TFSatisIade>(QStringLiteral("TFSatisIade"), TFSatisIade::Bolum());
    r << PencereKaydet<TFSatisIadeSec>(QStringLiteral("TFSatisIadeSec"), TFSatisIade::Bolum());
    return r;
}
