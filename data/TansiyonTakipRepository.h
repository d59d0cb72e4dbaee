/*
 * Gives measurements a repository that only inherits the generic constructors, with the template
 * bodies left to the one file that instantiates them.
 */
#pragma once

#include "data/RepositoryBase.h"
#include "data/TansiyonTakip.h"

using ITansiyonTakipRepository = IRepositoryBase<TTansiyonTakip>;
class TTansiyonTakipRepository : public TRepositoryBase<TTansiyonTakip> {
public:
    using TRepositoryBase<TTansiyonTakip>::TRepositoryBase;
};

// The generic part, compiled once in data/TansiyonTakipService.cpp.
extern template class IRepositoryBase<TTansiyonTakip>;
extern template class TRepositoryBase<TTansiyonTakip>;
