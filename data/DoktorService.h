#pragma once

#include "data/DoktorRepository.h"
#include "data/GrupServiceBase.h"

// Services of the doctor card and its code lists.

// The doctor service proper (prescription/DoktorService.h) is an engine above this layer; this
// layer instantiates its generic part.

class TDoktorBransService : public TGrupServiceBase<TDoktorBrans, TDoktorBransRepository> {
public:
    using TGrupServiceBase<TDoktorBrans, TDoktorBransRepository>::TGrupServiceBase;
};

class TDoktorOzelGrup1Service : public TGrupServiceBase<TDoktorOzelGrup1, TDoktorOzelGrup1Repository> {
public:
    using TGrupServiceBase<TDoktorOzelGrup1, TDoktorOzelGrup1Repository>::TGrupServiceBase;
};

class TDoktorOzelGrup2Service : public TGrupServiceBase<TDoktorOzelGrup2, TDoktorOzelGrup2Repository> {
public:
    using TGrupServiceBase<TDoktorOzelGrup2, TDoktorOzelGrup2Repository>::TGrupServiceBase;
};

class TDoktorOzelGrup3Service : public TGrupServiceBase<TDoktorOzelGrup3, TDoktorOzelGrup3Repository> {
public:
    using TGrupServiceBase<TDoktorOzelGrup3, TDoktorOzelGrup3Repository>::TGrupServiceBase;
};

class TDoktorSaglikKurulusService : public TGrupServiceBase<TDoktorSaglikKurulus, TDoktorSaglikKurulusRepository> {
public:
    using TGrupServiceBase<TDoktorSaglikKurulus, TDoktorSaglikKurulusRepository>::TGrupServiceBase;
};

class TDoktorUniteService : public TGrupServiceBase<TDoktorUnite, TDoktorUniteRepository> {
public:
    using TGrupServiceBase<TDoktorUnite, TDoktorUniteRepository>::TGrupServiceBase;
};

// The generic part, compiled once in data/DoktorService.cpp.
extern template class IServiceBase<TDoktor>;
extern template class TServiceBase<TDoktor, TDoktorRepository>;
extern template class IServiceBase<TDoktorBrans>;
extern template class TServiceBase<TDoktorBrans, TDoktorBransRepository>;
extern template class IServiceBase<TDoktorOzelGrup1>;
extern template class TServiceBase<TDoktorOzelGrup1, TDoktorOzelGrup1Repository>;
extern template class IServiceBase<TDoktorOzelGrup2>;
extern template class TServiceBase<TDoktorOzelGrup2, TDoktorOzelGrup2Repository>;
extern template class IServiceBase<TDoktorOzelGrup3>;
extern template class TServiceBase<TDoktorOzelGrup3, TDoktorOzelGrup3Repository>;
extern template class IServiceBase<TDoktorSaglikKurulus>;
extern template class TServiceBase<TDoktorSaglikKurulus, TDoktorSaglikKurulusRepository>;
extern template class IServiceBase<TDoktorUnite>;
extern template class TServiceBase<TDoktorUnite, TDoktorUniteRepository>;
