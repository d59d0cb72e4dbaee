#pragma once

#include "data/DBInfoRepository.h"
#include "data/ServiceBase.h"

class TDBInfoService : public TServiceBase<TDBInfo, TDBInfoRepository> {
public:
    using TServiceBase<TDBInfo, TDBInfoRepository>::TServiceBase;

    // DATA_VERSION of the first row; 0 when there is none.
    int GetDataVersion();
    // Writes the first row's version, creating the row when there is none.
    void SetDataVersion(int aValue);

private:
    TDBInfo *FirstRow();
};

// The generic part, compiled once in data/DBInfoService.cpp.
extern template class IServiceBase<TDBInfo>;
extern template class TServiceBase<TDBInfo, TDBInfoRepository>;
