#pragma once

#include "data/RepositoryBase.h"
#include "data/TansiyonTakip.h"

using ITansiyonTakipRepository = IRepositoryBase<TTansiyonTakip>;
class TTansiyonTakipRepository : public TRepositoryBase<TTansiyonTakip> {
public:
    using TRepositoryBase<TTansiyonTakip>::TRepositoryBase;
};
