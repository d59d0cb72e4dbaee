#pragma once

#include "common/Hook.h"

// The account card in the window registry by its class name, for as long as
// the registrations live.
class TCariPencereleri {
public:
    [[nodiscard]] static THookRegistrations Register();
};
