#pragma once

// The party cards in the window registry, by class name and with the
// section code of their rights: search edits, selection lists and record
// actions open them there.
class TKartPencereleri {
public:
    static void Register();
    static void Unregister();
};
