#pragma once

#include "data/RepositoryBase.h"
#include "data/TevziTip.h"

using ITevziTipRepository = IRepositoryBase<TTevziTip>;
class TTevziTipRepository : public TRepositoryBase<TTevziTip> {
public:
    using TRepositoryBase<TTevziTip>::TRepositoryBase;
};
