#pragma once

#include "common/Hook.h"

// The drug-tracking portal window in the window registry, for as long as
// the registrations live.
class TItsOnlinePencereleri {
public:
    [[nodiscard]] static THookRegistrations Register();
};
