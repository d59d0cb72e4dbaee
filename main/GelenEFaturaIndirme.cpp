#include "main/GelenEFaturaIndirme.h"

#include "common/Interaction.h"
#include "main/GirisIsleri.h"

#include <QCoreApplication>

TGelenEFaturaSonucu GelenEFaturalariIndir(IGelenEFaturaKaynagi &aKaynak, IGelenEFaturaDeposu &aDepo,
                                          const QDate &aBaslangic, const std::atomic<bool> &aDur)
{
    TGelenEFaturaSonucu sonuc;
    QList<TGelenEFaturaBilgisi> liste;
    try {
        liste = aKaynak.Listele(aBaslangic);
    } catch (const std::exception &e) {
        sonuc.Hatalar << QStringLiteral("Fatura listesi: %1").arg(QString::fromUtf8(e.what()));
        return sonuc;
    }
    for (const TGelenEFaturaBilgisi &fatura : std::as_const(liste)) {
        if (aDur)
            break;
        try {
            if (aDepo.Kayitli(fatura))
                continue;
            aDepo.Kaydet(fatura, aKaynak.Getir(fatura));
            ++sonuc.Kaydedilen;
        } catch (const std::exception &e) {
            sonuc.Hatalar << QStringLiteral("%1: %2").arg(fatura.BelgeNo, QString::fromUtf8(e.what()));
        }
    }
    return sonuc;
}

THookRegistration GelenEFaturalar::Register(TFabrika aFabrika)
{
    return TGirisIsleri::RegisterArkaPlan(
        QStringLiteral("GelenEFaturalar"),
        [fabrika = std::move(aFabrika)](TDataConnection &aBaglanti, const TGirisOrtami &aOrtam,
                                        const std::atomic<bool> &aDur) {
            TBaglantilar b = fabrika(aBaglanti);
            const TGelenEFaturaSonucu sonuc =
                GelenEFaturalariIndir(*b.Kaynak, *b.Depo, aOrtam.EFaturaBaslangic, aDur);
            if (sonuc.Hatalar.isEmpty())
                return;
            TGirisIsleri::ArkaPlandanBildir(
                QStringLiteral("Gelen E-Fatura"),
                QStringLiteral("%1 fatura indirilemedi, bir sonraki girişte yeniden denenecek:\n%2")
                    .arg(sonuc.Hatalar.size())
                    .arg(sonuc.Hatalar.join(QLatin1Char('\n'))));
        });
}
