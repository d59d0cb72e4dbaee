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
