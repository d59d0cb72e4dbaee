/*
 * Gives numbered access to the separately named discount fields, returning references so that
 * loops can read or write discount n. Numbers outside 1 to 15 throw std::out_of_range.
 */
#include "StokHareketiDto.h"

#include <stdexcept>

double &TStokHareketiDto::Iskonto(int n)
{
    // Rebuilt on each call because it holds addresses inside this object; a static table would
    // keep pointing at the first one.
    double *const rates[] = {&Iskonto1,  &Iskonto2,  &Iskonto3,  &Iskonto4,  &Iskonto5,
                             &Iskonto6,  &Iskonto7,  &Iskonto8,  &Iskonto9,  &Iskonto10,
                             &Iskonto11, &Iskonto12, &Iskonto13, &Iskonto14, &Iskonto15};
    if (n < 1 || n > 15)
        throw std::out_of_range("discount number out of range");
    return *rates[n - 1];
}

double &TStokHareketiDto::IskontoTutar(int n)
{
    double *const amounts[] = {&IskontoTutar1,  &IskontoTutar2,  &IskontoTutar3,  &IskontoTutar4,  &IskontoTutar5,
                               &IskontoTutar6,  &IskontoTutar7,  &IskontoTutar8,  &IskontoTutar9,  &IskontoTutar10,
                               &IskontoTutar11, &IskontoTutar12, &IskontoTutar13, &IskontoTutar14, &IskontoTutar15};
    if (n < 1 || n > 15)
        throw std::out_of_range("discount number out of range");
    return *amounts[n - 1];
}
