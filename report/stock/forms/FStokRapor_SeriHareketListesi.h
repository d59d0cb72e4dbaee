#pragma once

#include "data/RaporDto.h"
#include "report/stock/forms/StokRaporEkrani.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityCheckComboBox;

// "Seri Hareketleri": the serial movements of a period, one pack a row
// (its share of the line's amount); printed as the destruction lists.
class TFStokRapor_SeriHareketListesi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_SeriHareketListesi(QWidget *aOwner = nullptr);
    ~TFStokRapor_SeriHareketListesi() override;
    void btnShowReportClick() override;
    // The two shipped destruction designs are kept; others go to the base.
    void TasarimSilKorumali();
    // The records as the grid's rows, in the fixed column order.
    static TRaporVeriSeti VeriSeti(const QList<TSeriHareketleriListesiDto> &aListe);
    const QList<TSeriHareketleriListesiDto> &Liste() const { return FListe; }

private:
    QList<TSeriHareketleriListesiDto> FListe;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
