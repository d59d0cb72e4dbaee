#pragma once

#include "data/StokRepository.h"
#include "data/ServiceBase.h"

// Services of the product, its prices and its code lists.
// Their own operations come with the stock screens.

class TStokService : public TServiceBase<TStok, TStokRepository> {
public:
    using TServiceBase<TStok, TStokRepository>::TServiceBase;
};

class TStokFiyatService : public TServiceBase<TStokFiyat, TStokFiyatRepository> {
public:
    using TServiceBase<TStokFiyat, TStokFiyatRepository>::TServiceBase;
};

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

class TStokOzelGrup3Service : public TServiceBase<TStokOzelGrup3, TStokOzelGrup3Repository> {
public:
    using TServiceBase<TStokOzelGrup3, TStokOzelGrup3Repository>::TServiceBase;
};
