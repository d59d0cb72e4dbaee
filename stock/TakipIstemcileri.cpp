#include "stock/TakipIstemcileri.h"

namespace TakipIstemcileri {
namespace {
const TItsFactory &itsFactory()
{
    return *TakipIstemcileri::ItsIslemleriServiceFactory;
}
const TUtsFactory &utsFactory()
{
    return *TakipIstemcileri::UTSServiceFactory;
}
} // namespace

std::unique_ptr<IItsIslemleriService> NewItsIslemleriService()
{
    return itsFactory() ? itsFactory()() : nullptr;
}

std::unique_ptr<IUTSService> NewUTSService()
{
    return utsFactory() ? utsFactory()() : nullptr;
}
} // namespace TakipIstemcileri
