#pragma once

// The Cetas client installed for the prescription engine and its windows:
// the client factory (a client per thread with a connection of its own),
// the staff-password check and the prescriptions' removal at Cetas.

#include "common/Hook.h"

namespace CetasKurulumu {
[[nodiscard]] THookRegistrations Register();
}
