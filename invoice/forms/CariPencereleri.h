#pragma once

#include "common/Hook.h"

// The account card, the invoice form and the account windows in the window
// registry by their class names, for as long as the registrations live.
class TCariPencereleri {
public:
    [[nodiscard]] static THookRegistrations Register();
};
