#pragma once

#include "data/CariBaseRepository.h"
#include "data/ServiceBase.h"

class TCariBaseService : public TServiceBase<TCariBase, TCariBaseRepository> {
public:
    using TServiceBase<TCariBase, TCariBaseRepository>::TServiceBase;
};
