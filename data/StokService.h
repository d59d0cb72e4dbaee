/*
 * Gives each entity that has a repository in StokRepository.h a service class as well. Every class
 * derives from TServiceBase, with the entity and its repository class as arguments, takes over the
 * constructors and adds nothing. The repository header has to be included first, since its classes
 * are named as template arguments. The extern lines at the end leave the generic member code to
 * two source files, so including this header does not compile the template bodies again.
 */
#pragma once

#include "data/StokRepository.h"
#include "data/ServiceBase.h"

// Services of the product, its prices and its code lists.
// Their own operations come with the stock screens.

class TStokService : public TServiceBase<TStok, TStokRepository> {
public:
    using TServiceBase<TStok, TStokRepository>::TServiceBase;
};

// Both template arguments must speak of the same entity. TServiceBase<TStokFiyat, TStokRepository>
// would be another specialization, with no extern line here and no definition in the two source
// files.
class TStokFiyatService : public TServiceBase<TStokFiyat, TStokFiyatRepository> {
public:
    using TServiceBase<TStokFiyat, TStokFiyatRepository>::TServiceBase;
};

// The inherited constructors take what the TServiceBase specialization takes, so a changed
// constructor in the template reaches every service class here without an edit, and the code that
// creates the services has to follow.
class TStokUrunGrubuService : public TServiceBase<TStokUrunGrubu, TStokUrunGrubuRepository> {
public:
    using TServiceBase<TStokUrunGrubu, TStokUrunGrubuRepository>::TServiceBase;
};

class TStokDepartmanService : public TServiceBase<TStokDepartman, TStokDepartmanRepository> {
public:
    using TServiceBase<TStokDepartman, TStokDepartmanRepository>::TServiceBase;
};

class TStokFormulBirimService : public TServiceBase<TStokFormulBirim, TStokFormulBirimRepository> {
public:
    using TServiceBase<TStokFormulBirim, TStokFormulBirimRepository>::TServiceBase;
};

// No alias for the interface is declared in this header, unlike for the repositories; code that
// wants only the interface of this service writes IServiceBase<TStokIcAdet>.
class TStokIcAdetService : public TServiceBase<TStokIcAdet, TStokIcAdetRepository> {
public:
    using TServiceBase<TStokIcAdet, TStokIcAdetRepository>::TServiceBase;
};

class TStokRafService : public TServiceBase<TStokRaf, TStokRafRepository> {
public:
    using TServiceBase<TStokRaf, TStokRafRepository>::TServiceBase;
};

class TStokAtcKoduService : public TServiceBase<TStokAtcKodu, TStokAtcKoduRepository> {
public:
    using TServiceBase<TStokAtcKodu, TStokAtcKoduRepository>::TServiceBase;
};

class TStokEtkenMaddeService : public TServiceBase<TStokEtkenMadde, TStokEtkenMaddeRepository> {
public:
    using TServiceBase<TStokEtkenMadde, TStokEtkenMaddeRepository>::TServiceBase;
};

// A member added to a service class is not part of the template, so the extern lines do not cover
// it. Defined outside the class body in this header, it would have to be inline.
class TStokEndikasyonMaddeService : public TServiceBase<TStokEndikasyonMadde, TStokEndikasyonMaddeRepository> {
public:
    using TServiceBase<TStokEndikasyonMadde, TStokEndikasyonMaddeRepository>::TServiceBase;
};

class TStokIcBirimService : public TServiceBase<TStokIcBirim, TStokIcBirimRepository> {
public:
    using TServiceBase<TStokIcBirim, TStokIcBirimRepository>::TServiceBase;
};

class TStokFarmasotikFormService : public TServiceBase<TStokFarmasotikForm, TStokFarmasotikFormRepository> {
public:
    using TServiceBase<TStokFarmasotikForm, TStokFarmasotikFormRepository>::TServiceBase;
};

// The generic code of this service and of those after it is in StokKodListesiService.cpp, the same
// split as for the repositories.
class TStokFarmasotikSekilService : public TServiceBase<TStokFarmasotikSekil, TStokFarmasotikSekilRepository> {
public:
    using TServiceBase<TStokFarmasotikSekil, TStokFarmasotikSekilRepository>::TServiceBase;
};

class TStokFarmakolojikGrupService : public TServiceBase<TStokFarmakolojikGrup, TStokFarmakolojikGrupRepository> {
public:
    using TServiceBase<TStokFarmakolojikGrup, TStokFarmakolojikGrupRepository>::TServiceBase;
};

class TStokDozService : public TServiceBase<TStokDoz, TStokDozRepository> {
public:
    using TServiceBase<TStokDoz, TStokDozRepository>::TServiceBase;
};

class TStokAzamiDozService : public TServiceBase<TStokAzamiDoz, TStokAzamiDozRepository> {
public:
    using TServiceBase<TStokAzamiDoz, TStokAzamiDozRepository>::TServiceBase;
};

class TStokKullanimSekliService : public TServiceBase<TStokKullanimSekli, TStokKullanimSekliRepository> {
public:
    using TServiceBase<TStokKullanimSekli, TStokKullanimSekliRepository>::TServiceBase;
};

class TStokFirmaService : public TServiceBase<TStokFirma, TStokFirmaRepository> {
public:
    using TServiceBase<TStokFirma, TStokFirmaRepository>::TServiceBase;
};

// To add a code list, first give it a repository, then a class like this one, then the extern pair
// below and the two definitions beside those of its repository.
class TStokButceTalimatiService : public TServiceBase<TStokButceTalimati, TStokButceTalimatiRepository> {
public:
    using TServiceBase<TStokButceTalimati, TStokButceTalimatiRepository>::TServiceBase;
};

class TStokPerakendeUyariService : public TServiceBase<TStokPerakendeUyari, TStokPerakendeUyariRepository> {
public:
    using TServiceBase<TStokPerakendeUyari, TStokPerakendeUyariRepository>::TServiceBase;
};

class TStokReceteUyariService : public TServiceBase<TStokReceteUyari, TStokReceteUyariRepository> {
public:
    using TServiceBase<TStokReceteUyari, TStokReceteUyariRepository>::TServiceBase;
};

class TStokOzelGrup1Service : public TServiceBase<TStokOzelGrup1, TStokOzelGrup1Repository> {
public:
    using TServiceBase<TStokOzelGrup1, TStokOzelGrup1Repository>::TServiceBase;
};

class TStokOzelGrup2Service : public TServiceBase<TStokOzelGrup2, TStokOzelGrup2Repository> {
public:
    using TServiceBase<TStokOzelGrup2, TStokOzelGrup2Repository>::TServiceBase;
};

// The numbered groups share no service type: each has its own entity, repository and
// specialization, so a change meant for all three has to be made in each class or in the template.
class TStokOzelGrup3Service : public TServiceBase<TStokOzelGrup3, TStokOzelGrup3Repository> {
public:
    using TServiceBase<TStokOzelGrup3, TStokOzelGrup3Repository>::TServiceBase;
};

// The generic part, compiled once in data/StokService.cpp and
// data/StokKodListesiService.cpp.
extern template class IServiceBase<TStok>;
// The interface specialization depends on the entity alone, while this one also depends on the
// repository class. Renaming a repository class therefore touches this line, the service class
// above and the definition in the source file, but not the IServiceBase line.
extern template class TServiceBase<TStok, TStokRepository>;
extern template class IServiceBase<TStokFiyat>;
extern template class TServiceBase<TStokFiyat, TStokFiyatRepository>;
extern template class IServiceBase<TStokUrunGrubu>;
extern template class TServiceBase<TStokUrunGrubu, TStokUrunGrubuRepository>;
extern template class IServiceBase<TStokDepartman>;
extern template class TServiceBase<TStokDepartman, TStokDepartmanRepository>;
extern template class IServiceBase<TStokFormulBirim>;
extern template class TServiceBase<TStokFormulBirim, TStokFormulBirimRepository>;
extern template class IServiceBase<TStokIcAdet>;
extern template class TServiceBase<TStokIcAdet, TStokIcAdetRepository>;
extern template class IServiceBase<TStokRaf>;
extern template class TServiceBase<TStokRaf, TStokRafRepository>;
extern template class IServiceBase<TStokAtcKodu>;
extern template class TServiceBase<TStokAtcKodu, TStokAtcKoduRepository>;
extern template class IServiceBase<TStokEtkenMadde>;
extern template class TServiceBase<TStokEtkenMadde, TStokEtkenMaddeRepository>;
extern template class IServiceBase<TStokEndikasyonMadde>;
extern template class TServiceBase<TStokEndikasyonMadde, TStokEndikasyonMaddeRepository>;
extern template class IServiceBase<TStokIcBirim>;
extern template class TServiceBase<TStokIcBirim, TStokIcBirimRepository>;
extern template class IServiceBase<TStokFarmasotikForm>;
// Last pair defined in StokService.cpp.
extern template class TServiceBase<TStokFarmasotikForm, TStokFarmasotikFormRepository>;
extern template class IServiceBase<TStokFarmasotikSekil>;
// From here to the end the definitions stand in StokKodListesiService.cpp. A pair declared here
// but defined in neither file compiles everywhere and fails only when the program is linked.
extern template class TServiceBase<TStokFarmasotikSekil, TStokFarmasotikSekilRepository>;
extern template class IServiceBase<TStokFarmakolojikGrup>;
extern template class TServiceBase<TStokFarmakolojikGrup, TStokFarmakolojikGrupRepository>;
extern template class IServiceBase<TStokDoz>;
extern template class TServiceBase<TStokDoz, TStokDozRepository>;
extern template class IServiceBase<TStokAzamiDoz>;
extern template class TServiceBase<TStokAzamiDoz, TStokAzamiDozRepository>;
extern template class IServiceBase<TStokKullanimSekli>;
extern template class TServiceBase<TStokKullanimSekli, TStokKullanimSekliRepository>;
extern template class IServiceBase<TStokFirma>;
extern template class TServiceBase<TStokFirma, TStokFirmaRepository>;
extern template class IServiceBase<TStokButceTalimati>;
extern template class TServiceBase<TStokButceTalimati, TStokButceTalimatiRepository>;
extern template class IServiceBase<TStokPerakendeUyari>;
extern template class TServiceBase<TStokPerakendeUyari, TStokPerakendeUyariRepository>;
extern template class IServiceBase<TStokReceteUyari>;
extern template class TServiceBase<TStokReceteUyari, TStokReceteUyariRepository>;
extern template class IServiceBase<TStokOzelGrup1>;
extern template class TServiceBase<TStokOzelGrup1, TStokOzelGrup1Repository>;
extern template class IServiceBase<TStokOzelGrup2>;
extern template class TServiceBase<TStokOzelGrup2, TStokOzelGrup2Repository>;
extern template class IServiceBase<TStokOzelGrup3>;
// An extern line does not forbid inlining: members that are inline may still be expanded at the
// call. After a change to the template, the files that include it need recompiling along with the
// two that hold the definitions.
extern template class TServiceBase<TStokOzelGrup3, TStokOzelGrup3Repository>;
