#pragma once

#include "report/account/forms/RaporEkrani.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

// "Kırmızı-Yeşil-Mor-Turuncu-Kontrola Tabi Reçeteler": the lines of green,
// red, purple and orange prescriptions, of drugs sold only on
// prescription, or an institution's examination-fee collections, each kind
// with its own printed list; and the petition for the period.
class TFReceteRapor_KymtReceteler : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_KymtReceteler(QWidget *aOwner = nullptr);
    ~TFReceteRapor_KymtReceteler() override;
    void btnShowReportClick() override;
    void btnPrintClick() override;
    void btnDilekceHazirlaClick();
    // The list kind (1 to 6) and its design name.
    int ReceteTipi() const;
    static QString TasarimAdi(int aReceteTipi);

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void ReceteTipiDegisti();
    bool KurumGerekli() const;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
