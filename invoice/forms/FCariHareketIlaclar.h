#pragma once

#include "common/ApplicationConsts.h"
#include "invoice/FaturaService.h"
#include "ui/FRepoHareket.h"

#include <memory>

class QLabel;
namespace kalmora::ui {
class TGridModel;
}

// "Harekete Ait İlaçlar": the product lines of the document behind an
// account movement: a prescription sale with what the patient paid in hand,
// a retail sale with today's prices. A retail sale posted as a debit note
// can be repriced ("Güncel Fiyatları Uygula").
class TFCariHareketIlaclar : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int InitialFisId MEMBER FInitialFisId)
    Q_PROPERTY(int InitialFisTip MEMBER FInitialFisTip)
    Q_PROPERTY(int InitialCKBId MEMBER FInitialCKBId)
    Q_PROPERTY(QString InitialFisNo MEMBER FInitialFisNo)
    Q_PROPERTY(int InitialCKBTipi MEMBER FInitialCKBTipi)
public:
    explicit TFCariHareketIlaclar(QWidget *aOwner = nullptr);
    ~TFCariHareketIlaclar() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }
    bool IsPerakendeBorcDekontu() const { return FInitialFisTip == sftPerakendeSatis && FInitialCKBTipi == ckbBorcDekontu; }
    double EskiToplam = 0;
    double YeniToplam = 0;
    void Goster();
    void btnGuncelFiyatlariUygulaClick();

    QAction *btnGuncelFiyatlariUygula = nullptr;
    QLabel *lblEskiToplam = nullptr, *lblYeniToplam = nullptr, *lblMevcut = nullptr, *lblFiyat = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void SatirOdakta();

    int FInitialFisId = 0;
    int FInitialFisTip = 0;
    int FInitialCKBId = 0;
    QString FInitialFisNo;
    int FInitialCKBTipi = 0;
    bool FGosterildi = false;
    double FBorcTutari = 0;
    std::unique_ptr<TFaturaService> FFaturaService;
    kalmora::ui::TGridModel *FSatirlar = nullptr;
};
