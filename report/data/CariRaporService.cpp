#include "report/data/CariRaporService.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"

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

TCariRaporService::TCariRaporService()
    : FOwnManager(TDBConnection::GetInstance().CreateObjectManager()), FManager(*FOwnManager)
{
}

TCariRaporService::TCariRaporService(kalmora::orm::ObjectManager &aManager) : FManager(aManager) {}

TCariRaporService::~TCariRaporService() = default;

TRaporVeriSeti TCariRaporService::Oku(const TRaporSorgu &aSorgu) const
{
    QSqlQuery q = FManager.GetConnection().Select(aSorgu.Sql, aSorgu.Params);
    return RaporSorgusu::Oku(q);
}

std::vector<TCariHareketIslemleriStokListesiDto>
TCariRaporService::GetStokListesiByCariId(int aCariId, const QDateTime &aBaslangicTarih,
                                          const QDateTime &aBitisTarih) const
{
    QSqlQuery q = FManager.GetConnection().Select(
        QStringLiteral("SELECT sh.STOK_FIS_ID, s.URUN_ADI, COALESCE(sh.MIKTAR, 0), COALESCE(sh.FIYAT, 0), "
                       "COALESCE(sh.TUTAR, 0) "
                       "FROM CKBHAREKET h JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = h.STOK_FIS_ID "
                       "JOIN STOK s ON s.ID = sh.STOK_ID "
                       "WHERE h.CARI_ID = $1 AND h.FIS_TIPI = $2 AND COALESCE(s.URUN_ADI, '') <> '' "
                       "AND ($3::timestamp IS NULL OR h.ISLEM_TARIHI >= $3) "
                       "AND ($4::timestamp IS NULL OR h.ISLEM_TARIHI <= $4)"),
        {aCariId, int(ApplicationConsts::ckbBorcDekontu), aBaslangicTarih.isValid() ? QVariant(aBaslangicTarih) : QVariant(),
         aBitisTarih.isValid() ? QVariant(aBitisTarih) : QVariant()});
    std::vector<TCariHareketIslemleriStokListesiDto> satirlar;
    while (q.next())
        satirlar.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(),
                            q.value(4).toDouble()});
    return satirlar;
}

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
    return Oku(GetUrunKampanyaListesiSorgusu(aFiltre));
}

TRaporSorgu TCariRaporService::GetEtiketBasimListesiSorgusu(int aEtiketTipi)
{
    return StokRaporSeriSorgulari::EtiketBasimListesi(aEtiketTipi);
}

TRaporVeriSeti TCariRaporService::GetEtiketBasimListesi(int aEtiketTipi)
{
    return Oku(GetEtiketBasimListesiSorgusu(aEtiketTipi));
}

TRaporSorgu TCariRaporService::GetGenelMesajGonderimListesiSorgusu(const QString &aBaslangicCariId,
                                                                   const QString &aBitisCariId,
                                                                   const QDate &aDogumTarihi,
                                                                   const QDate &aEvlilikTarihi, const QDate &aOzelTarih,
                                                                   const QString &aHesapTipi)
{
    // Accounts and patients by the day and month of their dates.
    const auto gunAy = [&](const QString &t) {
        TSorguKosullari k;
        const std::pair<const char *, const QDate *> tarihler[] = {
            {"DOGUM_TARIHI", &aDogumTarihi}, {"EVLILIK_TARIHI", &aEvlilikTarihi}, {"OZEL_TARIH", &aOzelTarih}};
        for (const auto &[kolon, tarih] : tarihler)
            if (tarih->isValid())
                k.Ekle(QStringLiteral("extract(month FROM %1.%2) = ? AND extract(day FROM %1.%2) = ?")
                           .arg(t, QLatin1String(kolon)),
                       {tarih->month(), tarih->day()});
        return k;
    };
    const bool tarihli = aDogumTarihi.isValid() || aEvlilikTarihi.isValid() || aOzelTarih.isValid();
    const TSorguKosullari cari = gunAy(QStringLiteral("c"));
    const TSorguKosullari hasta = gunAy(QStringLiteral("h"));
    // GRUP: the card's TCariSecimGrubu, as dbo.GetCariSecimGrubu gives it.
    QString sql = QStringLiteral(
                      "SELECT 1 AS SIRA, c.HESAP_UNVANI AS UNVAN, c.GSM AS TELEFON, c.TELEFON_1 AS TELEFON1, c.CARI_ID AS ID, "
                      "2 AS GRUBU, CASE c.HESAP_TIPI WHEN 1 THEN 4 WHEN 2 THEN 5 WHEN 3 THEN 6 WHEN 4 THEN 7 END AS SECIM "
                      "FROM CARI c")
                  + cari.Where()
                  + QStringLiteral(" UNION ALL SELECT 2, h.ADI || ' ' || h.SOYADI, dbo.isEmptyString(h.GSM, h.GSM_2), h.GSM_2, "
                                   "h.CARI_ID, 1, 1 FROM HASTA h")
                  + hasta.Where();
    if (!tarihli)
        sql += QStringLiteral(" UNION ALL SELECT 3, k.ADI, k.GSM, k.GSM, k.CARI_ID, 4, 3 FROM KURUM k"
                              " UNION ALL SELECT 4, d.ADI || ' ' || d.SOYADI, d.GSM, d.GSM, d.CARI_ID, 3, 2 FROM DOKTOR d");
    TSorguKosullari w;
    // A bound names a card: at or after (before) its title, and of its kind.
    // A bound naming no card bounds nothing.
    if (const int id = KartId(aBaslangicCariId); id > 0)
        w.Ekle(QStringLiteral("(NOT EXISTS (SELECT 1 FROM CARIBASE b WHERE b.ID = ?) OR "
                              "(a.UNVAN >= dbo.GetCariHesapUnvani(?) AND a.SECIM IS NOT DISTINCT FROM dbo.GetCariSecimGrubu(?)))"),
               {id, id, id});
    if (const int id = KartId(aBitisCariId); id > 0)
        w.Ekle(QStringLiteral("(NOT EXISTS (SELECT 1 FROM CARIBASE b WHERE b.ID = ?) OR "
                              "(a.UNVAN <= dbo.GetCariHesapUnvani(?) AND a.SECIM IS NOT DISTINCT FROM dbo.GetCariSecimGrubu(?)))"),
               {id, id, id});
    QList<int> tipler;
    for (const QString &p : aHesapTipi.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int t = p.trimmed().toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' Geçerli Bir Hesap Tipi Değil").arg(p.trimmed()));
        if (t > 0 && !tipler.contains(t))
            tipler << t;
    }
    w.Icinde(QStringLiteral("a.SECIM"), tipler);
    TRaporSorgu q;
    q.Sql = QStringLiteral("SELECT a.UNVAN AS \"HesapUnvani\", a.TELEFON AS \"Telefon\", a.TELEFON1 AS \"Telefon1\", "
                           "a.ID AS \"HiddenCariId\", a.GRUBU AS \"HiddenCariGrubuId\" FROM (")
            + sql + QStringLiteral(") a") + w.Where() + QStringLiteral(" ORDER BY a.SIRA, a.UNVAN, a.ID");
    q.Params = cari.Degerler() + hasta.Degerler() + w.Degerler();
    return q;
}

QList<TGenelMesajGonderimDto> TCariRaporService::GetGenelMesajGonderimListesi(
    const QString &aBaslangicCariId, const QString &aBitisCariId, const QDate &aDogumTarihi,
    const QDate &aEvlilikTarihi, const QDate &aOzelTarih, const QString &aHesapTipi)
{
    const TRaporSorgu s = GetGenelMesajGonderimListesiSorgusu(aBaslangicCariId, aBitisCariId, aDogumTarihi,
                                                             aEvlilikTarihi, aOzelTarih, aHesapTipi);
    QSqlQuery q = FManager.GetConnection().Select(s.Sql, s.Params);
    QList<TGenelMesajGonderimDto> l;
    while (q.next())
        l << TGenelMesajGonderimDto{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toInt(), q.value(4).toInt()};
    return l;
}
