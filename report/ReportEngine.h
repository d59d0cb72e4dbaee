#pragma once

#include "db/SeriBilgileriRaporu.h"
#include "report/PreparedReport.h"
#include "report/ReportDesign.h"

#include <QFont>
#include <QHash>
#include <QVariant>

#include <memory>

// The longest report prepared; beyond it the user is asked to narrow the list.
constexpr int KReportMaxPages = 5000;

// Lays a design out over its datasets into prepared pages. Bands: the title
// on the first page, the page header and the column header on every page, the
// data part (group headers, the master band with its detail band, group
// footers) flowing down the page's columns, the summary after the data and
// the page footer at the foot of every page. A data band without a dataset
// prints its row count times. Page count and aggregates are known to every
// band; a band larger than the rest of the column moves to the next column or
// page.
class TReportEngine {
public:
    explicit TReportEngine(TReportDesign aDesign);
    ~TReportEngine();

    // A dataset under its user name; an unnamed one is reached only by a band
    // bound to it. Returns its index.
    int AddDataSet(const QString &aUserName, const TRaporVeriSeti &aData);
    // Binds a data band to a dataset (index of AddDataSet) or to none (-1),
    // whatever the design names. False when the design has no such band.
    bool BindBand(const QString &aBandName, int aDataSet);
    // A value; it replaces a design variable of that name.
    void SetVariable(const QString &aName, const QVariant &aValue);

    TReportDesign &Design() { return FDesign; }

    // Raises Exception with a Turkish message for a missing dataset or field
    // or an expression error.
    TPreparedReport Prepare();

private:
    struct TRun;
    TReportDesign FDesign;
    struct TDataSet {
        QString Name;
        TRaporVeriSeti Data;
        QHash<QString, int> Fields;
    };
    std::vector<TDataSet> FDataSets;
    QHash<QString, int> FBindings; // band name → dataset (-1 none)
    QList<std::pair<QString, QVariant>> FVariables;
};

namespace ReportText {
QFont ToQFont(const TReportFont &aFont);
// Millimetres per point.
constexpr double KMmPerPoint = 25.4 / 72.0;
// Inner horizontal space of a memo on each side.
constexpr double KPadding = 0.5;
} // namespace ReportText
