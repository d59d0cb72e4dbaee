/*
 * Builds and parses texts exchanged with other programs. Outgoing JSON is composed from a
 * template, with its strings passed through Tools::JsonString(); incoming JSON goes through
 * parseObject(), which raises the errors before fields are picked. The sharing message is appended
 * in a fixed order: header, columns, rows, footer, with writeCell() producing the cells.
 */
#include "common/ToolsMessages.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace Tools {

namespace {


QJsonObject parseObject(const QString &json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw Exception(QStringLiteral("JSON metni okunamadı (%1. karakter): %2")
                            .arg(error.offset)
                            .arg(error.errorString()));
    // An array such as [1,2] is valid JSON and passes the check above, so this one is needed to
    // refuse it.
    if (!doc.isObject())
        throw Exception(QStringLiteral("JSON metni bir nesne değil."));
    return doc.object();
}

const QString kMark = QStringLiteral("```");
const QString kLineBreak = QStringLiteral("\\n");

void writeCell(QString &out, const TPaylasimMessageItemDto &item, const QString &text)
{
    out += kMark;
    // leftJustified() pads but does not cut, so a text longer than Size() widens its cell and
    // shifts the rest of the line.
    out += text.leftJustified(item.Size(), u' ');
    out += kMark;
    if (item.IsLastItem())
        out += kLineBreak;
}

} // namespace

TMessagePacket BuildMessagePacket(ApplicationConsts::TMessageIdTypes aId, int aParam1, int aParam2,
                                  const QString &aData)
{
    TMessagePacket packet;
    packet.Id = qint32(aId);
    packet.Param1 = aParam1;
    packet.Param2 = aParam2;
    packet.Data = aData;
    return packet;
}

// Written by hand: QJsonObject would sort the members by name.
QString chatMessageToJson(const TChatMessage &chatMessage)
{
    // All values go into one arg() call, which replaces the markers in a single pass; with chained
    // calls a name containing "%3" would have the message inserted into it.
    return QStringLiteral("{\"senderId\":%1,\"senderName\":%2,\"messageText\":%3}")
        .arg(QString::number(chatMessage.senderId), Tools::JsonString(chatMessage.senderName),
             Tools::JsonString(chatMessage.messageText));
}

QString authInfoToJson(const TAuthInfo &authInfo)
{
    return QStringLiteral("{\"username\":%1,\"password\":%2}")
        .arg(Tools::JsonString(authInfo.username), Tools::JsonString(authInfo.password));
}

TChatMessage jsonToChatMessage(const QString &json)
{
    const QJsonObject o = parseObject(json);
    TChatMessage m;
    // toInt() gives 0 when the member is missing, is not a number or does not fit an int.
    m.senderId = o.value(QLatin1String("senderId")).toInt();
    m.senderName = o.value(QLatin1String("senderName")).toString();
    m.messageText = o.value(QLatin1String("messageText")).toString();
    return m;
}

TAuthInfo jsonToAuthInfo(const QString &json)
{
    const QJsonObject o = parseObject(json);
    TAuthInfo a;
    a.username = o.value(QLatin1String("username")).toString();
    a.password = o.value(QLatin1String("password")).toString();
    return a;
}

QString ConvertPaylasimMessage(const TPaylasimMessageDto &aMessageDto)
{
    QString out;
    if (!IsEmpty(aMessageDto.Header()))
        out += u'*' + aMessageDto.Header() + u'*' + kLineBreak + kLineBreak;
    for (const TPaylasimMessageItemDto &item : aMessageDto.Columns())
        writeCell(out, item, item.Value());
    // Row cells keep five characters of their width free; a width of five
    // or less leaves no room for the value at all.
    for (const TPaylasimMessageItemDto &item : aMessageDto.Rows())
        writeCell(out, item, item.Value().left(qMax(0, item.Size() - 5)));
    if (!IsEmpty(aMessageDto.Footer()))
        out += aMessageDto.Footer();
    return out;
}

} // namespace Tools
