#pragma once

#include "data/RolRepository.h"
#include "data/ServiceBase.h"

class TRolService : public TServiceBase<TRol, TRolRepository> {
public:
    using TServiceBase<TRol, TRolRepository>::TServiceBase;
};

// The generic part, compiled once in data/RolService.cpp.
extern template class IServiceBase<TRol>;
extern template class TServiceBase<TRol, TRolRepository>;
