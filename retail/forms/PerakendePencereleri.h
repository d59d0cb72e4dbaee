#pragma once

#include "common/Hook.h"

#include <QString>

// The retail sale window, the cash-register dialogs and the retail receipt
// list in the window registry, and the cash-register exchange folder of the
// stock documents; for as long as the registrations live.
class PerakendePencereleri {
public:
    [[nodiscard]] static THookRegistrations Register();
    static QString PerakendeSatislar() { return QStringLiteral("satışlar.perakendesatışlar"); }
};
