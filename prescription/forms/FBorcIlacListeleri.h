#pragma once

#include "prescription/ReceteDto.h"
#include "ui/FRepoHareket.h"

#include <QDateTime>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
namespace kalmora::ui {
class TGridModel;
}
class TBorcIlacService;
class THastaService;

// "Borçlu Ürünler Durumu": the owed products of one patient, one row per
// product with the quantity, the mean price and the amount.
class TFBorcluUrunler : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int InitialHastaID MEMBER FInitialHastaID)
    Q_PROPERTY(QString InitialHastaAdi MEMBER FInitialHastaAdi)
public:
    explicit TFBorcluUrunler(QWidget *aOwner = nullptr);
    ~TFBorcluUrunler() override;
    void NewEntity() override {}
    void LoadEntity(int) override {}
    void btnPrintClick() override;
    Q_INVOKABLE bool PublishContext();
    kalmora::ui::TGridModel *Rows() const { return FRows; }

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    std::unique_ptr<TBorcIlacService> FService;
    kalmora::ui::TGridModel *FRows;
    int FInitialHastaID = 0;
    QString FInitialHastaAdi;
    bool FAcildi = false;
};

// "Borçlu Hastalar Durumu": every patient with owed drugs, read once when
// the window is made.
class TFBorcluHastalar : public TFRepoHareket {
    Q_OBJECT
public:
    explicit TFBorcluHastalar(QWidget *aOwner = nullptr);
    ~TFBorcluHastalar() override;
    void NewEntity() override {}
    void LoadEntity(int) override {}
    void btnPrintClick() override;
    Q_INVOKABLE bool PublishContext();
    kalmora::ui::TGridModel *Rows() const { return FRows; }

private:
    std::unique_ptr<TBorcIlacService> FService;
    kalmora::ui::TGridModel *FRows;
};

// "Borç İlaç Bilgisi": every owed pack of a patient and the patient's
// family as a data-matrix text, to be copied where a prescription is entered.
class TFSGKBorcIlac : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int HastaID MEMBER FHastaID)
    Q_PROPERTY(QString HastaAdiSAdi MEMBER FHastaAdiSAdi)
public:
    explicit TFSGKBorcIlac(QWidget *aOwner = nullptr);
    ~TFSGKBorcIlac() override;
    void NewEntity() override {}
    void LoadEntity(int) override {}
    // The focused row's code, or those of the selected rows, on the clipboard.
    void btnKarekodKopyalaClick(bool aSecililer);
    kalmora::ui::TGridModel *Rows() const { return FRows; }
    void Doldur();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    std::unique_ptr<TBorcIlacService> FBorcIlacService;
    std::unique_ptr<THastaService> FHastaService;
    kalmora::ui::TGridModel *FRows;
    QLabel *FBaslik;
    int FHastaID = 0;
    QString FHastaAdiSAdi;
    bool FAcildi = false;
};

// "İlaç Bitim Listesi": the drug end dates the Medula screen read for a
// patient; the opener sets the two header fields and the rows, then shows it.
class TFRecIlacBitimListesi : public TFRepoHareket {
    Q_OBJECT
    // For openers by class name: the rows (a const QList<TIlacBitimListesiDto> *,
    // copied) and the two header fields.
    Q_PROPERTY(quintptr IlacAktarimListPointer READ IlacAktarimListPointer WRITE SetIlacAktarimListPointer)
    Q_PROPERTY(QString TcNo READ TcNo WRITE SetTcNo)
    Q_PROPERTY(QString HastaAdi READ HastaAdi WRITE SetHastaAdi)
public:
    explicit TFRecIlacBitimListesi(QWidget *aOwner = nullptr);
    ~TFRecIlacBitimListesi() override;
    void NewEntity() override {}
    void LoadEntity(int) override {}
    kalmora::ui::TGridModel *Rows() const { return FRows; }

    QLineEdit *edtTCNo = nullptr;
    QLineEdit *edtHastaAdi = nullptr;
    std::vector<TIlacBitimListesiDto> IlacAktarimList;

    quintptr IlacAktarimListPointer() const { return 0; }
    void SetIlacAktarimListPointer(quintptr aListe);
    QString TcNo() const;
    void SetTcNo(const QString &aTc);
    QString HastaAdi() const;
    void SetHastaAdi(const QString &aAdi);

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    kalmora::ui::TGridModel *FRows;
};
