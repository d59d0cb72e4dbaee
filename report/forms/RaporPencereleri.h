#pragma once

// The preview window in the window registry ("TFRaporOnizleme") and the
// printouts of lower layers that go through it (the serial list).
namespace RaporPencereleri {
void Register();
void Unregister();
} // namespace RaporPencereleri
