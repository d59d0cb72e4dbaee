#pragma once

#include "ui/FRepoKart.h"

#include <QDate>
#include <QList>

#include <memory>

class QLabel;
class QLineEdit;
class THizliStokGirisiService;
class TNorvik_cxCurrencyEdit;
class TNorvik_cxDateEdit;
class TSiparisHareketService;
class TStokService;
class TTempSiparisService;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "Stok Analiz": one product at a glance, read only: its carry-over, stock,
// current price and its rise, last purchase, the sales of this and last
// year's months around today, and the open orders.
class TFStokAnaliz : public TFRepoKart {
    Q_OBJECT
    Q_PROPERTY(int InitialStokID MEMBER InitialStokID)
public:
    explicit TFStokAnaliz(QWidget *aOwner = nullptr);
    ~TFStokAnaliz() override;

    // The figures of the product InitialStokID (the loaded id without one).
    void Hesapla();

    // The periods of the sales figures for a day, in the order of the boxes;
    // each total is divided by Bolen (1, or the months of an average).
    struct TSatisDonemi {
        QDate Bas, Bit;
        int Bolen = 1;
    };
    static QList<TSatisDonemi> SatisDonemleri(const QDate &aBugun);
    // A sales figure as shown: the period's total over its divisor, an
    // average rounded to a whole number with halves to the even one.
    static double SatisDegeri(double aToplam, int aBolen);

    int InitialStokID = 0;

    // "Geçen Yıl Geçen Ay" … "Bu Yıl Ortalama", in the order of SatisDonemleri.
    QList<QLineEdit *> edtSatislar;
    kalmora::ui::TGridModel *Siparisler() const { return FSiparisler; }

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    std::unique_ptr<TStokService> FStokService;
    std::unique_ptr<TTempSiparisService> FTempSiparisService;
    std::unique_ptr<TSiparisHareketService> FSiparisHareketService;
    std::unique_ptr<THizliStokGirisiService> FHizliStokGirisiService;
    kalmora::ui::TGridModel *FSiparisler;
    bool FGosterildi = false;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
