#pragma once

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/ChatMessage.h"
#include "common/MessagePacket.h"
#include "common/PaylasimMessageDto.h"

#include <QString>

// Texts that cross process and machine boundaries: the Medula pipe packet,
// the chat JSON records and the rendered sharing message.
namespace Tools {

TMessagePacket BuildMessagePacket(ApplicationConsts::TMessageIdTypes aId, int aParam1, int aParam2,
                                  const QString &aData);

// Compact JSON objects whose members come in the record's order:
// {"senderId":7,"senderName":"Ali","messageText":"Merhaba"} and
// {"username":"…","password":"…"}.
QString chatMessageToJson(const TChatMessage &chatMessage);
QString authInfoToJson(const TAuthInfo &authInfo);
// Raise Exception for a text that is not a JSON object. Missing members (or
// members of another type) stay empty; other members are ignored.
TChatMessage jsonToChatMessage(const QString &json);
TAuthInfo jsonToAuthInfo(const QString &json);

// The message as one line of text for a messaging app: "*header*" in bold,
// each cell between two marks of three backquotes (fixed width), the
// two characters "\n" where the sharing program breaks the line.
QString ConvertPaylasimMessage(const TPaylasimMessageDto &aMessageDto);

} // namespace Tools
