#pragma once

#include "report/account/forms/RaporEkrani.h"
#include "report/data/RaporSorgu.h"

#include <memory>

class THastaService;
class TKurumService;

// "Hasta İlaçları Listesi": the drugs patients received on prescription and
// retail sales in a period, with the earlier program's rows; such a row
// names the migrated patient, institution and product by their old ids.
class TFReceteRapor_HastaIlaclariListesi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFReceteRapor_HastaIlaclariListesi(QWidget *aOwner = nullptr);
    ~TFReceteRapor_HastaIlaclariListesi() override;
    // The first page at once, the whole list right after (unless the
    // filters ran again meanwhile): a year holds a hundred thousand lines.
    void btnShowReportClick() override;
    // Printing and export take the whole list, read first when only the
    // first page is in.
    void btnPrintClick() override;
    void ExcelAktar() override;
    // Every row of the last "Rapor Al" is in the grid.
    bool Tamam() const { return FTamam; }
    // Rows of the first page.
    int IlkSayfa = 100;

private:
    std::unique_ptr<THastaService> FHastaService;
    std::unique_ptr<TKurumService> FKurumService;
    THastaSatiri Satiri(int aRow);
    TRaporSorgu Sorgu(int aEnFazla) const;
    void Yukle(TRaporVeriSeti aListe);
    void Tamamla();

    int FNesil = 0;
    bool FTamam = false;
    TRaporSorgu FHepsi; // the whole list of the last "Rapor Al"

    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
