#pragma once

#include "common/Hook.h"

#include <QString>

#include <functional>

// The stock documents' view of the cash-register exchange: where its
// request files go. The retail library registers the real folder; until
// then it is the program folder's "OKC/<computer>.<user>/".
namespace OkcTools {
// The exchange folder, with a trailing separator.
QString GetOkcXmlPath();
inline THook<std::function<QString()>> OkcXmlPathProvider;
} // namespace OkcTools
