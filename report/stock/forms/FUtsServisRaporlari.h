#pragma once

#include "stock/UTSIslemleriDto.h"
#include "ui/FRepoKart.h"

#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "ÜTS Servis Raporları": what device tracking holds for the pharmacy,
// asked live: the devices waiting for the pharmacy's receipt, those left
// suspended (both asked again each time their page is shown), and one
// device by its barcode, batch and serial. Nothing is stored.
class TFUtsServisRaporlari : public TFRepoKart {
    Q_OBJECT
public:
    explicit TFUtsServisRaporlari(QWidget *aOwner = nullptr);
    ~TFUtsServisRaporlari() override;
    void NewEntity() override;
    void LoadEntity(int aId) override;

    void AlimBekleyenleriYukle();
    void AskidakilariYukle();
    void btnUrunSorgulaClick();
    // "Lot Numarası Kopyala": the focused awaiting row's batch to the clipboard.
    void LotNumarasiKopyala();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void SayfaGosterildi(int aIndex);
    // Unbinds aModel, runs aSorgu (which binds the rows) and shows the
    // messages; what it raises is shown as "UTS Hata" and the grid stays empty.
    void Yukle(kalmora::ui::TGridModel *aModel, kalmora::ui::TNorvik_cxGrid *aGrid,
               const std::function<void()> &aSorgu);
    static void Mesajlar(const std::vector<std::unique_ptr<TMSJ>> &aMesajlar);

    std::unique_ptr<TAlimBekleyenRaporDto> FAlimBekleyen;
    std::unique_ptr<TAskidakiUrunlerRaporDto> FAskida;
    std::unique_ptr<TTekilUrunResultDto> FTekil;
    bool FIlkGosterim = true;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
