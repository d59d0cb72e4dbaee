#pragma once

#include "data/RaporDto.h"

#include <QJsonObject>
#include <QList>
#include <QSslCertificate>
#include <QString>

// The notification history the tracking system's stakeholder portal gives
// for a pack (one page of its answer).
namespace ItsPortalHareketleri {
// The notifications of one answer whose result is "00000", each with the
// pack's data-matrix text and batch. A notification time that cannot be
// read, or a null one, stays empty: a printed history never shows a time
// that did not happen.
QList<TItsHareketRaporPortalDto> Oku(const QJsonObject &aCevap, const QString &aKarekod, const QString &aPartiNo);

// Where the portal is and the browser login to reuse.
struct TPortal {
    QString KokAdres; // "https://host[:port]", no trailing "/"
    QString Host;     // the host every request must go to
    QString Cerez;    // the browser's cookie text for the portal
    QList<QSslCertificate> GuvenilenSertifikalar; // beside the system's (tests)
    int ZamanAsimiMs = 60000;

    // The settings: the local setting "ItsPortalAdresi" (the portal's root
    // address) and "ItsPortalHost" (its host; the address's host when empty).
    static TPortal Ayarlardan(const QString &aCerez);
};

// The first page of the pack's notification list ("/Product/GetOperationList",
// the pack's data-matrix text as its product id) as the portal answers it.
// Sent only over https to the configured host; a redirect is followed only
// there. Raises Exception for a missing or foreign address, a transport
// failure, an HTTP error and an answer that is not a JSON object.
QJsonObject IslemListesi(const TPortal &aPortal, const QString &aKarekod);
} // namespace ItsPortalHareketleri
