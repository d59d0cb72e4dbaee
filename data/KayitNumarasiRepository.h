/*
 * Names the repository of record-number series and keeps each including file from instantiating
 * its templates again; the constructors are the base's.
 */
#pragma once

#include "data/KayitNumarasi.h"
#include "data/RepositoryBase.h"

using IKayitNumarasiRepository = IRepositoryBase<TKayitNumarasi>;
class TKayitNumarasiRepository : public TRepositoryBase<TKayitNumarasi> {
public:
    using TRepositoryBase<TKayitNumarasi>::TRepositoryBase;
};

// The generic part, compiled once in data/KayitNumarasiService.cpp.
extern template class IRepositoryBase<TKayitNumarasi>;
extern template class TRepositoryBase<TKayitNumarasi>;
