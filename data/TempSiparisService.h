#pragma once

#include "data/TempSiparisRepository.h"
#include "data/ServiceBase.h"

// The work-list service proper with the automatic order rules
// (stock/TempSiparisService.h) is an engine above this layer; this layer
// instantiates its generic part.

// The generic part, compiled once in data/TempSiparisService.cpp.
extern template class IServiceBase<TTempSiparis>;
extern template class TServiceBase<TTempSiparis, TTempSiparisRepository>;
