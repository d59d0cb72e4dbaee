/*
 * Emits the member code of the repository and service templates for the product, its price, group
 * and department, and eight code lists, from TStokFormulBirim to TStokFarmasotikForm. The extern
 * lines in StokRepository.h and StokService.h refer their users to this code. All repository
 * templates come first, then the services in the same order. An entity belongs either here or in
 * StokKodListesiService.cpp, never in both.
 */
#include "data/StokRepository.h"
#include "data/StokGrupServices.h"

// The generic repositories and services of the product, its price, group and
// department and the first code lists, compiled once here (the other code
// lists: StokKodListesiService.cpp).
template class IRepositoryBase<TStok>;
// An explicit instantiation compiles every ordinary member of the template, including those nobody
// calls. An entity that lacks something one of them needs therefore fails to build here, not at a
// later first use.
template class TRepositoryBase<TStok>;
template class IRepositoryBase<TStokFiyat>;
template class TRepositoryBase<TStokFiyat>;
template class IRepositoryBase<TStokUrunGrubu>;
template class TRepositoryBase<TStokUrunGrubu>;
template class IRepositoryBase<TStokDepartman>;
template class TRepositoryBase<TStokDepartman>;
template class IRepositoryBase<TStokFormulBirim>;
template class TRepositoryBase<TStokFormulBirim>;
template class IRepositoryBase<TStokIcAdet>;
template class TRepositoryBase<TStokIcAdet>;
template class IRepositoryBase<TStokRaf>;
template class TRepositoryBase<TStokRaf>;
template class IRepositoryBase<TStokAtcKodu>;
template class TRepositoryBase<TStokAtcKodu>;
template class IRepositoryBase<TStokEtkenMadde>;
template class TRepositoryBase<TStokEtkenMadde>;
template class IRepositoryBase<TStokEndikasyonMadde>;
template class TRepositoryBase<TStokEndikasyonMadde>;
template class IRepositoryBase<TStokIcBirim>;
template class TRepositoryBase<TStokIcBirim>;
template class IRepositoryBase<TStokFarmasotikForm>;
// Last repository pair; each entity above also needs its service pair below.
template class TRepositoryBase<TStokFarmasotikForm>;
template class IServiceBase<TStok>;
// Here the repository class TStokRepository is the argument, not its base TRepositoryBase<TStok>;
// using the base would name a different service specialization.
template class TServiceBase<TStok, TStokRepository>;
template class IServiceBase<TStokFiyat>;
template class TServiceBase<TStokFiyat, TStokFiyatRepository>;
template class IServiceBase<TStokUrunGrubu>;
template class TServiceBase<TStokUrunGrubu, TStokUrunGrubuRepository>;
template class IServiceBase<TStokDepartman>;
template class TServiceBase<TStokDepartman, TStokDepartmanRepository>;
template class IServiceBase<TStokFormulBirim>;
template class TServiceBase<TStokFormulBirim, TStokFormulBirimRepository>;
template class IServiceBase<TStokIcAdet>;
template class TServiceBase<TStokIcAdet, TStokIcAdetRepository>;
template class IServiceBase<TStokRaf>;
template class TServiceBase<TStokRaf, TStokRafRepository>;
template class IServiceBase<TStokAtcKodu>;
template class TServiceBase<TStokAtcKodu, TStokAtcKoduRepository>;
template class IServiceBase<TStokEtkenMadde>;
template class TServiceBase<TStokEtkenMadde, TStokEtkenMaddeRepository>;
template class IServiceBase<TStokEndikasyonMadde>;
template class TServiceBase<TStokEndikasyonMadde, TStokEndikasyonMaddeRepository>;
template class IServiceBase<TStokIcBirim>;
template class TServiceBase<TStokIcBirim, TStokIcBirimRepository>;
template class IServiceBase<TStokFarmasotikForm>;
template class TServiceBase<TStokFarmasotikForm, TStokFarmasotikFormRepository>;
