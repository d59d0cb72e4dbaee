#pragma once

#include "ui/FRepoHareket.h"

#include <memory>

class QCheckBox;
class QLabel;
class TStokService;
class TTakasService;
namespace kalmora::ui {
class TGridModel;
}

// "Takas Stok Durumu": per product, how much was received from and given to
// one counterparty pharmacy over its swaps, and the difference. Opened by
// the swap window with its account and its swap service (used, not freed);
// alone it reads through a service of its own.
class TFTakasStokDurum : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int CariId READ CariId WRITE SetCariId)
    Q_PROPERTY(quintptr TakasServicePointer READ TakasServicePointer WRITE SetTakasServicePointer)
public:
    explicit TFTakasStokDurum(QWidget *aOwner = nullptr);
    ~TFTakasStokDurum() override;


    int CariId() const { return FCariId; }
    void SetCariId(int aValue) { FCariId = aValue; }
    quintptr TakasServicePointer() const { return quintptr(FTakasService); }
    void SetTakasServicePointer(quintptr aValue) { FTakasService = reinterpret_cast<TTakasService *>(aValue); }

    void NewEntity() override {}
    void LoadEntity(int) override {}

    kalmora::ui::TGridModel *StokDurumlari() const { return FSatirlar; }
    QCheckBox *chkUzlasGosterme() const { return FchkUzlasGosterme; }
    QCheckBox *chkFarkiSifirGosterme() const { return FchkFarkiSifirGosterme; }
    QLabel *lblMevcut() const { return FlblMevcut; }
    QLabel *lblYeri() const { return FlblYeri; }
    QLabel *lblFiyat() const { return FlblFiyat; }
    QLabel *lblDegismeTarihi() const { return FlblDegismeTarihi; }

    // Reads the list again (the first box decides which swaps count).
    void Yukle();
    // Shows the rows (the second box hides those without a difference).
    void Suz();
    void btnPrintClick() override;
    Q_INVOKABLE bool PublishContext();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    TTakasService &Service();
    void OdakDegisti();

    int FCariId = 0;
    TTakasService *FTakasService = nullptr;
    std::unique_ptr<TTakasService> FKendiService;
    std::unique_ptr<TStokService> FStokService;
    QList<QVariantList> FTumSatirlar;
    kalmora::ui::TGridModel *FSatirlar; // child of the window
    QCheckBox *FchkUzlasGosterme, *FchkFarkiSifirGosterme;
    QLabel *FlblMevcut, *FlblYeri, *FlblFiyat, *FlblDegismeTarihi;
    bool FGosterildi = false;
};
