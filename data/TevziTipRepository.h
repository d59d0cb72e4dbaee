/*
 * Gives distribution types a repository that only inherits the generic constructors, with the
 * templates instantiated in one source file.
 */
#pragma once

#include "data/RepositoryBase.h"
#include "data/TevziTip.h"

using ITevziTipRepository = IRepositoryBase<TTevziTip>;
class TTevziTipRepository : public TRepositoryBase<TTevziTip> {
public:
    using TRepositoryBase<TTevziTip>::TRepositoryBase;
};

// The generic part, compiled once in data/TevziTipService.cpp.
extern template class IRepositoryBase<TTevziTip>;
extern template class TRepositoryBase<TTevziTip>;
