#pragma once

#include "common/Hook.h"

class QWidget;

// The SMS windows by class name: the template card "TFSmsTanim" (which the
// template list opens for New and Edit), the account dialog "TFSmsSifre"
// and the bulk-message window "TFGenelMesajGonderimi"; and the login job
// "DogumGunleri". Called by the wiring.
namespace SmsPencereleri {
// For as long as the registrations live.
[[nodiscard]] THookRegistrations Register();
// When patients or accounts were born on this day and the user wants to
// be reminded: asks, then opens the bulk window on today's birthdays.
void DogumGunleri(QWidget *aOwner);
} // namespace SmsPencereleri
