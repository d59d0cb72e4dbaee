#pragma once

// The drug-tracking stand-in's answer to a request: every pack of its
// product list answered, serials starting with "H" with code 11 and the
// rest with 0. Every other answer drops the GTIN's leading zero, as the
// service sometimes does.

#include "tests/harness/CannedServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kalmora::test {

inline QJsonArray ItsUrunleri(const QByteArray &aGovde)
{
    return QJsonDocument::fromJson(aGovde).object().value(QLatin1String("productList")).toArray();
}

inline CannedServer::Answer ItsPaketKurali(const QByteArray &aGovde)
{
    QJsonArray cevap;
    int i = 0;
    for (const QJsonValue &v : ItsUrunleri(aGovde)) {
        const QJsonObject p = v.toObject();
        QString gtin = p.value(QLatin1String("gtin")).toString();
        if (i++ % 2)
            gtin = gtin.mid(1);
        const QString sn = p.value(QLatin1String("sn")).toString();
        cevap.append(QJsonObject{{"gtin", gtin}, {"sn", sn}, {"uc", sn.startsWith(QLatin1Char('H')) ? 11 : 0}});
    }
    return {200, QJsonDocument(QJsonObject{{"notificationid", "N1"}, {"productList", cevap}}).toJson(QJsonDocument::Compact)};
}

} // namespace kalmora::test
