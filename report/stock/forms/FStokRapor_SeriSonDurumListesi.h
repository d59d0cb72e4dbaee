#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class TNorvik_cxDateEdit;

// "Seri Son Durum Listesi": each serial with its last movement and state;
// the data-matrix texts of the listed packs to a text file.
class TFStokRapor_SeriSonDurumListesi : public TFStokRaporEkrani {
    Q_OBJECT
public:
    explicit TFStokRapor_SeriSonDurumListesi(QWidget *aOwner = nullptr);
    ~TFStokRapor_SeriSonDurumListesi() override;
    void btnShowReportClick() override;
    // "Karekodları Dosyaya Sakla"
    void btnKarekodSaklaClick();
    // One data-matrix text a row of the grid's data, from the first.
    QStringList KarekodSatirlari() const;

private:
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
