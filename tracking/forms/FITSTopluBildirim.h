#pragma once

#include "stock/StokDtos.h"
#include "ui/FRepoHareket.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class IItsIslemleriService;
class TNorvik_cxDateEdit;
namespace kalmora::ui {
class TGridModel;
} // namespace kalmora::ui

// "ITS Toplu Bildirim": the serial movements never notified to drug
// tracking, by kind and dates; "ITS Bildir" sends the selected packs and
// shows what ITS refused in the result window, then lists again.
class TFITSTopluBildirim : public TFRepoHareket {
    Q_OBJECT
public:
    explicit TFITSTopluBildirim(QWidget *aOwner = nullptr);
    ~TFITSTopluBildirim() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}
    void Yukle();
    void btnITSClick();
    void HareketinYeriniGoster();

    kalmora::ui::TGridModel *Liste() const { return FListe; }
    QComboBox *cbxBolumler() const { return FcbxBolumler; }
    TNorvik_cxDateEdit *dedBasTarih() const { return FdedBasTarih; }
    TNorvik_cxDateEdit *dedBitTarih() const { return FdedBitTarih; }
    QCheckBox *chkOzelReceteleriGoster() const { return FchkOzelReceteleriGoster; }
    // The wait label's texts of the last run, in order.
    const QStringList &BeklemeMetinleri() const { return FBeklemeMetinleri; }

protected:
    void showEvent(QShowEvent *aEvent) override;
    bool ClearModifiedOnNo() const override { return true; }

private:
    void Bekle(const QString &aMetin);

    kalmora::ui::TGridModel *FListe;
    QComboBox *FcbxBolumler;
    TNorvik_cxDateEdit *FdedBasTarih, *FdedBitTarih;
    QCheckBox *FchkOzelReceteleriGoster;
    QWidget *FPnlBekle;
    QLabel *FlblBekle;
    QAction *FHareketinYeri;
    std::vector<TStokSeriBilgileriDto> FSatirlar;
    QStringList FBeklemeMetinleri;
    bool FAcildi = false;
};
