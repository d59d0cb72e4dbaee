#pragma once

#include "data/RolYetkiRepository.h"
#include "data/ServiceBase.h"

class TRolYetkiService : public TServiceBase<TRolYetki, TRolYetkiRepository> {
public:
    using TServiceBase<TRolYetki, TRolYetkiRepository>::TServiceBase;
};
