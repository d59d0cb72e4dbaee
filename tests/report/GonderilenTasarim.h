#pragma once

#include "tests/harness/PdfMetni.h"
#include "db/SeriBilgileriRaporu.h"
#include "report/ReportExport.h"
#include "report/ReportJob.h"

#include <QFile>
#include <QTemporaryDir>

namespace reporttest {

// A design (its XML) prepared over aSets and printed to PDF, as pdftotext
// reads it, runs of white space made one.
inline QString tasarimMetni(const QByteArray &aXml, const QList<TRaporVeriSeti> &aSets)
{
    QStringList names;
    for (const TRaporVeriSeti &s : aSets)
        names << s.Adi;
    TReportJob job;
    job.SetReportDatasets(aSets, names);
    job.LoadDesign(aXml);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("d.pdf"));
    ReportExport::Pdf(job.Prepare(), pdf);
    return kalmora::test::pdfMetni(pdf).simplified();
}

// The text of a shipped design (":/db/stored/<store>/<section>.<design>")
// prepared over the datasets a window handed to its preview, as tasarimMetni
// reads it. Empty when the design is not shipped.
inline QString gonderilenTasarimMetni(const QString &aItem, const QList<TRaporVeriSeti> &aSets)
{
    QFile f(QStringLiteral(":/db/stored/") + aItem);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return tasarimMetni(f.readAll(), aSets);
}

} // namespace reporttest
