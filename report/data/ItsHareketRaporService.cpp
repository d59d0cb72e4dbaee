#include "report/data/ItsHareketRaporService.h"

#include <QJsonArray>
#include <QJsonValue>

TRaporSorgu TItsHareketRaporService::GetListSorgusu(const QDate &aBaslangic, const QDate &aBitis, int aRaporTipi,
                                                    int aStokId)
{
    QVariantList args = ListeServisleri::GunAyYil(aBaslangic, aBitis);
    args << aRaporTipi << aStokId;
    return ListeServisleri::FonksiyonSorgusu(
        QStringLiteral("GetItsRaporListesi"),
        {QStringLiteral("Id"), QStringLiteral("OldData"), QStringLiteral("Barkod"), QStringLiteral("UrunAdi"),
         QStringLiteral("SeriNo"), QStringLiteral("PartiNo"), QStringLiteral("MiadTarih"), QStringLiteral("Durum"),
         QStringLiteral("Karekod")},
        args, {QStringLiteral("OldData")});
}

TRaporSorgu TGetTakibiZorunluIlacListesiService::GetListSorgusu(
    const QDate &aBaslangic, const QDate &aBitis, const QString &receteTipiId, const QString &fbReceteTipiId,
    const QString &FisTipi, const QString &fbFisTipi, const QString &GirisUyari, int RRUyariTipId,
    bool HareketiOlmayanlariGetir, bool EskiDatadanGetir)
{
    QVariantList args = ListeServisleri::GunAyYil(aBaslangic, aBitis);
    args << receteTipiId << fbReceteTipiId << FisTipi << fbFisTipi << GirisUyari << RRUyariTipId
         << int(HareketiOlmayanlariGetir) << int(EskiDatadanGetir);
    return ListeServisleri::FonksiyonSorgusu(
        QStringLiteral("GetTakibiZorunluIlacListesi"),
        {QStringLiteral("Id"), QStringLiteral("StokId"), QStringLiteral("Barkod"), QStringLiteral("OldData"),
         QStringLiteral("UrunAdi"), QStringLiteral("Fiyat"), QStringLiteral("Mevcut"), QStringLiteral("Giren"),
         QStringLiteral("Cikan"), QStringLiteral("GirenlerToplami"), QStringLiteral("CikanlarToplami"),
         QStringLiteral("SonAlisFiyati")},
        args, {QStringLiteral("OldData")});
}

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
