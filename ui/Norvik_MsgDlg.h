#pragma once

#include "common/Interaction.h"
#include "common/widgets/ToolsWindows.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

using Tools::TDialogType;
using Tools::dtAbortyRetryIgnore;
using Tools::dtNone;
using Tools::dtOk;
using Tools::dtOkCancel;
using Tools::dtRetryCancel;
using Tools::dtYesNo;
using Tools::dtYesNoAll;
using Tools::dtYesNoCancel;
using Tools::dtYesNoYesAll;

// The dialog's DefaultButton setting; kept with the dialog only (the focused
// button follows the dialog kind).
enum TButtons { dbLastButton, dbAbort, dbRetry, dbIgnore, dbOK, dbCancel, dbYes, dbNo };

// The window of one message, built in code: icon, word-wrapped text, a row of
// buttons of the dialog kind. Ctrl+C copies the whole message.
class TNorvik_MsgForm : public QDialog {
    Q_OBJECT
public:
    TNorvik_MsgForm(const QString &aTitle, const QString &aText, TDialogType aDialogType,
                    const QStringList &aBtnCap, bool aCaptionsGiven);

    // The label with the text ("Message").
    QLabel *Message = nullptr;
    // The buttons of the row, left to right.
    const QList<QPushButton *> &Buttons() const { return m_buttons; }
    // The text Ctrl+C puts on the clipboard.
    QString ClipboardText() const;

    // Closing the window answers Cancel.
    void reject() override { done(mrCancel); }

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;

private:
    QList<QPushButton *> m_buttons;
    QPushButton *m_escapeButton = nullptr;
};

// One message: title, text, kind; Execute shows it modally and keeps the
// answer in Result.
class TNorvik_MsgDlg {
public:
    QString Caption;
    QStringList Message;
    TDialogType DialogType = dtYesNo;
    TButtons DefaultButton = dbLastButton;
    // The modal result of the last run (0 before).
    int Result = 0;

    // aBtnCap: lines "Yes=Kaydet" that replace the default captions.
    int Execute(const QStringList *aBtnCap = nullptr);

    // The title a kind shows when no caption is given.
    static QString DefaultTitle(TDialogType aDialogType);

    // The program's message box (Tools::ShowMsgDlg once the wiring installs
    // it). Returns the modal result of the pressed button (0 for dtNone) and
    // then gives aFocusControl the focus when it can take it.
    static int ShowMsgDlg(const QString &aCaption, const QString &aMessage, QWidget *aFocusControl,
                          TDialogType aDialogType, TButtons aDefaultButton = dbLastButton,
                          const QStringList *aButtonCaptions = nullptr);
};
