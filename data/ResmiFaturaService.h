/*
 * Gives issued invoices their service type, bound to TResmiFaturaRepository; a rule for invoices
 * alone would go into this class, not into TServiceBase.
 */
#pragma once

#include "data/ResmiFaturaRepository.h"
#include "data/ServiceBase.h"

class TResmiFaturaService : public TServiceBase<TResmiFatura, TResmiFaturaRepository> {
public:
    using TServiceBase<TResmiFatura, TResmiFaturaRepository>::TServiceBase;
};

// The generic part, compiled once in data/ResmiFaturaService.cpp.
extern template class IServiceBase<TResmiFatura>;
extern template class TServiceBase<TResmiFatura, TResmiFaturaRepository>;
