#include "data/TansiyonTakipRepository.h"
#include "data/TansiyonTakipService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TTansiyonTakip>;
template class TRepositoryBase<TTansiyonTakip>;
template class IServiceBase<TTansiyonTakip>;
template class TServiceBase<TTansiyonTakip, TTansiyonTakipRepository>;
