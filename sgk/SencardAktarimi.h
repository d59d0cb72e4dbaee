#pragma once

// The provision portal's rules behind "Sencard Aktarımları", as plain
// functions of the page snapshot and of what the user's clicks collected:
// which portal page is shown, what a click collects, the import record of
// the claim page, the insurer's institution card, and when a claim cancel
// may delete the local prescription (only once the portal shows the claim
// cancelled, and only within the chosen insurer's institution).

#include "prescription/ReceteDto.h"
#include "sgk/SayfaGoruntusu.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TEczaneParametreleri;
class TReceteService;

// The page element under the mouse at a click.
struct TActiveElement {
    QString Id, InnerText, ClassName;
};

class TSencardAktarimi {
public:
    // The first rule that matches the source.
    static TSenCardActivePage Sayfa(const TSayfaGoruntusu &aSayfa);
    // The insurer of an element of the insurer-choice page; sctNone for others.
    static TSencardAktarimTipi SigortaTipi(const QString &aElementId);
    // The default institution card of the insurer; 0 for none.
    static int KurumKartId(const TEczaneParametreleri &aParametreler, TSencardAktarimTipi aTip);

    // What the clicks collected during one visit.
    TSenCardActivePage ActivePage = scapNone;
    TSencardAktarimTipi SigortaSirketi = sctNone; // the insurer chosen, kept until the next insurer-choice page
    QString TCNo, Doktor;
    QDate ReceteTarihi;
    QList<TReceteTaniItemDto> Tanilar;
    // The claim whose cancel the user clicked, until the portal shows it cancelled.
    QString BekleyenIptal;

    void SayfaYuklendi(const TSayfaGoruntusu &aSayfa);
    void Tiklandi(const TSayfaGoruntusu &aSayfa, const TActiveElement &aEleman);
    // After a page load: the claim id whose cancel the portal now shows,
    // empty otherwise (the pending cancel is then dropped or kept).
    QString IptalGosterildi(const TSayfaGoruntusu &aSayfa);

    // The import record of the claim page with what was collected, for the
    // institution card aKurumId: diagnoses once per code, a drug whose total
    // does not divide by its quantity left unpriced and named in aUyarilar.
    TReceteDto KayitOlustur(const TSayfaGoruntusu &aSayfa, int aKurumId, QStringList &aUyarilar) const;

    // Once the portal showed the claim cancelled: after a question, the
    // prescription of that claim within the institution aKurumId is deleted
    // (the prescription service's own checks apply); true when deleted.
    static bool ReceteyiSil(TReceteService &aService, const QString &aIslemNo, int aKurumId);

    static inline const QString IptalMetni = QStringLiteral("İptal Edildi");
};
