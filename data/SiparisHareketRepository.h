#pragma once

#include "data/RepositoryBase.h"
#include "data/SiparisHareket.h"

using ISiparisHareketRepository = IRepositoryBase<TSiparisHareket>;
class TSiparisHareketRepository : public TRepositoryBase<TSiparisHareket> {
public:
    using TRepositoryBase<TSiparisHareket>::TRepositoryBase;
};
