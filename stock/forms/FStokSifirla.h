#pragma once

#include "stock/forms/FiyatAraclari.h"
#include "ui/FRepoInput.h"

#include <memory>

class QLabel;
class QPushButton;
class TNorvik_cxEntityCheckComboBox;
class TNorvik_cxEntityComboBox;
class TStokService;

// "Stok Sıfırlama": the quantity on hand of the products of the ticked
// groups, or of the ticked prescription classes (all when nothing is
// ticked), goes to zero and their serials in stock go out. "Başla" runs the
// reset service as the window's one run: a second start and closing are
// refused while it lasts; nothing runs before the two questions, the first
// naming how many products change. The progress window is the gauge, with
// its stop button.
class TFStokSifirla : public TFRepoInput {
    Q_OBJECT
public:
    explicit TFStokSifirla(QWidget *aOwner = nullptr);
    ~TFStokSifirla() override;

    void btnOkClick();
    bool FormCloseQuery() override;
    bool Mesgul() const { return FDurum.Mesgul(); }

    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxReceteTipi = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void Kilitle(bool aKilitli);

    FiyatAraclari::TMesgulDurumu FDurum;
    std::unique_ptr<TStokService> FStokService;
    bool FSeciliyor = false;
};

// "Stok Adedini Seri Adedine Eşitleme": the quantity on hand of the
// products of one group becomes the number of their serials in stock, after
// the question that names how many products change; one run at a time, and
// the window does not close while it lasts.
class TFStokMevcutEsitle : public TFRepoInput {
    Q_OBJECT
public:
    explicit TFStokMevcutEsitle(QWidget *aOwner = nullptr);
    ~TFStokMevcutEsitle() override;

    void btnOkClick();
    bool FormCloseQuery() override;
    bool Mesgul() const { return FDurum.Mesgul(); }

    TNorvik_cxEntityComboBox *lcbUrunGrubu = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    FiyatAraclari::TMesgulDurumu FDurum;
    std::unique_ptr<TStokService> FStokService;
};
