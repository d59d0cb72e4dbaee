#pragma once

#include "data/GrupCommonServiceBase.h"

#include "platform/orm/Mapping.h"

#include <memory>

// One adapter class per lookup list, each the common implementation over that
// list's entity service.
#define KALMORA_GRUP_ADAPTER(Adapter, Class)                                          \
    class Adapter : public TGrupCommonServiceBase<Class, IServiceBase<Class>> {       \
    public:                                                                         \
        using TGrupCommonServiceBase<Class, IServiceBase<Class>>::TGrupCommonServiceBase; \
    };

KALMORA_GRUP_ADAPTER(TUlkeGrupCommonServiceAdapter, TUlke)
KALMORA_GRUP_ADAPTER(TSehirGrupCommonServiceAdapter, TSehir)
KALMORA_GRUP_ADAPTER(TIlceGrupCommonServiceAdapter, TIlce)
KALMORA_GRUP_ADAPTER(TSemtGrupCommonServiceAdapter, TSemt)
KALMORA_GRUP_ADAPTER(TMahalleGrupCommonServiceAdapter, TMahalle)
KALMORA_GRUP_ADAPTER(THastaYakinlikGrupCommonServiceAdapter, THastaYakinlik)
KALMORA_GRUP_ADAPTER(THastaMemurUniteGrupCommonServiceAdapter, THastaMemurUnite)
KALMORA_GRUP_ADAPTER(THastaOzelGrup1GrupCommonServiceAdapter, THastaOzelGrup1)
KALMORA_GRUP_ADAPTER(THastaOzelGrup2GrupCommonServiceAdapter, THastaOzelGrup2)
KALMORA_GRUP_ADAPTER(THastaOzelGrup3GrupCommonServiceAdapter, THastaOzelGrup3)
KALMORA_GRUP_ADAPTER(TDoktorUniteGrupCommonServiceAdapter, TDoktorUnite)
KALMORA_GRUP_ADAPTER(TDoktorBransGrupCommonServiceAdapter, TDoktorBrans)
KALMORA_GRUP_ADAPTER(TDoktorSaglikKurulusGrupCommonServiceAdapter, TDoktorSaglikKurulus)
KALMORA_GRUP_ADAPTER(TDoktorOzelGrup1GrupCommonServiceAdapter, TDoktorOzelGrup1)
KALMORA_GRUP_ADAPTER(TDoktorOzelGrup2GrupCommonServiceAdapter, TDoktorOzelGrup2)
KALMORA_GRUP_ADAPTER(TDoktorOzelGrup3GrupCommonServiceAdapter, TDoktorOzelGrup3)
KALMORA_GRUP_ADAPTER(TCariOzelGrup1GrupCommonServiceAdapter, TCariOzelGrup1)
KALMORA_GRUP_ADAPTER(TCariOzelGrup2GrupCommonServiceAdapter, TCariOzelGrup2)
KALMORA_GRUP_ADAPTER(TCariOzelGrup3GrupCommonServiceAdapter, TCariOzelGrup3)
KALMORA_GRUP_ADAPTER(TStokIcAdetGrupCommonServiceAdapter, TStokIcAdet)
KALMORA_GRUP_ADAPTER(TStokFormulBirimGrupCommonServiceAdapter, TStokFormulBirim)
KALMORA_GRUP_ADAPTER(TStokFarmasotikFormGrupCommonServiceAdapter, TStokFarmasotikForm)
KALMORA_GRUP_ADAPTER(TStokFarmasotikSekilGrupCommonServiceAdapter, TStokFarmasotikSekil)
KALMORA_GRUP_ADAPTER(TStokFarmakolojikGrupGrupCommonServiceAdapter, TStokFarmakolojikGrup)
KALMORA_GRUP_ADAPTER(TStokDozGrupCommonServiceAdapter, TStokDoz)
KALMORA_GRUP_ADAPTER(TStokAzamiDozGrupCommonServiceAdapter, TStokAzamiDoz)
KALMORA_GRUP_ADAPTER(TStokKullanimSekliGrupCommonServiceAdapter, TStokKullanimSekli)
KALMORA_GRUP_ADAPTER(TStokPerakendeUyariGrupCommonServiceAdapter, TStokPerakendeUyari)
KALMORA_GRUP_ADAPTER(TStokReceteUyariGrupCommonServiceAdapter, TStokReceteUyari)
KALMORA_GRUP_ADAPTER(TStokFirmaGrupCommonServiceAdapter, TStokFirma)
KALMORA_GRUP_ADAPTER(TStokRafGrupCommonServiceAdapter, TStokRaf)
KALMORA_GRUP_ADAPTER(TStokAtcKoduGrupCommonServiceAdapter, TStokAtcKodu)
KALMORA_GRUP_ADAPTER(TStokIcBirimGrupCommonServiceAdapter, TStokIcBirim)
KALMORA_GRUP_ADAPTER(TStokButceTalimatiGrupCommonServiceAdapter, TStokButceTalimati)
KALMORA_GRUP_ADAPTER(TStokOzelGrup1GrupCommonServiceAdapter, TStokOzelGrup1)
KALMORA_GRUP_ADAPTER(TStokOzelGrup2GrupCommonServiceAdapter, TStokOzelGrup2)
KALMORA_GRUP_ADAPTER(TStokOzelGrup3GrupCommonServiceAdapter, TStokOzelGrup3)
KALMORA_GRUP_ADAPTER(TStokEtkenMaddeCommonServiceAdapter, TStokEtkenMadde)
KALMORA_GRUP_ADAPTER(TStokEndikasyonMaddeCommonServiceAdapter, TStokEndikasyonMadde)
KALMORA_GRUP_ADAPTER(TTevziFirmaCommonServiceAdapter, TTevziFirma)
KALMORA_GRUP_ADAPTER(TKurumOzelGrup1GrupCommonServiceAdapter, TKurumOzelGrup1)
KALMORA_GRUP_ADAPTER(TKurumOzelGrup2GrupCommonServiceAdapter, TKurumOzelGrup2)
KALMORA_GRUP_ADAPTER(TKurumOzelGrup3GrupCommonServiceAdapter, TKurumOzelGrup3)
KALMORA_GRUP_ADAPTER(TCalintiReceteGrupCommonServiceAdapter, TCalintiRecete)
KALMORA_GRUP_ADAPTER(TTaniGrupCommonServiceAdapter, TTani)

#undef KALMORA_GRUP_ADAPTER

// Picks the adapter of a lookup class (the exact class, not a subclass).
class GrupCommonServiceAdapterFactory {
public:
    // A new adapter over a new entity service with an object manager of its
    // own; nullptr for a class that is not a lookup list.
    static std::shared_ptr<IGrupCommonService> GetAdapter(const kalmora::orm::ClassMapping *aClass);
    template <class T>
    static std::shared_ptr<IGrupCommonService> GetAdapter()
    {
        return GetAdapter(kalmora::orm::Model::Class<T>());
    }
};
