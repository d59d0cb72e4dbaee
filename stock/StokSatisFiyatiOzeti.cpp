/*
 * Calls the database functions that rebuild, advance and check the summary of sale prices. The two
 * writing calls each run in a transaction of their own and return the number the function reports.
 */
#include "stock/StokSatisFiyatiOzeti.h"

#include <QSqlQuery>

int TStokSatisFiyatiOzeti::YenidenOlustur(kalmora::orm::Connection &aConnection)
{
    auto tx = aConnection.BeginTransaction();
    QSqlQuery q = aConnection.Execute(QStringLiteral("SELECT dbo.StokSatisFiyatiOzetiniYenile()"));
    const int n = q.next() ? q.value(0).toInt() : 0;
    tx->Commit();
    return n;
}

int TStokSatisFiyatiOzeti::Ilerlet(kalmora::orm::Connection &aConnection)
{
    auto tx = aConnection.BeginTransaction();
    QSqlQuery q = aConnection.Execute(QStringLiteral("SELECT dbo.StokSatisFiyatiOzetiniIlerlet()"));
    const int n = q.next() ? q.value(0).toInt() : 0;
    tx->Commit();
    return n;
}

QList<TStokSatisFiyatiFarki> TStokSatisFiyatiOzeti::Farklar(kalmora::orm::Connection &aConnection)
{
    // The columns stand in the order of the fields of TStokSatisFiyatiFarki, which is filled by
    // position below. Null ids become 0 and null dates invalid ones.
    QSqlQuery q = aConnection.Select(QStringLiteral(
        "SELECT STOK_ID, OZET_FIYAT_ID, FIYAT_ID, OZET_SONRAKI_TARIHI, SONRAKI_TARIHI "
        "FROM dbo.StokSatisFiyatiOzetiFarklari() ORDER BY STOK_ID"));
    QList<TStokSatisFiyatiFarki> list;
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDateTime(),
                     q.value(4).toDateTime()});
    return list;
}
