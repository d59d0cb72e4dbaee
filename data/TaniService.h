#pragma once

#include "data/TaniRepository.h"
#include "data/ServiceBase.h"

class TTaniService : public TServiceBase<TTani, TTaniRepository> {
public:
    using TServiceBase<TTani, TTaniRepository>::TServiceBase;
};
