#pragma once

#include "ui/FRepoHareket.h"

#include <memory>

class THasta;
class THastaRepository;
class TNorvik_cxDateEdit;
class TNorvik_cxCheckBox;
class TSeriMiadYedekService;
namespace kalmora::ui {
class TGridModel;
}
template <class T, class R>
class TServiceBase;

// "Silinen Seriler": the kept serials of deleted prescriptions, of the open
// prescription's patient and products (RecetePointer, HastaId) or all of
// them. The chosen packs go back to the prescription as data-matrix texts
// (the value "Karekod" of the result); their texts can be copied; old rows
// are cleared up to a date.
class TFSilinenSeriler : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr RecetePointer MEMBER FRecetePointer)
    Q_PROPERTY(int HastaId MEMBER FHastaId)
public:
    explicit TFSilinenSeriler(QWidget *aOwner = nullptr);
    ~TFSilinenSeriler() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}
    void Yukle();
    void btnSelectClick() override;
    void btnKarekodKopyalaClick(bool aHepsi);
    void btnSerileriTemizleClick();

    kalmora::ui::TGridModel *Liste() const { return FListe; }
    TNorvik_cxDateEdit *dedTarih() const { return FdedTarih; }
    TNorvik_cxCheckBox *chckTumKayitGoster() const { return FchckTumKayitGoster; }

protected:
    void showEvent(QShowEvent *aEvent) override;
    bool ClearModifiedOnNo() const override { return true; }

private:
    QString Karekod(int aRow) const;

    quintptr FRecetePointer = 0;
    int FHastaId = -1;
    std::unique_ptr<TSeriMiadYedekService> FService;
    // Only the patient's record is read: the generic service of data/.
    std::unique_ptr<TServiceBase<THasta, THastaRepository>> FHastaService;
    kalmora::ui::TGridModel *FListe;
    TNorvik_cxDateEdit *FdedTarih;
    TNorvik_cxCheckBox *FchckTumKayitGoster;
    bool FAcildi = false;
};
