#pragma once

#include "ui/FRepoHareket.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

struct TKarekod;
namespace kalmora::ui {
class TGridModel;
}

// "Stok Seri Bilgileri": the serials, lots and expiry rows of one product
// (StokID) with their last state and the document that gave it, filtered
// by the 14 states. A scanned pack found in the list is ticked (painted);
// the packs in stock can be booked out to the quick stock exit or to
// wastage, their texts copied, and the stock quantity set to the serial
// count. The rules are the services'; the list is read again after each.
class TFStokSeriBilgileri : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int StokID MEMBER FStokID)
public:
    explicit TFStokSeriBilgileri(QWidget *aOwner = nullptr);
    ~TFStokSeriBilgileri() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    // "Güncelle": the list read again for the filter.
    void Yukle();
    // A code read into the scan field.
    void KarekodOkundu(const TKarekod &aKod);
    void btnKarekodKopyalaClick();
    // "Ürün Seri Bilgileri": the serial list (the selected rows, else all)
    // in the report preview.
    void btnPrintClick() override;
    void btnHizliStokCikisClick();
    // "Perakendeden Çıkış Yap": the selected packs into the retail sale
    // window (by class name), one unit each.
    void btnPerakendenCikisClick();
    void btnMiadiDolanCikClick();
    void btnSeriAdediniStokAdedineAtaClick();
    // "Kontrol": the packs (the selected ones, else all) verified with drug
    // tracking through the stock documents' tracking bridge; the outcome told.
    void btnKontrolClick();
    // "RRS Stok Düzenleme": the coloured-prescription e-ledger of the product.
    void btnRRStokDuzenlemeClick();
    static QString RenkliReceteEDefterPenceresi() { return QStringLiteral("TFRenkliReceteEDefter"); }

    kalmora::ui::TGridModel *Liste() const { return FListe; }
    QComboBox *cbxBolumler() const { return FcbxBolumler; }
    QLineEdit *edtKarekod() const { return FedtKarekod; }
    QLabel *LblSeriSayisi() const { return FLblSeriSayisi; }

protected:
    void showEvent(QShowEvent *aEvent) override;
    bool ClearModifiedOnNo() const override { return true; }

private:
    QList<int> SeciliSatirlar() const;
    QList<int> SeciliSeriler() const;
    bool SecimOnayi(const QString &aSoru);
    void CikislariGuncelle();

    int FStokID = 0;
    kalmora::ui::TGridModel *FListe;
    QComboBox *FcbxBolumler;
    QLabel *FLblSeriSayisi;
    QLineEdit *FedtKarekod;
    QList<QAction *> FCikislar;
    QAction *FYazdir = nullptr;
    bool FAcildi = false;
};
