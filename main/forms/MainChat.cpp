/*
 * Connects the chat client to the shared chat window. The constructor registers the single
 * instance and wires the client's signals: login and group join recompute readiness, log-out
 * disables the window, and a received line is shown in it. Start is the way in, Connect supplies
 * the credentials, and Send passes text to the client without touching the window.
 */
#include "main/forms/MainChat.h"

#include "db/ChatServer.h"
#include "db/DM.h"
#include "main/forms/FUserChat.h"

#include <QApplication>

namespace {
TMainChat *g_instance = nullptr;
}

TMainChat::TMainChat(TDM *aDM, QObject *aParent) : QObject(aParent), FDM(aDM)
{
    g_instance = this;
    // IsReady needs both the login and a positive group owner id, so login and group join each
    // recompute it; whichever comes last enables the window.
    connect(&FClient, &TChatClient::LoggedIn, this, [this](int) {
        if (TFUserChat *form = ChatForm(false, false))
            form->SetConnectionState(IsReady());
    });
    connect(&FClient, &TChatClient::GroupJoined, this, [this](int, int) {
        if (TFUserChat *form = ChatForm(false, false))
            form->SetConnectionState(IsReady());
    });
    connect(&FClient, &TChatClient::LoggedOut, this, [this] {
        if (FDM && FDM->SharedUserChat())
            if (auto *form = qobject_cast<TFUserChat *>(FDM->SharedUserChat()))
                form->SetConnectionState(false);
    });
    connect(&FClient, &TChatClient::LoginFailed, this,
            [](const QString &aError) { qWarning().noquote() << "Sohbet sunucusu girişi reddetti:" << aError; });
    connect(&FClient, &TChatClient::ChatMessageReceived, this, &TMainChat::ChatMessageReceived);
}

TMainChat::~TMainChat()
{
    if (g_instance == this)
        g_instance = nullptr;
}

TMainChat *TMainChat::Instance() { return g_instance; }

TMainChat *TMainChat::Start(TDM *aDM, QObject *aMainWindow, const QString &aKullaniciKod)
{
    // A repeated login reuses the instance; aDM and aMainWindow then have no effect.
    TMainChat *chat = g_instance ? g_instance : new TMainChat(aDM, aMainWindow);
    chat->Connect(aKullaniciKod);
    return chat;
}

bool TMainChat::Connect(const QString &aKullaniciKod)
{
    const QString password = TChatServer::ConfiguredServerPassword();
    if (password.isEmpty() || aKullaniciKod.isEmpty() || !FClient.LoadGateFromSettings())
        return false;
    FKullaniciKod = aKullaniciKod;
    // The credentials go in before automatic login is switched on, as that login uses them.
    FClient.SetAuthInfo({aKullaniciKod, password});
    FClient.SetAutoLogin(true);
    return true;
}

void TMainChat::Disconnect() { FClient.SetAutoLogin(false); }

bool TMainChat::Send(const QString &aText)
{
    if (aText.trimmed().isEmpty())
        return false;
    // Sends the text untrimmed; only the blank test trims.
    return FClient.SendChatMessage({clientUserId(), FKullaniciKod, aText});
}

TFUserChat *TMainChat::ChatForm(bool aShow, bool aBringToTop)
{
    if (!FDM)
        return nullptr;
    return qobject_cast<TFUserChat *>(
        FDM->GetSharedChatForm(aShow, aBringToTop, {QStringLiteral("ClientUserId"), clientUserId()}));
}

void TMainChat::ChatMessageReceived(const TChatMessage &aMessage)
{
    // Another user's line shows the window minimised and flashing while the
    // user works elsewhere; the user's own line coming back brings it up.
    TFUserChat *form = ChatForm(true, aMessage.senderId == clientUserId());
    if (!form)
        return;
    form->SetFlashing(!form->isActiveWindow());
    form->AddMessage(aMessage.senderName, aMessage.messageText);
}
