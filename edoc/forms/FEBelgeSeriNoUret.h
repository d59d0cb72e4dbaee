#pragma once

#include "ui/FRepoInput.h"

#include <QDateTime>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class TFaturaService;
class TProgramParametreleri;
class TResmiFaturaService;

// Asks for a three-letter series for an invoice too old for a day-coded
// one. "Tamam" answers 1 with SeriNo (upper-case) only after the series
// passed every check; a refused series keeps the dialog open with its
// message. Opened with the form parameter FaturaTarih.
class TFEBelgeSeriNoUret : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(QDateTime FaturaTarih MEMBER FFaturaTarih)
public:
    explicit TFEBelgeSeriNoUret(QWidget *aOwner = nullptr);
    ~TFEBelgeSeriNoUret() override;

    // The question EBelgeTools asks, installed by the wiring.
    static std::optional<QString> SeriNoSor(const QDateTime &aFaturaTarih);

    // Parameters in force; the application's cached ones when none were set.
    void SetProgramParametreleri(std::shared_ptr<const TProgramParametreleri> aParametreler);

    QLineEdit *edtSeriNo() const { return FedtSeriNo; }
    QPushButton *btnOk() const { return FbtnOk; }
    void btnOkClick();

private:
    QDateTime FFaturaTarih;
    std::shared_ptr<const TProgramParametreleri> FProgramParametreleri;
    std::unique_ptr<TResmiFaturaService> FResmiFaturaService;
    std::unique_ptr<TFaturaService> FFaturaService;
    QLineEdit *FedtSeriNo;
    QPushButton *FbtnOk;
};
