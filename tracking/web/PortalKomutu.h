#pragma once

#include <functional>

// Runs a command of the portal windows: what it raises is told to the user
// under "Hata" (EAbort silently), so nothing escapes the button's handler.
void PortalKomutunuCalistir(const std::function<void()> &aIs);
