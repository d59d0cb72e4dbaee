#pragma once

// The shared utility functions of the program, all in namespace Tools.
#include "common/ToolsCrypto.h"
#include "common/ToolsDates.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsExchangeRates.h"
#include "common/ToolsGS1.h"
#include "common/ToolsItsErrors.h"
#include "common/ToolsMessages.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsSettings.h"
#include "common/ToolsText.h"
#include "common/ToolsVersion.h"
