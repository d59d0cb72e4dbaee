#pragma once

#include "data/ResmiFaturaRepository.h"
#include "data/ServiceBase.h"

class TResmiFaturaService : public TServiceBase<TResmiFatura, TResmiFaturaRepository> {
public:
    using TServiceBase<TResmiFatura, TResmiFaturaRepository>::TServiceBase;
};
