#pragma once

#include "common/Hook.h"

// The stock report screens in the window registry, each under its class name.
namespace StokRaporPencereleri {
[[nodiscard]] THookRegistrations Register();
} // namespace StokRaporPencereleri
