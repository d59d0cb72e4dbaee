#pragma once

#include "data/ServiceBase.h"
#include "data/TevziTipRepository.h"

class TTevziTipService : public TServiceBase<TTevziTip, TTevziTipRepository> {
public:
    using TServiceBase<TTevziTip, TTevziTipRepository>::TServiceBase;
};
