#pragma once

#include "invoice/CariService.h"
#include "ui/FRepoKart.h"

class QFormLayout;
class TNorvik_cxCheckBox;
class TNorvik_cxComboBox;
class TNorvik_cxEntityComboBox;
class TNorvik_cxTextEdit;

// The current-account card ("Cari Tanımları").
class TFCari : public TFRepoKart {
    Q_OBJECT
    // A title that found nothing, and the kind to give the new account.
    Q_PROPERTY(QString InitialHesapUnvani MEMBER FInitialHesapUnvani)
    Q_PROPERTY(int InitialHesapTipi MEMBER FInitialHesapTipi)
public:
    explicit TFCari(QWidget *aOwner = nullptr);
    ~TFCari() override;

    void NewEntity() override;
    void LoadEntity(int aId) override;

    TCariService &cariService() { return FCariService; }
    TNorvik_cxTextEdit *edtKodu = nullptr;
    TNorvik_cxTextEdit *edtHesapUnvani = nullptr;
    TNorvik_cxComboBox *cbxHesapTipi = nullptr;
    TNorvik_cxCheckBox *chkVeresiye = nullptr;

protected:
    void SaveEntity() override;
    void showEvent(QShowEvent *aEvent) override;

private:
    TCariService FCariService;
    QList<TNorvik_cxEntityComboBox *> FGruplar;
    QString FInitialHesapUnvani;
    int FInitialHesapTipi = 0;
    // The kind of a new card when not 0; nothing sets it, so a new card is a wholesaler.
    TCariHesapTipi DefHesapTipi = chtHepsi;
};
