/*
 * Declares the service for TRolYetki by pairing the entity with its repository in the generic
 * service, whose constructors it reuses.
 */
#pragma once

#include "data/RolYetkiRepository.h"
#include "data/ServiceBase.h"

class TRolYetkiService : public TServiceBase<TRolYetki, TRolYetkiRepository> {
public:
    using TServiceBase<TRolYetki, TRolYetkiRepository>::TServiceBase;
};

// The generic part, compiled once in data/RolYetkiService.cpp.
extern template class IServiceBase<TRolYetki>;
extern template class TServiceBase<TRolYetki, TRolYetkiRepository>;
