#pragma once

// Fills a database (the model's tables and the objects script already in
// place) with ten years of a busy pharmacy: products with several prices,
// patients, doctors, institutions and accounts, documents with their stock
// movements (most final, some temporary), prescriptions, serial numbers in and
// out, and account movements; 20,000 issued invoices with 60,000 lines (1,500
// of them to institutions) and 50,000 received e-documents, at every scale.
// Everything is written set-based on the server (INSERT … SELECT over
// generate_series), then ANALYZEd. The random numbers are
// seeded, so two runs give the same database.
//
// The older program's tables (schema kalmora_fb) stay empty, as in a pharmacy
// that never migrated.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <QString>
#include <functional>
#include <vector>

namespace kalmora::bench {

struct PharmacyVolume {
    int products = 50000;
    int movements = 2000000;
    int documents = 300000;      // prescriptions included
    int prescriptions = 200000;
    int patients = 30000;
    int doctors = 2000;
    int institutions = 20;
    int accounts = 100;          // wholesalers, pharmacies, expenses, others
    // Only the lookup groups, the products and their prices (the list screens'
    // benchmarks): a few seconds instead of minutes.
    bool productsOnly = false;
    // With productsOnly: the parties (patients, doctors, institutions and
    // accounts) as well, for the search benchmarks.
    bool withParties = false;

    // The same pharmacy with factor times as many products, parties,
    // documents and movements (institutions and accounts stay).
    PharmacyVolume scaled(double factor) const
    {
        const auto times = [factor](int n) { return static_cast<int>(n * factor + 0.5); };
        PharmacyVolume v = *this;
        v.products = times(products);
        v.movements = times(movements);
        v.documents = times(documents);
        v.prescriptions = times(prescriptions);
        v.patients = times(patients);
        v.doctors = times(doctors);
        return v;
    }
};

// Called after each step with its caption and its duration in seconds.
using GeneratorProgress = std::function<void(const QString &step, double seconds)>;

// Throws std::runtime_error when a statement fails.
void GeneratePharmacyData(QSqlDatabase &db, const PharmacyVolume &volume = {},
                          const GeneratorProgress &progress = {});

// What the account and cash-desk reports read besides (the report
// benchmark): a year of user-log rows up to the last document day, 3,000
// purchase invoices of the last year with two due dates each, and SMS
// batches. Run once on a generated pharmacy; a second run adds nothing.
void GenerateReportExtras(QSqlDatabase &db);

// The progress the benchmarks print: each step's caption and seconds.
GeneratorProgress PrintedProgress();

// The middle of the measured times (the upper one of an even count); 0 for none.
double MedianOf(std::vector<double> times);

// One figure printed next to its goal: name, value in ms, the goal's text,
// "met" or "MISSED", and a note.
void ReportFigure(const QString &aName, double aMs, const QString &aGoal, bool aMet, const QString &aNote = {});
// The median of the runs against a goal of at most aGoalMs.
void ReportMedian(const QString &aName, const std::vector<double> &aRunsMs, double aGoalMs);
// The median and the slowest of the runs (seven as a rule) beside the goal's
// text; met when the median is under aGoalMs (no verdict for 0: no goal).
void ReportRuns(const QString &aName, const std::vector<double> &aRunsMs, const QString &aGoal, double aGoalMs,
                const QString &aNote = {});

// The number after a command-line option ("--scale 0.1"); aFallback without it.
double OptionValue(int argc, char **argv, const char *aName, double aFallback);

// A hand-written statement with its values bound in order, prepared and run
// forward-only. Throws std::runtime_error when it fails.
QSqlQuery RunQuery(QSqlDatabase &db, const QString &sql, const QVariantList &params = {});

// The document-number series aKey ("TFatura.sftAlisFaturasi") with its
// prefix and length, unless it is there already.
void AddNumberSeries(QSqlDatabase &db, const QString &aKey, const QString &aPrefix, int aLength);

// A deployment file in aFolder whose data folder lies inside it, made this
// process's (KALMORA_DEPLOYMENT), and aFolder the run's runtime folder (the
// Medula socket); false when the file cannot be written.
bool UseTemporaryDeployment(const QString &aFolder);

} // namespace kalmora::bench
