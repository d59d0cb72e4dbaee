/*
 * Gives incoming documents the generic repository without additions; the extern declarations keep
 * including files from instantiating the templates again.
 */
#pragma once

#include "data/EBelge.h"
#include "data/RepositoryBase.h"

using IEBelgeRepository = IRepositoryBase<TEBelge>;
class TEBelgeRepository : public TRepositoryBase<TEBelge> {
public:
    using TRepositoryBase<TEBelge>::TRepositoryBase;
};

// The generic part, compiled once in data/EBelgeBaseService.cpp.
extern template class IRepositoryBase<TEBelge>;
extern template class TRepositoryBase<TEBelge>;
