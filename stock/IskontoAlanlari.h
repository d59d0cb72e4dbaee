#pragma once

#include "data/StokHareket.h"

// The fifteen discounts of a line, rate and amount, by number (1 at [0]).
struct TIskontoAlani {
    using Getter = double (TStokHareket::*)() const;
    using Setter = void (TStokHareket::*)(double);
    Getter Oran;
    Setter SetOran;
    Getter Tutar;
    Setter SetTutar;
};

#define KALMORA_ISKONTO(N)                                                                           \
    TIskontoAlani{&TStokHareket::Iskonto##N, &TStokHareket::SetIskonto##N, &TStokHareket::IskontoTutar##N, \
                  &TStokHareket::SetIskontoTutar##N}
inline constexpr TIskontoAlani IskontoAlanlari[15] = {
    KALMORA_ISKONTO(1),  KALMORA_ISKONTO(2),  KALMORA_ISKONTO(3),  KALMORA_ISKONTO(4),  KALMORA_ISKONTO(5),
    KALMORA_ISKONTO(6),  KALMORA_ISKONTO(7),  KALMORA_ISKONTO(8),  KALMORA_ISKONTO(9),  KALMORA_ISKONTO(10),
    KALMORA_ISKONTO(11), KALMORA_ISKONTO(12), KALMORA_ISKONTO(13), KALMORA_ISKONTO(14), KALMORA_ISKONTO(15)};
#undef KALMORA_ISKONTO
