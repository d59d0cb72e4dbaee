#pragma once

// The text of a PDF as pdftotext reads it; with aSayfaDuzeni (-layout) the
// words keep their places on the line. Empty when the tool does not finish;
// a missing tool stops the test (it is in .ci/packages.txt).

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace kalmora::test {

inline QString pdfMetni(const QString &aDosya, bool aSayfaDuzeni = false)
{
    const QString arac = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (arac.isEmpty())
        qFatal("pdftotext is missing (.ci/packages.txt)");
    QStringList argumanlar;
    if (aSayfaDuzeni)
        argumanlar << QStringLiteral("-layout");
    argumanlar << aDosya << QStringLiteral("-");
    QProcess p;
    p.start(arac, argumanlar);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace kalmora::test
