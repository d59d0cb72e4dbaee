#pragma once

#include "data/KullaniciYetkiRepository.h"
#include "data/ServiceBase.h"

class TKullaniciYetkiService : public TServiceBase<TKullaniciYetki, TKullaniciYetkiRepository> {
public:
    using TServiceBase<TKullaniciYetki, TKullaniciYetkiRepository>::TServiceBase;
};
