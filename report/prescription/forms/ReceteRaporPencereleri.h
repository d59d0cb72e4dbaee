#pragma once

#include "common/Hook.h"

// The prescription, institution, doctor and patient report screens in the
// window registry, each under its class name with its menu item's right code.
namespace ReceteRaporPencereleri {
[[nodiscard]] THookRegistrations Register();
}
