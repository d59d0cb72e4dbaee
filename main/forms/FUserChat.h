#pragma once

#include "ui/FRepoForm.h"

#include <QTimer>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

// "Toplu Mesaj Gönderimi": the workstations' group chat. One per program,
// held by the data module (TDM::GetSharedChatForm); closing hides it and
// keeps the history in this workstation's own file.
class TFUserChat : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(int ClientUserId READ ClientUserId WRITE SetClientUserId)
public:
    explicit TFUserChat(QWidget *aOwner = nullptr);
    ~TFUserChat() override;

    // Makes the window (a normal top-level one, never an MDI child); not shown.
    static std::unique_ptr<TFUserChat> CreateAndShow(QWidget *aOwner, const QVariantList &aPropNamesAndValues);

    // "Set/GroupMessages_<computer name>.html" under the program folder: one
    // file per workstation, so two workstations sharing the program folder
    // never overwrite each other's history.
    static QString HistoryFileName();
    static QString HistoryFileNameFor(const QString &aComputerName);

    int ClientUserId() const { return FClientUserId; }
    void SetClientUserId(int aValue) { FClientUserId = aValue; }

    // A header line (user, date and time) when the sender changes, then the
    // line in the sender's colour (user setting "TFKullanici.MessageColor").
    void AddMessage(const QString &aUserName, const QString &aMessage);
    void SetConnectionState(bool aIsConnected);
    void LoadMessages();
    void SaveMessages();

    // The flash timer: on while a line came in and the window is not in front.
    void SetFlashing(bool aEnabled);
    bool Flashing() const { return FFlashing; }

    // The sending of "Gönder"; by default the main window's chat client.
    using TSender = std::function<bool(const QString &aText)>;
    void SetSender(TSender aSender) { FSender = std::move(aSender); }

    QTextEdit *History() const { return FHistory; }
    QPlainTextEdit *Input() const { return FInput; }
    QPushButton *GonderButton() const { return FGonder; }
    QLabel *WarningPanel() const { return FWarning; }
    const QString &LastUser() const { return FLastUser; }

protected:
    void showEvent(QShowEvent *aEvent) override;
    void closeEvent(QCloseEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    void changeEvent(QEvent *aEvent) override;

private:
    void Gonder();
    void FlashTick();

    QTextEdit *FHistory = nullptr;
    QPlainTextEdit *FInput = nullptr;
    QPushButton *FGonder = nullptr;
    QLabel *FWarning = nullptr;
    QTimer FFlashTimer;
    QString FLastUser;
    bool FFlashing = false;
    int FClientUserId = -1;
    TSender FSender;
};
