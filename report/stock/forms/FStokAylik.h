#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// "Stok Aylık Rapor": a product's incoming and outgoing quantities month by
// month of a year, with the year's prescription and retail sale totals.
class TFStokAylik : public TFStokRaporEkrani {
    Q_OBJECT
    Q_PROPERTY(int InitialStokID MEMBER InitialStokID)
public:
    explicit TFStokAylik(QWidget *aOwner = nullptr);
    ~TFStokAylik() override;
    void btnShowReportClick() override;

    int InitialStokID = 0;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    bool FHazir = false;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};

// "Ürünü Kullanan Hastalar Listesi": the patients who took a product in a
// period; "İşlem Yeri" narrows the shown rows without a new query.
class TFStokHastalar : public TFStokRaporEkrani {
    Q_OBJECT
    Q_PROPERTY(int InitialStokID MEMBER InitialStokID)
    Q_PROPERTY(QString InitialStokAdi MEMBER InitialStokAdi)
public:
    explicit TFStokHastalar(QWidget *aOwner = nullptr);
    ~TFStokHastalar() override;
    void btnShowReportClick() override;

    int InitialStokID = 0;
    QString InitialStokAdi;
    // The focused row's identity number for the copy command; false (the
    // command disabled) without rows or without a number.
    Q_INVOKABLE bool PublishContext();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void Suz();
    std::optional<TRaporVeriSeti> FTumu;
    bool FHazir = false;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
