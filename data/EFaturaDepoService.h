#pragma once

#include "data/EFaturaDepoRepository.h"
#include "data/ServiceBase.h"

class TEFaturaDepoService : public TServiceBase<TEFaturaDepo, TEFaturaDepoRepository> {
public:
    using TServiceBase<TEFaturaDepo, TEFaturaDepoRepository>::TServiceBase;
};

// The generic part, compiled once in data/EFaturaDepoService.cpp.
extern template class IServiceBase<TEFaturaDepo>;
extern template class TServiceBase<TEFaturaDepo, TEFaturaDepoRepository>;
