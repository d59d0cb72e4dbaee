#pragma once

#include "common/ApplicationConsts.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <set>

class ESeriAlreadyOutOfStock;
class TBStringList;

// Buttons of the message dialogs, in the order in which a dialog creates them
// (and in which a caller's captions are handed out).
enum TMsgDlgBtn {
    mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose
};
using TMsgDlgButtons = std::set<TMsgDlgBtn>;

// Modal results: the button that closed a dialog.
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
    mrClose = 8, mrHelp = 9, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14
};

namespace Tools {

// Program-wide: while false every dialog below answers Yes (6) without showing.
extern bool DialogsEnabled;

void MessageDialog(const QString &aTitle, const QString &aText, int aAutoCloseInterval = 0);
bool ConfirmationDialog(const QString &aTitle, const QString &aText, TMsgDlgBtn aDefaultButton = mbOK);
int YesNoCancelDialog(const QString &aTitle, const QString &aText);
int YesYesToAllNoNoToAllDialog(const QString &aTitle, const QString &aText);
int CreateCustomDialog(const QString &aTitle, const QString &aText, const TMsgDlgButtons &aButtons,
                       const QStringList &aCaptions);
bool InputDialog(const QString &aTitle, const QString &aLabel, QString &aResult);
bool YNSor(const QString &AMsg, const QString &aCaption, QWidget *NoFocusControl = nullptr);
// aFilter in the form "Açıklama|*.xlsx|Tüm Dosyalar|*.*".
bool SaveFileDialog(const QString &aTitle, const QString &aInitialDir, const QString &aFilter,
                    const QString &aDefaultExt, QString &aFileFullPath);

// The wait window built around a caller's panel.
void Panel_CreateForm(QWidget *pnl, const QString &FCaption);
// Moves a top-level window to the centre of the program's main window when
// one is shown, else to the centre of the screen.
void CenterOnMainWindow(QWidget *aWindow);
void Panel_FormFree(QWidget *pnl);

void SetCursorBusy();
void SetCursorNormal();
void DelayWithoutFreeze(int dwMilliseconds);
void DelayedSetFocus(QObject *aOwner, QWidget *aControl);
bool isCanSetFocus(QWidget *FocusObj);

void HareketinYeriniGoster(const ESeriAlreadyOutOfStock &aE);

// --- hooks filled in by the user-interface layer -------------------------

// The program's own message window (dialog type yes/no is the only one used
// here). Until the user-interface layer installs it, a plain yes/no box with
// the standard captions stands in.
enum TDialogType { dtAbortyRetryIgnore, dtOk, dtOkCancel, dtRetryCancel, dtYesNo, dtYesNoCancel, dtYesNoAll,
                   dtYesNoYesAll, dtNone };
using TShowMsgDlg = std::function<int(const QString &caption, const QString &message, QWidget *focusControl,
                                      TDialogType dialogType, int defaultButton, const QStringList &captions)>;
void SetShowMsgDlg(TShowMsgDlg handler);
int ShowMsgDlg(const QString &caption, const QString &message, QWidget *focusControl, TDialogType dialogType,
               int defaultButton = 0, const QStringList &captions = {});

// Opens the document window of a stock-document kind at a movement; the list
// holds "ID", "LoadStokFisId", "LoadStokHareketId", "LoadSeriMiadId",
// "LoadSeriMiadHareketId".
using THareketinYeriniGoster = std::function<void(QObject *owner, TStokFisTipi fisTipi, TBStringList &values)>;
void SetHareketinYeriniGoster(THareketinYeriniGoster handler);

} // namespace Tools
