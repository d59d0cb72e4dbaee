/*
 * Asks the installed factory for a new client at each call; Kurulu raises also when an installed
 * factory itself returns nullptr.
 */
#include "prescription/CetasIstemcisi.h"

#include "common/ApplicationExceptions.h"

namespace CetasIstemcisi {

std::unique_ptr<ICetasService> New()
{
    const TFactory &f = *Factory;
    return f ? f() : nullptr;
}

std::unique_ptr<ICetasService> Kurulu()
{
    std::unique_ptr<ICetasService> c = New();
    if (!c)
        throw Exception(QStringLiteral("CETAS servisi kurulu değil!"));
    return c;
}

} // namespace CetasIstemcisi
