#pragma once

#include "db/SeriBilgileriRaporu.h"
#include "report/ReportExport.h"
#include "report/ReportJob.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace reporttest {

// The text of a shipped design (":/db/stored/<store>/<section>.<design>")
// prepared over the datasets a window handed to its preview and printed to
// PDF, as pdftotext reads it, runs of white space made one. Empty when the
// design is not shipped.
inline QString gonderilenTasarimMetni(const QString &aItem, const QList<TRaporVeriSeti> &aSets)
{
    QFile f(QStringLiteral(":/db/stored/") + aItem);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    for (const TRaporVeriSeti &s : aSets)
        names << s.Adi;
    TReportJob job;
    job.SetReportDatasets(aSets, names);
    job.LoadDesign(f.readAll());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("d.pdf"));
    ReportExport::Pdf(job.Prepare(), pdf);
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace reporttest
