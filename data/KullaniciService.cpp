#include "data/KullaniciService.h"

#include "data/KullaniciIslemleri.h"

#include "common/ApplicationExceptions.h"

void TKullaniciService::AfterNew(TKullanici *aEntity)
{
    aEntity->SetDurum(true);
    aEntity->SetShowSpeedBar(true);
    aEntity->SetMaxIskonto(50);
    aEntity->SetCikisSor(true);
    aEntity->SetPerOnStart(true);
    aEntity->SetDovizOnStart(true);
}

void TKullaniciService::SaveValidate(TKullanici *aEntity)
{
    if (!aEntity->Rol())
        throw Exception(QStringLiteral("Kullanıcı Bir Role Sahip Olmalıdır!"));
}

void TKullaniciService::DeleteValidate(TKullanici *aEntity)
{
    KullaniciDeleteValidate(*this, aEntity);
}

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TKullanici>;
template class TRepositoryBase<TKullanici>;
template class IServiceBase<TKullanici>;
template class TServiceBase<TKullanici, TKullaniciRepository>;
