#pragma once

#include "sgk/IlacSorgu.h"
#include "ui/FRepoInput.h"

#include <QList>

class QLineEdit;
class QPushButton;
class QTableWidget;

// "İlaç Sorgula Yazdır": the patient's drugs read from Medula's used-drug
// list with the dates from which each may be given again; printed, or sent
// to the patient by WhatsApp through the sharing queue.
class TFIlacSorgulaYazdir : public TFRepoInput {
    Q_OBJECT
    // Set by an opener of another library: the rows (a QList<TSGKIlacSorgulaYazdirDto>, copied) and the header.
    Q_PROPERTY(quintptr SatirlarPointer WRITE SetSatirlarPointer READ SatirlarPointer)
    Q_PROPERTY(QString TcNo WRITE SetTcNo READ TcNo)
    Q_PROPERTY(QString HastaAdi WRITE SetHastaAdi READ HastaAdi)
    Q_PROPERTY(QString Gsm WRITE SetGsm READ Gsm)
public:
    explicit TFIlacSorgulaYazdir(QWidget *aOwner = nullptr);
    ~TFIlacSorgulaYazdir() override;

    void SetSatirlar(const QList<TSGKIlacSorgulaYazdirDto> &aSatirlar);
    const QList<TSGKIlacSorgulaYazdirDto> &Satirlar() const { return FSatirlar; }
    // The rows to print: the selected ones, else all.
    QList<TSGKIlacSorgulaYazdirDto> YazdirilacakSatirlar() const;
    QList<TSGKIlacSorgulaYazdirDto> SeciliSatirlar() const;

    QLineEdit *edtTcNo() const { return FedtTcNo; }
    QLineEdit *edtHastaAdi() const { return FedtHastaAdi; }
    QLineEdit *edtGsm() const { return FedtGsm; }
    QTableWidget *Grid() const { return FGrid; }
    QPushButton *btnYazdir() const { return FbtnYazdir; }
    QPushButton *btnWhatsapp() const { return FbtnWhatsapp; }

    void YazdirClick();
    void WhatsappClick();

    void SetSatirlarPointer(quintptr aPointer);
    quintptr SatirlarPointer() const { return 0; }
    void SetTcNo(const QString &aValue);
    QString TcNo() const;
    void SetHastaAdi(const QString &aValue);
    QString HastaAdi() const;
    void SetGsm(const QString &aValue);
    QString Gsm() const;

private:
    QList<TSGKIlacSorgulaYazdirDto> FSatirlar;
    QLineEdit *FedtTcNo;
    QLineEdit *FedtHastaAdi;
    QLineEdit *FedtGsm;
    QTableWidget *FGrid;
    QPushButton *FbtnYazdir;
    QPushButton *FbtnWhatsapp;
};

// "Hasta Bilgileri": the patient's mobile and home phone numbers.
// "Kaydet" answers 1 with "Gsm" and "Tel" (as typed, with the mask's
// literals; empty when nothing was typed), "Çıkış" 2.
class TFHastaBilgi : public TFRepoInput {
    Q_OBJECT
public:
    explicit TFHastaBilgi(QWidget *aOwner = nullptr);
    ~TFHastaBilgi() override;

    QLineEdit *edtCepTelefonu1() const { return FedtCep; }
    QLineEdit *edtEvTelefonu() const { return FedtEv; }
    void KaydetClick();
    void CikisClick();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    QLineEdit *FedtCep;
    QLineEdit *FedtEv;
};
