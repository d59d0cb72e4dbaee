#pragma once

#include "common/Hook.h"

// The preview window in the window registry ("TFRaporOnizleme") and the
// printouts of lower layers that go through it (the serial list).
namespace RaporPencereleri {
[[nodiscard]] THookRegistrations Register();
} // namespace RaporPencereleri
