#pragma once

#include "data/CKBHareket.h"
#include "data/RepositoryBase.h"

using ICKBHareketRepository = IRepositoryBase<TCKBHareket>;

class TCKBHareketRepository : public TRepositoryBase<TCKBHareket> {
public:
    using TRepositoryBase<TCKBHareket>::TRepositoryBase;
};
