#pragma once

#include "common/Hook.h"

#include <QString>

// The product card and the stock and price windows in the window registry,
// by class name and with the section code of their rights: the menu,
// search edits and the card's own buttons open them there; with them the
// product card's definition routine. For as long as the registrations live.
class TStokPencereleri {
public:
    [[nodiscard]] static THookRegistrations Register();

    // The rights section of the product definitions, checked inside the
    // actions of the product windows.
    static QString UrunTanimlari() { return QStringLiteral("tanımlar.ürüntanımları"); }
    // The rights section of the swaps.
    static QString TakasIslemleri();
};
