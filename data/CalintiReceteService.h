#pragma once

#include "data/CalintiReceteRepository.h"
#include "data/ServiceBase.h"

class TCalintiReceteService : public TServiceBase<TCalintiRecete, TCalintiReceteRepository> {
public:
    using TServiceBase<TCalintiRecete, TCalintiReceteRepository>::TServiceBase;
};
