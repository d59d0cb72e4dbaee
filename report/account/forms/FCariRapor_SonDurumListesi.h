#pragma once

#include "report/account/forms/RaporEkrani.h"

class QCheckBox;
class QLineEdit;

// "Cari Son Durum Listesi": each card's debit, credit and balance.
class TFCariRapor_SonDurumListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFCariRapor_SonDurumListesi(QWidget *aOwner = nullptr);
    ~TFCariRapor_SonDurumListesi() override;
    void btnShowReportClick() override;

    TRaporAralikKutusu *sbeBaslangicCari = nullptr;
    TRaporAralikKutusu *sbeBitisCari = nullptr;
    QComboBox *cbxHesapTipi = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbBakiyeTipi = nullptr;
    QComboBox *lcbVeresiyeTipi = nullptr;
    QLineEdit *meMinLimit = nullptr;
    QLineEdit *meMaxLimit = nullptr;
    QLineEdit *meMinKrediLimit = nullptr;
    QLineEdit *meMaxKrediLimit = nullptr;
    QLineEdit *meIskonto = nullptr;
    QCheckBox *chkBakiyeSifirOlanlar = nullptr;
};
