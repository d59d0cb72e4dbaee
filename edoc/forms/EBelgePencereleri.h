#pragma once

#include "common/Hook.h"

// The issued-invoice and e-document windows in the window registry, for as
// long as the registrations live.
class TEBelgePencereleri {
public:
    [[nodiscard]] static THookRegistrations Register();
};
