#pragma once

#include "db/ReportDesigns.h"

#include <memory>

// The design table for the data module's seeding and restoring of the
// default designs, on the given connection (nullptr: the program's).
std::unique_ptr<IRaporTasarimDeposu> RaporTasarimDeposu(kalmora::orm::Connection *aConnection);
