#pragma once

// The parsed e-invoice record lives in the data layer, beside the store that
// keeps it; the invoice import reads it from there.
#include "data/EFaturaDto.h"
