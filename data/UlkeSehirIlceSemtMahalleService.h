#pragma once

#include "data/GrupServiceBase.h"
#include "data/UlkeSehirIlceSemtMahalleRepository.h"

// Services of the five address levels. Districts and quarters are saved without a code: the lists'
// skip rule (GrupServiceBase.cpp) leaves Kod and Aciklama unchecked for every level; the other
// validation steps still run.

class TUlkeService : public TGrupServiceBase<TUlke, TUlkeRepository> {
public:
    using TGrupServiceBase<TUlke, TUlkeRepository>::TGrupServiceBase;
};

class TSehirService : public TGrupServiceBase<TSehir, TSehirRepository> {
public:
    using TGrupServiceBase<TSehir, TSehirRepository>::TGrupServiceBase;
};

class TIlceService : public TGrupServiceBase<TIlce, TIlceRepository> {
public:
    using TGrupServiceBase<TIlce, TIlceRepository>::TGrupServiceBase;
};

class TSemtService : public TGrupServiceBase<TSemt, TSemtRepository> {
public:
    using TGrupServiceBase<TSemt, TSemtRepository>::TGrupServiceBase;
};

class TMahalleService : public TGrupServiceBase<TMahalle, TMahalleRepository> {
public:
    using TGrupServiceBase<TMahalle, TMahalleRepository>::TGrupServiceBase;
};

// The generic part, compiled once in data/UlkeSehirIlceSemtMahalleService.cpp.
extern template class IServiceBase<TUlke>;
extern template class TServiceBase<TUlke, TUlkeRepository>;
extern template class IServiceBase<TSehir>;
extern template class TServiceBase<TSehir, TSehirRepository>;
extern template class IServiceBase<TIlce>;
extern template class TServiceBase<TIlce, TIlceRepository>;
extern template class IServiceBase<TSemt>;
extern template class TServiceBase<TSemt, TSemtRepository>;
extern template class IServiceBase<TMahalle>;
extern template class TServiceBase<TMahalle, TMahalleRepository>;
