#pragma once

#include "data/KurumRepository.h"
#include "data/ServiceBase.h"

// Services of the institution card and its custom groups. What they add to the generic service comes
// with the prescription screens.

// The institution service proper (prescription/KurumService.h) is an engine above this layer; this
// layer instantiates its generic part.

class TKurumOzelGrup1Service : public TServiceBase<TKurumOzelGrup1, TKurumOzelGrup1Repository> {
public:
    using TServiceBase<TKurumOzelGrup1, TKurumOzelGrup1Repository>::TServiceBase;
    // A group of this kind needs neither a code nor a unique one.
    TKurumOzelGrup1Service() { SetSkipSaveValidate(SkipKod); }
    explicit TKurumOzelGrup1Service(kalmora::orm::ObjectManager &aManager) : TServiceBase<TKurumOzelGrup1, TKurumOzelGrup1Repository>(aManager) { SetSkipSaveValidate(SkipKod); }

private:
    static bool SkipKod(const QString &aName) { return aName == QLatin1String("Kod"); }
};

class TKurumOzelGrup2Service : public TServiceBase<TKurumOzelGrup2, TKurumOzelGrup2Repository> {
public:
    using TServiceBase<TKurumOzelGrup2, TKurumOzelGrup2Repository>::TServiceBase;
    // A group of this kind needs neither a code nor a unique one.
    TKurumOzelGrup2Service() { SetSkipSaveValidate(SkipKod); }
    explicit TKurumOzelGrup2Service(kalmora::orm::ObjectManager &aManager) : TServiceBase<TKurumOzelGrup2, TKurumOzelGrup2Repository>(aManager) { SetSkipSaveValidate(SkipKod); }

private:
    static bool SkipKod(const QString &aName) { return aName == QLatin1String("Kod"); }
};

class TKurumOzelGrup3Service : public TServiceBase<TKurumOzelGrup3, TKurumOzelGrup3Repository> {
public:
    using TServiceBase<TKurumOzelGrup3, TKurumOzelGrup3Repository>::TServiceBase;
    // A group of this kind needs neither a code nor a unique one.
    TKurumOzelGrup3Service() { SetSkipSaveValidate(SkipKod); }
    explicit TKurumOzelGrup3Service(kalmora::orm::ObjectManager &aManager) : TServiceBase<TKurumOzelGrup3, TKurumOzelGrup3Repository>(aManager) { SetSkipSaveValidate(SkipKod); }

private:
    static bool SkipKod(const QString &aName) { return aName == QLatin1String("Kod"); }
};

// The generic part, compiled once in data/KurumService.cpp.
extern template class IServiceBase<TKurum>;
extern template class TServiceBase<TKurum, TKurumRepository>;
extern template class IServiceBase<TKurumOzelGrup1>;
extern template class TServiceBase<TKurumOzelGrup1, TKurumOzelGrup1Repository>;
extern template class IServiceBase<TKurumOzelGrup2>;
extern template class TServiceBase<TKurumOzelGrup2, TKurumOzelGrup2Repository>;
extern template class IServiceBase<TKurumOzelGrup3>;
extern template class TServiceBase<TKurumOzelGrup3, TKurumOzelGrup3Repository>;
