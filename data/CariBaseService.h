#pragma once

#include "data/CariBaseRepository.h"
#include "data/ServiceBase.h"

class TCariBaseService : public TServiceBase<TCariBase, TCariBaseRepository> {
public:
    using TServiceBase<TCariBase, TCariBaseRepository>::TServiceBase;
};

// The generic part, compiled once in data/CariBaseService.cpp.
extern template class IServiceBase<TCariBase>;
extern template class TServiceBase<TCariBase, TCariBaseRepository>;
