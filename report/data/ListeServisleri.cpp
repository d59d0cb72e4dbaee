#include "report/data/ListeServisleri.h"

#include "platform/orm/Connection.h"
#include "report/RaporSorgusu.h"

#include <QSqlQuery>

namespace ListeServisleri {

QString KolonAdi(const QString &aOzellik)
{
    QString k;
    for (int i = 0; i < aOzellik.size(); ++i) {
        const QChar c = aOzellik.at(i);
        if (i > 0) {
            const QChar p = aOzellik.at(i - 1);
            if ((p.isLower() && c.isUpper()) || (p.isLetter() && c.isDigit()))
                k += QLatin1Char('_');
        }
        k += c.toUpper();
    }
    return k;
}

TRaporSorgu FonksiyonSorgusu(const QString &aFonksiyon, const QStringList &aOzellikler, const QVariantList &aArgumanlar,
                             const QStringList &aMantiksal)
{
    QStringList kolonlar, yerler;
    for (const QString &o : aOzellikler)
        kolonlar << (aMantiksal.contains(o) ? QStringLiteral("(%1 <> 0) AS \"%2\"") : QStringLiteral("%1 AS \"%2\""))
                        .arg(KolonAdi(o), o);
    for (int i = 0; i < aArgumanlar.size(); ++i)
        yerler << QStringLiteral("?");
    return {QStringLiteral("SELECT ") + kolonlar.join(QStringLiteral(", ")) + QStringLiteral(" FROM dbo.") + aFonksiyon
                + QLatin1Char('(') + yerler.join(QStringLiteral(", ")) + QLatin1Char(')'),
            aArgumanlar};
}

TRaporVeriSeti Oku(kalmora::orm::Connection &aConnection, const TRaporSorgu &aSorgu)
{
    QSqlQuery q = aConnection.Select(aSorgu.Sql, aSorgu.Params);
    return RaporSorgusu::Oku(q);
}

QVariantList GunAyYil(const QDate &aBaslangic, const QDate &aBitis)
{
    QVariantList v;
    for (const QDate &d : {aBaslangic, aBitis})
        v << (d.isValid() ? d.day() : 0) << (d.isValid() ? d.month() : 0) << (d.isValid() ? d.year() : 0);
    return v;
}

} // namespace ListeServisleri

using namespace ListeServisleri;

TRaporSorgu TGetStokListesiService::GetStokListesiSorgusu(
    const QString &GirisUyari, bool aSeriStokAdediFarkliOlanlariGoster, bool aGetEldekiSeriler, bool minLimiteGore,
    bool maxLimiteGore, bool mevcudaGore, int BaslangicUrunId, int BitisUrunId, double MinMevcut, double MaxMevcut,
    const QString &Durum, const QString &KdvOran, const QString &FirmaIdList, const QString &receteTipiIdList,
    const QString &receteHesapTipiIdList, const QString &urunGrubuIdList, const QString &farmasotikFormIdList,
    const QString &farmasotikSekilIdList, const QString &farmakolojikGrupIdList, const QString &kullanimSekliIdList,
    const QString &butceTalimatiIdList, const QString &ozelGrup1IdList, const QString &ozelGrup2IdList,
    const QString &ozelGrup3IdList, const QString &orderIndex, const QString &RRUyariTipId, bool aUts)
{
    return FonksiyonSorgusu(
        QStringLiteral("GetStokListesi"),
        {QStringLiteral("Id"), QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("KarOrani"),
         QStringLiteral("Miktar"), QStringLiteral("Fiyat"), QStringLiteral("KamuOrani"), QStringLiteral("KamuFiyati"),
         QStringLiteral("KamuTutari"), QStringLiteral("Tutar"), QStringLiteral("EldekiSeriSayisi"),
         QStringLiteral("UrunGrubu"), QStringLiteral("FarmasotikForm"), QStringLiteral("FarmasotikSekil"),
         QStringLiteral("FarmakolojikGrup"), QStringLiteral("KullanimSekli"), QStringLiteral("Firma"),
         QStringLiteral("Yeri")},
        {GirisUyari, int(aSeriStokAdediFarkliOlanlariGoster), int(aGetEldekiSeriler), int(minLimiteGore),
         int(maxLimiteGore), int(mevcudaGore), BaslangicUrunId, BitisUrunId, MinMevcut, MaxMevcut, Durum, KdvOran,
         FirmaIdList, receteTipiIdList, receteHesapTipiIdList, urunGrubuIdList, farmasotikFormIdList,
         farmasotikSekilIdList, farmakolojikGrupIdList, kullanimSekliIdList, butceTalimatiIdList, ozelGrup1IdList,
         ozelGrup2IdList, ozelGrup3IdList, orderIndex, RRUyariTipId.toInt(), int(aUts)});
}

TRaporSorgu TGetBitimSuresiDolacakListesiService::GetBitimSuresiDolacakListesiSorgusu(
    const QDate &aBaslangic, const QDate &aBitis, int BaslangicUrunId, int BitisUrunId, int BaslangicCariId,
    int BitisCariId, const QString &Durum, const QString &FirmaIdList, const QString &SiralamaTipi,
    const QString &FisTipi, int HastaDurumTipi, const QString &ozelGrup1IdList, const QString &ozelGrup2IdList,
    const QString &ozelGrup3IdList)
{
    // The earlier program's dates as day numbers from 30.12.1899.
    const QDate sifir(1899, 12, 30);
    QVariantList a = GunAyYil(aBaslangic, aBitis);
    a << double(aBaslangic.isValid() ? sifir.daysTo(aBaslangic) : 0) << double(aBitis.isValid() ? sifir.daysTo(aBitis) : 0)
      << BaslangicUrunId << BitisUrunId << BaslangicCariId << BitisCariId << Durum << FirmaIdList << SiralamaTipi
      << FisTipi << HastaDurumTipi << ozelGrup1IdList << ozelGrup2IdList << ozelGrup3IdList;
    return FonksiyonSorgusu(
        QStringLiteral("GetBitimSuresiDolacakListesi"),
        {QStringLiteral("Id"), QStringLiteral("StokId"), QStringLiteral("HastaId"), QStringLiteral("OldData"),
         QStringLiteral("Barkod"), QStringLiteral("UrunAdi"), QStringLiteral("IlacBitimTarihi"), QStringLiteral("Telefon"),
         QStringLiteral("Gsm"), QStringLiteral("AdiSoyadi"), QStringLiteral("TcKimlik"), QStringLiteral("Adet"),
         QStringLiteral("FisTipi"), QStringLiteral("GetIlacBitimTarihindeGelen"), QStringLiteral("EReceteNo"),
         QStringLiteral("SgkIslemNo"), QStringLiteral("ReceteId"), QStringLiteral("ReceteTarihi")},
        a, {QStringLiteral("OldData"), QStringLiteral("GetIlacBitimTarihindeGelen")});
}

TRaporVeriSeti TGetStokAylikService::GetStokAylik(int aStokId, int aBasMonth, int aBasYear, const QString &aSatilanlar)
{
    return Oku(FConnection, FonksiyonSorgusu(QStringLiteral("GetStokAylikListesi"),
                                             {QStringLiteral("Id"), QStringLiteral("Giren"), QStringLiteral("Cikan"),
                                              QStringLiteral("Recete"), QStringLiteral("Perakende")},
                                             {aStokId, aBasMonth, aBasYear, aSatilanlar.toInt()}));
}

TRaporVeriSeti TUrunuKullananHastalarService::GetUrunuKullananHastalarList(const QDate &aBaslangic, const QDate &aBitis,
                                                                           int aStokId)
{
    QVariantList a = GunAyYil(aBaslangic, aBitis);
    a << aStokId;
    return Oku(FConnection, FonksiyonSorgusu(QStringLiteral("GetUrunuKullananHastalar"),
                                             {QStringLiteral("Id"), QStringLiteral("OldData"), QStringLiteral("HastaId"),
                                              QStringLiteral("FisTipi"), QStringLiteral("Miktar"), QStringLiteral("Fiyat"),
                                              QStringLiteral("Tutar"), QStringLiteral("HastaAdi"), QStringLiteral("KurumAdi"),
                                              QStringLiteral("IslemYeri"), QStringLiteral("IslemTarihi"),
                                              QStringLiteral("TcKimlik")},
                                             a, {QStringLiteral("OldData")}));
}
