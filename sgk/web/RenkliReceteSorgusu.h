#pragma once

#include "prescription/forms/ReceteDiyaloglari.h"
#include "sgk/SayfaGoruntusu.h"

#include <QList>
#include <QObject>
#include <QString>

class QWebEngineView;
class TPageDriver;

// The coloured-prescription site's query of a patient's drugs in a browser
// of ours: the site's start page (its login, when the session is gone, with
// the security code the user types beside the site's image, posted only to
// an https page of the configured host), then the patient-drug page, the
// identity number and the site's query; the result table is read when it
// shows. Each step follows the page it needs, none waits for a fixed time.
class TRenkliReceteSorgusu : public QObject {
    Q_OBJECT
public:
    // Works in aWeb (its page on the coloured-prescription profile).
    explicit TRenkliReceteSorgusu(QWebEngineView *aWeb, QObject *aParent = nullptr);

    // Starts a query for the identity number: the site's start page; false
    // (with the reason in Durum) when the site's address is not set.
    bool Basla(const QString &aTcKimlikNo);
    // Posts the login with the typed security code; the reason when it was not sent.
    QString GirisYap(const QString &aGuvenlikKodu);

    // 0 start or login page, 1 patient page, 2 result due, 3 read.
    int IslemSirasi() const { return FIslemSirasi; }
    const QList<TSGKRRHastaIlacDto> &Sonuc() const { return FSonuc; }
    const QString &Tc() const { return FTc; }

    // The site's result table (its first cell "Reçete No") as rows; an empty list without it.
    static QList<TSGKRRHastaIlacDto> SonucuOku(const TSayfaGoruntusu &aSayfa);

Q_SIGNALS:
    void SonucOkundu();
    // What the query is waiting for, or why it stopped.
    void Durum(const QString &aMetin);

private:
    void SayfaYuklendi();

    QWebEngineView *FWeb;
    TPageDriver *FSurucu;
    QString FTc;
    int FIslemSirasi = 0;
    bool FCalisiyor = false;
    QList<TSGKRRHastaIlacDto> FSonuc;
};
