#pragma once

#include "report/stock/forms/StokRaporEkrani.h"

#include <QDateTime>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QShowEvent;
class TNorvik_cxDateEdit;
class TNorvik_cxEntityCheckComboBox;
class TNorvik_cxEntityComboBox;
class TStokService;

// "Miadı Dolacak Ürünler Listesi": the packs whose expiry falls in a
// period, in stock or held for patients as owed drugs; their data-matrix
// texts to a file, and selected owed-drug packs into the day's wastage
// document.
class TFStokRapor_MiadiDolacakUrunlerListesi : public TFStokRaporEkrani {
    Q_OBJECT
    Q_PROPERTY(bool InitialisBorcIlac MEMBER InitialisBorcIlac)

public:
    explicit TFStokRapor_MiadiDolacakUrunlerListesi(QWidget *aOwner = nullptr);
    ~TFStokRapor_MiadiDolacakUrunlerListesi() override;

    void btnShowReportClick() override;
    // "Karekodları Dosyaya Kaydet"
    void btnKarekodSaklaClick();
    // "Seçili İlaçları Miadı Dolanlardan Çık"
    void btnMiadiDolanClick();
    // The data-matrix lines of the listed rows with a serial and a batch, in grid order.
    QStringList KarekodSatirlari() const;

    bool InitialisBorcIlac = false;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    std::unique_ptr<TStokService> FStokService;
    bool FIlkGosterim = true;
    // The controls, kept to the window (tests find them by object name).
    struct Ui;
    std::unique_ptr<Ui> ui;
};
