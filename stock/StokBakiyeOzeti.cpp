#include "stock/StokBakiyeOzeti.h"

#include <QSqlQuery>

int TStokBakiyeOzeti::YenidenOlustur(kalmora::orm::Connection &aConnection)
{
    auto tx = aConnection.BeginTransaction();
    QSqlQuery q = aConnection.Execute(QStringLiteral("SELECT dbo.StokBakiyeOzetiniYenile()"));
    const int n = q.next() ? q.value(0).toInt() : 0;
    tx->Commit();
    return n;
}

QList<TStokBakiyeFarki> TStokBakiyeOzeti::Farklar(kalmora::orm::Connection &aConnection)
{
    QSqlQuery q = aConnection.Select(QStringLiteral(
        "SELECT STOK_ID, OZET_BAKIYE, HAREKET_BAKIYE FROM dbo.StokBakiyeOzetiFarklari() ORDER BY STOK_ID"));
    QList<TStokBakiyeFarki> list;
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble()});
    return list;
}
