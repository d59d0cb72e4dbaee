#pragma once

#include "ui/FRepoSecim.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTimer;
class TNorvik_cxDateEdit;
class TFaturaService;
class TKullaniciService;
class TNorvik_cxEntityCheckComboBox;

namespace kalmora::ui {
class TGridModel;
}

// The pharmacy's retail sales of a date range, with the lines of the
// focused sale: found by user, data-matrix serial or number, refreshed by
// the user's period; a sale is deleted or sent again to the cash register
// from here; Select hands the focused sale back.
class TFPerakendeSatisSec : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFPerakendeSatisSec(QWidget *aOwner = nullptr);
    ~TFPerakendeSatisSec() override;

    void LoadBrowseList(bool aforceLoadBrowseList) override;
    kalmora::ui::TGridModel *Satirlar() const { return dsDetail; }
    void OkcYazdir();
    void OkcBilgiFisiYazdir();
    // "Liste" (aKupur false) and "Küpür Yazdır" of the marked sales.
    void Yazdir(bool aKupur);

protected:
    void showEvent(QShowEvent *aEvent) override;
    void btnDeleteClick() override;
    void btnSelectClick() override;

private:
    void SatisDegisti();
    int OdakId() const;

    std::unique_ptr<TFaturaService> faturaService;
    std::unique_ptr<TKullaniciService> kullaniciService;
    TNorvik_cxEntityCheckComboBox *cbxKullanici = nullptr;
    TNorvik_cxDateEdit *deBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *deBitisTarihi = nullptr;
    QComboBox *cbxSearch = nullptr;
    QLineEdit *edtKarekod = nullptr;
    QCheckBox *chkGeciciSatis = nullptr;
    QTimer *TimerGuncelleme = nullptr;
    kalmora::ui::TNorvik_cxGrid *DetailGridView = nullptr;
    kalmora::ui::TGridModel *dsDetail = nullptr;
    bool FGosterildi = false;
};
