#pragma once

#include "data/HastaRepository.h"
#include "data/ServiceBase.h"

// Services of the patient card and its code lists.

// The patient service proper (prescription/HastaService.h) is an engine above this layer; this
// layer instantiates its generic part.

class THastaYakinlikService : public TServiceBase<THastaYakinlik, THastaYakinlikRepository> {
public:
    using TServiceBase<THastaYakinlik, THastaYakinlikRepository>::TServiceBase;
};

class THastaMemurUniteService : public TServiceBase<THastaMemurUnite, THastaMemurUniteRepository> {
public:
    using TServiceBase<THastaMemurUnite, THastaMemurUniteRepository>::TServiceBase;
};

class THastaOzelGrup1Service : public TServiceBase<THastaOzelGrup1, THastaOzelGrup1Repository> {
public:
    using TServiceBase<THastaOzelGrup1, THastaOzelGrup1Repository>::TServiceBase;
};

class THastaOzelGrup2Service : public TServiceBase<THastaOzelGrup2, THastaOzelGrup2Repository> {
public:
    using TServiceBase<THastaOzelGrup2, THastaOzelGrup2Repository>::TServiceBase;
};

class THastaOzelGrup3Service : public TServiceBase<THastaOzelGrup3, THastaOzelGrup3Repository> {
public:
    using TServiceBase<THastaOzelGrup3, THastaOzelGrup3Repository>::TServiceBase;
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
