#pragma once

#include "report/account/forms/RaporEkrani.h"

// "Kullanıcı Takip Raporu": who created, changed or deleted which document
// or account movement, and when; the latest action first.
class TFKullaniciTakipRapor : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFKullaniciTakipRapor(QWidget *aOwner = nullptr);
    ~TFKullaniciTakipRapor() override;
    void btnShowReportClick() override;

    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxIslemYeri = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxIslemTipi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxKullanici = nullptr;
};
