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

// The program-wide switch of the dialogs above but the input and file ones:
// while off they show nothing, and each question answers yes (6) at once.
bool DialogsEnabled();
void SetDialogsEnabled(bool aEnabled);

// Turns the dialogs off for its lifetime and back to their earlier state at
// its end, whatever ends the scope; Acik() turns them on while a question of
// the caller's own is asked.
class TDialogSusturucu {
public:
    TDialogSusturucu();
    ~TDialogSusturucu();
    TDialogSusturucu(const TDialogSusturucu &) = delete;
    TDialogSusturucu &operator=(const TDialogSusturucu &) = delete;

    class TAcik {
    public:
        TAcik();
        ~TAcik();
        TAcik(const TAcik &) = delete;
        TAcik &operator=(const TAcik &) = delete;

    private:
        bool FOnceki;
    };

private:
    bool FOnceki;
};

} // namespace Tools
