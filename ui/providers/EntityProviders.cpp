/*
 * Compiles the generic combo box provider once for each entity listed, which gives the linker the
 * code that the extern template declarations in EntityProviders.h promise. A provider added there
 * needs its line here or in StokGrupProviders.cpp, else its members are undefined at link time. An
 * entity must stand in just one of the two files, since a template may have only one explicit
 * instantiation definition in a program.
 */
#include "ui/providers/EntityProviders.h"

// The product card's groups are instantiated in StokGrupProviders.cpp.
template class TEntityComboBoxProviderBase<TCariOzelGrup1, TCariOzelGrup1Repository>;
template class TEntityComboBoxProviderBase<TCariOzelGrup2, TCariOzelGrup2Repository>;
template class TEntityComboBoxProviderBase<TCariOzelGrup3, TCariOzelGrup3Repository>;
template class TEntityComboBoxProviderBase<TDoktorBrans, TDoktorBransRepository>;
template class TEntityComboBoxProviderBase<TDoktorUnite, TDoktorUniteRepository>;
template class TEntityComboBoxProviderBase<TDoktorSaglikKurulus, TDoktorSaglikKurulusRepository>;
template class TEntityComboBoxProviderBase<TDoktorOzelGrup1, TDoktorOzelGrup1Repository>;
template class TEntityComboBoxProviderBase<TDoktorOzelGrup2, TDoktorOzelGrup2Repository>;
template class TEntityComboBoxProviderBase<TDoktorOzelGrup3, TDoktorOzelGrup3Repository>;
template class TEntityComboBoxProviderBase<THastaOzelGrup1, THastaOzelGrup1Repository>;
template class TEntityComboBoxProviderBase<THastaOzelGrup2, THastaOzelGrup2Repository>;
template class TEntityComboBoxProviderBase<THastaOzelGrup3, THastaOzelGrup3Repository>;
template class TEntityComboBoxProviderBase<TKurumOzelGrup1, TKurumOzelGrup1Repository>;
template class TEntityComboBoxProviderBase<TKurumOzelGrup2, TKurumOzelGrup2Repository>;
template class TEntityComboBoxProviderBase<TKurumOzelGrup3, TKurumOzelGrup3Repository>;
template class TEntityComboBoxProviderBase<TUlke, TUlkeRepository>;
template class TEntityComboBoxProviderBase<TSehir, TSehirRepository>;
template class TEntityComboBoxProviderBase<TIlce, TIlceRepository>;
template class TEntityComboBoxProviderBase<TTani, TTaniRepository>;
template class TEntityComboBoxProviderBase<TTevziFirma, TTevziFirmaRepository>;
template class TEntityComboBoxProviderBase<TKurum, TKurumRepository>;
// TStokKullaniciProvider uses this one. TKullaniciProvider derives from TSecimDialogProviderBase
// instead, whose instantiation is in KullaniciProvider.cpp.
template class TEntityComboBoxProviderBase<TKullanici, TKullaniciRepository>;
