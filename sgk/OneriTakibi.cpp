#include "sgk/OneriTakibi.h"

#include <QPointer>
#include <QSet>

bool TOneriTakibi::Kullanilabilir()
{
    return bool(*UrunOneri::Istek);
}

bool TOneriTakibi::Iste(const QList<TUrun> &aUrunler)
{
    ++FTur;
    FOneriler.clear();
    const UrunOneri::TIstek istek = *UrunOneri::Istek;
    if (!istek)
        return false;
    QSet<QString> sorulan;
    bool soruldu = false;
    for (const TUrun &u : aUrunler) {
        const QString barkod = u.Barkod.trimmed();
        if (barkod.isEmpty() && u.VademecumId <= 0)
            continue;
        const QString anahtar = barkod.isEmpty() ? QString::number(u.VademecumId) : barkod;
        if (sorulan.contains(anahtar))
            continue;
        sorulan.insert(anahtar);
        soruldu = true;
        const QPointer<TOneriTakibi> ben(this);
        const int tur = FTur;
        istek(u.VademecumId, barkod, [ben, tur](const UrunOneri::TCevap &aCevap) {
            // The window closed, or a newer save started another round.
            if (!ben || ben->FTur != tur || aCevap.Hatali() || aCevap.Oneriler.isEmpty())
                return;
            ben->FOneriler << aCevap.Oneriler;
            Q_EMIT ben->OnerilerGeldi();
        });
    }
    return soruldu;
}

void TOneriTakibi::Birak()
{
    ++FTur;
    FOneriler.clear();
}
