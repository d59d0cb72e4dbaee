#include "data/GrupCommonServiceAdapters.h"
#include "data/StokService.h"

// The common implementation of the product's code lists, compiled once here.
template class TGrupCommonServiceBase<TStokIcAdet, IServiceBase<TStokIcAdet>>;
template class TGrupCommonServiceBase<TStokFormulBirim, IServiceBase<TStokFormulBirim>>;
template class TGrupCommonServiceBase<TStokFarmasotikForm, IServiceBase<TStokFarmasotikForm>>;
template class TGrupCommonServiceBase<TStokFarmasotikSekil, IServiceBase<TStokFarmasotikSekil>>;
template class TGrupCommonServiceBase<TStokFarmakolojikGrup, IServiceBase<TStokFarmakolojikGrup>>;
template class TGrupCommonServiceBase<TStokDoz, IServiceBase<TStokDoz>>;
template class TGrupCommonServiceBase<TStokAzamiDoz, IServiceBase<TStokAzamiDoz>>;
template class TGrupCommonServiceBase<TStokKullanimSekli, IServiceBase<TStokKullanimSekli>>;
template class TGrupCommonServiceBase<TStokPerakendeUyari, IServiceBase<TStokPerakendeUyari>>;
template class TGrupCommonServiceBase<TStokReceteUyari, IServiceBase<TStokReceteUyari>>;
template class TGrupCommonServiceBase<TStokFirma, IServiceBase<TStokFirma>>;
template class TGrupCommonServiceBase<TStokRaf, IServiceBase<TStokRaf>>;
template class TGrupCommonServiceBase<TStokAtcKodu, IServiceBase<TStokAtcKodu>>;
template class TGrupCommonServiceBase<TStokIcBirim, IServiceBase<TStokIcBirim>>;
template class TGrupCommonServiceBase<TStokButceTalimati, IServiceBase<TStokButceTalimati>>;
template class TGrupCommonServiceBase<TStokOzelGrup1, IServiceBase<TStokOzelGrup1>>;
template class TGrupCommonServiceBase<TStokOzelGrup2, IServiceBase<TStokOzelGrup2>>;
template class TGrupCommonServiceBase<TStokOzelGrup3, IServiceBase<TStokOzelGrup3>>;
