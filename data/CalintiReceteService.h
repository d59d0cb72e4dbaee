#pragma once

#include "data/CalintiReceteRepository.h"
#include "data/ServiceBase.h"

class TCalintiReceteService : public TServiceBase<TCalintiRecete, TCalintiReceteRepository> {
public:
    using TServiceBase<TCalintiRecete, TCalintiReceteRepository>::TServiceBase;
};

// The generic part, compiled once in data/CalintiReceteService.cpp.
extern template class IServiceBase<TCalintiRecete>;
extern template class TServiceBase<TCalintiRecete, TCalintiReceteRepository>;
