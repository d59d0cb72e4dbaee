#pragma once

#include "common/Hook.h"

// The cash-desk, account and user-audit report screens in the window
// registry, each under its class name with its menu item's right code.
namespace HesapRaporPencereleri {
[[nodiscard]] THookRegistrations Register();
}
