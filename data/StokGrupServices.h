#pragma once

#include "data/SeriMiadHareketRepository.h"
#include "data/SeriMiadRepository.h"
#include "data/GrupServiceBase.h"
#include "data/StokHareketRepository.h"
#include "data/StokRepository.h"

// The look-up group services of the product card (shelf, manufacturer, form,
// dose, custom groups …) and the department service. A product's own
// services live in the stock library.
//
// In every look-up only the description must be present and unique; the code
// is optional and may repeat. The ATC codes are the other way round. The rule
// is that of every code list (GrupServiceBase.cpp); the department is no code
// list and has nothing to skip.

template <class T, class R>
class TStokGrupServiceBase : public TGrupServiceBase<T, R> {
public:
    TStokGrupServiceBase() = default;
    explicit TStokGrupServiceBase(kalmora::orm::ObjectManager &aManager) : TGrupServiceBase<T, R>(aManager) {}

protected:
    // The first row whose property equals the value, or nullptr.
    T *FindFirst(const QString &aProperty, const QVariant &aValue)
    {
        return this->GetAll().Where(kalmora::orm::Prop(aProperty) == aValue).OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
    }
    // Saves a new entity and returns it, owned by the object manager.
    T *SaveNew(std::unique_ptr<T> aEntity)
    {
        this->Save(aEntity.get());
        return aEntity.release();
    }
};

class TStokDepartmanService : public TStokGrupServiceBase<TStokDepartman, TStokDepartmanRepository> {
public:
    TStokDepartmanService();
    explicit TStokDepartmanService(kalmora::orm::ObjectManager &aManager);
    ~TStokDepartmanService() override;
    // nullptr for an empty name.
    TStokDepartman *GetByAdi(const QString &aAdi);
    // The department of that name, made with the VAT rate when missing.
    TStokDepartman *GetAddStokDepartman(const QString &aAdi, double aKdvOrani);
};

// Each class's constructors and destructor are defined out of line
// (StokGrupServices.cpp, StokGrupServiceTanimlari.cpp): the generic service and
// repository are compiled for it there once, not in every file that makes one.
#define KALMORA_STOK_GRUP_SERVICE(Name)                                                    \
    class T##Name##Service : public TStokGrupServiceBase<T##Name, T##Name##Repository> { \
    public:                                                                                \
        T##Name##Service();                                                                \
        explicit T##Name##Service(kalmora::orm::ObjectManager &aManager);                  \
        ~T##Name##Service() override;                                                      \
    };

KALMORA_STOK_GRUP_SERVICE(StokFormulBirim)
KALMORA_STOK_GRUP_SERVICE(StokIcAdet)
KALMORA_STOK_GRUP_SERVICE(StokEtkenMadde)
KALMORA_STOK_GRUP_SERVICE(StokEndikasyonMadde)
KALMORA_STOK_GRUP_SERVICE(StokFarmasotikForm)
KALMORA_STOK_GRUP_SERVICE(StokFarmasotikSekil)
KALMORA_STOK_GRUP_SERVICE(StokFarmakolojikGrup)
KALMORA_STOK_GRUP_SERVICE(StokDoz)
KALMORA_STOK_GRUP_SERVICE(StokAzamiDoz)
KALMORA_STOK_GRUP_SERVICE(StokKullanimSekli)
KALMORA_STOK_GRUP_SERVICE(StokButceTalimati)
KALMORA_STOK_GRUP_SERVICE(StokPerakendeUyari)
KALMORA_STOK_GRUP_SERVICE(StokReceteUyari)
KALMORA_STOK_GRUP_SERVICE(StokOzelGrup1)
KALMORA_STOK_GRUP_SERVICE(StokOzelGrup2)
KALMORA_STOK_GRUP_SERVICE(StokOzelGrup3)

#undef KALMORA_STOK_GRUP_SERVICE

class TStokRafService : public TStokGrupServiceBase<TStokRaf, TStokRafRepository> {
public:
    TStokRafService();
    explicit TStokRafService(kalmora::orm::ObjectManager &aManager);
    ~TStokRafService() override;
    TStokRaf *GetRafByAdi(const QString &aAdi);
    // A new shelf with an empty code and the name as description.
    TStokRaf *SaveNewRaf(const QString &aAdi);
};

class TStokAtcKoduService : public TStokGrupServiceBase<TStokAtcKodu, TStokAtcKoduRepository> {
public:
    TStokAtcKoduService();
    explicit TStokAtcKoduService(kalmora::orm::ObjectManager &aManager);
    ~TStokAtcKoduService() override;
    // The entry of the code, made with the description when missing; nullptr for a blank code.
    TStokAtcKodu *GetAtcKodu(const QString &aKod, const QString &aAciklama);
};

class TStokIcBirimService : public TStokGrupServiceBase<TStokIcBirim, TStokIcBirimRepository> {
public:
    TStokIcBirimService();
    explicit TStokIcBirimService(kalmora::orm::ObjectManager &aManager);
    ~TStokIcBirimService() override;
    // By code, else by description, else made with both set to the code; nullptr for a blank code.
    TStokIcBirim *GetIcBirim(const QString &aKod);
    TStokIcBirim *GetIcBirimByAciklama(const QString &aAciklama);
};

class TStokFirmaService : public TStokGrupServiceBase<TStokFirma, TStokFirmaRepository> {
public:
    TStokFirmaService();
    explicit TStokFirmaService(kalmora::orm::ObjectManager &aManager);
    ~TStokFirmaService() override;
    // By code, else by description, else made with both set to the code; nullptr for an empty code.
    TStokFirma *GetFirma(const QString &aKod);
    TStokFirma *GetFirmaByVademecumId(int aVademecumId);
    TStokFirma *GetFirmaByAciklama(const QString &aAciklama);
    // A manufacturer of the drug-information service: the one of that
    // description, or of that id when the description is taken by another one,
    // else a new one (its texts suffixed with the id when the description is taken).
    TStokFirma *AddFirmaWithVademecumId(int aVademecumId, const QString &aKod, const QString &aAciklama);
};

// The generic services of the product's entities, compiled once in the data
// layer (StokService.cpp, StokKodListesiService.cpp, StokHareketService.cpp,
// SeriMiadService.cpp, SeriMiadHareketService.cpp): the stock library's
// services derive from them, and the data layer itself uses the product's.
extern template class IServiceBase<TStok>;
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
extern template class TServiceBase<TStokFarmasotikForm, TStokFarmasotikFormRepository>;
extern template class IServiceBase<TStokFarmasotikSekil>;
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
extern template class TServiceBase<TStokOzelGrup3, TStokOzelGrup3Repository>;
extern template class IServiceBase<TStokHareket>;
extern template class TServiceBase<TStokHareket, TStokHareketRepository>;
extern template class IServiceBase<TSeriMiad>;
extern template class TServiceBase<TSeriMiad, TSeriMiadRepository>;
extern template class IServiceBase<TSeriMiadHareket>;
extern template class TServiceBase<TSeriMiadHareket, TSeriMiadHareketRepository>;
