#pragma once

// Registers the selection dialogs of this library in the window registry
// (with the section codes of their rights) and installs them into the hooks
// of ui/ that wait for them, for as long as the registrations live; the
// program's wiring calls it.
#include "common/Hook.h"

namespace SelectWindows {
[[nodiscard]] THookRegistrations Register();
} // namespace SelectWindows
