#pragma once

#include "data/EBelgeRepository.h"
#include "data/ServiceBase.h"

// The generic service of the received e-documents; the store's own
// operations are edoc's TEBelgeService.
class TEBelgeBaseService : public TServiceBase<TEBelge, TEBelgeRepository> {
public:
    using TServiceBase<TEBelge, TEBelgeRepository>::TServiceBase;
};

// The generic part, compiled once in data/EBelgeBaseService.cpp.
extern template class IServiceBase<TEBelge>;
extern template class TServiceBase<TEBelge, TEBelgeRepository>;
