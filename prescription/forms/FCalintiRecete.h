#pragma once

#include "select/FGenericGrupSecim.h"

// "Çalıntı Reçete Tanımları": the serial numbers of prescriptions reported
// stolen, typed into the grid one per row (no code). Rows are added and
// corrected, never deleted.
class TFCalintiRecete : public TFGenericGrupSecim {
    Q_OBJECT
public:
    explicit TFCalintiRecete(QWidget *aOwner = nullptr);
    ~TFCalintiRecete() override;
    void LoadBrowseList(bool aforceLoadBrowseList) override;

protected:
    void DeleteRow(int aRow) override;
    void showEvent(QShowEvent *aEvent) override;
};
