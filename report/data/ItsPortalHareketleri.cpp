#include "report/data/ItsPortalHareketleri.h"

#include <QJsonArray>
#include <QJsonValue>

namespace ItsPortalHareketleri {

QList<TItsHareketRaporPortalDto> Oku(const QJsonObject &aCevap, const QString &aKarekod, const QString &aPartiNo)
{
    QList<TItsHareketRaporPortalDto> liste;
    if (aCevap.value(QStringLiteral("iTotalRecords")).toInt(0) < 1)
        return liste;
    const QJsonArray satirlar = aCevap.value(QStringLiteral("aaData")).toArray();
    for (const QJsonValue &s : satirlar) {
        const QJsonArray a = s.toArray();
        auto metin = [&a](int i) { return a.at(i).isNull() || a.at(i).isUndefined() ? QString() : a.at(i).toVariant().toString(); };
        const QJsonValue zaman = a.at(1);
        if (zaman.isString() && zaman.toString().trimmed().isEmpty())
            continue;
        TItsHareketRaporPortalDto d;
        if (zaman.isString()) {
            const QString t = zaman.toString().trimmed();
            for (const char *bicim : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy"}) {
                d.BildirimTarihi = QDateTime::fromString(t, QLatin1String(bicim));
                if (d.BildirimTarihi.isValid())
                    break;
            }
        }
        d.BildirimId = metin(2);
        d.Barkod = metin(3);
        if (d.Barkod.startsWith(u'0'))
            d.Barkod.remove(0, 1);
        d.SeriNo = metin(4);
        d.Islem = metin(5);
        d.IslemYapan = metin(6) + QStringLiteral(" - ") + metin(7);
        d.KarsiPaydas = metin(8) + QStringLiteral(" - ") + metin(9);
        d.Sonuc = metin(10);
        if (d.Sonuc != QStringLiteral("00000"))
            continue;
        d.Karekod = aKarekod;
        d.PartiNo = aPartiNo;
        liste << d;
    }
    return liste;
}

} // namespace ItsPortalHareketleri
