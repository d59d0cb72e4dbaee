#pragma once

#include "data/RepositoryBase.h"
#include "data/Rol.h"

using IRolRepository = IRepositoryBase<TRol>;
class TRolRepository : public TRepositoryBase<TRol> {
public:
    using TRepositoryBase<TRol>::TRepositoryBase;
};

// The generic part, compiled once in data/RolService.cpp.
extern template class IRepositoryBase<TRol>;
extern template class TRepositoryBase<TRol>;
