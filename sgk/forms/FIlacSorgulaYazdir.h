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
