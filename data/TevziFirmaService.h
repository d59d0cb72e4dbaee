#pragma once

#include "data/TevziFirmaRepository.h"
#include "data/ServiceBase.h"

// The distribution firms: only the description is checked, firms need no code.
class TTevziFirmaService : public TServiceBase<TTevziFirma, TTevziFirmaRepository> {
public:
    TTevziFirmaService() { SetSkipSaveValidate(SkipKod); }
    explicit TTevziFirmaService(kalmora::orm::ObjectManager &aManager)
        : TServiceBase<TTevziFirma, TTevziFirmaRepository>(aManager)
    {
        SetSkipSaveValidate(SkipKod);
    }

private:
    static bool SkipKod(const QString &aName) { return aName == QLatin1String("Kod"); }
};

// The generic part, compiled once in data/TevziFirmaService.cpp.
extern template class IServiceBase<TTevziFirma>;
extern template class TServiceBase<TTevziFirma, TTevziFirmaRepository>;
