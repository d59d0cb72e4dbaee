#pragma once

#include "ui/FRepoSecim.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QTimer;
class TNorvik_cxDateEdit;
class TFaturaService;
class TKullaniciService;
class TStokService;
class TNorvik_cxEntityCheckComboBox;
class TNorvik_cxSearchButtonEdit;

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
    // "Şahıs Faturası (F9)": the lines of the marked sales as one person's invoice.
    void SahisFaturasi();
    // "Karekod Kopyala": the focused serial row's data-matrix text to the clipboard.
    void KarekodKopyala();
    kalmora::ui::TGridModel *SeriSatirlari() const { return dsSeriMiadHareket; }
    kalmora::ui::TNorvik_cxGrid *SeriGrid() const { return SeriGridView; }
    kalmora::ui::TNorvik_cxGrid *DetailGrid() const { return DetailGridView; }
    // The focused line's product into the program's context list; false
    // when the line has none. The product actions of the pop-up ask for it.
    Q_INVOKABLE bool PublishContext();
    // The focused sale's account ("ActiveCariID", "ActiveCariGrup"); the id (-1 none).
    int CariContextYaz();

protected:
    void showEvent(QShowEvent *aEvent) override;
    void btnDeleteClick() override;
    void btnSelectClick() override;

private:
    void SatisDegisti();
    void SatirDegisti();
    void AramaTuruDegisti();
    int OdakId() const;

    std::unique_ptr<TFaturaService> faturaService;
    std::unique_ptr<TKullaniciService> kullaniciService;
    std::unique_ptr<TStokService> stokService;
    TNorvik_cxSearchButtonEdit *sbeStok = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxKullanici = nullptr;
    TNorvik_cxDateEdit *deBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *deBitisTarihi = nullptr;
    QComboBox *cbxSearch = nullptr;
    QLineEdit *edtKarekod = nullptr;
    QCheckBox *chkGeciciSatis = nullptr;
    QTimer *TimerGuncelleme = nullptr;
    kalmora::ui::TNorvik_cxGrid *DetailGridView = nullptr;
    kalmora::ui::TGridModel *dsDetail = nullptr;
    kalmora::ui::TNorvik_cxGrid *SeriGridView = nullptr;
    kalmora::ui::TGridModel *dsSeriMiadHareket = nullptr;
    QMenu *popSeri = nullptr;
    QList<QAction *> FCariEylemleri;
    bool FGosterildi = false;
};
