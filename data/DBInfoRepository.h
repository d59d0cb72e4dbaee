#pragma once

#include "data/DBInfo.h"
#include "data/RepositoryBase.h"

class TDBInfoRepository : public TRepositoryBase<TDBInfo> {
public:
    using TRepositoryBase<TDBInfo>::TRepositoryBase;
};
