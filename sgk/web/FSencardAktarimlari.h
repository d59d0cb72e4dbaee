#pragma once

#include "sgk/SencardAktarimi.h"
#include "sgk/web/FPortalPenceresi.h"

#include <memory>

class QAction;
class QLabel;
class QPushButton;
class TReceteService;
class TSayfaKoprusu;

// "Sencard Aktarımları": the private insurers' provision portal in the
// program's browser, on a profile of the window's own. The window follows
// the user's clicks (our script in its own world of the page, the page as it
// was at each click) and the pages loaded, with the rules of
// TSencardAktarimi; "F3 - Kaydet" turns the claim page into a prescription
// on the chosen insurer's card; a claim the portal shows cancelled deletes
// its prescription after a question. The view shows only https pages of
// the configured portal host, so the portal's login is never typed into a
// page of another host or over plain http.
class TFSencardAktarimlari : public TFPortalPenceresi {
    Q_OBJECT
public:
    explicit TFSencardAktarimlari(QWidget *aOwner = nullptr);
    ~TFSencardAktarimlari() override;

    // The setting "SencardPortalAdresi" (the portal's https root).
    QString KokAdres() const override;
    // "/IPS/Login.aspx" on the portal's host.
    QUrl BaslangicAdresi() const override;
    QString AdresReddi(const QUrl &aAdres) const override;
    bool GezinmeKabul(const QUrl &aAdres, bool aAnaCerceve) override;

    QPushButton *btnKaydet() const { return FbtnKaydet; }
    // The last refusal of an address, shown below the page.
    QLabel *lblUyari() const { return FlblUyari; }
    const TSencardAktarimi &Kurallar() const { return FKurallar; }
    // Pages and clicks handled so far (for waiting on them).
    int IslenenSayfa() const { return FIslenenSayfa; }
    int IslenenTiklama() const { return FIslenenTiklama; }

    void KaydetClick();
    // The hidden command "Hasta TC. Getir": the identity number of a patient
    // chosen in the patient selection into the page's patient field
    // ("PATIENTCK", else "tck"), then the page's own look-up.
    QAction *btnHastaTcGetir() const { return FbtnHastaTcGetir; }
    void HastaTcGetir();

protected:
    void SayfaYuklendi(const QUrl &aAdres) override;

private:
    void Tiklandi(const QString &aId, const QString &aMetin, const QString &aSinif, const QString &aGoruntu);
    int SeciliKurum() const;

    std::unique_ptr<TReceteService> FReceteService;
    TSencardAktarimi FKurallar;
    TSayfaKoprusu *FKopru = nullptr;
    QPushButton *FbtnKaydet = nullptr;
    QAction *FbtnHastaTcGetir = nullptr;
    QLabel *FlblUyari = nullptr;
    int FIslenenSayfa = 0;
    int FIslenenTiklama = 0;
};
