/*
 * Gives the product, its price and each code list entity a repository type, all built from one
 * template. For every entity there is an alias for the interface specialization and a class that
 * derives from the implementation specialization without adding members. The classes serve as the
 * second template argument of the services in StokService.h. The extern lines at the end stop
 * including files from generating the member code themselves. A new entity therefore needs its
 * alias, its class and its two extern lines here, and two matching definitions in exactly one
 * source file.
 */
#pragma once

#include "data/GrupBase.h"
#include "data/RepositoryBase.h"
#include "data/Stok.h"
#include "data/StokDepartman.h"
#include "data/StokFiyat.h"
#include "data/StokUrunGrubu.h"

// Repositories of the product, its prices and its code lists.

using IStokRepository = IRepositoryBase<TStok>;
// The inherited constructors accept the same arguments as those of TRepositoryBase<TStok>.
// Default, copy and move constructors are not inherited this way; the compiler makes them for this
// class by its usual rules. As the class has no fields, nothing is left uninitialized by an
// inherited constructor.
class TStokRepository : public TRepositoryBase<TStok> {
public:
    using TRepositoryBase<TStok>::TRepositoryBase;
};

using IStokFiyatRepository = IRepositoryBase<TStokFiyat>;
// A separate type from TRepositoryBase<TStokFiyat>, not another name for it: a pointer to this
// class converts to the base, but not the other way round without a cast.
class TStokFiyatRepository : public TRepositoryBase<TStokFiyat> {
public:
    using TRepositoryBase<TStokFiyat>::TRepositoryBase;
};

using IStokUrunGrubuRepository = IRepositoryBase<TStokUrunGrubu>;
// The interface name above is an alias, unlike this class. It cannot be forward declared with
// "class IStokUrunGrubuRepository;", so a header that mentions it has to include this one or name
// IRepositoryBase<TStokUrunGrubu> itself.
class TStokUrunGrubuRepository : public TRepositoryBase<TStokUrunGrubu> {
public:
    using TRepositoryBase<TStokUrunGrubu>::TRepositoryBase;
};

using IStokDepartmanRepository = IRepositoryBase<TStokDepartman>;
class TStokDepartmanRepository : public TRepositoryBase<TStokDepartman> {
public:
    using TRepositoryBase<TStokDepartman>::TRepositoryBase;
};

using IStokFormulBirimRepository = IRepositoryBase<TStokFormulBirim>;
class TStokFormulBirimRepository : public TRepositoryBase<TStokFormulBirim> {
public:
    using TRepositoryBase<TStokFormulBirim>::TRepositoryBase;
};

using IStokIcAdetRepository = IRepositoryBase<TStokIcAdet>;
class TStokIcAdetRepository : public TRepositoryBase<TStokIcAdet> {
public:
    using TRepositoryBase<TStokIcAdet>::TRepositoryBase;
};

using IStokRafRepository = IRepositoryBase<TStokRaf>;
class TStokRafRepository : public TRepositoryBase<TStokRaf> {
public:
    using TRepositoryBase<TStokRaf>::TRepositoryBase;
};

using IStokAtcKoduRepository = IRepositoryBase<TStokAtcKodu>;
// An operation written for this entity alone belongs in this class. It would be an ordinary
// member, outside the reach of the extern lines below, and would need its own definition.
class TStokAtcKoduRepository : public TRepositoryBase<TStokAtcKodu> {
public:
    using TRepositoryBase<TStokAtcKodu>::TRepositoryBase;
};

using IStokEtkenMaddeRepository = IRepositoryBase<TStokEtkenMadde>;
class TStokEtkenMaddeRepository : public TRepositoryBase<TStokEtkenMadde> {
public:
    using TRepositoryBase<TStokEtkenMadde>::TRepositoryBase;
};

using IStokEndikasyonMaddeRepository = IRepositoryBase<TStokEndikasyonMadde>;
class TStokEndikasyonMaddeRepository : public TRepositoryBase<TStokEndikasyonMadde> {
public:
    using TRepositoryBase<TStokEndikasyonMadde>::TRepositoryBase;
};

using IStokIcBirimRepository = IRepositoryBase<TStokIcBirim>;
class TStokIcBirimRepository : public TRepositoryBase<TStokIcBirim> {
public:
    using TRepositoryBase<TStokIcBirim>::TRepositoryBase;
};

using IStokFarmasotikFormRepository = IRepositoryBase<TStokFarmasotikForm>;
class TStokFarmasotikFormRepository : public TRepositoryBase<TStokFarmasotikForm> {
public:
    using TRepositoryBase<TStokFarmasotikForm>::TRepositoryBase;
};

using IStokFarmasotikSekilRepository = IRepositoryBase<TStokFarmasotikSekil>;
// From this class on, the generic code comes from StokKodListesiService.cpp; the entities above it
// are served by StokService.cpp.
class TStokFarmasotikSekilRepository : public TRepositoryBase<TStokFarmasotikSekil> {
public:
    using TRepositoryBase<TStokFarmasotikSekil>::TRepositoryBase;
};

using IStokFarmakolojikGrupRepository = IRepositoryBase<TStokFarmakolojikGrup>;
class TStokFarmakolojikGrupRepository : public TRepositoryBase<TStokFarmakolojikGrup> {
public:
    using TRepositoryBase<TStokFarmakolojikGrup>::TRepositoryBase;
};

using IStokDozRepository = IRepositoryBase<TStokDoz>;
class TStokDozRepository : public TRepositoryBase<TStokDoz> {
public:
    using TRepositoryBase<TStokDoz>::TRepositoryBase;
};

using IStokAzamiDozRepository = IRepositoryBase<TStokAzamiDoz>;
class TStokAzamiDozRepository : public TRepositoryBase<TStokAzamiDoz> {
public:
    using TRepositoryBase<TStokAzamiDoz>::TRepositoryBase;
};

using IStokKullanimSekliRepository = IRepositoryBase<TStokKullanimSekli>;
class TStokKullanimSekliRepository : public TRepositoryBase<TStokKullanimSekli> {
public:
    using TRepositoryBase<TStokKullanimSekli>::TRepositoryBase;
};

using IStokFirmaRepository = IRepositoryBase<TStokFirma>;
class TStokFirmaRepository : public TRepositoryBase<TStokFirma> {
public:
    using TRepositoryBase<TStokFirma>::TRepositoryBase;
};

using IStokButceTalimatiRepository = IRepositoryBase<TStokButceTalimati>;
class TStokButceTalimatiRepository : public TRepositoryBase<TStokButceTalimati> {
public:
    using TRepositoryBase<TStokButceTalimati>::TRepositoryBase;
};

using IStokPerakendeUyariRepository = IRepositoryBase<TStokPerakendeUyari>;
class TStokPerakendeUyariRepository : public TRepositoryBase<TStokPerakendeUyari> {
public:
    using TRepositoryBase<TStokPerakendeUyari>::TRepositoryBase;
};

using IStokReceteUyariRepository = IRepositoryBase<TStokReceteUyari>;
class TStokReceteUyariRepository : public TRepositoryBase<TStokReceteUyari> {
public:
    using TRepositoryBase<TStokReceteUyari>::TRepositoryBase;
};

using IStokOzelGrup1Repository = IRepositoryBase<TStokOzelGrup1>;
// The three numbered groups are separate entity types, so their repositories are unrelated types
// too. Passing the repository of group 1 where that of group 2 is expected does not compile.
class TStokOzelGrup1Repository : public TRepositoryBase<TStokOzelGrup1> {
public:
    using TRepositoryBase<TStokOzelGrup1>::TRepositoryBase;
};

using IStokOzelGrup2Repository = IRepositoryBase<TStokOzelGrup2>;
class TStokOzelGrup2Repository : public TRepositoryBase<TStokOzelGrup2> {
public:
    using TRepositoryBase<TStokOzelGrup2>::TRepositoryBase;
};

using IStokOzelGrup3Repository = IRepositoryBase<TStokOzelGrup3>;
class TStokOzelGrup3Repository : public TRepositoryBase<TStokOzelGrup3> {
public:
    using TRepositoryBase<TStokOzelGrup3>::TRepositoryBase;
};

// The generic part, compiled once in data/StokService.cpp and
// data/StokKodListesiService.cpp.
extern template class IRepositoryBase<TStok>;
// An extern line holds back the member bodies, not the class itself: deriving TStokRepository
// above has already made the compiler instantiate the class definition of this base. That is why
// the extern lines can stand after the classes.
extern template class TRepositoryBase<TStok>;
extern template class IRepositoryBase<TStokFiyat>;
extern template class TRepositoryBase<TStokFiyat>;
extern template class IRepositoryBase<TStokUrunGrubu>;
// Without the extern pair the program would still build, but each source file that uses these
// members would generate its own copy for the linker to merge.
extern template class TRepositoryBase<TStokUrunGrubu>;
extern template class IRepositoryBase<TStokDepartman>;
extern template class TRepositoryBase<TStokDepartman>;
extern template class IRepositoryBase<TStokFormulBirim>;
extern template class TRepositoryBase<TStokFormulBirim>;
extern template class IRepositoryBase<TStokIcAdet>;
extern template class TRepositoryBase<TStokIcAdet>;
extern template class IRepositoryBase<TStokRaf>;
extern template class TRepositoryBase<TStokRaf>;
extern template class IRepositoryBase<TStokAtcKodu>;
extern template class TRepositoryBase<TStokAtcKodu>;
extern template class IRepositoryBase<TStokEtkenMadde>;
extern template class TRepositoryBase<TStokEtkenMadde>;
extern template class IRepositoryBase<TStokEndikasyonMadde>;
extern template class TRepositoryBase<TStokEndikasyonMadde>;
extern template class IRepositoryBase<TStokIcBirim>;
extern template class TRepositoryBase<TStokIcBirim>;
extern template class IRepositoryBase<TStokFarmasotikForm>;
// Last specialization whose definition stands in StokService.cpp.
extern template class TRepositoryBase<TStokFarmasotikForm>;
extern template class IRepositoryBase<TStokFarmasotikSekil>;
// Defined in StokKodListesiService.cpp, like the remaining pairs down to TStokOzelGrup3. When an
// entity moves between the two source files its definitions must move as a pair: a second
// definition breaks the one-definition rule, and a lost one shows up as an unresolved symbol at
// link time.
extern template class TRepositoryBase<TStokFarmasotikSekil>;
extern template class IRepositoryBase<TStokFarmakolojikGrup>;
extern template class TRepositoryBase<TStokFarmakolojikGrup>;
extern template class IRepositoryBase<TStokDoz>;
extern template class TRepositoryBase<TStokDoz>;
extern template class IRepositoryBase<TStokAzamiDoz>;
extern template class TRepositoryBase<TStokAzamiDoz>;
extern template class IRepositoryBase<TStokKullanimSekli>;
extern template class TRepositoryBase<TStokKullanimSekli>;
extern template class IRepositoryBase<TStokFirma>;
extern template class TRepositoryBase<TStokFirma>;
extern template class IRepositoryBase<TStokButceTalimati>;
extern template class TRepositoryBase<TStokButceTalimati>;
extern template class IRepositoryBase<TStokPerakendeUyari>;
extern template class TRepositoryBase<TStokPerakendeUyari>;
extern template class IRepositoryBase<TStokReceteUyari>;
extern template class TRepositoryBase<TStokReceteUyari>;
extern template class IRepositoryBase<TStokOzelGrup1>;
extern template class TRepositoryBase<TStokOzelGrup1>;
extern template class IRepositoryBase<TStokOzelGrup2>;
extern template class TRepositoryBase<TStokOzelGrup2>;
extern template class IRepositoryBase<TStokOzelGrup3>;
// The defining source files include this header before their own template lines. That order
// matters, because within one source file an explicit instantiation definition has to follow the
// extern declaration.
extern template class TRepositoryBase<TStokOzelGrup3>;
