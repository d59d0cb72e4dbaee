#pragma once

#include "data/ResmiFaturaRepository.h"
#include "data/ServiceBase.h"

// The generic service of the issued invoices: enough to load one (a
// prescription's billing printout). Computing, numbering and saving an
// issued invoice is the work of edoc's TResmiFaturaService, built on it.
class TResmiFaturaBaseService : public TServiceBase<TResmiFatura, TResmiFaturaRepository> {
public:
    using TServiceBase<TResmiFatura, TResmiFaturaRepository>::TServiceBase;
};

// The generic part, compiled once in data/ResmiFaturaBaseService.cpp.
extern template class IServiceBase<TResmiFatura>;
extern template class TServiceBase<TResmiFatura, TResmiFaturaRepository>;
