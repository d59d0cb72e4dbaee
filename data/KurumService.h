#pragma once

#include "data/KurumRepository.h"
#include "data/GrupServiceBase.h"

// Services of the institution card and its custom groups. What they add to the generic service comes
// with the prescription screens.

// The institution service proper (prescription/KurumService.h) is an engine above this layer; this
// layer instantiates its generic part.

class TKurumOzelGrup1Service : public TGrupServiceBase<TKurumOzelGrup1, TKurumOzelGrup1Repository> {
public:
    using TGrupServiceBase<TKurumOzelGrup1, TKurumOzelGrup1Repository>::TGrupServiceBase;
};

class TKurumOzelGrup2Service : public TGrupServiceBase<TKurumOzelGrup2, TKurumOzelGrup2Repository> {
public:
    using TGrupServiceBase<TKurumOzelGrup2, TKurumOzelGrup2Repository>::TGrupServiceBase;
};

class TKurumOzelGrup3Service : public TGrupServiceBase<TKurumOzelGrup3, TKurumOzelGrup3Repository> {
public:
    using TGrupServiceBase<TKurumOzelGrup3, TKurumOzelGrup3Repository>::TGrupServiceBase;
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
