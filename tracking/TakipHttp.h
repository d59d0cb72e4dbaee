#pragma once

// The one HTTPS POST of the tracking clients: https addresses only (the
// credentials go in every request), TLS 1.2 or later, no redirects
// followed, a time and a size bound on each request, headers sent as given.

#include "common/BlockingHttp.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QString>

namespace Takip {

struct TIstek {
    QString Taban;  // the service's base address
    QString Kaynak; // the resource below it
    QList<QPair<QByteArray, QByteArray>> Basliklar;
    QByteArray Govde;
    QList<QSslCertificate> GuvenilenSertifikalar;
    int ZamanAsimiMs = 60000;
};

struct TCevap {
    Tools::THttpAnswer Http;
    QString Hata; // no HTTP answer came: the transport's failure in Turkish
};

// aServis names the service in the failure texts ("İTS", "ÜTS").
TCevap Post(const TIstek &aIstek, const QString &aServis);

// A token fit for a header: printable ASCII only, not empty.
bool TokenGecerli(const QString &aToken);

} // namespace Takip
