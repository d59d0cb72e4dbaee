#pragma once

#include "common/ApplicationConsts.h"
#include "common/Hook.h"
#include "common/ToolsDialogs.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class ESeriAlreadyOutOfStock;
class TBStringList;

// What windows share: wait windows, the cursor, focus, and the program's own
// yes/no message window.
namespace Tools {

// The wait window built around a caller's panel.
void Panel_CreateForm(QWidget *pnl, const QString &FCaption);
// Moves a top-level window to the centre of the program's main window when
// one is shown, else to the centre of the screen.
void CenterOnMainWindow(QWidget *aWindow);
void Panel_FormFree(QWidget *pnl);

// The width a window needs for its title to be read whole in its title bar
// (the bar's icon and buttons beside it): a short message must not cut its
// caption.
int TitleWidth(const QString &aTitle);

void SetCursorBusy();
void SetCursorNormal();
void DelayedSetFocus(QObject *aOwner, QWidget *aControl);
bool isCanSetFocus(QWidget *FocusObj);

bool IsControlKeyPressed();
void CopyToMemory(const QString &Txt);
QString GetClipboardText();

// A window shared across the program (the chat window): brought to the top
// and restored, or minimised into the background; shown when asked and not
// yet visible.
void PresentSharedWindow(QObject *aWindow, bool aShowWhenNotShown, bool aBringToTop);

bool YNSor(const QString &AMsg, const QString &aCaption, QWidget *NoFocusControl = nullptr);

// Starts the workstation's calculator: the program of the ProgramAyar.ini
// setting "HesapMakinesi" (by default "gnome-calculator"), without arguments.
// A program that does not start is reported, never raised.
void RunCalculator();

void HareketinYeriniGoster(const ESeriAlreadyOutOfStock &aE);

// --- hooks filled in by the user-interface layer -------------------------

// The program's own message window (dialog type yes/no is the only one used
// here). Until the user-interface layer installs it, the installed
// interaction asks a plain yes/no question with the standard captions.
enum TDialogType { dtAbortyRetryIgnore, dtOk, dtOkCancel, dtRetryCancel, dtYesNo, dtYesNoCancel, dtYesNoAll,
                   dtYesNoYesAll, dtNone };
using TShowMsgDlg = std::function<int(const QString &caption, const QString &message, QWidget *focusControl,
                                      TDialogType dialogType, int defaultButton, const QStringList &captions)>;
inline THook<TShowMsgDlg> ShowMsgDlgHook;
int ShowMsgDlg(const QString &caption, const QString &message, QWidget *focusControl, TDialogType dialogType,
               int defaultButton = 0, const QStringList &captions = {});

// Opens the document window of a stock-document kind at a movement; the list
// holds "ID", "LoadStokFisId", "LoadStokHareketId", "LoadSeriMiadId",
// "LoadSeriMiadHareketId".
using THareketinYeriniGoster = std::function<void(QObject *owner, TStokFisTipi fisTipi, TBStringList &values)>;
inline THook<THareketinYeriniGoster> HareketinYeriniGosterHook;

} // namespace Tools
