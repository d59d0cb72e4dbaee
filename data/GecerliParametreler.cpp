/*
 * Resolves which parameter object applies, trying the caller's, then the application manager's,
 * then a default-constructed one.
 */
#include "data/GecerliParametreler.h"

#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"

const TProgramParametreleri &GecerliProgramParametreleri(const TProgramParametreleri *aVerilen)
{
    if (aVerilen)
        return *aVerilen;
    if (const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri())
        return *p;
    // Built on first use and kept until the program ends, so the returned reference stays valid
    // and later calls share it.
    static const TProgramParametreleri varsayilan;
    return varsayilan;
}

const TEczaneParametreleri &GecerliEczaneParametreleri(const TEczaneParametreleri *aVerilen)
{
    if (aVerilen)
        return *aVerilen;
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri())
        return *p;
    static const TEczaneParametreleri varsayilan;
    return varsayilan;
}
