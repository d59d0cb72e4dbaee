#pragma once

#include "db/SeriBilgileriRaporu.h"
#include "report/PreparedReport.h"
#include "report/ReportDesign.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include <optional>

// One printout: the caller's datasets with their user names, the title, the
// dates, the extra variables and the field lists, applied to a design as the
// preview window loads it. The last dataset is the one the data band
// "DetailData1" shows, unless SetNilToDetailData unbinds that band.
class TReportJob {
public:
    QString RaporBolumAdi;
    QString RaporTasarimAdi;
    bool SetNilToDetailData = false;
    QDateTime RaporBaslangicTarih;
    QDateTime RaporBitisTarih;
    QString RaporBaslik;
    QStringList HiddenFieldsList;
    QStringList VisibleFieldsList;
    // Applied after the title and the dates, in this order: a key names a
    // variable and replaces it. Values, never expressions.
    QList<std::pair<QString, QVariant>> Variables;

    // aUserNames may be shorter than the datasets; a dataset without a user
    // name is reached only through "DetailData1".
    void SetReportDatasets(const QList<TRaporVeriSeti> &aDatasets, const QStringList &aUserNames);
    const QList<TRaporVeriSeti> &Datasets() const { return FDatasets; }

    // Reads the design and applies the job to it; raises for a damaged design.
    void LoadDesign(const QByteArray &aXml);
    bool Loaded() const { return FDesign.has_value(); }
    const TReportDesign &Design() const { return *FDesign; }

    // Raises for a missing dataset or field or a bad expression.
    TPreparedReport Prepare() const;

private:
    QList<TRaporVeriSeti> FDatasets;
    QStringList FUserNames;
    std::optional<TReportDesign> FDesign;
};
