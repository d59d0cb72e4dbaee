#pragma once

#include "data/ServiceBase.h"
#include "data/TevziTipRepository.h"

class TTevziTipService : public TServiceBase<TTevziTip, TTevziTipRepository> {
public:
    using TServiceBase<TTevziTip, TTevziTipRepository>::TServiceBase;
};

// The generic part, compiled once in data/TevziTipService.cpp.
extern template class IServiceBase<TTevziTip>;
extern template class TServiceBase<TTevziTip, TTevziTipRepository>;
