#pragma once

#include "data/DBInfo.h"
#include "data/RepositoryBase.h"

class TDBInfoRepository : public TRepositoryBase<TDBInfo> {
public:
    using TRepositoryBase<TDBInfo>::TRepositoryBase;
};

// The generic part, compiled once in data/DBInfoService.cpp.
extern template class IRepositoryBase<TDBInfo>;
extern template class TRepositoryBase<TDBInfo>;
