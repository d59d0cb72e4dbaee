#pragma once

#include "data/RepositoryBase.h"
#include "data/YetkiBase.h"

using IRolYetkiRepository = IRepositoryBase<TRolYetki>;
class TRolYetkiRepository : public TRepositoryBase<TRolYetki> {
public:
    using TRepositoryBase<TRolYetki>::TRepositoryBase;
};
