#pragma once

#include "main/GelenEFaturaIndirme.h"

#include "common/Hook.h"

class TDM;

namespace kalmora::app {

// Who wires what: every hook that an upper layer registers into a lower one
// is installed here and nowhere else, so the whole list is in Wiring.cpp and
// WiringWindowStack.cpp.
// The program block makes one TWiring after its QApplication and main data
// module; the test fixture makes one where a test needs the program's
// wiring. It keeps the registrations: when it goes, every hook goes too.
class TWiring {
public:
    enum TStack {
        EngineOnly,  // no windows: questions are answered unattended, messages logged
        WithWindows, // the window stack's interaction and windows as well
    };

    // aDM may be nullptr: the hooks that read the main data module stay out.
    explicit TWiring(TDM *aDM, TStack aStack = WithWindows);
    ~TWiring();
    TWiring(const TWiring &) = delete;
    TWiring &operator=(const TWiring &) = delete;

    // The window stack's part alone (the program block's first step, before
    // the main data module exists), for as long as the registrations live.
    [[nodiscard]] static THookRegistrations InstallWindowStack();

private:
    THookRegistrations m_registrations;
};

// The incoming e-invoices' source (the integrator of the parameters stored
// on aBaglanti) and store (by UUID) of the login job "GelenEFaturalar",
// made on the job's own thread and connection.
GelenEFaturalar::TBaglantilar GelenEFaturaBaglantilari(TDataConnection &aBaglanti);

} // namespace kalmora::app
