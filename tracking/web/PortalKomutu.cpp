/*
 * Runs a command and turns what it throws into an error message; the handlers go from the
 * narrowest to the broadest, and an abort ends silently.
 */
#include "tracking/web/PortalKomutu.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"

void PortalKomutunuCalistir(const std::function<void()> &aIs)
{
    try {
        aIs();
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        Tools::Interaction().Message(TMessageKind::Error, QStringLiteral("Hata"), e.Message(), 0);
    } catch (const std::exception &e) {
        Tools::Interaction().Message(TMessageKind::Error, QStringLiteral("Hata"), QString::fromUtf8(e.what()), 0);
    }
}
