/*
 * Gives TRecete a repository that adds nothing to the generic one but a class name, which
 * null-reference errors report.
 */
#pragma once

#include "data/Recete.h"
#include "data/RepositoryBase.h"

using IReceteRepository = IRepositoryBase<TRecete>;

class TReceteRepository : public TRepositoryBase<TRecete> {
public:
    using TRepositoryBase<TRecete>::TRepositoryBase;
};

// The generic part, compiled once in data/StokFisRepository.cpp.
extern template class IRepositoryBase<TRecete>;
extern template class TRepositoryBase<TRecete>;
