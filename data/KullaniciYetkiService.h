#pragma once

#include "data/KullaniciYetkiRepository.h"
#include "data/ServiceBase.h"

class TKullaniciYetkiService : public TServiceBase<TKullaniciYetki, TKullaniciYetkiRepository> {
public:
    using TServiceBase<TKullaniciYetki, TKullaniciYetkiRepository>::TServiceBase;
};

// The generic part, compiled once in data/KullaniciYetkiService.cpp.
extern template class IServiceBase<TKullaniciYetki>;
extern template class TServiceBase<TKullaniciYetki, TKullaniciYetkiRepository>;
