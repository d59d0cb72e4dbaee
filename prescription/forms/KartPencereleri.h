#pragma once

// The party cards in the window registry, by class name and with the
// section code of their rights: search edits, selection lists and record
// actions open them there; for as long as the registrations live.
#include "common/Hook.h"

class TKartPencereleri {
public:
    [[nodiscard]] static THookRegistrations Register();
};
