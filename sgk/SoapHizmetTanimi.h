#pragma once

// The service-description form of the SOAP clients: the endpoint is the
// location that the description (the service's address with "?wsdl") gives
// for a named service and port. The location must be on the description's
// own scheme, host and port: a description cannot send the credentials of
// the envelopes to another server.

#include "common/SoapIstemci.h"

#include <QString>
#include <QUrl>

namespace SoapHizmetTanimi {

// Fetches the description at aHedef.Adres (its query replaced by "wsdl")
// through the carrier and returns the endpoint. Raises ESoapTasimaHatasi
// when it did not come, Exception (Turkish) when it does not read, names
// no such port or points elsewhere.
QUrl Adres(const TSoapHedefi &aHedef, const QString &aServis, const QString &aPort);

// The same over a description already read; aTanimAdresi is where it came from.
QUrl Konum(const QByteArray &aTanim, const QUrl &aTanimAdresi, const QString &aServis, const QString &aPort,
           const TSoapServisAdi &aAd = {});

} // namespace SoapHizmetTanimi
