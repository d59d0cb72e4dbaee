#pragma once

#include <QString>

// The earlier program's Firebird database for the transfer tests, built here
// from the project's own scripts (tests/harness/firebird): the tables as the
// transfer reads them (Windows-1254 text, a few columns without a character
// set holding Windows-1254 bytes) and rows over every case the steps branch
// on. Built embedded with isql-fb; no server, no password.
namespace kalmora::test {

// Creates aDosya (must not exist). With aHacim > 0 the volume rows of the
// benchmark are added: aHacim products with 40 movements each and aHacim
// * 3 / 5 patients. Throws std::runtime_error with isql's text on failure.
void eskiProgramVeritabani(const QString &aDosya, int aHacim = 0);

// A private lock folder for the embedded engine of this process, set in
// FIREBIRD_LOCK before the first use (kept until the process ends).
void firebirdKilitKlasoru();

} // namespace kalmora::test
