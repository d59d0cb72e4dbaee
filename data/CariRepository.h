#pragma once

#include "data/Cari.h"
#include "data/CariSube.h"
#include "data/GrupBase.h"
#include "data/RepositoryBase.h"

// Repositories of the current account, its branches and its custom groups.

using ICariRepository = IRepositoryBase<TCari>;
class TCariRepository : public TRepositoryBase<TCari> {
public:
    using TRepositoryBase<TCari>::TRepositoryBase;
};

using ICariSubeRepository = IRepositoryBase<TCariSube>;
class TCariSubeRepository : public TRepositoryBase<TCariSube> {
public:
    using TRepositoryBase<TCariSube>::TRepositoryBase;
};

using ICariOzelGrup1Repository = IRepositoryBase<TCariOzelGrup1>;
class TCariOzelGrup1Repository : public TRepositoryBase<TCariOzelGrup1> {
public:
    using TRepositoryBase<TCariOzelGrup1>::TRepositoryBase;
};

using ICariOzelGrup2Repository = IRepositoryBase<TCariOzelGrup2>;
class TCariOzelGrup2Repository : public TRepositoryBase<TCariOzelGrup2> {
public:
    using TRepositoryBase<TCariOzelGrup2>::TRepositoryBase;
};

using ICariOzelGrup3Repository = IRepositoryBase<TCariOzelGrup3>;
class TCariOzelGrup3Repository : public TRepositoryBase<TCariOzelGrup3> {
public:
    using TRepositoryBase<TCariOzelGrup3>::TRepositoryBase;
};

// The generic part, compiled once in data/CariService.cpp.
extern template class IRepositoryBase<TCari>;
extern template class TRepositoryBase<TCari>;
extern template class IRepositoryBase<TCariSube>;
extern template class TRepositoryBase<TCariSube>;
extern template class IRepositoryBase<TCariOzelGrup1>;
extern template class TRepositoryBase<TCariOzelGrup1>;
extern template class IRepositoryBase<TCariOzelGrup2>;
extern template class TRepositoryBase<TCariOzelGrup2>;
extern template class IRepositoryBase<TCariOzelGrup3>;
extern template class TRepositoryBase<TCariOzelGrup3>;
