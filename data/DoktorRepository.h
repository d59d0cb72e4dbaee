#pragma once

#include "data/Doktor.h"
#include "data/GrupBase.h"
#include "data/RepositoryBase.h"

// Repositories of the doctor card and its code lists.

using IDoktorRepository = IRepositoryBase<TDoktor>;
class TDoktorRepository : public TRepositoryBase<TDoktor> {
public:
    using TRepositoryBase<TDoktor>::TRepositoryBase;
};

using IDoktorBransRepository = IRepositoryBase<TDoktorBrans>;
class TDoktorBransRepository : public TRepositoryBase<TDoktorBrans> {
public:
    using TRepositoryBase<TDoktorBrans>::TRepositoryBase;
};

using IDoktorOzelGrup1Repository = IRepositoryBase<TDoktorOzelGrup1>;
class TDoktorOzelGrup1Repository : public TRepositoryBase<TDoktorOzelGrup1> {
public:
    using TRepositoryBase<TDoktorOzelGrup1>::TRepositoryBase;
};

using IDoktorOzelGrup2Repository = IRepositoryBase<TDoktorOzelGrup2>;
class TDoktorOzelGrup2Repository : public TRepositoryBase<TDoktorOzelGrup2> {
public:
    using TRepositoryBase<TDoktorOzelGrup2>::TRepositoryBase;
};

using IDoktorOzelGrup3Repository = IRepositoryBase<TDoktorOzelGrup3>;
class TDoktorOzelGrup3Repository : public TRepositoryBase<TDoktorOzelGrup3> {
public:
    using TRepositoryBase<TDoktorOzelGrup3>::TRepositoryBase;
};

using IDoktorSaglikKurulusRepository = IRepositoryBase<TDoktorSaglikKurulus>;
class TDoktorSaglikKurulusRepository : public TRepositoryBase<TDoktorSaglikKurulus> {
public:
    using TRepositoryBase<TDoktorSaglikKurulus>::TRepositoryBase;
};

using IDoktorUniteRepository = IRepositoryBase<TDoktorUnite>;
class TDoktorUniteRepository : public TRepositoryBase<TDoktorUnite> {
public:
    using TRepositoryBase<TDoktorUnite>::TRepositoryBase;
};

// The generic part, compiled once in data/DoktorService.cpp.
extern template class IRepositoryBase<TDoktor>;
extern template class TRepositoryBase<TDoktor>;
extern template class IRepositoryBase<TDoktorBrans>;
extern template class TRepositoryBase<TDoktorBrans>;
extern template class IRepositoryBase<TDoktorOzelGrup1>;
extern template class TRepositoryBase<TDoktorOzelGrup1>;
extern template class IRepositoryBase<TDoktorOzelGrup2>;
extern template class TRepositoryBase<TDoktorOzelGrup2>;
extern template class IRepositoryBase<TDoktorOzelGrup3>;
extern template class TRepositoryBase<TDoktorOzelGrup3>;
extern template class IRepositoryBase<TDoktorSaglikKurulus>;
extern template class TRepositoryBase<TDoktorSaglikKurulus>;
extern template class IRepositoryBase<TDoktorUnite>;
extern template class TRepositoryBase<TDoktorUnite>;
