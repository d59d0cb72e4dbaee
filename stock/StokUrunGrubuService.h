#pragma once

#include "data/ServiceBase.h"
#include "data/StokGrupServices.h"
#include "data/StokRepository.h"

// The product groups: the defaults (VAT rate, profit rate, product type)
// that a new product of the group takes.
class TStokUrunGrubuService : public TServiceBase<TStokUrunGrubu, TStokUrunGrubuRepository> {
public:
    TStokUrunGrubuService();
    explicit TStokUrunGrubuService(kalmora::orm::ObjectManager &aManager);
    ~TStokUrunGrubuService() override;

    // nullptr for an empty name.
    TStokUrunGrubu *GetByAdi(const QString &aAdi);
    // The group of that name as it is, else a new group with these defaults.
    TStokUrunGrubu *GetAddUrunGrubu(const QString &aAdi, double aKdvOrani, double aKarOrani, TStokTipi aStokTipi);
};
