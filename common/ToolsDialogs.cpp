/*
 * Turns the program's questions into calls on the object that Interaction() returns, keeping no
 * state here. The functions differ in the buttons, captions and default they pass, and in how the
 * answer comes back: a bool, the raw result code of Ask, or text written through a reference
 * argument.
 */
#include "common/ToolsDialogs.h"

namespace Tools {

void MessageDialog(const QString &aTitle, const QString &aText, int aAutoCloseInterval)
{
    // The title is compared exactly, case included, so "hata" is shown as information.
    const TMessageKind kind = aTitle == QLatin1String("Hata") ? TMessageKind::Error
        : aTitle == QStringLiteral("Uyarı")                  ? TMessageKind::Warning
                                                              : TMessageKind::Info;
    Interaction().Message(kind, aTitle, aText, aAutoCloseInterval);
}

bool ConfirmationDialog(const QString &aTitle, const QString &aText, TMsgDlgBtn aDefaultButton)
{
    // Captions stand in the order of the buttons, so a change to one list needs the same change in
    // the other. Any result but mrYes returns false.
    return Interaction().Ask(aTitle, aText, {mbYes, mbNo}, {QStringLiteral("&Evet"), QStringLiteral("&Hayır")},
                             aDefaultButton)
        == mrYes;
}

int YesNoCancelDialog(const QString &aTitle, const QString &aText)
{
    // The result code is returned as it is, since a bool could not tell no from cancel.
    return Interaction().Ask(aTitle, aText, {mbYes, mbNo, mbCancel},
                             {QStringLiteral("&Evet"), QStringLiteral("&Hayır"), QStringLiteral("&Vazgeç")}, mbOK);
}

int YesYesToAllNoNoToAllDialog(const QString &aTitle, const QString &aText)
{
    return Interaction().Ask(aTitle, aText, {mbYes, mbNo, mbNoToAll, mbYesToAll},
                             {QStringLiteral("&Evet"), QStringLiteral("&Hayır"), QStringLiteral("Tümüne Hayır"),
                              QStringLiteral("Tümüne Evet")},
                             mbOK);
}

int CreateCustomDialog(const QString &aTitle, const QString &aText, const TMsgDlgButtons &aButtons,
                       const QStringList &aCaptions)
{
    return Interaction().Ask(aTitle, aText, aButtons, aCaptions, mbOK);
}

bool InputDialog(const QString &aTitle, const QString &aLabel, QString &aResult)
{
    return Interaction().Input(aTitle, aLabel, aResult);
}

bool SaveFileDialog(const QString &aTitle, const QString &aInitialDir, const QString &aFilter,
                    const QString &aDefaultExt, QString &aFileFullPath)
{
    return Interaction().ChooseSaveFile(aTitle, aInitialDir, aFilter, aDefaultExt, aFileFullPath);
}

} // namespace Tools
