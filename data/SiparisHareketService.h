#pragma once

#include "data/SiparisHareketRepository.h"
#include "data/ServiceBase.h"

// The order-line service proper (stock/SiparisHareketService.h) is an engine
// above this layer; this layer instantiates its generic part.

// The generic part, compiled once in data/SiparisHareketService.cpp.
extern template class IServiceBase<TSiparisHareket>;
extern template class TServiceBase<TSiparisHareket, TSiparisHareketRepository>;
