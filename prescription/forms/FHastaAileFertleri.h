#pragma once

#include "prescription/HastaService.h"
#include "ui/FRepoForm.h"

namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// The family of a patient with the balances ("Hasta Aile Fertleri"): the
// patient's head of family and all its members. It changes nothing.
class TFHastaAileFertleri : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(int InitialHastaID MEMBER FInitialHastaID)
    Q_PROPERTY(QString InitialHastaIsmi MEMBER FInitialHastaIsmi)
public:
    explicit TFHastaAileFertleri(QWidget *aOwner = nullptr);
    ~TFHastaAileFertleri() override;

    kalmora::ui::TNorvik_cxGrid *Grid() const { return FGrid; }
    kalmora::ui::TGridModel *Rows() const { return FRows; }

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    THastaService FHastaService;
    kalmora::ui::TGridModel *FRows;
    kalmora::ui::TNorvik_cxGrid *FGrid;
    int FInitialHastaID = 0;
    QString FInitialHastaIsmi;
};
