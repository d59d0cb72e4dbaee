#pragma once

// The fixture servers' certificate, and only it, accepted by a test's page
// (any other certificate is refused, as the program's pages refuse it).

#include "tests/harness/TestCertificate.h"

#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace kalmora::test {

inline void sertifikayiKabulEt(QWebEnginePage *aPage,
                               const QSslCertificate &aBizim = TestCertificate::processWide().certificate)
{
    QObject::connect(aPage, &QWebEnginePage::certificateError, aPage, [aBizim](const QWebEngineCertificateError &aHata) {
        QWebEngineCertificateError hata = aHata;
        if (!hata.certificateChain().isEmpty() && hata.certificateChain().first() == aBizim)
            hata.acceptCertificate();
        else
            hata.rejectCertificate();
    });
}

inline void sertifikayiKabulEt(QWebEngineView *aView,
                               const QSslCertificate &aBizim = TestCertificate::processWide().certificate)
{
    sertifikayiKabulEt(aView->page(), aBizim);
}

} // namespace kalmora::test
