/*
 * Binds the generic group service to TCalintiRecete and its repository, adding only inherited
 * constructors; the TServiceBase part is declared extern and compiled once elsewhere.
 */
#pragma once

#include "data/CalintiReceteRepository.h"
#include "data/GrupServiceBase.h"

class TCalintiReceteService : public TGrupServiceBase<TCalintiRecete, TCalintiReceteRepository> {
public:
    using TGrupServiceBase<TCalintiRecete, TCalintiReceteRepository>::TGrupServiceBase;
};

// The generic part, compiled once in data/CalintiReceteService.cpp.
extern template class IServiceBase<TCalintiRecete>;
// Must name the same entity and repository pair as the instantiation in
// data/CalintiReceteService.cpp, or the linker finds no definition.
extern template class TServiceBase<TCalintiRecete, TCalintiReceteRepository>;
