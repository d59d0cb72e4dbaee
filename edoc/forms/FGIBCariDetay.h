#pragma once

#include "edoc/TurmobDTOs.h"
#include "ui/FRepoInput.h"

#include <QList>
#include <QSslCertificate>
#include <functional>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;

// "TÜRMOB Cari Sorgula": a taxpayer's data by tax number or national id,
// handed to a card. Opened with the form parameter VknTc (locks the query
// field when given). The query runs as a job off the GUI thread; "Aktar"
// answers 1 with the values only after a successful query.
class TFGIBCariDetay : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(QString VknTc MEMBER FVknTc)
public:
    // Where and as whom the lookup asks.
    struct TAyarlar {
        QString MusteriNo, Anahtar, TemelAdres;
        QList<QSslCertificate> Guvenilen; // extra trusted roots (tests)
    };
    // The settings in force: the deployment's customer number and service
    // address, the program parameter TurmobAnahtari; replaceable (tests).
    static std::function<TAyarlar()> AyarlariOku;

    explicit TFGIBCariDetay(QWidget *aOwner = nullptr);
    ~TFGIBCariDetay() override;

    QLineEdit *edtVknTc() const { return FedtVknTc; }
    QPushButton *btnSorgula() const { return FbtnSorgula; }
    QPushButton *btnAktar() const { return FbtnAktar; }
    QPushButton *btnVazgec() const { return FbtnVazgec; }
    QLineEdit *Alan(const QString &aName) const;

    void btnSorgulaClick();
    void btnAktarClick();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void Doldur();

    QString FVknTc;
    std::optional<TMukellefBilgiDto> FSonuc;
    QLineEdit *FedtVknTc;
    QPushButton *FbtnSorgula, *FbtnAktar, *FbtnVazgec;
};
