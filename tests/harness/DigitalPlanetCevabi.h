#pragma once

// The answer a Digital Planet stand-in gives to one operation: the SOAP
// envelope around "<op>Response><op>Result>…", as the service writes it.

#include "tests/harness/CannedServer.h"

#include <QString>

namespace kalmora::test {

inline const QString DigitalPlanetAdAlani = QStringLiteral("http://tempuri.org/");

inline CannedServer::Answer DigitalPlanetCevabi(const QString &aIslem, const QString &aIcerik,
                                                const QString &aAdAlani = DigitalPlanetAdAlani)
{
    CannedServer::Answer a;
    a.contentType = "text/xml; charset=utf-8";
    a.body = QStringLiteral("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                            "<%1Response xmlns=\"%3\"><%1Result>%2</%1Result></%1Response></soap:Body></soap:Envelope>")
                 .arg(aIslem, aIcerik, aAdAlani)
                 .toUtf8();
    return a;
}

} // namespace kalmora::test
