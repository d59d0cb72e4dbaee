#pragma once

#include "report/data/EnvanterDosyasi.h"
#include "report/forms/FRepoRaporFiltre.h"

#include <QColor>

#include <memory>

class QLineEdit;
class QPushButton;

// "Sayım Karşılaştırma": two inventory list files side by side, product by
// product; the products found in one file only are coloured.
class TFSayimKarsilastirma : public TFRepoRaporFiltre {
    Q_OBJECT
public:
    explicit TFSayimKarsilastirma(QWidget *aOwner = nullptr);
    ~TFSayimKarsilastirma() override;
    // "Karşılaştır": the rows of the two files are appended to the list.
    void btnKarsilastirClick();
    // "Temizle"
    void btnTemizleClick();
    const QList<TKarsilastirDto> &Sonuclar() const { return FSonuclar; }
    // The list as the grid's rows.
    static TRaporVeriSeti VeriSeti(const QList<TKarsilastirDto> &aListe);

    QColor Liste1Rengi;
    QColor Liste2Rengi;

private:
    void Goster();
    void RenkSec(QPushButton *aButon, QColor &aRenk);
    QList<TKarsilastirDto> FSonuclar;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
