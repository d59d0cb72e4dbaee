/*
 * Builds a suggestion request from a prescription, sends it through the registered function and
 * keeps the answer of the current round. ReceteIstegi prepares what Iste sends; the answer comes
 * later through a callback, which stores it and emits CevapGeldi. FTur ties the two together: Iste
 * and Birak both raise it, so a callback holding an older number does nothing.
 */
#include "sgk/OneriTakibi.h"

#include "data/Stok.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

#include <cmath>

bool TOneriTakibi::Kullanilabilir()
{
    return bool(*UrunOneri::ReceteIstek);
}

int TOneriTakibi::PeriyotKodu(const QString &aPeriyot)
{
    const QString p = aPeriyot.trimmed();
    if (p == QStringLiteral("Günde"))
        return 3;
    if (p == QStringLiteral("Haftada"))
        return 4;
    if (p == QStringLiteral("Ayda"))
        return 5;
    return 6;
}

UrunOneri::TReceteIstegi TOneriTakibi::ReceteIstegi(const TReceteDto &aRecete,
                                                   const std::function<const TStok *(const QString &aBarkod)> &aUrun)
{
    UrunOneri::TReceteIstegi r;
    // Fractions are cut, not rounded: 1.5 becomes 1 and 0.5 becomes 0.
    const auto tam = [](double aDeger) { return int(std::trunc(aDeger)); };
    for (const TReceteIlacItemDto &i : aRecete.IlacItems) {
        const QString barkod = i.Barkod.trimmed();
        if (barkod.isEmpty())
            continue;
        const TStok *s = aUrun(barkod);
        if (!s)
            continue;
        UrunOneri::TReceteIlaci d;
        // A negative id is sent as 0, which leaves the barcode to identify the drug.
        d.VademecumId = std::max(0, s->VademecumId());
        d.Barkod = barkod;
        d.Period = PeriyotKodu(i.Periyot);
        d.PeriodAmount = tam(i.PeriyotGun);
        d.DosagePeriod = tam(i.KullanimMiktar);
        d.Dosage = tam(i.KullanimDozu);
        r.Ilaclar << d;
    }
    for (const TReceteTaniItemDto &t : aRecete.TaniItems)
        if (!t.Kodu.trimmed().isEmpty())
            r.TeshisKodlari << t.Kodu.trimmed();
    return r;
}

bool TOneriTakibi::Iste(const UrunOneri::TReceteIstegi &aIstek)
{
    // Runs before the checks, so even a call that returns false discards the earlier suggestions
    // and any answer still on its way.
    Birak();
    const UrunOneri::TReceteIstek istek = *UrunOneri::ReceteIstek;
    if (!istek || aIstek.Bos())
        return false;
    // The callback may outlive this object; QPointer turns null when it is destroyed, and must be
    // tested before FTur is read.
    const QPointer<TOneriTakibi> ben(this);
    const int tur = FTur;
    istek(aIstek, [ben, tur](const UrunOneri::TReceteCevabi &aCevap) {
        // The window closed, or a newer save started another round.
        if (!ben || ben->FTur != tur)
            return;
        if (aCevap.Hatali()) {
            // Only this pair of codes is reported; other errors end the round silently, with both
            // lists empty.
            if (aCevap.HataKodu == QLatin1String("9001") && aCevap.Durum == QLatin1String("401"))
                Q_EMIT ben->OturumAcilamadi(QStringLiteral("Vademecum oturumu yenilenemedi."));
            return;
        }
        if (aCevap.Oneriler.isEmpty() && aCevap.LabaSabaNotlari.isEmpty())
            return;
        ben->FOneriler = aCevap.Oneriler;
        ben->FLabaSaba = aCevap.LabaSabaNotlari;
        Q_EMIT ben->CevapGeldi();
    });
    return true;
}

void TOneriTakibi::Birak()
{
    ++FTur;
    FOneriler.clear();
    FLabaSaba.clear();
}
