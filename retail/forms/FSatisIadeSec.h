#pragma once

#include "ui/FRepoSecim.h"

#include <memory>

class TCariService;
class TNorvik_cxDateEdit;
class TNorvik_cxSearchButtonEdit;
class TSatisIadeService;

// The sale returns of a date range, of one account or of all; Select hands
// the focused return to the sale-return window.
class TFSatisIadeSec : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFSatisIadeSec(QWidget *aOwner = nullptr);
    ~TFSatisIadeSec() override;

    void LoadBrowseList(bool aforceLoadBrowseList) override;
    TNorvik_cxDateEdit *BaslangicTarihi() const { return deBaslangicTarihi; }
    TNorvik_cxDateEdit *BitisTarihi() const { return deBitisTarihi; }
    TNorvik_cxSearchButtonEdit *CariAlani() const { return sbeCari; }

protected:
    void showEvent(QShowEvent *aEvent) override;
    void btnSelectClick() override;

private:
    std::unique_ptr<TSatisIadeService> FSatisIadeService;
    std::unique_ptr<TCariService> FCariService;
    TNorvik_cxDateEdit *deBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *deBitisTarihi = nullptr;
    TNorvik_cxSearchButtonEdit *sbeCari = nullptr;
    bool FGosterildi = false;
};
