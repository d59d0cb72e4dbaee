#pragma once

// The product-definition routine: what imports and document windows call
// for a barcode or code that matches no product. The user defines the
// product on a new card or picks one from the product list; the answer is
// the product's id (and whether it is new), or -1. The routine opens
// windows, so the product card's library installs it; engines take it as a
// callback and never open a window themselves.

#include "common/Hook.h"

#include <QVariantList>

#include <functional>

// aPropNamesAndValues: name/value pairs one after the other ("Kod", code, …),
// handed to the new card as its parameters.
using TStokTanimla = std::function<int(const QVariantList &aPropNamesAndValues, bool &aNewStok)>;

namespace StokTanimlama {

// Installed by the product card's library (in the program's wiring).
inline THook<TStokTanimla> Kurulu;
// The installed routine, to pass on as a callback; empty before it is installed.
TStokTanimla StokTanimla();
// Runs the installed routine; -1 (and aNewStok false) when none is installed.
int Tanimla(const QVariantList &aPropNamesAndValues, bool &aNewStok);

} // namespace StokTanimlama
