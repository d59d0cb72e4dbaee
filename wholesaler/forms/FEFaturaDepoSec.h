#pragma once

#include "data/MemDataSet.h"
#include "ui/FRepoSecim.h"

#include <memory>

class TEFaturaDepoService;

// "E-Fatura Depo Seçimi": the wholesaler accounts, kept through their card.
class TFEFaturaDepoSec : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFEFaturaDepoSec(QWidget *aOwner = nullptr);
    ~TFEFaturaDepoSec() override;

    void LoadBrowseList(bool aforceLoadBrowseList) override;

protected:
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void showEvent(QShowEvent *aEvent) override;

private:
    std::unique_ptr<TEFaturaDepoService> FService;
    TMemDataSet FVeri;
    bool FGosterildi = false;
};
