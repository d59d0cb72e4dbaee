#pragma once

#include "data/Kullanici.h"
#include "data/RepositoryBase.h"

using IKullaniciRepository = IRepositoryBase<TKullanici>;
class TKullaniciRepository : public TRepositoryBase<TKullanici> {
public:
    using TRepositoryBase<TKullanici>::TRepositoryBase;
};

// The generic part, compiled once in data/KullaniciService.cpp.
extern template class IRepositoryBase<TKullanici>;
extern template class TRepositoryBase<TKullanici>;
