#pragma once

// The stand-in SMS gateway of the SMS tests (a local server on 127.0.0.1):
// its paths, its answers and the settings that point the clients at it.

#include "main/SmsTools.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace smsfx {

using kalmora::test::CannedServer;

inline const QString sendPath = QStringLiteral("/Json/syncreply/SendInstantSms");
inline const QString creditPath = QStringLiteral("/json/syncreply/GetCredit");
inline const QString sendersPath = QStringLiteral("/json/syncreply/GetSenders");
inline const QString detailPath = QStringLiteral("/Json/syncreply/GetSmsHistoryDetails");
inline const QString moPath = QStringLiteral("/v1/xml/syncreply/GetMo");
inline const QString actionPath = QStringLiteral("/action");

inline CannedServer::Answer ok(const QByteArray &body)
{
    return CannedServer::Answer{200, body, -1, false};
}

inline QByteArray status(int code, const QByteArray &desc = "OK")
{
    return "\"Status\":{\"Code\":" + QByteArray::number(code) + ",\"Description\":\"" + desc + "\"}";
}

// The numbers of a send request, in order.
inline QStringList sentNumbers(const QByteArray &body)
{
    QStringList numbers;
    const QJsonObject sms = QJsonDocument::fromJson(body).object().value(QLatin1String("Sms")).toObject();
    for (const QJsonValue &v : sms.value(QLatin1String("ToMsisdns")).toArray())
        numbers << v.toObject().value(QLatin1String("Msisdn")).toString();
    return numbers;
}

// A working account: aCredit messages left, the sender "ECZANEM", a send
// answered with aMessageId and aOptOut the one number that opted out.
inline void gatewayAnswers(CannedServer &aServer, int aCredit, const QByteArray &aMessageId, const QByteArray &aOptOut)
{
    aServer.setAnswer(creditPath, ok("{\"Credit\":" + QByteArray::number(aCredit) + "," + status(200) + "}"));
    aServer.setAnswer(sendersPath, ok("{\"Senders\":[{\"SenderName\":\"ECZANEM\"}]," + status(200) + "}"));
    aServer.setAnswer(sendPath, ok("{\"MessageID\":\"" + aMessageId + "\"," + status(200) + "}"));
    aServer.setAnswer(moPath, ok("<R xmlns=\"SmsApi\"><Response><Status><Code>200</Code></Status><Message><List>"
                                 "<MessageItem><MSISDN>" + aOptOut + "</MSISDN><Text>RED</Text></MessageItem>"
                                 "</List></Message></Response></R>"));
}

// The stand-in gateway: https, as the clients speak to nothing else (the
// requests carry the account's password).
inline std::unique_ptr<kalmora::test::ServerThread> gatewayServer()
{
    return std::make_unique<kalmora::test::ServerThread>(kalmora::test::TestCertificate::processWide().serverTls);
}

// The JSON and SmsApi gateways at aServer, reseller 1234.
inline TSmsAyarlari gatewaySettings(CannedServer &aServer, int aTimeoutMs = 5000)
{
    TSmsAyarlari a;
    a.JsonAdresi = aServer.url(QStringLiteral("/"));
    a.ResellerId = QStringLiteral("1234");
    a.SmsApiAdresi = aServer.url(QString());
    a.ZamanAsimiMs = aTimeoutMs;
    return a;
}

} // namespace smsfx
