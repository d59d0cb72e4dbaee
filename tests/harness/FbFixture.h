#pragma once

#include <QString>
#include <QStringList>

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
// The same with the rows of further scripts of tests/harness/firebird
// (file names) after the standard ones.
void eskiProgramVeritabani(const QString &aDosya, const QStringList &aEkBetikler);
// The move-over of a pharmacy of the benchmark (about 92,000 old rows over
// the standard ones): 5,000 products with a purchase, a sale price and every
// fifth with five expiry batches on hand, 2,000 patients, 300 doctors, 100
// accounts, 50 institutions, 1,500 balances and 20,000 prescriptions with
// 48,000 lines, 2,000 of them this month and not invoiced.
void eskiProgramTasinmaVeritabani(const QString &aDosya);
// The same through a server ("127.0.0.1/<port>") with SYSDBA's secret;
// aDosya is the path on the server's side.
void eskiProgramVeritabaniSunucuda(const QString &aSunucu, const QString &aSifre, const QString &aDosya);

// The test run's Firebird server (ctest fixture "harness.firebird_start"),
// read from the state file of this run's folder under KALMORA_TEST_FBSTATE
// (RunFolder.h); Valid false without one.
struct TFbSunucu {
    bool Valid = false;
    QString Root;
    int Port = 0;
    QString Password;
    qint64 Pid = 0;
    QString Adres() const { return QStringLiteral("127.0.0.1/%1").arg(Port); }
};
TFbSunucu firebirdSunucusu();

// A private lock folder for the embedded engine of this process, set in
// FIREBIRD_LOCK before the first use (kept until the process ends).
void firebirdKilitKlasoru();

} // namespace kalmora::test
