#include "report/data/CariRaporService.h"

#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "report/RaporSorgusu.h"
#include "report/data/StokRaporSeriSorgulari.h"

#include <QSqlQuery>

namespace {

int KartId(const QString &aMetin)
{
    bool ok = false;
    const int id = aMetin.trimmed().toInt(&ok);
    return ok ? id : 0;
}

} // namespace

QList<int> TCariRaporService::IdListesi(const QString &aMetin)
{
    QList<int> idler;
    for (const QString &parca : aMetin.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const int id = KartId(parca); id > 0 && !idler.contains(id))
            idler << id;
    return idler;
}

TRaporSorgu TCariRaporService::GetUrunKampanyaListesiSorgusu(const TUrunKampanyaFiltresi &f)
{
    // The buyer: the patient of a prescription, the card of a retail sale.
    const QString alici = QStringLiteral("CASE WHEN f.FIS_TIPI = 3 THEN r.HASTA_CARI_ID ELSE f.CARI_ID END");
    TSorguKosullari satis;
    satis.Ekle(QStringLiteral("f.FIS_TIPI IN (2, 3)"));
    satis.Icinde(QStringLiteral("s.FIRMA_ID"), f.Firma);
    satis.Icinde(QStringLiteral("s.URUN_GRUBU_ID"), f.UrunGrubu);
    // A bound that names no product leaves its end open.
    if (const int id = KartId(f.BaslangicStok); id > 0)
        satis.Ekle(QStringLiteral("s.URUN_ADI >= coalesce((SELECT x.URUN_ADI FROM STOK x WHERE x.ID = ?), '')"), {id});
    if (const int id = KartId(f.BitisStok); id > 0)
        satis.Ekle(QStringLiteral("s.URUN_ADI <= coalesce((SELECT x.URUN_ADI FROM STOK x WHERE x.ID = ?), s.URUN_ADI)"),
                   {id});
    TSorguKosullari kart;
    if (!f.InitialHastaIdList.trimmed().isEmpty()) {
        const QList<int> idler = IdListesi(f.InitialHastaIdList);
        if (idler.isEmpty())
            satis.Ekle(QStringLiteral("false"));
        satis.Icinde(alici, idler);
    } else {
        satis.GunAraligi(QStringLiteral("f.TARIH"), f.BaslangicTarihi, f.BitisTarihi);
        // Title bounds of the cards named; a card that is not there gives an
        // empty title, which bounds nothing.
        if (const int id = KartId(f.BaslangicCariId); id > 0)
            kart.Ekle(QStringLiteral("dbo.GetCariHesapUnvani(a.CARI_ID) >= dbo.GetCariHesapUnvani(?)"), {id});
        if (const int id = KartId(f.BitisCariId); id > 0)
            kart.Ekle(QStringLiteral("(dbo.GetCariHesapUnvani(?) = '' OR dbo.GetCariHesapUnvani(a.CARI_ID) <= "
                                     "dbo.GetCariHesapUnvani(?))"),
                      {id, id});
    }
    kart.Ekle(QStringLiteral("a.CARI_ID IS NOT NULL"));
    TRaporSorgu q;
    q.Sql = QStringLiteral("SELECT dbo.GetCariHesapUnvani(a.CARI_ID) AS \"HesapUnvani\", dbo.GetCariGsm(a.CARI_ID) AS \"Telefon\", "
                           "hs.GSM_2 AS \"Telefon1\", a.CARI_ID AS \"HiddenCariId\", "
                           "dbo.GetCariGrubu(a.CARI_ID) AS \"HiddenCariGrubuId\" "
                           "FROM (SELECT DISTINCT ")
            + alici
            + QStringLiteral(" AS CARI_ID FROM STOK_FIS f JOIN STOK_HAREKET h ON h.STOK_FIS_ID = f.ID "
                             "JOIN STOK s ON s.ID = h.STOK_ID LEFT JOIN RECETE r ON r.STOK_FIS_ID = f.ID")
            + satis.Where()
            + QStringLiteral(") a LEFT JOIN HASTA hs ON hs.CARI_ID = a.CARI_ID") + kart.Where()
            + QStringLiteral(" ORDER BY \"HesapUnvani\", a.CARI_ID");
    q.Params = satis.Degerler() + kart.Degerler();
    return q;
}

TRaporVeriSeti TCariRaporService::GetUrunKampanyaListesi(const TUrunKampanyaFiltresi &aFiltre)
{
    const TRaporSorgu s = GetUrunKampanyaListesiSorgusu(aFiltre);
    std::unique_ptr<kalmora::orm::ObjectManager> m = TDBConnection::GetInstance().CreateObjectManager();
    QSqlQuery q = m->GetConnection().Select(s.Sql, s.Params);
    return RaporSorgusu::Oku(q);
}

TRaporSorgu TCariRaporService::GetEtiketBasimListesiSorgusu(int aEtiketTipi)
{
    return StokRaporSeriSorgulari::EtiketBasimListesi(aEtiketTipi);
}

TRaporVeriSeti TCariRaporService::GetEtiketBasimListesi(int aEtiketTipi)
{
    const TRaporSorgu s = GetEtiketBasimListesiSorgusu(aEtiketTipi);
    std::unique_ptr<kalmora::orm::ObjectManager> m = TDBConnection::GetInstance().CreateObjectManager();
    QSqlQuery q = m->GetConnection().Select(s.Sql, s.Params);
    return RaporSorgusu::Oku(q);
}
