/*
 * Gives every lookup list an adapter class with one common interface and a factory that finds the
 * adapter for a given entity class. A macro generates the adapters, which differ only in their
 * entity type and inherit their behaviour from TGrupCommonServiceBase. The extern template lines
 * keep that shared code from being instantiated in each source file that includes the header. At
 * run time a request goes from GetAdapter to Dene, which compares mappings and, on a match,
 * creates the entity service and wraps it in the adapter. The macro list, the extern lines and the
 * factory's tests must be kept in step.
 */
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

// Each line produces a class without members of its own, whose inherited constructor takes the
// entity service. The template sees that service only as IServiceBase of the entity, so the
// concrete service classes need not be known here. Names must match those used in the factory:
// most end in GrupCommonServiceAdapter, but the adapters for TStokEtkenMadde, TStokEndikasyonMadde
// and TTevziFirma lack the "Grup".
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

// The common implementation of each list, compiled once: the product's lists
// in StokGrupCommonServiceAdapters.cpp, the others in the .cpp of their
// service header.
extern template class TGrupCommonServiceBase<TUlke, IServiceBase<TUlke>>;
// An extern template line suppresses implicit instantiation, so the linker must find one explicit
// instantiation in some source file. If that is absent, the build fails at link time with
// undefined symbols, not when this header is compiled.
extern template class TGrupCommonServiceBase<TSehir, IServiceBase<TSehir>>;
extern template class TGrupCommonServiceBase<TIlce, IServiceBase<TIlce>>;
extern template class TGrupCommonServiceBase<TSemt, IServiceBase<TSemt>>;
extern template class TGrupCommonServiceBase<TMahalle, IServiceBase<TMahalle>>;
extern template class TGrupCommonServiceBase<THastaYakinlik, IServiceBase<THastaYakinlik>>;
extern template class TGrupCommonServiceBase<THastaMemurUnite, IServiceBase<THastaMemurUnite>>;
extern template class TGrupCommonServiceBase<THastaOzelGrup1, IServiceBase<THastaOzelGrup1>>;
extern template class TGrupCommonServiceBase<THastaOzelGrup2, IServiceBase<THastaOzelGrup2>>;
extern template class TGrupCommonServiceBase<THastaOzelGrup3, IServiceBase<THastaOzelGrup3>>;
extern template class TGrupCommonServiceBase<TDoktorUnite, IServiceBase<TDoktorUnite>>;
extern template class TGrupCommonServiceBase<TDoktorBrans, IServiceBase<TDoktorBrans>>;
extern template class TGrupCommonServiceBase<TDoktorSaglikKurulus, IServiceBase<TDoktorSaglikKurulus>>;
extern template class TGrupCommonServiceBase<TDoktorOzelGrup1, IServiceBase<TDoktorOzelGrup1>>;
extern template class TGrupCommonServiceBase<TDoktorOzelGrup2, IServiceBase<TDoktorOzelGrup2>>;
extern template class TGrupCommonServiceBase<TDoktorOzelGrup3, IServiceBase<TDoktorOzelGrup3>>;
extern template class TGrupCommonServiceBase<TCariOzelGrup1, IServiceBase<TCariOzelGrup1>>;
extern template class TGrupCommonServiceBase<TCariOzelGrup2, IServiceBase<TCariOzelGrup2>>;
extern template class TGrupCommonServiceBase<TCariOzelGrup3, IServiceBase<TCariOzelGrup3>>;
// The template arguments have to be the same as in the macro. TGrupCommonServiceBase over
// IServiceBase<TStokIcAdet> is a different type from one over a concrete service class, and a line
// for that other type would not cover the adapter.
extern template class TGrupCommonServiceBase<TStokIcAdet, IServiceBase<TStokIcAdet>>;
extern template class TGrupCommonServiceBase<TStokFormulBirim, IServiceBase<TStokFormulBirim>>;
extern template class TGrupCommonServiceBase<TStokFarmasotikForm, IServiceBase<TStokFarmasotikForm>>;
extern template class TGrupCommonServiceBase<TStokFarmasotikSekil, IServiceBase<TStokFarmasotikSekil>>;
extern template class TGrupCommonServiceBase<TStokFarmakolojikGrup, IServiceBase<TStokFarmakolojikGrup>>;
extern template class TGrupCommonServiceBase<TStokDoz, IServiceBase<TStokDoz>>;
extern template class TGrupCommonServiceBase<TStokAzamiDoz, IServiceBase<TStokAzamiDoz>>;
extern template class TGrupCommonServiceBase<TStokKullanimSekli, IServiceBase<TStokKullanimSekli>>;
extern template class TGrupCommonServiceBase<TStokPerakendeUyari, IServiceBase<TStokPerakendeUyari>>;
extern template class TGrupCommonServiceBase<TStokReceteUyari, IServiceBase<TStokReceteUyari>>;
extern template class TGrupCommonServiceBase<TStokFirma, IServiceBase<TStokFirma>>;
extern template class TGrupCommonServiceBase<TStokRaf, IServiceBase<TStokRaf>>;
extern template class TGrupCommonServiceBase<TStokAtcKodu, IServiceBase<TStokAtcKodu>>;
extern template class TGrupCommonServiceBase<TStokIcBirim, IServiceBase<TStokIcBirim>>;
extern template class TGrupCommonServiceBase<TStokButceTalimati, IServiceBase<TStokButceTalimati>>;
extern template class TGrupCommonServiceBase<TStokOzelGrup1, IServiceBase<TStokOzelGrup1>>;
extern template class TGrupCommonServiceBase<TStokOzelGrup2, IServiceBase<TStokOzelGrup2>>;
extern template class TGrupCommonServiceBase<TStokOzelGrup3, IServiceBase<TStokOzelGrup3>>;
// Active substances and indications are product lists by name, yet their tests stand in the chain
// of GrupCommonServiceAdapters.cpp, next to the address, patient and doctor lists.
extern template class TGrupCommonServiceBase<TStokEtkenMadde, IServiceBase<TStokEtkenMadde>>;
extern template class TGrupCommonServiceBase<TStokEndikasyonMadde, IServiceBase<TStokEndikasyonMadde>>;
extern template class TGrupCommonServiceBase<TTevziFirma, IServiceBase<TTevziFirma>>;
extern template class TGrupCommonServiceBase<TKurumOzelGrup1, IServiceBase<TKurumOzelGrup1>>;
extern template class TGrupCommonServiceBase<TKurumOzelGrup2, IServiceBase<TKurumOzelGrup2>>;
extern template class TGrupCommonServiceBase<TKurumOzelGrup3, IServiceBase<TKurumOzelGrup3>>;
extern template class TGrupCommonServiceBase<TCalintiRecete, IServiceBase<TCalintiRecete>>;
// A list added to the macro calls should get a line here as well. Leaving it out still compiles,
// but then each source file that uses the adapter instantiates the common code for itself.
extern template class TGrupCommonServiceBase<TTani, IServiceBase<TTani>>;

// Picks the adapter of a lookup class (the exact class, not a subclass).
class GrupCommonServiceAdapterFactory {
public:
    // A new adapter over a new entity service with an object manager of its
    // own; nullptr for a class that is not a lookup list.
    static std::shared_ptr<IGrupCommonService> GetAdapter(const kalmora::orm::ClassMapping *aClass);
    // For callers that know the entity type at compile time: GetAdapter<TUlke>() ends in a new
    // TUlkeGrupCommonServiceAdapter. T is not restricted to lookup classes, so a wrong type shows
    // up as a null result at run time and not as a compile error.
    template <class T>
    static std::shared_ptr<IGrupCommonService> GetAdapter()
    {
        // The call has a mapping argument and no template argument, so it selects the non-template
        // overload above and does not recurse.
        return GetAdapter(kalmora::orm::Model::Class<T>());
    }

    // Internal: one adapter and its service for a lookup class.
    template <class Adapter, class Class, class Service>
    static bool Dene(const kalmora::orm::ClassMapping *aClass, std::shared_ptr<IGrupCommonService> &aResult)
    {
        // Compares pointers, which relies on the model handing out one mapping object per class. A
        // mapping can then equal that of one class only, so the order of the tests affects how
        // many comparisons are made but not the result.
        if (aClass != kalmora::orm::Model::Class<Class>())
            return false;
        // The service is created with its default constructor and handed to the adapter as a
        // shared pointer. Both objects exist before the assignment, so if either constructor
        // throws, aResult keeps its earlier value. Service has to be a complete type only where
        // Dene is called, which is why the service headers are included in the source file and not
        // here.
        aResult = std::make_shared<Adapter>(std::make_shared<Service>());
        // Ends the caller's || chain, so no second service is built for the same request.
        return true;
    }

private:
    // The product's code lists (StokGrupCommonServiceAdapters.cpp).
    static std::shared_ptr<IGrupCommonService> GetStokAdapter(const kalmora::orm::ClassMapping *aClass);
};
