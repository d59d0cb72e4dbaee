#pragma once

#include "data/DoktorRepository.h"
#include "data/ServiceBase.h"

// Services of the doctor card and its code lists.

// The doctor service proper (prescription/DoktorService.h) is an engine above this layer; this
// layer instantiates its generic part.

class TDoktorBransService : public TServiceBase<TDoktorBrans, TDoktorBransRepository> {
public:
    using TServiceBase<TDoktorBrans, TDoktorBransRepository>::TServiceBase;
    // A group of this kind needs neither a code nor a unique one.
    TDoktorBransService() { SetSkipSaveValidate(SkipKod); }
    explicit TDoktorBransService(kalmora::orm::ObjectManager &aManager) : TServiceBase<TDoktorBrans, TDoktorBransRepository>(aManager) { SetSkipSaveValidate(SkipKod); }

private:
    static bool SkipKod(const QString &aName) { return aName == QLatin1String("Kod"); }
};

class TDoktorOzelGrup1Service : public TServiceBase<TDoktorOzelGrup1, TDoktorOzelGrup1Repository> {
public:
    using TServiceBase<TDoktorOzelGrup1, TDoktorOzelGrup1Repository>::TServiceBase;
};

class TDoktorOzelGrup2Service : public TServiceBase<TDoktorOzelGrup2, TDoktorOzelGrup2Repository> {
public:
    using TServiceBase<TDoktorOzelGrup2, TDoktorOzelGrup2Repository>::TServiceBase;
};

class TDoktorOzelGrup3Service : public TServiceBase<TDoktorOzelGrup3, TDoktorOzelGrup3Repository> {
public:
    using TServiceBase<TDoktorOzelGrup3, TDoktorOzelGrup3Repository>::TServiceBase;
};

class TDoktorSaglikKurulusService : public TServiceBase<TDoktorSaglikKurulus, TDoktorSaglikKurulusRepository> {
public:
    using TServiceBase<TDoktorSaglikKurulus, TDoktorSaglikKurulusRepository>::TServiceBase;
    // A group of this kind needs neither a code nor a unique one.
    TDoktorSaglikKurulusService() { SetSkipSaveValidate(SkipKod); }
    explicit TDoktorSaglikKurulusService(kalmora::orm::ObjectManager &aManager) : TServiceBase<TDoktorSaglikKurulus, TDoktorSaglikKurulusRepository>(aManager) { SetSkipSaveValidate(SkipKod); }

private:
    static bool SkipKod(const QString &aName) { return aName == QLatin1String("Kod"); }
};

class TDoktorUniteService : public TServiceBase<TDoktorUnite, TDoktorUniteRepository> {
public:
    using TServiceBase<TDoktorUnite, TDoktorUniteRepository>::TServiceBase;
    // A group of this kind needs neither a code nor a unique one.
    TDoktorUniteService() { SetSkipSaveValidate(SkipKod); }
    explicit TDoktorUniteService(kalmora::orm::ObjectManager &aManager) : TServiceBase<TDoktorUnite, TDoktorUniteRepository>(aManager) { SetSkipSaveValidate(SkipKod); }

private:
    static bool SkipKod(const QString &aName) { return aName == QLatin1String("Kod"); }
};

// The generic part, compiled once in data/DoktorService.cpp.
extern template class IServiceBase<TDoktor>;
extern template class TServiceBase<TDoktor, TDoktorRepository>;
extern template class IServiceBase<TDoktorBrans>;
extern template class TServiceBase<TDoktorBrans, TDoktorBransRepository>;
extern template class IServiceBase<TDoktorOzelGrup1>;
extern template class TServiceBase<TDoktorOzelGrup1, TDoktorOzelGrup1Repository>;
extern template class IServiceBase<TDoktorOzelGrup2>;
extern template class TServiceBase<TDoktorOzelGrup2, TDoktorOzelGrup2Repository>;
extern template class IServiceBase<TDoktorOzelGrup3>;
extern template class TServiceBase<TDoktorOzelGrup3, TDoktorOzelGrup3Repository>;
extern template class IServiceBase<TDoktorSaglikKurulus>;
extern template class TServiceBase<TDoktorSaglikKurulus, TDoktorSaglikKurulusRepository>;
extern template class IServiceBase<TDoktorUnite>;
extern template class TServiceBase<TDoktorUnite, TDoktorUniteRepository>;
