#pragma once

#include "data/ServiceBase.h"
#include "data/TansiyonTakipRepository.h"

class TTansiyonTakipService : public TServiceBase<TTansiyonTakip, TTansiyonTakipRepository> {
public:
    using TServiceBase<TTansiyonTakip, TTansiyonTakipRepository>::TServiceBase;
};

// The generic part, compiled once in data/TansiyonTakipService.cpp.
extern template class IServiceBase<TTansiyonTakip>;
extern template class TServiceBase<TTansiyonTakip, TTansiyonTakipRepository>;
