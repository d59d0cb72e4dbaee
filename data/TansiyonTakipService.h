#pragma once

#include "data/ServiceBase.h"
#include "data/TansiyonTakipRepository.h"

class TTansiyonTakipService : public TServiceBase<TTansiyonTakip, TTansiyonTakipRepository> {
public:
    using TServiceBase<TTansiyonTakip, TTansiyonTakipRepository>::TServiceBase;
};
