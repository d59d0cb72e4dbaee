#pragma once

#include "prescription/ReceteTahsilat.h"
#include "ui/FRepoInput.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TNorvik_cxCurrencyEdit;
class TReceteService;

// "Reçete Satış Tahsilat": how the patient pays his share of the
// prescription held by the caller's service — cash, card, on account, with
// the earlier debt and a discount. F5, F4 and F7 put the whole amount in one
// of them; F2 saves through the prescription collection's checks.
class TFReceteSatisTahsilat : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(quintptr ReceteServicePointer MEMBER FReceteServicePointer)
    Q_PROPERTY(QString HastaAdi MEMBER FHastaAdi)
    Q_PROPERTY(QString TCKimlikNo MEMBER FTCKimlikNo)
    Q_PROPERTY(double OdenecekTutar MEMBER FOdenecekTutar)
    Q_PROPERTY(double GuncelBorc MEMBER FGuncelBorc)
public:
    explicit TFReceteSatisTahsilat(QWidget *aOwner = nullptr);
    ~TFReceteSatisTahsilat() override;

    void btnTahsilatClick();
    void btnTahsilatNakitClick();
    void btnTahsilatKrediKartiClick();
    void btnVeresiyeClick();
    void btnKrediTaksitClick();
    void cbxKrediKartiPosPropertiesChange();
    const TReceteTahsilatDegerleri &Degerler() const { return FDeger; }

    QLabel *lblHastaAdi = nullptr;
    TNorvik_cxCurrencyEdit *cedReceteOdenecekTutar = nullptr;
    TNorvik_cxCurrencyEdit *cedReceteIskontoTutari = nullptr;
    TNorvik_cxCurrencyEdit *cedOdenecekGecmisBorc = nullptr;
    TNorvik_cxCurrencyEdit *cedGuncelBorc = nullptr;
    QCheckBox *chkGuncelBorcOdensin = nullptr;
    TNorvik_cxCurrencyEdit *cedHastaninOdeyecegiTutar = nullptr;
    TNorvik_cxCurrencyEdit *cedNakitTahsilatTutari = nullptr;
    TNorvik_cxCurrencyEdit *cedKrediKartiylaTahsilatTutari = nullptr;
    TNorvik_cxCurrencyEdit *cedVeresiyeTutari = nullptr;
    QComboBox *cbxKrediKartiPos = nullptr;
    QSpinBox *sedKrediKartiTaksit = nullptr;
    TNorvik_cxCurrencyEdit *cedKrediKartiKomisyon = nullptr;
    QPushButton *btnKrediTaksit = nullptr;
    QPushButton *btnTahsilat = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void HandleFormKey(int &aKey) override;

private:
    void Goster();
    void Degisti(ReceteTahsilat::TDegisen aDegisen);
    TReceteService *Service() const { return reinterpret_cast<TReceteService *>(FReceteServicePointer); }

    quintptr FReceteServicePointer = 0;
    QString FHastaAdi;
    QString FTCKimlikNo;
    double FOdenecekTutar = 0;
    double FGuncelBorc = 0;
    TReceteTahsilatDegerleri FDeger;
    QGroupBox *FKartGrubu = nullptr;
    bool skipAltToplamHesaplama = false;
    bool FAcildi = false;
};
