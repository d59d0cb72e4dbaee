/*
 * Declares the repository for TRolYetki, an entity that comes in through data/YetkiBase.h; all
 * behaviour is inherited from the generic repository.
 */
#pragma once

#include "data/RepositoryBase.h"
#include "data/YetkiBase.h"

using IRolYetkiRepository = IRepositoryBase<TRolYetki>;
class TRolYetkiRepository : public TRepositoryBase<TRolYetki> {
public:
    using TRepositoryBase<TRolYetki>::TRepositoryBase;
};

// The generic part, compiled once in data/RolYetkiService.cpp.
extern template class IRepositoryBase<TRolYetki>;
extern template class TRepositoryBase<TRolYetki>;
