/*
 * Declares a family of provider classes from one macro, a line for each. The macro writes an
 * extern template declaration, which keeps the files that include this header from instantiating
 * the generic's members themselves, and a final class that inherits the generic's constructors.
 * Each name is thus a type of its own, which can be forward-declared and told from the others,
 * while the behaviour stays in the base. The macro is undefined at the end, so it cannot leak into
 * files that include the header.
 */
#pragma once

#include "invoice/CariService.h"
#include "prescription/DoktorService.h"
#include "prescription/HastaService.h"
#include "data/KullaniciService.h"
#include "prescription/KurumService.h"
#include "data/StokGrupServices.h"
#include "data/TaniService.h"
#include "data/TevziFirmaService.h"
#include "data/UlkeSehirIlceSemtMahalleService.h"
#include "ui/EntityComboBoxProvider.h"

// The entity providers of the lookup groups and of two plain entity lists
// (users and institutions): each names the generic provider with its entity
// and repository and adds nothing. Forms pass the display property
// ("Aciklama" for the groups, "Adi" for users and institutions). The
// generic is compiled once per entity, in EntityProviders.cpp and (the
// product card's groups) StokGrupProviders.cpp.

#define KALMORA_ENTITY_PROVIDER(Name, Entity)                                                     \
    extern template class TEntityComboBoxProviderBase<Entity, Entity##Repository>;              \
    class Name final : public TEntityComboBoxProviderBase<Entity, Entity##Repository> {         \
    public:                                                                                     \
        using TEntityComboBoxProviderBase<Entity, Entity##Repository>::TEntityComboBoxProviderBase; \
    };

// This line declares the instantiation for TCariOzelGrup1 and TCariOzelGrup1Repository, then the
// class TCariOzelGrup1Provider over them. The repository's name is pasted from the entity's, so an
// entity fits here only when its repository is called exactly that and both are declared by the
// headers above. The provider's name is free: TStokKullaniciProvider stands over TKullanici. The
// expansion already ends in a semicolon, so the lines carry none. A new line here needs a matching
// instantiation in one of the two source files.
KALMORA_ENTITY_PROVIDER(TCariOzelGrup1Provider, TCariOzelGrup1)
KALMORA_ENTITY_PROVIDER(TCariOzelGrup2Provider, TCariOzelGrup2)
KALMORA_ENTITY_PROVIDER(TCariOzelGrup3Provider, TCariOzelGrup3)
KALMORA_ENTITY_PROVIDER(TDoktorBransProvider, TDoktorBrans)
KALMORA_ENTITY_PROVIDER(TDoktorUniteProvider, TDoktorUnite)
KALMORA_ENTITY_PROVIDER(TDoktorSaglikKurulusProvider, TDoktorSaglikKurulus)
KALMORA_ENTITY_PROVIDER(TDoktorOzelGrup1Provider, TDoktorOzelGrup1)
KALMORA_ENTITY_PROVIDER(TDoktorOzelGrup2Provider, TDoktorOzelGrup2)
KALMORA_ENTITY_PROVIDER(TDoktorOzelGrup3Provider, TDoktorOzelGrup3)
KALMORA_ENTITY_PROVIDER(THastaOzelGrup1Provider, THastaOzelGrup1)
KALMORA_ENTITY_PROVIDER(THastaOzelGrup2Provider, THastaOzelGrup2)
KALMORA_ENTITY_PROVIDER(THastaOzelGrup3Provider, THastaOzelGrup3)
KALMORA_ENTITY_PROVIDER(TKurumOzelGrup1Provider, TKurumOzelGrup1)
KALMORA_ENTITY_PROVIDER(TKurumOzelGrup2Provider, TKurumOzelGrup2)
KALMORA_ENTITY_PROVIDER(TKurumOzelGrup3Provider, TKurumOzelGrup3)
KALMORA_ENTITY_PROVIDER(TStokOzelGrup1Provider, TStokOzelGrup1)
KALMORA_ENTITY_PROVIDER(TStokOzelGrup2Provider, TStokOzelGrup2)
KALMORA_ENTITY_PROVIDER(TStokOzelGrup3Provider, TStokOzelGrup3)
KALMORA_ENTITY_PROVIDER(TStokAtcKoduProvider, TStokAtcKodu)
KALMORA_ENTITY_PROVIDER(TStokAzamiDozProvider, TStokAzamiDoz)
KALMORA_ENTITY_PROVIDER(TStokButceTalimatiProvider, TStokButceTalimati)
KALMORA_ENTITY_PROVIDER(TStokDozProvider, TStokDoz)
KALMORA_ENTITY_PROVIDER(TStokEndikasyonMaddeProvider, TStokEndikasyonMadde)
KALMORA_ENTITY_PROVIDER(TStokEtkenMaddeProvider, TStokEtkenMadde)
KALMORA_ENTITY_PROVIDER(TStokFarmakolojikGrupProvider, TStokFarmakolojikGrup)
KALMORA_ENTITY_PROVIDER(TStokFarmasotikFormProvider, TStokFarmasotikForm)
KALMORA_ENTITY_PROVIDER(TStokFarmasotikSekilProvider, TStokFarmasotikSekil)
KALMORA_ENTITY_PROVIDER(TStokFirmaProvider, TStokFirma)
KALMORA_ENTITY_PROVIDER(TStokFormulBirimProvider, TStokFormulBirim)
KALMORA_ENTITY_PROVIDER(TStokIcAdetProvider, TStokIcAdet)
KALMORA_ENTITY_PROVIDER(TStokIcBirimProvider, TStokIcBirim)
KALMORA_ENTITY_PROVIDER(TStokKullanimSekliProvider, TStokKullanimSekli)
KALMORA_ENTITY_PROVIDER(TStokPerakendeUyariProvider, TStokPerakendeUyari)
KALMORA_ENTITY_PROVIDER(TStokRafProvider, TStokRaf)
KALMORA_ENTITY_PROVIDER(TStokReceteUyariProvider, TStokReceteUyari)
KALMORA_ENTITY_PROVIDER(TUlkeProvider, TUlke)
KALMORA_ENTITY_PROVIDER(TSehirProvider, TSehir)
KALMORA_ENTITY_PROVIDER(TIlceProvider, TIlce)
KALMORA_ENTITY_PROVIDER(TTaniProvider, TTani)
KALMORA_ENTITY_PROVIDER(TTevziFirmaProvider, TTevziFirma)
KALMORA_ENTITY_PROVIDER(TStokKullaniciProvider, TKullanici)
KALMORA_ENTITY_PROVIDER(TKurumProvider, TKurum)

#undef KALMORA_ENTITY_PROVIDER
