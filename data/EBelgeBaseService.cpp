#include "data/EBelgeRepository.h"
#include "data/EBelgeBaseService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TEBelge>;
template class TRepositoryBase<TEBelge>;
template class IServiceBase<TEBelge>;
template class TServiceBase<TEBelge, TEBelgeRepository>;
