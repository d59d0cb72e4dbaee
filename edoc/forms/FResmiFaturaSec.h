#pragma once

#include "ui/FRepoSecim.h"

#include <memory>

class QAction;
class TResmiFaturaService;

// "Resmi Fatura Seçim": the issued invoices, to persons (InitialKurumTipi
// below 1) or to institutions; sent ones green and bold, cancelled ones
// red; "Sil" deletes an invoice only while it is unsent.
class TFResmiFaturaSec : public TFRepoSecim {
    Q_OBJECT
    Q_PROPERTY(int InitialCariID MEMBER FInitialCariID)
    Q_PROPERTY(int InitialKurumTipi MEMBER FInitialKurumTipi)
public:
    explicit TFResmiFaturaSec(QWidget *aOwner = nullptr);
    ~TFResmiFaturaSec() override;

    void LoadBrowseList(bool aforceLoadBrowseList) override;
    TResmiFaturaService &Service() const { return *FService; }
    // "Fatura Basımı" (F7): the focused invoice through the preview.
    QAction *btnFaturaBasimi() const { return FbtnFaturaBasimi; }
    void btnFaturaBasimiClick();

protected:
    void showEvent(QShowEvent *aEvent) override;
    void btnDeleteClick() override;
    void btnSelectClick() override;

private:
    void SatirDegisti();
    bool SatirDegeri(int aColumn, int aRow, QVariant &aValue) const;

    std::unique_ptr<TResmiFaturaService> FService;
    QAction *FbtnFaturaBasimi = nullptr;
    int FInitialCariID = 0;
    int FInitialKurumTipi = 0;
    bool FGosterildi = false;
};
