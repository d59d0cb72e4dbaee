/*
 * Puts the generic service on top of the document repository, inheriting its constructors and
 * adding no operations.
 */
#pragma once

#include "data/EBelgeRepository.h"
#include "data/ServiceBase.h"

class TEBelgeService : public TServiceBase<TEBelge, TEBelgeRepository> {
public:
    using TServiceBase<TEBelge, TEBelgeRepository>::TServiceBase;
};

// The generic part, compiled once in data/EBelgeService.cpp.
extern template class IServiceBase<TEBelge>;
extern template class TServiceBase<TEBelge, TEBelgeRepository>;
