#pragma once

#include "data/StokHareket.h"
#include "stock/StokHareketiDto.h"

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

// The fifteen discounts from a line to its view, and back. The table is
// walked entry by entry: an index inside the member-pointer call made GCC's
// bounds check read an index it had never stored (a false "index 1008 out
// of bounds" under -fsanitize=undefined).
inline void IskontolariAl(const TStokHareket &aHareket, TStokHareketiDto &aDto)
{
    int n = 0;
    for (const TIskontoAlani &a : IskontoAlanlari) {
        ++n;
        aDto.Iskonto(n) = (aHareket.*a.Oran)();
        aDto.IskontoTutar(n) = (aHareket.*a.Tutar)();
    }
}

inline void IskontolariYaz(const TStokHareketiDto &aDto, TStokHareket &aHareket)
{
    int n = 0;
    for (const TIskontoAlani &a : IskontoAlanlari) {
        ++n;
        (aHareket.*a.SetOran)(aDto.Iskonto(n));
        (aHareket.*a.SetTutar)(aDto.IskontoTutar(n));
    }
}
