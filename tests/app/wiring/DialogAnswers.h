#pragma once

// The dialog answers of the window tests live with the dialog guard.
#include "tests/harness/DialogGuard.h"
