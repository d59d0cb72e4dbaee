#pragma once

// The account card in the window registry by its class name.
class TCariPencereleri {
public:
    static void Register();
    static void Unregister();
};
