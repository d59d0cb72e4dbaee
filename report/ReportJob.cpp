/*
 * Gathers a report's datasets, title, dates and extra variables and combines them with a design
 * into a prepared report. LoadDesign must have succeeded before Prepare, which works on the design
 * stored there. Each Prepare builds its own engine and leaves the job as it was, so it can be
 * repeated.
 */
#include "report/ReportJob.h"

#include "report/ReportEngine.h"

#include <algorithm>

void TReportJob::SetReportDatasets(const QList<TRaporVeriSeti> &aDatasets, const QStringList &aUserNames)
{
    FDatasets = aDatasets;
    FUserNames = aUserNames;
}

void TReportJob::LoadDesign(const QByteArray &aXml)
{
    // Dropped first, so that when FromXml raises, Loaded() is false and the previous design is not
    // taken for the new one.
    FDesign.reset();
    TReportDesign design = TReportDesign::FromXml(aXml);
    // A name in both lists ends up shown: the visible list comes second.
    for (const QString &name : HiddenFieldsList) {
        design.SetObjectVisible(QStringLiteral("RaporHareketleri") + name, false);
        design.SetObjectVisible(name, false);
    }
    for (const QString &name : VisibleFieldsList) {
        design.SetObjectVisible(QStringLiteral("RaporHareketleri") + name, true);
        design.SetObjectVisible(name, true);
    }
    FDesign = std::move(design);
}

TPreparedReport TReportJob::Prepare() const
{
    TReportEngine engine(*FDesign);
    int last = -1;
    for (int i = 0; i < FDatasets.size(); ++i)
        last = engine.AddDataSet(FUserNames.value(i), FDatasets.at(i));
    // Without datasets last is still -1, the same value SetNilToDetailData passes to leave the
    // band unbound.
    engine.BindBand(QStringLiteral("DetailData1"), SetNilToDetailData ? -1 : last);
    // The title is a value: a quote in it is just a quote.
    const QString baslik = QStringLiteral("Rapor Baslik");
    // The job's title wins. Failing that, a title variable of the design stays as it is, and only
    // a design without one gets an empty title.
    if (!RaporBaslik.isEmpty())
        engine.SetVariable(baslik, RaporBaslik);
    else if (std::none_of(FDesign->Variables.begin(), FDesign->Variables.end(),
                          [&](const TReportVariable &v) { return v.Name == baslik; }))
        engine.SetVariable(baslik, QString()); // every design may name it
    engine.SetVariable(QStringLiteral("Baslangic Tarih"), RaporBaslangicTarih);
    engine.SetVariable(QStringLiteral("Bitis Tarih"), RaporBitisTarih);
    for (const auto &[name, value] : Variables)
        engine.SetVariable(name, value);
    return engine.Prepare();
}
