/*
 * Gives each of the five address entities its own repository class and marks their generic bases
 * as already compiled elsewhere. The classes add no behaviour: they inherit the constructors and
 * everything else from TRepositoryBase, and serve as distinct types that the services take as
 * template arguments.
 */
#pragma once

#include "data/GrupBase.h"
#include "data/RepositoryBase.h"

// Repositories of the five levels of the address hierarchy.

using IUlkeRepository = IRepositoryBase<TUlke>;
class TUlkeRepository : public TRepositoryBase<TUlke> {
public:
    using TRepositoryBase<TUlke>::TRepositoryBase;
};

using ISehirRepository = IRepositoryBase<TSehir>;
class TSehirRepository : public TRepositoryBase<TSehir> {
public:
    using TRepositoryBase<TSehir>::TRepositoryBase;
};

using IIlceRepository = IRepositoryBase<TIlce>;
class TIlceRepository : public TRepositoryBase<TIlce> {
public:
    using TRepositoryBase<TIlce>::TRepositoryBase;
};

using ISemtRepository = IRepositoryBase<TSemt>;
class TSemtRepository : public TRepositoryBase<TSemt> {
public:
    using TRepositoryBase<TSemt>::TRepositoryBase;
};

using IMahalleRepository = IRepositoryBase<TMahalle>;
class TMahalleRepository : public TRepositoryBase<TMahalle> {
public:
    using TRepositoryBase<TMahalle>::TRepositoryBase;
};

// The generic part, compiled once in data/UlkeSehirIlceSemtMahalleService.cpp.
extern template class IRepositoryBase<TUlke>;
// An extern line stops including files from instantiating the template themselves, so each needs
// exactly one matching definition in the .cpp, or the link fails.
extern template class TRepositoryBase<TUlke>;
extern template class IRepositoryBase<TSehir>;
extern template class TRepositoryBase<TSehir>;
extern template class IRepositoryBase<TIlce>;
extern template class TRepositoryBase<TIlce>;
extern template class IRepositoryBase<TSemt>;
extern template class TRepositoryBase<TSemt>;
extern template class IRepositoryBase<TMahalle>;
extern template class TRepositoryBase<TMahalle>;
