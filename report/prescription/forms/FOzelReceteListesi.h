#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

class TKurumService;

// "Özel Reçete Listesi": the private prescriptions of a period by their
// record or prescription date, of the institutions chosen (all without).
class TFOzelReceteListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFOzelReceteListesi(QWidget *aOwner = nullptr);
    ~TFOzelReceteListesi() override;
    void btnShowReportClick() override;

    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    QComboBox *lcbTarihTipi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxKurum = nullptr;
    kalmora::ui::TNorvik_cxPopupMenu *popRecete = nullptr;

private:
    std::unique_ptr<TKurumService> FKurumService;
};
