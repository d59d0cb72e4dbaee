#include "stock/TopluMiadGirisi.h"

#include "common/ApplicationExceptions.h"
#include "stock/BelgeSatiri.h"
#include "common/ToolsDocumentKinds.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "stock/StokFisService.h"

#include <cmath>

namespace TopluMiadGirisi {

namespace {

TStokHareket &Satir(TStokFisServiceCore &aService, const QString &aTransientId)
{
    TStokHareket *h = aTransientId.isEmpty() ? nullptr : aService.FindStokHareketByTransientId(aTransientId);
    if (!h)
        throw Exception(QStringLiteral("Miad girilecek satır bulunamadı!"));
    return *h;
}


} // namespace

QDate VarsayilanMiad(const QDate &aBugun)
{
    return aBugun.addYears(5); // Qt keeps the day within the month
}

double OlusturulacakMiktar(TStokFisServiceCore &aService, const QString &aStokHareketTransientId)
{
    TStokHareket &h = Satir(aService, aStokHareketTransientId);
    int gercek = 0;
    for (const TSeriMiadHareket *s : h.SeriMiadHareketleri().Items())
        if (s && !BelgeSatiri::SadeceMiad(s))
            ++gercek;
    return h.Miktar() + h.MalFazlasi() - gercek;
}

void Aktar(TStokFisServiceCore &aService, const QString &aStokHareketTransientId, TStokFisTipi aOwnerStokFisTipi,
           const QList<TMiadListItem> &aSatirlar)
{
    TStokHareket &h = Satir(aService, aStokHareketTransientId);
    double toplam = 0;
    for (const TMiadListItem &r : aSatirlar) {
        if (std::isnan(r.Miktar) || r.Miktar < 0 || r.Miktar != std::floor(r.Miktar))
            throw Exception(QStringLiteral("Miad adedi sıfır veya daha büyük bir tam sayı olmalıdır!"));
        if (r.Miktar > 0 && !r.MiadTarihi.isValid())
            throw Exception(QStringLiteral("Miad tarihi girilmemiş satır var!"));
        toplam += r.Miktar;
    }
    if (toplam > OlusturulacakMiktar(aService, aStokHareketTransientId) + 1e-9)
        throw Exception(QStringLiteral("Girilen miad adedi, oluşturulacak miad adedinden fazla!\r\nLütfen kontrol ediniz!"));

    const QString satirId = h.TransientId();
    QStringList eskiler;
    for (const TSeriMiadHareket *s : h.SeriMiadHareketleri().Items())
        if (BelgeSatiri::SadeceMiad(s))
            eskiler << s->TransientId();
    for (const QString &t : std::as_const(eskiler))
        aService.DeleteSeriMiadHareketiByTransientId(satirId, t);
    const TStokHareketTipi yon = Tools::StokFisTipiToStokHareketTipi(aOwnerStokFisTipi);
    const QString barkod = h.Stok() ? h.Stok()->Barkod1() : QString();
    for (const TMiadListItem &r : aSatirlar)
        for (int i = 0; i < int(r.Miktar); ++i)
            aService.AddUpdateSeriMiadHareketi(satirId, QString(), yon, barkod, QString(), QString(), r.MiadTarihi,
                                               false, QString(), -1, 0, false, QString(), false);
}

} // namespace TopluMiadGirisi
