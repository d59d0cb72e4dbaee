#pragma once

#include <QString>

// Records of the chat between workstations. The first two travel as JSON
// texts (Tools::chatMessageToJson / authInfoToJson).

// One chat line: the sending user's id at the chat server, the name shown
// with the line, the text.
struct TChatMessage {
    int senderId = 0;
    QString senderName;
    QString messageText;
};

// The login of a chat client at the chat server.
struct TAuthInfo {
    QString username;
    QString password;
};

// The chat server's own settings; never written as JSON.
struct TServerConfiguration {
    QString commServerPort;
    QString serverPassword;
};
