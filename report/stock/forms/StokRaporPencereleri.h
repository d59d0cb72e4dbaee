#pragma once

#include "common/Hook.h"

class QWidget;

// The stock report screens in the window registry, each under its class name.
namespace StokRaporPencereleri {
[[nodiscard]] THookRegistrations Register();
// The login reminders of the running-out and owed-drug reports, by the
// active user's settings: each asks first and opens its screen under aOwner.
void HatirlatmaRaporlari(QWidget *aOwner);
} // namespace StokRaporPencereleri
