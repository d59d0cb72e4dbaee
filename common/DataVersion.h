#pragma once

// The data version that this program's schema reaches: a new database is
// built at it, the upgrade ladder ends at it, and the version block of the
// program file carries it. It is defined here and nowhere else.
#define KALMORA_DATA_VERSION 1139

namespace Tools {
inline constexpr int DataVersion = KALMORA_DATA_VERSION;
}
