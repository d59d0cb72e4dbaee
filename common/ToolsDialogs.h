#pragma once

#include "common/Interaction.h"

#include <QString>
#include <QStringList>

// The program's questions and messages. Each goes through the installed
// interaction (common/Interaction.h): a window when the window stack runs,
// the log and a stated default answer otherwise.
namespace Tools {

// "Hata" is shown as an error, "Uyarı" as a warning, anything else as information.
void MessageDialog(const QString &aTitle, const QString &aText, int aAutoCloseInterval = 0);
bool ConfirmationDialog(const QString &aTitle, const QString &aText, TMsgDlgBtn aDefaultButton = mbOK);
int YesNoCancelDialog(const QString &aTitle, const QString &aText);
int YesYesToAllNoNoToAllDialog(const QString &aTitle, const QString &aText);
int CreateCustomDialog(const QString &aTitle, const QString &aText, const TMsgDlgButtons &aButtons,
                       const QStringList &aCaptions);
bool InputDialog(const QString &aTitle, const QString &aLabel, QString &aResult);
// aFilter in the form "Açıklama|*.xlsx|Tüm Dosyalar|*.*".
bool SaveFileDialog(const QString &aTitle, const QString &aInitialDir, const QString &aFilter,
                    const QString &aDefaultExt, QString &aFileFullPath);

} // namespace Tools
