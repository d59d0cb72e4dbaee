#pragma once

#include "data/DovizRepository.h"
#include "data/ServiceBase.h"

class TDovizService : public TServiceBase<TDoviz, TDovizRepository> {
public:
    using TServiceBase<TDoviz, TDovizRepository>::TServiceBase;
};
