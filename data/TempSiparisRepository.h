/*
 * Gives the order work-list rows a repository that only inherits the generic constructors, with
 * the templates instantiated in one source file.
 */
#pragma once

#include "data/RepositoryBase.h"
#include "data/TempSiparis.h"

using ITempSiparisRepository = IRepositoryBase<TTempSiparis>;
class TTempSiparisRepository : public TRepositoryBase<TTempSiparis> {
public:
    using TRepositoryBase<TTempSiparis>::TRepositoryBase;
};

// The generic part, compiled once in data/TempSiparisService.cpp.
extern template class IRepositoryBase<TTempSiparis>;
extern template class TRepositoryBase<TTempSiparis>;
