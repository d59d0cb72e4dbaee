#pragma once

#include "data/EFaturaRepository.h"
#include "data/ServiceBase.h"

class TEFaturaService : public TServiceBase<TEFatura, TEFaturaRepository> {
public:
    using TServiceBase<TEFatura, TEFaturaRepository>::TServiceBase;
};

// The generic part, compiled once in data/EFaturaService.cpp.
extern template class IServiceBase<TEFatura>;
extern template class TServiceBase<TEFatura, TEFaturaRepository>;
