#pragma once

#include "common/ChatMessage.h"
#include "db/ChatClient.h"

#include <QObject>
#include <QPointer>

class TDM;
class TFUserChat;

// The main window's chat: its gateway client, the ids the gateway gave
// (clientUserId, adminUserId, adminGroupId) and the events that feed the
// shared chat window. One per program, made when the user has logged in and
// freed with the main window. Main thread only.
class TMainChat : public QObject {
    Q_OBJECT
public:
    TMainChat(TDM *aDM, QObject *aParent);
    ~TMainChat() override;

    // The instance while it exists.
    static TMainChat *Instance();
    // The login's step: makes the instance (a child of the main window) when
    // there is none and connects it as the user.
    static TMainChat *Start(TDM *aDM, QObject *aMainWindow, const QString &aKullaniciKod);

    // Logs in as the user with the shared chat password, at the address the
    // chat server published (Ip, Port of Set/ProgramAyar.ini), retrying on
    // its own until a login is refused. False when no address or password
    // is configured (then nothing is tried).
    bool Connect(const QString &aKullaniciKod);
    // Logs out and stops retrying (the main window's shut-down).
    void Disconnect();

    int clientUserId() const { return FClient.UserId(); }
    int adminUserId() const { return FClient.JoinedGroupOwnerId(); }
    int adminGroupId() const { return FClient.JoinedGroupId(); }
    bool IsReady() const { return FClient.IsLoggedIn() && adminUserId() > 0; }
    TChatClient &Client() { return FClient; }

    // Sends a line as the logged-in user; a blank text sends nothing. The
    // line shows in the window when the server relays it back.
    bool Send(const QString &aText);

private:
    void ChatMessageReceived(const TChatMessage &aMessage);
    TFUserChat *ChatForm(bool aShow, bool aBringToTop);

    TDM *FDM;
    QString FKullaniciKod;
    TChatClient FClient;
};
