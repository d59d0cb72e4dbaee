#pragma once

#include "data/Doviz.h"
#include "data/RepositoryBase.h"

using IDovizRepository = IRepositoryBase<TDoviz>;
class TDovizRepository : public TRepositoryBase<TDoviz> {
public:
    using TRepositoryBase<TDoviz>::TRepositoryBase;
};

// The generic part, compiled once in data/DovizService.cpp.
extern template class IRepositoryBase<TDoviz>;
extern template class TRepositoryBase<TDoviz>;
