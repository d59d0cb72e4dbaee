#pragma once

#include "sgk/web/FPortalPenceresi.h"

#include <memory>

class QPushButton;
class TResmiFaturaService;

// The social-security medical-supply portal: fills its login (only on
// https pages of the configured host), issues the period's invoice shown on
// the page as the pharmacy's e-invoice ("Faturayı NORVIK'a Aktar") and
// proposes the period's next e-invoice number ("e-Fatura No").
class TFTibbiMalzemeGiris : public TFPortalPenceresi {
    Q_OBJECT
public:
    explicit TFTibbiMalzemeGiris(QWidget *aOwner = nullptr);
    ~TFTibbiMalzemeGiris() override;

    QPushButton *btnAktar() const { return FbtnAktar; }
    QPushButton *btnEFaturaNo() const { return FbtnEFaturaNo; }
    QString KokAdres() const override;
    void AktarClick();
    void EFaturaNoClick();
    // The number the last "e-Fatura No" proposed.
    QString OnerilenNumara() const { return FOnerilenNumara; }

protected:
    void SayfaYuklendi(const QUrl &aAdres) override;

private:
    std::unique_ptr<TResmiFaturaService> FService;
    QPushButton *FbtnAktar;
    QPushButton *FbtnEFaturaNo;
    QString FOnerilenNumara;
};
