#pragma once

#include "prescription/ReceteDto.h"
#include "ui/FRepoForm.h"

#include <memory>

namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "Raporlu İlaç Kontrol": the drugs of a prescription read from the payer's
// pages against its medical report — a drug whose product carries the SGK
// code of a report ingredient is flagged for another dose or dosing period
// and coloured (red with a finding, green without). Opened by the Medula
// screen with the prescription it read (ReceteBilgiDTO, the record's
// address); the findings go back into that record at once, and the window
// shows its own copy, so it may outlive its opener.
class TFSGKRaporluIlacKontrol : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(quintptr ReceteBilgiDTO WRITE SetReceteBilgiDTO READ ReceteBilgiDTO)
public:
    explicit TFSGKRaporluIlacKontrol(QWidget *aOwner = nullptr);
    ~TFSGKRaporluIlacKontrol() override;

    // Checks the record and writes the findings into its drug lines.
    void SetReceteBilgiDTO(quintptr aRecete);
    quintptr ReceteBilgiDTO() const { return 0; }
    const TReceteDto &Recete() const { return FRecete; }

private:
    void Goster();
    TReceteDto FRecete;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
