#pragma once

#include "data/EFaturaRepository.h"
#include "data/ServiceBase.h"

class TEFaturaService : public TServiceBase<TEFatura, TEFaturaRepository> {
public:
    using TServiceBase<TEFatura, TEFaturaRepository>::TServiceBase;
};
