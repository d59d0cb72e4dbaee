#pragma once

#include "common/Hook.h"

#include <QString>

#include <functional>

class QWidget;

// The e-invoice import window and the return-file import in the window
// registry by their class names, for as long as the registrations live.
class TEFaturaPencereleri {
public:
    [[nodiscard]] static THookRegistrations Register();
};

// The grid's rows not yet imported in bold, the others plain.
namespace EFaturaPencere {
void KalinSatirlar(QWidget *aGrid, int aKolonSayisi, std::function<bool(int aSatir)> aKalin);
}
