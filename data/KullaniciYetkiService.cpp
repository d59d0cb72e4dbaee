#include "data/KullaniciYetkiRepository.h"
#include "data/KullaniciYetkiService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TKullaniciYetki>;
template class TRepositoryBase<TKullaniciYetki>;
template class IServiceBase<TKullaniciYetki>;
template class TServiceBase<TKullaniciYetki, TKullaniciYetkiRepository>;
