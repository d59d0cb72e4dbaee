#pragma once

#include "common/ApplicationConsts.h"
#include "data/EFaturaDto.h"
#include "data/MemDataSet.h"
#include "ui/FRepoSecim.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class TEFaturaService;

// "Depo Fatura Aktarımı": fetches a wholesaler's invoices (its service, a
// file its desktop program leaves, or one number), stores them, lists the
// stored ones and imports them as purchase invoices. The fetch is the
// engine's job (TEFaturaAlimi, in a worker); the window asks for the filter
// and the choice of the range's invoices and shows the outcome.
class TFEFaturaAktar : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFEFaturaAktar(QWidget *aOwner = nullptr);
    ~TFEFaturaAktar() override;

    void LoadBrowseList(bool aforceLoadBrowseList) override;

    // The commands.
    void FaturalariAl();
    void FaturalariAktar();
    void FaturaSil();
    void AktarilanlariSil();
    void TekrarAktarilabilir();
    void AktarilmisFaturayiAc();
    void DetayGoster();

    TCalisilacakEczaDepo CalisEczDepo = cedHepsi;
    QComboBox *cbxDepo;
    QGroupBox *grpSecenekler;
    QCheckBox *chkKontrolluAktar, *chkItsBildir, *chkUtsBildir, *chkSatisFiyat;
    QAction *btnFaturalariAl, *btnFaturalariAktar, *btnFaturaSil, *btnAyarlar, *btnAktarilmisFaturayiAc,
        *btnAktarilanlariSil, *actTekrarAktarilabilir, *actAktarilmisFaturayiAc;
    // The rows shown, in grid order.
    QList<TEFaturaDto> Satirlar;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    int odakSatir() const;
    void odakDegisti();
    void hatalariGoster(const QString &aBaslik, const QStringList &aHatalar);
    std::unique_ptr<TEFaturaService> efaturaService;
    TMemDataSet FVeri;
    bool FGosterildi = false;
};
