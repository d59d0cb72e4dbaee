#pragma once

#include "data/GrupBase.h"
#include "data/RepositoryBase.h"

using ICalintiReceteRepository = IRepositoryBase<TCalintiRecete>;
class TCalintiReceteRepository : public TRepositoryBase<TCalintiRecete> {
public:
    using TRepositoryBase<TCalintiRecete>::TRepositoryBase;
};
