#pragma once

#include "common/Hook.h"

// The drug-information windows in the window registry, for as long as the
// registrations live; nothing is registered without the service's address,
// so the buttons that open them stay disabled.
class QWidget;

class TVademecumPencereleri {
public:
    [[nodiscard]] static THookRegistrations Register();
    // "Vademecum Ürün Bilgisi" of a product card: its page looked up, then
    // shown; a failure says "Error : " with the service's text.
    static void UrunBilgisiAc(int aStokId, QWidget *aOwner);
};
