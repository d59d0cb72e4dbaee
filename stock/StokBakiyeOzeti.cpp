/*
 * Calls the database functions that rebuild, lock and compare the balance summary. The rebuild
 * begins and commits a transaction itself. The lock begins none, so the caller must already have
 * one open for the locks to last. The comparison only reads.
 */
#include "stock/StokBakiyeOzeti.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

int TStokBakiyeOzeti::YenidenOlustur(kalmora::orm::Connection &aConnection)
{
    auto tx = aConnection.BeginTransaction();
    QSqlQuery q = aConnection.Execute(QStringLiteral("SELECT dbo.StokBakiyeOzetiniYenile()"));
    const int n = q.next() ? q.value(0).toInt() : 0;
    tx->Commit();
    return n;
}

void TStokBakiyeOzeti::Kilitle(kalmora::orm::Connection &aConnection, QList<int> aStokIdleri)
{
    // std::unique drops neighbouring duplicates only, so the sort must come first: 7, 3, 7, 0
    // becomes 0, 3, 7, and the loop leaves out the 0, which sends "3,7".
    std::sort(aStokIdleri.begin(), aStokIdleri.end());
    aStokIdleri.erase(std::unique(aStokIdleri.begin(), aStokIdleri.end()), aStokIdleri.end());
    QStringList idler;
    for (int id : std::as_const(aStokIdleri))
        if (id > 0)
            idler << QString::number(id);
    if (idler.isEmpty())
        return;
    // The product list's kept rows first, then these, as every writer of a
    // product's figures takes them.
    aConnection.Execute(QStringLiteral("SELECT dbo.StokOzetleriniKilitle(string_to_array($1, ',')::int[])"),
                        {idler.join(QLatin1Char(','))});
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
