#pragma once

#include "common/ApplicationConsts.h"

#include <QByteArray>
#include <QString>

class TSharingItemsService;

// The system's side of the outside sharing program: its settings file, the
// command menu queued after a shared report, and the sharing of a report.
namespace PaylasimTools {

// The sharing program's settings, kept in the program folder in Windows-1254.
inline const QString ConfigurationFileName = QStringLiteral("KalmoraPaylasimConfigurations.json");
inline const QString NotRunningMessage =
    QStringLiteral("Kalmora Paylaşım Server açık değil. Uygulamayı açtıktan sonra yeniden deneyin");

// Writes the settings file with its defaults.
void WriteDefaultConfiguration(const QString &aFileName);

// The text of the customer command menu, from the settings file in
// aProgramFolder (created with the defaults when missing). A file that is not
// a valid settings object raises an Exception.
QString PrepareCommandListMessage(const QString &aProgramFolder);

// Writes aContent to a new file in aFolder whose name starts with aBaseName
// and is unique to this share, so that shares running at the same time never
// overwrite each other's file. Returns its path.
QString WriteShareFile(const QString &aFolder, const QString &aBaseName, const QByteArray &aContent);

// Shares a report: raises an Exception with NotRunningMessage when the
// sharing program gives no sign of life, else queues the PDF as a file item
// to aPhoneNumber (written under a name of its own and removed after
// queuing), then the command menu as a text item to the same number.
void ShareReport(TSharingItemsService &aService, const QString &aProgramFolder, const QString &aFileBaseName,
                 const QByteArray &aPdf, const QString &aPhoneNumber);

} // namespace PaylasimTools
