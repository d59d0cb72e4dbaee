#include "stock/TakipIstemcileri.h"

namespace TakipIstemcileri {
namespace {
TItsFactory &itsFactory()
{
    static TItsFactory f;
    return f;
}
TUtsFactory &utsFactory()
{
    static TUtsFactory f;
    return f;
}
} // namespace

void SetItsIslemleriServiceFactory(TItsFactory aFactory) { itsFactory() = std::move(aFactory); }
void SetUTSServiceFactory(TUtsFactory aFactory) { utsFactory() = std::move(aFactory); }

std::unique_ptr<IItsIslemleriService> NewItsIslemleriService()
{
    return itsFactory() ? itsFactory()() : nullptr;
}

std::unique_ptr<IUTSService> NewUTSService()
{
    return utsFactory() ? utsFactory()() : nullptr;
}
} // namespace TakipIstemcileri
