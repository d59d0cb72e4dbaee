#pragma once

#include "common/Hook.h"

// The social-security and insurer channels' windows in the window registry,
// for as long as the registrations live.
class TSgkPencereleri {
public:
    [[nodiscard]] static THookRegistrations Register();
};
