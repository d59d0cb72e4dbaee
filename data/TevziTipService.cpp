#include "data/TevziTipRepository.h"
#include "data/TevziTipService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TTevziTip>;
template class TRepositoryBase<TTevziTip>;
template class IServiceBase<TTevziTip>;
template class TServiceBase<TTevziTip, TTevziTipRepository>;
