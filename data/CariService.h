#pragma once

#include "data/CariRepository.h"
#include "data/GrupServiceBase.h"

// Services of the current account, its branches and its custom groups.

// The current-account service proper (invoice/CariService.h) is an engine above this layer; this
// layer instantiates its generic part.

class TCariSubeService : public TServiceBase<TCariSube, TCariSubeRepository> {
public:
    using TServiceBase<TCariSube, TCariSubeRepository>::TServiceBase;
};

class TCariOzelGrup1Service : public TGrupServiceBase<TCariOzelGrup1, TCariOzelGrup1Repository> {
public:
    using TGrupServiceBase<TCariOzelGrup1, TCariOzelGrup1Repository>::TGrupServiceBase;
};

class TCariOzelGrup2Service : public TGrupServiceBase<TCariOzelGrup2, TCariOzelGrup2Repository> {
public:
    using TGrupServiceBase<TCariOzelGrup2, TCariOzelGrup2Repository>::TGrupServiceBase;
};

class TCariOzelGrup3Service : public TGrupServiceBase<TCariOzelGrup3, TCariOzelGrup3Repository> {
public:
    using TGrupServiceBase<TCariOzelGrup3, TCariOzelGrup3Repository>::TGrupServiceBase;
};

// The generic part, compiled once in data/CariService.cpp.
extern template class IServiceBase<TCari>;
extern template class TServiceBase<TCari, TCariRepository>;
extern template class IServiceBase<TCariSube>;
extern template class TServiceBase<TCariSube, TCariSubeRepository>;
extern template class IServiceBase<TCariOzelGrup1>;
extern template class TServiceBase<TCariOzelGrup1, TCariOzelGrup1Repository>;
extern template class IServiceBase<TCariOzelGrup2>;
extern template class TServiceBase<TCariOzelGrup2, TCariOzelGrup2Repository>;
extern template class IServiceBase<TCariOzelGrup3>;
extern template class TServiceBase<TCariOzelGrup3, TCariOzelGrup3Repository>;
