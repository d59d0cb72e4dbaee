/*
 * Gives the institution card and its three custom groups a concrete repository class each. All
 * four take everything, constructors included, from TRepositoryBase and add nothing, while the
 * aliases name the matching IRepositoryBase. The extern lines at the end keep an including source
 * from instantiating the templates' non-inline members itself.
 */
#pragma once

#include "data/GrupBase.h"
#include "data/Kurum.h"
#include "data/RepositoryBase.h"

// Repositories of the institution card and its custom groups.

using IKurumRepository = IRepositoryBase<TKurum>;
class TKurumRepository : public TRepositoryBase<TKurum> {
public:
    using TRepositoryBase<TKurum>::TRepositoryBase;
};

using IKurumOzelGrup1Repository = IRepositoryBase<TKurumOzelGrup1>;
class TKurumOzelGrup1Repository : public TRepositoryBase<TKurumOzelGrup1> {
public:
    using TRepositoryBase<TKurumOzelGrup1>::TRepositoryBase;
};

using IKurumOzelGrup2Repository = IRepositoryBase<TKurumOzelGrup2>;
class TKurumOzelGrup2Repository : public TRepositoryBase<TKurumOzelGrup2> {
public:
    using TRepositoryBase<TKurumOzelGrup2>::TRepositoryBase;
};

using IKurumOzelGrup3Repository = IRepositoryBase<TKurumOzelGrup3>;
class TKurumOzelGrup3Repository : public TRepositoryBase<TKurumOzelGrup3> {
public:
    using TRepositoryBase<TKurumOzelGrup3>::TRepositoryBase;
};

// The generic part, compiled once in data/KurumService.cpp.
extern template class IRepositoryBase<TKurum>;
// Each extern line needs its matching definition in that source; an entity declared here but not
// instantiated there leaves unresolved symbols at link time.
extern template class TRepositoryBase<TKurum>;
extern template class IRepositoryBase<TKurumOzelGrup1>;
extern template class TRepositoryBase<TKurumOzelGrup1>;
extern template class IRepositoryBase<TKurumOzelGrup2>;
extern template class TRepositoryBase<TKurumOzelGrup2>;
extern template class IRepositoryBase<TKurumOzelGrup3>;
extern template class TRepositoryBase<TKurumOzelGrup3>;
