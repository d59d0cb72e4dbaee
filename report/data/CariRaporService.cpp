#include "report/data/CariRaporService.h"

#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "report/RaporSorgusu.h"
#include "report/data/StokRaporSeriSorgulari.h"

#include <QSqlQuery>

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
