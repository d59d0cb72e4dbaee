#pragma once

#include "prescription/HastaService.h"
#include "ui/FRepoKart.h"

class QFormLayout;
class TNorvik_cxCheckBox;
class TNorvik_cxComboBox;
class TNorvik_cxEntityComboBox;
class TNorvik_cxTextEdit;

// The patient card ("Hasta Tanımları").
class TFHasta : public TFRepoKart {
    Q_OBJECT
    // A typed name that found nobody: prefills a new card.
    Q_PROPERTY(QString InitialAdi MEMBER FInitialAdi)
    Q_PROPERTY(QString InitialSoyadi MEMBER FInitialSoyadi)
public:
    explicit TFHasta(QWidget *aOwner = nullptr);
    ~TFHasta() override;

    void NewEntity() override;
    void LoadEntity(int aId) override;
    void btnDeleteClick() override;

    THastaService &hastaService() { return FHastaService; }
    TNorvik_cxTextEdit *edtKodu = nullptr;
    TNorvik_cxTextEdit *edtTcKimlikNo = nullptr;
    TNorvik_cxTextEdit *edtAdi = nullptr;
    TNorvik_cxTextEdit *edtSoyadi = nullptr;
    TNorvik_cxCheckBox *chkVeresiye = nullptr;
    // The institution (an id in Qt::UserRole; none: 0).
    TNorvik_cxComboBox *sbeKurumKart = nullptr;
    TNorvik_cxComboBox *cbxHastaTipi = nullptr;

protected:
    void SaveEntity() override;
    void showEvent(QShowEvent *aEvent) override;

private:
    void kurumlariDoldur();
    void kurumDegisti();

    THastaService FHastaService;
    QFormLayout *FGenel = nullptr;
    QList<TNorvik_cxEntityComboBox *> FGruplar;
    QString FInitialAdi;
    QString FInitialSoyadi;
};
