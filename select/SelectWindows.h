#pragma once

// Registers the selection dialogs of this library in the window registry
// (with the section codes of their rights) and installs them into the hooks
// of ui/ that wait for them; the program's wiring calls these.
namespace SelectWindows {
void Register();
void Unregister();
} // namespace SelectWindows
