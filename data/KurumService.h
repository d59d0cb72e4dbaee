#pragma once

#include "data/KurumRepository.h"
#include "data/ServiceBase.h"

// Services of the institution card and its custom groups. What they add to the generic service comes
// with the prescription screens.

class TKurumService : public TServiceBase<TKurum, TKurumRepository> {
public:
    using TServiceBase<TKurum, TKurumRepository>::TServiceBase;
};

class TKurumOzelGrup1Service : public TServiceBase<TKurumOzelGrup1, TKurumOzelGrup1Repository> {
public:
    using TServiceBase<TKurumOzelGrup1, TKurumOzelGrup1Repository>::TServiceBase;
};

class TKurumOzelGrup2Service : public TServiceBase<TKurumOzelGrup2, TKurumOzelGrup2Repository> {
public:
    using TServiceBase<TKurumOzelGrup2, TKurumOzelGrup2Repository>::TServiceBase;
};

class TKurumOzelGrup3Service : public TServiceBase<TKurumOzelGrup3, TKurumOzelGrup3Repository> {
public:
    using TServiceBase<TKurumOzelGrup3, TKurumOzelGrup3Repository>::TServiceBase;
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
