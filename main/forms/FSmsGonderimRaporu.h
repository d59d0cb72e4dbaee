#pragma once

#include "ui/FRepoHareket.h"

#include <memory>

class QAction;
class TSmsReportService;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "Sms Gönderim Raporu": the SMS batches sent, with their messages per
// delivery state, the messages of the focused batch, and the delivery
// states of the marked batches asked of the gateway ("Kontrol Et") in a
// worker; a batch the gateway does not answer is named afterwards, the
// others are checked all the same.
class TFSmsGonderimRaporu : public TFRepoHareket {
    Q_OBJECT
public:
    explicit TFSmsGonderimRaporu(QWidget *aOwner = nullptr);
    ~TFSmsGonderimRaporu() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    void Listele();
    void DetayListele();
    void btnKontrolClick();

    kalmora::ui::TGridModel *Gruplar() const { return FGruplar; }
    kalmora::ui::TGridModel *Mesajlar() const { return FMesajlar; }
    kalmora::ui::TNorvik_cxGrid *gridDetay = nullptr;
    QAction *btnKontrol = nullptr;
    QAction *btnHepsi = nullptr;
    QAction *btnKaldir = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    std::unique_ptr<TSmsReportService> FReportService;
    kalmora::ui::TGridModel *FGruplar;
    kalmora::ui::TGridModel *FMesajlar;
    bool FGosterildi = false;
};
