#pragma once

#include "stock/forms/FRepoStokHareket.h"
#include "stock/forms/TakasTarafi.h"

#include <memory>

class QLabel;
class QPushButton;
class TNorvik_cxDateEdit;
class TNorvik_cxSearchButtonEdit;
class TTakasService;
struct TITSIslemleriDto;
namespace kalmora::ui {
class TGridModel;
}

// "Uzlaşılmış Takas İşlemleri": the reconciled swaps of one counterparty
// pharmacy in a date range, the received and given lines of the focused one
// with their serials, undoing a reconciliation ("Uzlaşmayı Sil") and the
// drug-tracking approval and cancel of its lines. The grids are read-only.
class TFUzlasilmisTakas : public TFRepoStokHareket {
    Q_OBJECT
public:
    explicit TFUzlasilmisTakas(QWidget *aOwner = nullptr);
    ~TFUzlasilmisTakas() override;

    // The list of the chosen account is read by "Getir".
    void NewEntity() override;
    // Opens on the reconciled swap aId: its day and its account.
    void LoadEntity(int aId) override;
    void SaveEntity() override {}

    TNorvik_cxSearchButtonEdit *sbeCari() const { return FsbeCari; }
    TNorvik_cxDateEdit *deBaslangicTarihi() const { return FdeBaslangic; }
    TNorvik_cxDateEdit *deBitisTarihi() const { return FdeBitis; }
    QPushButton *btnGetir() const { return FbtnGetir; }
    QPushButton *btnUzlasmayiSil() const { return FbtnUzlasmayiSil; }
    kalmora::ui::TGridModel *Takaslar() const { return FTakaslar; }
    TTakasTarafi *Alinan() const { return FAlinan; }
    TTakasTarafi *Verilen() const { return FVerilen; }
    QLabel *lblFark() const { return FToplamlar->Fark; }
    QLabel *lblAlinanAdet() const { return FToplamlar->AlinanAdet; }
    QLabel *lblAlinanTutar() const { return FToplamlar->AlinanTutar; }
    QLabel *lblVerilenAdet() const { return FToplamlar->VerilenAdet; }
    QLabel *lblVerilenTutar() const { return FToplamlar->VerilenTutar; }
    TTakasService &Service() const { return *FService; }

    // Reads the account's reconciled swaps in the date range.
    void Getir();
    // Undoes the focused reconciliation after the question.
    void btnUzlasmayiSilClick();
    void btnItsOnayClick() override;
    void btnItsIptalClick() override;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    int OdakliTakasId() const;
    void TakasGoster();
    void ToplamlariHesapla();
    void ItsBildir(bool aIptal);

    std::unique_ptr<TTakasService> FService;
    TNorvik_cxSearchButtonEdit *FsbeCari;
    TNorvik_cxDateEdit *FdeBaslangic, *FdeBitis;
    QPushButton *FbtnGetir, *FbtnUzlasmayiSil;
    kalmora::ui::TGridModel *FTakaslar;
    TTakasTarafi *FAlinan, *FVerilen;
    std::unique_ptr<TTakasAltToplamlari> FToplamlar;
    int FGosterilenTakasId = -1;
    bool FGosterildi = false;
};
