#pragma once

#include "data/EFaturaDepoRepository.h"
#include "data/ServiceBase.h"

class TEFaturaDepoService : public TServiceBase<TEFaturaDepo, TEFaturaDepoRepository> {
public:
    using TServiceBase<TEFaturaDepo, TEFaturaDepoRepository>::TServiceBase;
};
