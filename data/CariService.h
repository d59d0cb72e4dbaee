#pragma once

#include "data/CariRepository.h"
#include "data/ServiceBase.h"

// Services of the current account, its branches and its custom groups.

// The current-account service proper (invoice/CariService.h) is an engine above this layer; this
// layer instantiates its generic part.

class TCariSubeService : public TServiceBase<TCariSube, TCariSubeRepository> {
public:
    using TServiceBase<TCariSube, TCariSubeRepository>::TServiceBase;
};

class TCariOzelGrup1Service : public TServiceBase<TCariOzelGrup1, TCariOzelGrup1Repository> {
public:
    using TServiceBase<TCariOzelGrup1, TCariOzelGrup1Repository>::TServiceBase;
};

class TCariOzelGrup2Service : public TServiceBase<TCariOzelGrup2, TCariOzelGrup2Repository> {
public:
    using TServiceBase<TCariOzelGrup2, TCariOzelGrup2Repository>::TServiceBase;
};

class TCariOzelGrup3Service : public TServiceBase<TCariOzelGrup3, TCariOzelGrup3Repository> {
public:
    using TServiceBase<TCariOzelGrup3, TCariOzelGrup3Repository>::TServiceBase;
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
