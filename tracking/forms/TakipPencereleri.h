#pragma once

#include "common/Hook.h"

// The drug- and device-tracking windows in the window registry (the result
// windows, the device lot windows, the giving-notification pick) and in the
// stock engine's result hooks (TakipSonuclari), for as long as the
// registrations live.
class TTakipPencereleri {
public:
    [[nodiscard]] static THookRegistrations Register();
};
