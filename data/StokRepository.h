#pragma once

#include "data/GrupBase.h"
#include "data/RepositoryBase.h"
#include "data/Stok.h"
#include "data/StokDepartman.h"
#include "data/StokFiyat.h"
#include "data/StokUrunGrubu.h"

// Repositories of the product, its prices and its code lists.

using IStokRepository = IRepositoryBase<TStok>;
class TStokRepository : public TRepositoryBase<TStok> {
public:
    using TRepositoryBase<TStok>::TRepositoryBase;
};

using IStokFiyatRepository = IRepositoryBase<TStokFiyat>;
class TStokFiyatRepository : public TRepositoryBase<TStokFiyat> {
public:
    using TRepositoryBase<TStokFiyat>::TRepositoryBase;
};

using IStokUrunGrubuRepository = IRepositoryBase<TStokUrunGrubu>;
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
