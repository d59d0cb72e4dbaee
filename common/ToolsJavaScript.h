#pragma once

#include <QString>

// Caller values inside the scripts run in a page: every value goes in as the
// content of the string literal it sits in, never as script text.
namespace Tools {

// The content of a JavaScript string literal holding `aText` (either quote
// character may delimit it): backslash, both quotes, line breaks of every kind
// and other control characters are escaped.
QString JsStringContent(const QString &aText);
// The content of a double- or single-quoted CSS string (as in an attribute
// selector) holding `aText`.
QString CssStringContent(const QString &aText);

} // namespace Tools
