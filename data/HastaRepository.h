#pragma once

#include "data/GrupBase.h"
#include "data/Hasta.h"
#include "data/RepositoryBase.h"

// Repositories of the patient card and its code lists.

using IHastaRepository = IRepositoryBase<THasta>;
class THastaRepository : public TRepositoryBase<THasta> {
public:
    using TRepositoryBase<THasta>::TRepositoryBase;
};

using IHastaYakinlikRepository = IRepositoryBase<THastaYakinlik>;
class THastaYakinlikRepository : public TRepositoryBase<THastaYakinlik> {
public:
    using TRepositoryBase<THastaYakinlik>::TRepositoryBase;
};

using IHastaMemurUniteRepository = IRepositoryBase<THastaMemurUnite>;
class THastaMemurUniteRepository : public TRepositoryBase<THastaMemurUnite> {
public:
    using TRepositoryBase<THastaMemurUnite>::TRepositoryBase;
};

using IHastaOzelGrup1Repository = IRepositoryBase<THastaOzelGrup1>;
class THastaOzelGrup1Repository : public TRepositoryBase<THastaOzelGrup1> {
public:
    using TRepositoryBase<THastaOzelGrup1>::TRepositoryBase;
};

using IHastaOzelGrup2Repository = IRepositoryBase<THastaOzelGrup2>;
class THastaOzelGrup2Repository : public TRepositoryBase<THastaOzelGrup2> {
public:
    using TRepositoryBase<THastaOzelGrup2>::TRepositoryBase;
};

using IHastaOzelGrup3Repository = IRepositoryBase<THastaOzelGrup3>;
class THastaOzelGrup3Repository : public TRepositoryBase<THastaOzelGrup3> {
public:
    using TRepositoryBase<THastaOzelGrup3>::TRepositoryBase;
};

// The generic part, compiled once in data/HastaService.cpp.
extern template class IRepositoryBase<THasta>;
extern template class TRepositoryBase<THasta>;
extern template class IRepositoryBase<THastaYakinlik>;
extern template class TRepositoryBase<THastaYakinlik>;
extern template class IRepositoryBase<THastaMemurUnite>;
extern template class TRepositoryBase<THastaMemurUnite>;
extern template class IRepositoryBase<THastaOzelGrup1>;
extern template class TRepositoryBase<THastaOzelGrup1>;
extern template class IRepositoryBase<THastaOzelGrup2>;
extern template class TRepositoryBase<THastaOzelGrup2>;
extern template class IRepositoryBase<THastaOzelGrup3>;
extern template class TRepositoryBase<THastaOzelGrup3>;
