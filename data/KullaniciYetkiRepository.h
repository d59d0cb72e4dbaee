#pragma once

#include "data/RepositoryBase.h"
#include "data/YetkiBase.h"

using IKullaniciYetkiRepository = IRepositoryBase<TKullaniciYetki>;
class TKullaniciYetkiRepository : public TRepositoryBase<TKullaniciYetki> {
public:
    using TRepositoryBase<TKullaniciYetki>::TRepositoryBase;
};

// The generic part, compiled once in data/KullaniciYetkiService.cpp.
extern template class IRepositoryBase<TKullaniciYetki>;
extern template class TRepositoryBase<TKullaniciYetki>;
