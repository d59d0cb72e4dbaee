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

private:
    std::unique_ptr<TKurumService> FKurumService;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
