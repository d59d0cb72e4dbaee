#include "data/DBInfoService.h"

TDBInfo *TDBInfoService::FirstRow()
{
    // "First" is the oldest row: the one written when the schema was created.
    return GetAll().OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}

int TDBInfoService::GetDataVersion()
{
    const TDBInfo *row = FirstRow();
    return row ? row->DataVersion() : 0;
}

void TDBInfoService::SetDataVersion(int aValue)
{
    TDBInfo *row = FirstRow();
    if (!row) {
        New();
        row = Entity();
    }
    row->SetDataVersion(aValue);
    Save(row);
}

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TDBInfo>;
template class TRepositoryBase<TDBInfo>;
template class IServiceBase<TDBInfo>;
template class TServiceBase<TDBInfo, TDBInfoRepository>;
