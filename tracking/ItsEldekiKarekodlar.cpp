/*
 * Reads unconfirmed serial movements from the database into DTOs, then hands such a list to the
 * bulk notification, narrowed to its entry sections. The two steps share no state: the caller
 * carries the list from Liste to Bildir, and may trim it in between.
 */
#include "tracking/ItsEldekiKarekodlar.h"

#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "tracking/ItsTopluBildirim.h"

#include <QSqlQuery>

namespace ItsEldekiKarekodlar {

std::vector<TStokSeriBilgileriDto> Liste(kalmora::orm::ObjectManager &aManager, TStokFisTipi aSonHareketBolumu)
{
    // The LEFT JOINs keep a movement that has no stock line, document or prescription. A serial
    // with two unconfirmed movements gives two rows. A NULL ITSBILDIRIM does not match 'F'.
    // Columns are read by position below, so a change to this list must move those indexes too.
    QString sql = QStringLiteral(
        "SELECT h.ID, sh.STOK_FIS_ID, sh.ID, sm.STOK_ID, sm.BARKOD, s.URUN_ADI, sm.SERI_NO, sm.PARTI_NO, "
        "sm.MIAD_TARIHI, h.HAREKET_FIS_TIPI, h.HAREKET_TIPI, f.FIS_TIPI, r.STOK_FIS_ID IS NOT NULL, r.ISLEM_NO, "
        "k.GLNNO, c.GLN_NO "
        "FROM SERI_MIAD_HAREKET h JOIN SERI_MIAD sm ON sm.ID = h.SERI_MIAD_ID "
        "LEFT JOIN STOK s ON s.ID = sm.STOK_ID "
        "LEFT JOIN STOK_HAREKET sh ON sh.ID = h.STOK_HAREKET_ID LEFT JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID "
        "LEFT JOIN RECETE r ON r.STOK_FIS_ID = f.ID LEFT JOIN KURUM k ON k.CARI_ID = r.KURUM_CARI_ID "
        "LEFT JOIN CARI c ON c.CARI_ID = f.CARI_ID "
        "WHERE sm.SON_DURUMU = ? AND h.ITSBILDIRIM = 'F'");
    QVariantList params{int(smdtStokta)};
    if (aSonHareketBolumu != sftHepsi) {
        // Tests the serial's last document, not the movement's own, so an older movement of
        // another kind can still be listed.
        sql += QStringLiteral(" AND sm.SON_HAREKET_BOLUMU = ?");
        params << int(aSonHareketBolumu);
    }
    sql += QStringLiteral(" ORDER BY h.ID");
    QSqlQuery q = aManager.GetConnection().Select(sql, params);
    std::vector<TStokSeriBilgileriDto> satirlar;
    // QSqlQuery::size() is -1 when the driver cannot tell; cast to size_t, that would be a huge
    // reservation.
    if (q.size() > 0)
        satirlar.reserve(size_t(q.size()));
    while (q.next()) {
        TStokSeriBilgileriDto d = ItsTopluBildirim::SeriHareketi(q, 9);
        d.Miktar = 1;
        // FIS_TIPI is NULL when the joins found no document; toInt() would turn that into kind 0.
        if (!q.value(11).isNull())
            ItsTopluBildirim::BelgeGlnVeIslemNo(TStokFisTipi(q.value(11).toInt()), q.value(12).toBool(), q.value(14),
                                                q.value(13).toString(), q.value(15).toString(), d.GlnNo, d.IslemNo);
        satirlar.push_back(std::move(d));
    }
    return satirlar;
}

// Liste does not filter on direction, so exits may be among aPaketler; the section filter leaves
// them out.
QStringList Bildir(kalmora::orm::ObjectManager &aManager, IItsIslemleriService &aIts,
                   const std::vector<TStokSeriBilgileriDto> &aPaketler,
                   const std::function<void(const QString &aEtiket)> &aBolumBasladi)
{
    // The bulk notification's own sections, its entries only: purchases,
    // swaps in, sale returns and quick entries, in that order.
    return ItsTopluBildirim::Bildir(aManager, aIts, aPaketler, aBolumBasladi,
                                    [](const ItsTopluBildirim::TBolum &aBolum) { return aBolum.Yon == shrtGiris; });
}

} // namespace ItsEldekiKarekodlar
