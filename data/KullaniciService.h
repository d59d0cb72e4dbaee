#pragma once

#include "data/KullaniciRepository.h"
#include "data/ServiceBase.h"

// Users. The rest of the user operations (login, rights, roles) comes with the user screens.
class TKullaniciService : public TServiceBase<TKullanici, TKullaniciRepository> {
public:
    using TServiceBase<TKullanici, TKullaniciRepository>::TServiceBase;

    // A user without a role cannot log in to anything: refused.
    void SaveValidate(TKullanici *aEntity) override;
    // A user who has documents cannot be deleted.
    void DeleteValidate(TKullanici *aEntity) override;

protected:
    void AfterNew(TKullanici *aEntity) override;
};

// The generic part, compiled once in data/KullaniciService.cpp.
extern template class IServiceBase<TKullanici>;
extern template class TServiceBase<TKullanici, TKullaniciRepository>;
