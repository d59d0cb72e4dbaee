#pragma once

#include "data/CariBaseRepository.h"
#include "data/ServiceBase.h"

// The party base service proper (invoice/CariBaseService.h) is an engine above this layer; this
// layer instantiates its generic part.

// The generic part, compiled once in data/CariBaseService.cpp.
extern template class IServiceBase<TCariBase>;
extern template class TServiceBase<TCariBase, TCariBaseRepository>;
