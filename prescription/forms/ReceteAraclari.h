#pragma once

#include "common/Hook.h"

class QWidget;

// The owed-drug windows and the small prescription tools in the window
// registry; the main window's two patient-merge commands call the last two.
namespace ReceteAraclari {
[[nodiscard]] THookRegistrations Register();
void OtomatikHastaBirlestirme(QWidget *aOwner);
void ManuelHastaBirlestirme(QWidget *aOwner);
} // namespace ReceteAraclari
