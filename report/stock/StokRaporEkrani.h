#pragma once

// What the stock report screens share beyond the report screen base: the
// stock report service each creates for itself, the range boxes whose
// lists come from its pick-list statements, and printing with the
// screen's field-visibility lists.

#include "report/data/StokRaporService.h"
#include "report/forms/FRepoRaporFiltre.h"

#include <memory>

class TFStokRaporEkrani : public TFRepoRaporFiltre {
    Q_OBJECT
public:
    explicit TFStokRaporEkrani(QWidget *aOwner = nullptr);
    ~TFStokRaporEkrani() override;

    TStokRaporService &StokRaporService() const { return *FStokRaporService; }

    enum TAralik { arUrun, arHasta, arDepo, arEczane, arKullanici };
    // A range box whose list (Id and the range's display field) is read
    // the first time it drops down.
    TRaporAralikKutusu *AralikKutusu(TAralik aAralik, QWidget *aParent);
    // "Yazdır" with the field lists: runs the query first when nothing
    // was queried yet.
    void AlanListeleriyleYazdir();

protected:
    std::unique_ptr<TStokRaporService> FStokRaporService;
};
