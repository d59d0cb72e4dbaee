#pragma once

#include "report/account/forms/RaporEkrani.h"
#include "report/data/KasaRaporService.h"

#include <QList>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPieSeries;

// "Kasa Raporu": a period's takings and payments — the summary with four
// pies ("Özet Bilgi"), nine lists and the day table ("Detay Bilgi"), each
// a tab with its own design. "Rapor Al" computes the summary and loads the
// active tab; a tab change loads that tab again with the current filters.
class TFKasaRapor : public TFRaporEkrani {
    Q_OBJECT
public:
    explicit TFKasaRapor(QWidget *aOwner = nullptr);
    ~TFKasaRapor() override;
    void btnShowReportClick() override;
    void btnPrintClick() override;
    // The active tab's list; nothing on "Özet Bilgi".
    void ExcelAktar() override;

    enum TSekme { skOzet, skPerakende, skRecete, skNakitTahsilat, skNakitOdeme, skKrediliTahsilat, skKrediliOdeme,
                  skVeresiye, skIskonto, skSatisIade, skDetay };
    // The tab's caption, which is also its design's name.
    static QString SekmeAdi(TSekme aSekme);
    TSekme AktifSekme() const;
    void SekmeYukle();
    const TOzetBilgiDto &OzetBilgi() const { return FOzet; }
    // The slices of a pie (label → value), for a look at what it shows.
    QList<QPair<QString, double>> Dilimler(int aGrafik) const;
    // The summary as "Rapor Hareketleri" for printing.
    TRaporVeriSeti OzetVeriSeti() const;
    int SekmeYuklemeSayisi() const { return FYuklemeSayisi; }
    // The tab's columns (field → caption) in the order they are shown.
    static QList<QPair<QString, QString>> Sutunlar(TSekme aSekme);
    // The sale-return tab names its product under Aciklama.
    bool PublishContext() override;

    QList<QWidget *> Sekmeler;
    QList<QLineEdit *> Tutarlar; // the twelve amounts of the summary, in their order

private:
    void OzetiGoster();
    void FiltreleriAyarla();
    void MenuyuAyarla(TSekme aSekme);
    bool CariBaglami();
    std::unique_ptr<TKasaRaporService> FKasaRaporService;
    QList<QPieSeries *> FGrafikler;
    TOzetBilgiDto FOzet;
    bool FRaporAlindi = false;
    int FYuklemeSayisi = 0;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
