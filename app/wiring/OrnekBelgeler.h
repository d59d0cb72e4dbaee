#pragma once

#include "common/Hook.h"

// The sample documents of "Veritabanına Örnek Kayıtlar Oluştur" and of the
// developers' sample database: invoices, issued invoices, a swap,
// prescriptions, an owed drug, an order preparation and a stock count, each
// written through its own document service on the sample cards and products.
namespace OrnekBelgeler {

[[nodiscard]] THookRegistrations Register();

} // namespace OrnekBelgeler
