#pragma once

#include "data/HastaRepository.h"
#include "data/GrupServiceBase.h"

// Services of the patient card and its code lists.

// The patient service proper (prescription/HastaService.h) is an engine above this layer; this
// layer instantiates its generic part.

class THastaYakinlikService : public TGrupServiceBase<THastaYakinlik, THastaYakinlikRepository> {
public:
    using TGrupServiceBase<THastaYakinlik, THastaYakinlikRepository>::TGrupServiceBase;
};

class THastaMemurUniteService : public TGrupServiceBase<THastaMemurUnite, THastaMemurUniteRepository> {
public:
    using TGrupServiceBase<THastaMemurUnite, THastaMemurUniteRepository>::TGrupServiceBase;
};

class THastaOzelGrup1Service : public TGrupServiceBase<THastaOzelGrup1, THastaOzelGrup1Repository> {
public:
    using TGrupServiceBase<THastaOzelGrup1, THastaOzelGrup1Repository>::TGrupServiceBase;
};

class THastaOzelGrup2Service : public TGrupServiceBase<THastaOzelGrup2, THastaOzelGrup2Repository> {
public:
    using TGrupServiceBase<THastaOzelGrup2, THastaOzelGrup2Repository>::TGrupServiceBase;
};

class THastaOzelGrup3Service : public TGrupServiceBase<THastaOzelGrup3, THastaOzelGrup3Repository> {
public:
    using TGrupServiceBase<THastaOzelGrup3, THastaOzelGrup3Repository>::TGrupServiceBase;
};

// The generic part, compiled once in data/HastaService.cpp.
extern template class IServiceBase<THasta>;
extern template class TServiceBase<THasta, THastaRepository>;
extern template class IServiceBase<THastaYakinlik>;
extern template class TServiceBase<THastaYakinlik, THastaYakinlikRepository>;
extern template class IServiceBase<THastaMemurUnite>;
extern template class TServiceBase<THastaMemurUnite, THastaMemurUniteRepository>;
extern template class IServiceBase<THastaOzelGrup1>;
extern template class TServiceBase<THastaOzelGrup1, THastaOzelGrup1Repository>;
extern template class IServiceBase<THastaOzelGrup2>;
extern template class TServiceBase<THastaOzelGrup2, THastaOzelGrup2Repository>;
extern template class IServiceBase<THastaOzelGrup3>;
extern template class TServiceBase<THastaOzelGrup3, THastaOzelGrup3Repository>;
