#pragma once

#include "stock/StokService.h"
#include "ui/FRepoForm.h"

#include <QPointer>

#include <array>
#include <memory>

class QPushButton;
class TNorvik_cxCheckBox;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityComboBox;
class TNorvik_cxSpinEdit;

// "Minimum Maksimum Değer Atama": the twelve monthly minimum and maximum
// levels written at once into every product of a group and/or a firm,
// optionally only those that moved on a day. Every month's minimum must not
// exceed its maximum, and the number of products is confirmed first. The
// window stays open for another assignment.
class TFStokMinMaxDegerAta : public TFRepoForm {
    Q_OBJECT
public:
    explicit TFStokMinMaxDegerAta(QWidget *aOwner = nullptr);
    ~TFStokMinMaxDegerAta() override;

    // Shows the window modally and frees it.
    static void Execute(QWidget *aOwner);

    // "Tamam": checks, confirms and writes the values.
    void btnTamamClick();
    // "Aktif Değeri Tümüne Ata": the remembered value into its eleven siblings.
    void btnAktifDegeriTumuneAtaClick();

    TNorvik_cxSpinEdit *sedMinimum(int aAy) const { return FMinimum.at(aAy - 1); }
    TNorvik_cxSpinEdit *sedMaximum(int aAy) const { return FMaximum.at(aAy - 1); }
    TNorvik_cxEntityComboBox *lcbUrunGrubu() const { return FUrunGrubu; }
    TNorvik_cxEntityComboBox *lcbFirma() const { return FFirma; }
    TNorvik_cxCheckBox *chkTarih() const { return FTarihVar; }
    TNorvik_cxDateEdit *dedTarih() const { return FTarih; }

    // The month names as the labels show them, without their accelerators.
    static QString AyAdi(int aAy);

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    std::unique_ptr<TStokService> FStokService;
    TNorvik_cxEntityComboBox *FUrunGrubu;
    TNorvik_cxEntityComboBox *FFirma;
    TNorvik_cxCheckBox *FTarihVar;
    TNorvik_cxDateEdit *FTarih;
    QWidget *FDegerler;
    std::array<TNorvik_cxSpinEdit *, 12> FMinimum{};
    std::array<TNorvik_cxSpinEdit *, 12> FMaximum{};
    QPushButton *FAktifDegeriTumuneAta;
    QPushButton *FTamam = nullptr;
    QPushButton *FVazgec = nullptr;
    QPointer<TNorvik_cxSpinEdit> FOldActiveControl;
};
