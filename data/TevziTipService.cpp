#include "data/TevziTipRepository.h"
#include "data/TevziTipService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TTevziTip>;
template class TRepositoryBase<TTevziTip>;
template class IServiceBase<TTevziTip>;
template class TServiceBase<TTevziTip, TTevziTipRepository>;

TTevziTipService::TTevziTipService()
    : TServiceBase(), FFirmaService(std::make_unique<TTevziFirmaService>(ObjectManager()))
{
}

TTevziTipService::TTevziTipService(kalmora::orm::ObjectManager &aManager)
    : TServiceBase(aManager), FFirmaService(std::make_unique<TTevziFirmaService>(aManager))
{
}

TTevziTipService::~TTevziTipService() = default;

QList<TTevziTip *> TTevziTipService::GetTevziTipList()
{
    return GetAll().OrderBy(QStringLiteral("TipID")).List();
}
