#pragma once

#include "ui/FRepoForm.h"

#include <QDateTime>
#include <QStringList>
#include <QUrl>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QWebEngineView;
class TPageDriver;
class TPageChain;
class TReceteService;
class TStokService;

// The coloured-prescription site in the program's browser (its own
// off-the-record profile for the run): fills the site's new-prescription
// form from the pharmacy's prescription, step after step, each waiting for
// what the page must show first, and enters the dispensed packs' codes once
// the site reports the sale. "e-Defter" opens the ledger with the site's
// cookies; "Hasta TC. Getir" puts a chosen patient's identity number in.
class TFReceteAktarim : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(int ReceteAktarimTipi MEMBER FReceteAktarimTipi)
    Q_PROPERTY(bool RenkliReceteDoldur MEMBER FRenkliReceteDoldur)
    Q_PROPERTY(int RenkliReceteTuru MEMBER FRenkliReceteTuru)
    Q_PROPERTY(QString TCKimlikNo MEMBER FTCKimlikNo)
    Q_PROPERTY(QDateTime RecTarihi MEMBER FRecTarihi)
    Q_PROPERTY(QString TaniKodu MEMBER FTaniKodu)
    Q_PROPERTY(QString ProtokolNo MEMBER FProtokolNo)
    Q_PROPERTY(QString DiplomaNo MEMBER FDiplomaNo)
    Q_PROPERTY(QString IletisimBilgileri MEMBER FIletisimBilgileri)
    // The opener's list of the packs' codes: copied at once (the opener may go first).
    Q_PROPERTY(quintptr StokBarkodListPointer READ StokBarkodListPointer WRITE SetStokBarkodListPointer)
public:
    explicit TFReceteAktarim(QWidget *aOwner = nullptr);
    ~TFReceteAktarim() override;

    QWebEngineView *Web() const { return FWeb; }
    QPushButton *btnEDefter() const { return FbtnEDefter; }
    QPushButton *btnHastaTcGetir() const { return FbtnHastaTc; }
    int IslemSirasi() const { return FIslemSirasi; }
    const QStringList &BarkodList() const { return FBarkodList; }
    // The last chain's failure ("Sayfa beklenirken süre doldu: …"), empty when none.
    QString SonHata() const { return FSonHata; }

    quintptr StokBarkodListPointer() const { return 0; }
    void SetStokBarkodListPointer(quintptr aPointer);

    void EDefterClick();
    void HastaTcGetirClick();
    // Puts the identity number into the site's patient field and asks the page for the patient.
    void HastaTcYaz(const QString &aTcKimlikNo);

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void SayfaYuklendi();
    void FormuDoldur();
    void KarekodlariGir();
    // The product barcodes of the codes whose product asks for the coloured-prescription entry.
    QStringList GirilecekKodlar(QStringList *aBarkodlar) const;
    void AutocompleteSec(TPageChain &aChain, const QString &aAlan, const QString &aArama, const QString &aAdim);
    void Baslat(TPageChain aChain);

    int FReceteAktarimTipi = 0;
    bool FRenkliReceteDoldur = false;
    int FRenkliReceteTuru = 0;
    QString FTCKimlikNo;
    QDateTime FRecTarihi;
    QString FTaniKodu;
    QString FProtokolNo;
    QString FDiplomaNo;
    QString FIletisimBilgileri;
    QStringList FBarkodList;
    int FIslemSirasi = 0;
    bool FShown = false;
    QString FSonHata;
    std::unique_ptr<TReceteService> FReceteService;
    std::unique_ptr<TStokService> FStokService;
    QWebEngineView *FWeb;
    TPageDriver *FSurucu;  // the filling and the codes
    TPageDriver *FBakici;  // the look at each loaded page
    QLineEdit *FedtAdres;
    QLabel *FlblDurum;
    QPushButton *FbtnEDefter;
    QPushButton *FbtnHastaTc;
};
