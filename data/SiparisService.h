#pragma once

#include "data/SiparisRepository.h"
#include "data/ServiceBase.h"

// The order service proper (stock/SiparisService.h) is an engine above this
// layer; this layer instantiates its generic part.

// The generic part, compiled once in data/SiparisService.cpp.
extern template class IServiceBase<TSiparis>;
extern template class TServiceBase<TSiparis, TSiparisRepository>;
