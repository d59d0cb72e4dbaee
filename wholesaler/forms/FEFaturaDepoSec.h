#pragma once

#include "data/MemDataSet.h"
#include "ui/FRepoSecim.h"

#include <memory>

class TEFaturaDepoService;

class QAction;

// "E-Fatura Depo Seçimi": the wholesaler accounts, kept through their card;
// "Servis Adresleri" sets where the wholesalers' services live (the import
// window passes its wholesaler as Depo, picked there first).
class TFEFaturaDepoSec : public TFRepoSecim {
    Q_OBJECT
    Q_PROPERTY(int Depo MEMBER FDepo)
public:
    explicit TFEFaturaDepoSec(QWidget *aOwner = nullptr);
    ~TFEFaturaDepoSec() override;

    QAction *btnServisAdresleri;
    void ServisAdresleri();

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
    int FDepo = 0;
};
