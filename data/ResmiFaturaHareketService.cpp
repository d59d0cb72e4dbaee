/*
 * Instantiates the generic repository and service for issued-invoice lines and moves lines between
 * products with a direct UPDATE, without loading them as entities.
 */
#include "data/ResmiFaturaHareketRepository.h"
#include "data/ResmiFaturaHareketService.h"

#include "data/Stok.h"

#include <QSqlQuery>

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TResmiFaturaHareket>;
template class TRepositoryBase<TResmiFaturaHareket>;
template class IServiceBase<TResmiFaturaHareket>;
template class TServiceBase<TResmiFaturaHareket, TResmiFaturaHareketRepository>;

int TResmiFaturaHareketService::ResmiFaturaHareketleriniDegistir(const TStok &aKaynakStok, const TStok &aHedefStok)
{
    // Both products need a positive id. A move onto the same product stops here too, or it would
    // raise the row version of its lines.
    if (aKaynakStok.Id() <= 0 || aHedefStok.Id() <= 0 || aKaynakStok.Id() == aHedefStok.Id())
        return 0;
    kalmora::orm::Connection &c = ObjectManager().GetConnection();
    // Values bind by position: target id, target name, then the source id for the WHERE.
    QSqlQuery q = c.Execute(
        QStringLiteral("UPDATE RESMI_FATURA_HAREKET SET STOK_ID = ?, ACIKLAMA = ?, ROW_VERSION = ROW_VERSION + 1 "
                       "WHERE STOK_ID = ?"),
        {aHedefStok.Id(), aHedefStok.UrunAdi(), aKaynakStok.Id()});
    return c.RowsAffected(q);
}
