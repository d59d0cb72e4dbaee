#pragma once

#include <QJsonObject>
#include <QString>

// The chat gateway's wire form: one JSON object per WebSocket text message,
// its kind in "type".
//
// client -> gateway
//   {"type":"login","auth":"<TAuthInfo as JSON text>"}   first message, once
//   {"type":"createGroup"}                              a new group owned by the sender
//   {"type":"send","to":<user id>,"callId":n,"data":"…"}
//   {"type":"send","group":<group id>,"callId":n,"data":"…"}   sender must be a member
//   {"type":"ping"}                                     keeps an idle connection open
// gateway -> client
//   {"type":"loggedIn","userId":n}
//   {"type":"loginFailed","error":"…"}                 then the connection closes
//   {"type":"groupCreated","group":g}
//   {"type":"joined","group":g,"owner":n}              the client was added to g
//   {"type":"memberJoined","group":g,"userId":n}       to the owner of g
//   {"type":"memberLeft","group":g,"userId":n}         to the owner of g
//   {"type":"packet","from":n,"callId":n,"data":"…"}   ("group":g when sent to a group)
//   {"type":"error","error":"…"}                       a request that was not carried out
namespace ChatProtocol {

inline const QString Type = QStringLiteral("type");
inline const QString Login = QStringLiteral("login");
inline const QString Auth = QStringLiteral("auth");
inline const QString CreateGroup = QStringLiteral("createGroup");
inline const QString Send = QStringLiteral("send");
inline const QString Ping = QStringLiteral("ping");
inline const QString LoggedIn = QStringLiteral("loggedIn");
inline const QString LoginFailed = QStringLiteral("loginFailed");
inline const QString GroupCreated = QStringLiteral("groupCreated");
inline const QString Joined = QStringLiteral("joined");
inline const QString MemberJoined = QStringLiteral("memberJoined");
inline const QString MemberLeft = QStringLiteral("memberLeft");
inline const QString Packet = QStringLiteral("packet");
inline const QString Error = QStringLiteral("error");

inline const QString UserId = QStringLiteral("userId");
inline const QString Group = QStringLiteral("group");
inline const QString Owner = QStringLiteral("owner");
inline const QString To = QStringLiteral("to");
inline const QString From = QStringLiteral("from");
inline const QString CallId = QStringLiteral("callId");
inline const QString Data = QStringLiteral("data");

// The gate path of the server.
inline const QString Path = QStringLiteral("/");
// The largest message either side accepts.
constexpr qint64 MaxMessageSize = 1024 * 1024;

QString Encode(const QJsonObject &aMessage);
// An empty object for a text that is not a JSON object.
QJsonObject Decode(const QString &aText);

} // namespace ChatProtocol
