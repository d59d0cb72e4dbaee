#pragma once

#include "data/RepositoryBase.h"
#include "data/TempSiparis.h"

using ITempSiparisRepository = IRepositoryBase<TTempSiparis>;
class TTempSiparisRepository : public TRepositoryBase<TTempSiparis> {
public:
    using TRepositoryBase<TTempSiparis>::TRepositoryBase;
};
