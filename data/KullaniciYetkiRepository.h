#pragma once

#include "data/RepositoryBase.h"
#include "data/YetkiBase.h"

using IKullaniciYetkiRepository = IRepositoryBase<TKullaniciYetki>;
class TKullaniciYetkiRepository : public TRepositoryBase<TKullaniciYetki> {
public:
    using TRepositoryBase<TKullaniciYetki>::TRepositoryBase;
};
