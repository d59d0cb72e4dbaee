#pragma once

#include "ui/FRepoInput.h"

#include <QDateTime>

class QPushButton;
class QSpinBox;
class TNorvik_cxCurrencyEdit;
class TNorvik_cxDateEdit;

// "Kredi Kartıyla Tahsilat": a card collection split into instalments.
// "Tamam" returns 1 with "Tutar", "BankaKomisyonOrani", "IslemTutari",
// "VadeTarihi" (the first instalment's), "TaksitSayisi" and "TaksitTutari";
// "Vazgeç" and Esc return 2.
class TFKrediKartiTahsilat : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(double Tutar MEMBER FTutar)
    Q_PROPERTY(double KomisyonOrani MEMBER FKomisyonOrani)
    Q_PROPERTY(int HesabaGecmeGunSayisi MEMBER FHesabaGecmeGunSayisi)
    Q_PROPERTY(QDateTime IslemTarihi MEMBER FIslemTarihi)
public:
    explicit TFKrediKartiTahsilat(QWidget *aOwner = nullptr);

    TNorvik_cxCurrencyEdit *cedTutar = nullptr;
    TNorvik_cxCurrencyEdit *cedKomisyonOrani = nullptr;
    TNorvik_cxCurrencyEdit *cedIslemTutari = nullptr;
    TNorvik_cxDateEdit *deVadeTarihi = nullptr;
    QSpinBox *sedTaksitSayisi = nullptr;
    TNorvik_cxCurrencyEdit *cedTaksitTutari = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    void Hesapla();
    void btnOKClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    double FTutar = 0;
    double FKomisyonOrani = 0;
    int FHesabaGecmeGunSayisi = 0;
    QDateTime FIslemTarihi;
    bool FGosterildi = false;
};
