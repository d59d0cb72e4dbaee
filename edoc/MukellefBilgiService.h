#pragma once

// The client of the maker's taxpayer-information service (TÜRMOB data):
// one JSON POST through the blocking HTTP helper, on a worker thread, over
// TLS, with a bounded time-out. Failures come back in Durum, never raised.

#include "edoc/TurmobDTOs.h"

#include <QList>
#include <QSslCertificate>
#include <QString>

class TMukellefBilgiService {
public:
    // Raises when the customer number, the key or the base address is empty.
    TMukellefBilgiService(const QString &aLicenseNo, const QString &aToken, const QString &aTemelAdres);

    // The taxpayer of a 10-digit tax number or an 11-digit national id.
    TMukellefBilgiDto MukellefBilgiSorgula(const QString &aVknTckn);

    QString ResultAsJson; // the last answer's body
    int ZamanAsimiMs = 30000;
    QList<QSslCertificate> Guvenilen;

    // The address line's quarter: MahalleSemt, else BeldeBucak.
    static QString MahalleSemt(const TAdresBilgileriDto &aAdres);

private:
    QString FLicenseNo, FToken, FTemelAdres;
};
