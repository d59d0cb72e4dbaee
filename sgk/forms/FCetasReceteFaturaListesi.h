#pragma once

#include "prescription/CetasIstemcisi.h"
#include "sgk/CetasReceteKarsilastirma.h"
#include "ui/FRepoForm.h"

#include <QDateTime>

#include <memory>
#include <vector>

class QLabel;
class QMenu;
class TKurum;
class TNorvik_cxDateEdit;
class TNorvik_cxSearchButtonEdit;
class TReceteService;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "CETAS Recete Fatura Listesi": a prison's prescriptions at Cetas beside
// the pharmacy's own Cetas prescriptions of that institution, compared; the
// marked Cetas rows withdrawn from Cetas (behind the staff password) or
// billed on an institution invoice. Cetas answers in a worker.
class TFCetasReceteFaturaListesi : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(int KurumId MEMBER FKurumId)
    Q_PROPERTY(QDateTime BaslangicTar MEMBER FBaslangicTar)
    Q_PROPERTY(QDateTime BitisTar MEMBER FBitisTar)
public:
    explicit TFCetasReceteFaturaListesi(QWidget *aOwner = nullptr);
    ~TFCetasReceteFaturaListesi() override;

    void CetasReceteleriniGetir();
    void NorvikReceteleriniGetir();
    void Karsilastir();
    void SeciliReceteleriCetastanSil();
    void CetasFaturaKaydet();

    const std::vector<TRespReceteFaturaListesiItemDto> &CetasListesi() const { return FCetas; }
    const std::vector<TCetasKendiReceteSatiri> &KendiListesi() const { return FKendi; }
    kalmora::ui::TGridModel *CetasSatirlari() const { return FCetasSatirlar; }

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    TKurum *SeciliKurum(bool aCetasIdGerekli);
    void CetasGridiniDoldur();
    void KendiGridiniDoldur();
    QList<int> SeciliCetasSatirlari() const;

    std::unique_ptr<TReceteService> FReceteService;
    int FKurumId = 0;
    QDateTime FBaslangicTar, FBitisTar;
    bool FGosterildi = false;
    bool FCetasGeldi = false, FKendiGeldi = false;
    std::vector<TRespReceteFaturaListesiItemDto> FCetas;
    std::vector<TCetasKendiReceteSatiri> FKendi;
    TNorvik_cxDateEdit *dedBaslangic = nullptr;
    TNorvik_cxDateEdit *dedBitis = nullptr;
    TNorvik_cxSearchButtonEdit *sbeKurum = nullptr;
    kalmora::ui::TNorvik_cxGrid *CetasGridView = nullptr;
    kalmora::ui::TNorvik_cxGrid *NorvikGridView = nullptr;
    kalmora::ui::TGridModel *FCetasSatirlar = nullptr;
    kalmora::ui::TGridModel *FKendiSatirlar = nullptr;
};
