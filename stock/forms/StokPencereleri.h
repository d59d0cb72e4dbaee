#pragma once

#include <QString>

// The product card and the stock and price windows in the window registry,
// by class name and with the section code of their rights: the menu,
// search edits and the card's own buttons open them there.
class TStokPencereleri {
public:
    static void Register();
    static void Unregister();

    // The rights section of the product definitions, checked inside the
    // actions of the product windows.
    static QString UrunTanimlari() { return QStringLiteral("tanımlar.ürüntanımları"); }
};
