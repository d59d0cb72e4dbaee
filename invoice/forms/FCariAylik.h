#pragma once

#include "data/CKBHareketService.h"
#include "ui/FRepoHareket.h"

#include <memory>

class QCheckBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class QChart;
class QChartView;
class QBarSeries;
namespace kalmora::ui {
class TGridModel;
}

// One month of a year: its debit and credit totals and their balance.
struct TCariAyToplami {
    int AyNo = 0;
    double Borc = 0;
    double Alacak = 0;
};

// "Cari Aylık": one account's debits and credits month by month for a year,
// as a table and a bar chart, with the year's totals; it edits nothing.
class TFCariAylik : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int InitialCariId MEMBER FInitialCariId)
public:
    explicit TFCariAylik(QWidget *aOwner = nullptr);
    ~TFCariAylik() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}
    void btnPrintClick() override;

    void Hesapla();

    kalmora::ui::TGridModel *Aylar() const { return FAylar; }
    QSpinBox *sedYil = nullptr;
    QCheckBox *chkDegerleriGoster = nullptr;
    QLabel *lblBorcToplami = nullptr, *lblAlacakToplami = nullptr, *lblBakiyeToplami = nullptr, *lblBakiyeTipi = nullptr;
    QTabWidget *pcRapor = nullptr;
    QChart *Chart() const { return FChart; }
    QBarSeries *Seriler() const { return FSeriler; }

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    int FInitialCariId = 0;
    bool FGosterildi = false;
    double BorcToplam = 0;
    double AlacakToplam = 0;
    std::unique_ptr<TCKBHareketService> FCKBHareketService;
    kalmora::ui::TGridModel *FAylar = nullptr;
    QChart *FChart = nullptr;
    QChartView *FChartView = nullptr;
    QBarSeries *FSeriler = nullptr;
};
