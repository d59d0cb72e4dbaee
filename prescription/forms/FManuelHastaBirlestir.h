#pragma once

#include "prescription/HastaService.h"
#include "ui/FRepoInput.h"

class QLabel;
class QMenu;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
}
class QPushButton;
class TNorvik_cxSearchButtonEdit;

// "Manuel Hasta Birleştirme": the second patient chosen is merged into the
// first (its documents, movements and family move over, its card goes).
class TFManuelHastaBirlestir : public TFRepoInput {
    Q_OBJECT
public:
    explicit TFManuelHastaBirlestir(QWidget *aOwner = nullptr);
    ~TFManuelHastaBirlestir() override;

    void btnBirlestirClick();
    THastaService &HastaService() { return FHastaService; }

    TNorvik_cxSearchButtonEdit *sbeAnaHasta = nullptr;
    TNorvik_cxSearchButtonEdit *sbeBirlestirilecekHasta = nullptr;
    QPushButton *btnBirlestir = nullptr;

private:
    THastaService FHastaService;
};

// "Aynı TC Kimlik Numarasına Sahip Hastalar": the patients that share an
// identity number, to be put right on their cards before an automatic
// merge. It changes nothing itself.
class TFAyniKimlikNumaraliHastalar : public TFRepoInput {
    Q_OBJECT
public:
    explicit TFAyniKimlikNumaraliHastalar(QWidget *aOwner = nullptr);
    ~TFAyniKimlikNumaraliHastalar() override;

    // "Listeyi Güncelle": the list read again.
    void btnGuncelleClick();
    // The focused row into the context list ("ActiveHastaID", "HastaTCNo"); false without one.
    Q_INVOKABLE bool PublishContext();
    kalmora::ui::TNorvik_cxGrid *Grid() const { return FGrid; }
    kalmora::ui::TGridModel *Rows() const { return FRows; }
    QMenu *popMain() const { return FPopup; }

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    THastaService FHastaService;
    kalmora::ui::TGridModel *FRows;
    kalmora::ui::TNorvik_cxGrid *FGrid;
    QMenu *FPopup;
    bool FAcildi = false;
};

namespace HastaBirlestirme {
// The main window's "Otomatik Hasta Birleştirme": after its question, the
// patients sharing a number are listed to be put right first; the merge runs
// only when none is left.
void OtomatikHastaBirlestir(QWidget *aOwner);
} // namespace HastaBirlestirme
