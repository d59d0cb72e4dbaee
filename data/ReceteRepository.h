#pragma once

#include "data/Recete.h"
#include "data/RepositoryBase.h"

using IReceteRepository = IRepositoryBase<TRecete>;

class TReceteRepository : public TRepositoryBase<TRecete> {
public:
    using TRepositoryBase<TRecete>::TRepositoryBase;
};
