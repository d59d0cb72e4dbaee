#pragma once

#include "common/Hook.h"

// The cash-desk, account and user-audit report screens in the window
// registry, each under its class name with its menu item's right code.
class QWidget;

namespace HesapRaporPencereleri {
[[nodiscard]] THookRegistrations Register();
// The login's payment reminder: with the user's reminder days set, asks
// first, then the open movements of that many days before and after today
// (modal, filters hidden).
void OdemeHatirlatma(QWidget *aOwner);
}
