/*
 * Makes tracking clients and opens tracking windows through functions registered elsewhere. Each
 * call looks at its hook anew, so a registration counts from the next call on; an empty hook
 * yields nullptr, an exception, false or an empty string, depending on the function.
 */
#include "stock/TakipIstemcileri.h"

#include "common/ApplicationExceptions.h"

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

std::unique_ptr<IItsIslemleriService> KuruluItsIslemleriService()
{
    std::unique_ptr<IItsIslemleriService> its = NewItsIslemleriService();
    if (!its)
        throw Exception(QStringLiteral("İTS servisi kurulu değil!"));
    return its;
}

std::unique_ptr<IUTSService> NewUTSService()
{
    return utsFactory() ? utsFactory()() : nullptr;
}
} // namespace TakipIstemcileri

namespace TakipSonuclari {
bool ItsSonucunuGoster(QObject *aOwner, TITSIslemleriDto &aDto)
{
    const TItsSonucPenceresi &pencere = *ItsSonucPenceresi;
    // OperationFailed rules the window out whatever the count: 3 refused packs open it, 3 together
    // with OperationFailed do not.
    if (aDto.OperationFailed || aDto.ErrorCount <= 0 || !pencere)
        return false;
    pencere(aOwner, aDto);
    return true;
}

QString UtsAlmaBildirimiSec(QObject *aOwner, THareketBildirimResultDto &aSonuc)
{
    const TUtsAlmaBildirimSecimi &pencere = *UtsAlmaBildirimSecimi;
    return pencere ? pencere(aOwner, aSonuc) : QString();
}
} // namespace TakipSonuclari
