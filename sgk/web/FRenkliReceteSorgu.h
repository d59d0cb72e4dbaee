#pragma once

#include "prescription/forms/ReceteDiyaloglari.h"
#include "sgk/SayfaGoruntusu.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QWebEngineView;
class TRenkliReceteSorgusu;

// The coloured-prescription site's query of a patient's drugs in the run's
// own browser profile: the site's login (when its session is gone) with the
// security code the user types beside the site's image, only on an https
// page of the configured host; then the patient-drug page, the identity
// number and the site's query; the result table goes to the patient-drug
// window. Each step follows the page it needs, none waits for a fixed time.
class TFRenkliReceteSorgu : public QDialog {
    Q_OBJECT
public:
    TFRenkliReceteSorgu(QWidget *aOwner, const QString &aTcKimlikNo);
    ~TFRenkliReceteSorgu() override;

    // The retail sale's "RR Hasta İlaç Sorgula".
    static void Sorgula(QWidget *aOwner, const QString &aTcKimlikNo);
    // The site's result table (its first cell "Reçete No") as rows; an empty list without it.
    static QList<TSGKRRHastaIlacDto> SonucuOku(const TSayfaGoruntusu &aSayfa);

    QWebEngineView *Web() const { return FWeb; }
    QLineEdit *edtGuvenlikKodu() const { return FedtKod; }
    QPushButton *btnGiris() const { return FbtnGiris; }
    int IslemSirasi() const;
    // The rows read last (also handed to the patient-drug window).
    const QList<TSGKRRHastaIlacDto> &Sonuc() const;
    // Opens the patient-drug window with the result (the tests leave it out).
    bool SonucPenceresiAc = true;

    // Posts the login with the typed security code.
    void GirisClick();

Q_SIGNALS:
    void SonucOkundu();

private:
    QWebEngineView *FWeb;
    TRenkliReceteSorgusu *FSorgu;
    QLineEdit *FedtKod;
    QPushButton *FbtnGiris;
    QLabel *FlblDurum;
};
