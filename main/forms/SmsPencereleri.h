#pragma once

// The SMS windows by class name: the template card "TFSmsTanim" (which the
// template list opens for New and Edit), the account dialog "TFSmsSifre"
// and the bulk-message window "TFGenelMesajGonderimi". Called by the wiring.
namespace SmsPencereleri {
void Register();
void Unregister();
} // namespace SmsPencereleri
