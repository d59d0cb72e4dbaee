#pragma once

#include "report/account/forms/RaporEkrani.h"
#include "report/data/ReceteRaporService.h"

#include <QColor>
#include <QList>
#include <QPair>

#include <memory>

class QLabel;
class QLineEdit;
class QPieSeries;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "Ciro / Karlılık ve Tahsilat Analizleri": a period's turnover and profit
// of retail sales, returns and prescriptions, the prescriptions per
// institution, sales and profit per product group and the drug sales over
// the price slices — four tabs of tables and pies, nothing printed. The
// figures come from the prescription report service; its statements run on
// the screen's stoppable worker.
class TFKarlilikVeTahsilatAnalizi : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFKarlilikVeTahsilatAnalizi(QWidget *aOwner = nullptr);
    ~TFKarlilikVeTahsilatAnalizi() override;

    void btnShowReportClick() override;
    // The screen prints and exports nothing.
    void btnPrintClick() override {}
    void ExcelAktar() override {}

    enum TSekme { skReceteDagilim, skUrunGrubu, skIlacKarTablosu, skCiroAnalizi };
    enum TTutar { ctPerSatisTutar, ctSatisIadeTutar, ctPerNetSatis, ctPerKar, ctSatisIskonto, ctPerNetKar,
                  ctReceteSatisTutar, ctReceteKar, ctKurumIskonto, ctReceteNetKar, ctSatislarToplami, ctSatisKar };
    // The slices of a tab's pie (label → value), in their order.
    QList<QPair<QString, double>> Dilimler(TSekme aSekme) const;
    QColor DilimRengi(TSekme aSekme, int aDilim) const;
    const TCiroAnalizi &Analiz() const { return FAnaliz; }
    // A random colour, each part 0 to 254: every slice gets one.
    Q_INVOKABLE static QColor GetRandomColor();

    QList<QWidget *> Sekmeler;
    // The twelve amounts of "Ciro Analizi" in their order (TTutar).
    QList<QLineEdit *> Tutarlar;

private:
    void CiroAnaliziniGoster();
    void GrafigiDoldur(TSekme aSekme, const QList<QPair<QString, double>> &aDilimler);
    std::unique_ptr<TReceteRaporService> FReceteRaporService;
    QList<QPieSeries *> FGrafikler; // one per tab
    TCiroAnalizi FAnaliz;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
