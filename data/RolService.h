#pragma once

#include "data/RolRepository.h"
#include "data/ServiceBase.h"

class TRolService : public TServiceBase<TRol, TRolRepository> {
public:
    using TServiceBase<TRol, TRolRepository>::TServiceBase;
};
