#pragma once

// The pharmacy parameters that the shared tools read. The parameter store
// lives in a higher layer; the application manager registers its provider
// after it has loaded the parameters, and unregisters it (nullptr) at the end.
class IEczaneParametreProvider {
public:
    virtual ~IEczaneParametreProvider() = default;

    // Days until a card payment through bank POS aKKPos (1 to 5) reaches the
    // account: the parameters BankaGunSayisi1 … BankaGunSayisi5.
    virtual int BankaGunSayisi(int aKKPos) const = 0;

    // Not owned; must outlive its registration.
    static void Register(const IEczaneParametreProvider *provider) { s_current = provider; }
    static const IEczaneParametreProvider *Current() { return s_current; }

private:
    static inline const IEczaneParametreProvider *s_current = nullptr;
};
