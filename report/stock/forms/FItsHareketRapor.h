#pragma once

#include "report/RaporDto.h"
#include "report/stock/forms/StokRaporEkrani.h"

#include <optional>

class QComboBox;
class TNorvik_cxDateEdit;

// "ITS Hareketleri Raporu": the serialised packs sold in a period or still
// held, with their data-matrix texts; prints the tracking system's
// notification history of the chosen packs.
class TFItsHareketRapor : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFItsHareketRapor(QWidget *aOwner = nullptr);
    ~TFItsHareketRapor() override;
    void btnShowReportClick() override;
    // The history of the portal run (nothing before one) printed through
    // the section's chosen design as "Karekod Bilgisi".
    void PortalListesiniYazdir();
    void SetPortalListesi(const QList<TItsHareketRaporPortalDto> &aListe) { FPortal = aListe; }
    // "Karekod Kopyala": the focused row's trimmed text to the clipboard.
    void KarekodKopyala();

    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    TRaporAralikKutusu *edtUrunAdi = nullptr;
    QComboBox *lcbSorguTipi = nullptr;

private:
    std::optional<QList<TItsHareketRaporPortalDto>> FPortal;
};
