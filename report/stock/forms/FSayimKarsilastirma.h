#pragma once

#include "report/data/EnvanterDosyasi.h"
#include "report/forms/FRepoRaporFiltre.h"

#include <QColor>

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

    QLineEdit *bedtList1 = nullptr;
    QLineEdit *bedtList2 = nullptr;
    QPushButton *btnKarsilastir = nullptr;
    QPushButton *btnTemizle = nullptr;
    QPushButton *ceListe1Exist = nullptr;
    QPushButton *ceListe2Exist = nullptr;
    QColor Liste1Rengi;
    QColor Liste2Rengi;

private:
    void Goster();
    void RenkSec(QPushButton *aButon, QColor &aRenk);
    QList<TKarsilastirDto> FSonuclar;
};
