#pragma once

#include "data/EBelgeRepository.h"
#include "data/ServiceBase.h"

class TEBelgeService : public TServiceBase<TEBelge, TEBelgeRepository> {
public:
    using TServiceBase<TEBelge, TEBelgeRepository>::TServiceBase;
};
