#pragma once

#include "data/Kullanici.h"
#include "data/RepositoryBase.h"

using IKullaniciRepository = IRepositoryBase<TKullanici>;
class TKullaniciRepository : public TRepositoryBase<TKullanici> {
public:
    using TRepositoryBase<TKullanici>::TRepositoryBase;
};
