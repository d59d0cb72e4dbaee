#pragma once

#include <QString>

namespace Tools {

// The Turkish text of a result code of the drug-tracking system (İTS), as the
// tracking clients store it beside the code and the result windows show it.
// An empty text for a code the system does not know.
QString GetItsErrorCode(int aCode);

} // namespace Tools
