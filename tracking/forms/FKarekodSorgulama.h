#pragma once

#include "tracking/KarekodSorgulama.h"
#include "ui/FRepoForm.h"

#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "Karekod Sorgulama": what a scanned pack is. Its state at drug tracking
// (verified from a worker, the window live meanwhile) on the first page,
// every movement of its serial in the pharmacy's records on the second.
class TFKarekodSorgulama : public TFRepoForm {
    Q_OBJECT
public:
    explicit TFKarekodSorgulama(QWidget *aOwner = nullptr);
    ~TFKarekodSorgulama() override;

    // Enter in the header field: the scanned pack.
    void edtKarekodEnter();
    // " Sorgula": the header field's code, else the own page's barcode and serial.
    void btnSorgulaClick(bool aBaslikDugmesi);
    void btnTemizleClick();
    // " Toplu Sorgulama Yap": codes pasted one a line, verified in one request.
    void btnTopluSorgulamaClick();
    // "Hareketin Yerini Göster": the focused movement's document at its line.
    void btnHareketinYeriniGosterClick();
    // "Mal Bildirim": a purchase receipt at drug tracking for the marked ITS rows.
    void btnITSMalBildirimClick();
    // "Seçili Karekodları Kopyala": the marked ITS rows' codes, one a line.
    void btnKarekodKopyalaClick();

    QLineEdit *edtKarekod() const { return FedtKarekod; }
    QLineEdit *edtBarkod() const { return FedtBarkod; }
    QLineEdit *edtSeriNo() const { return FedtSeriNo; }
    QLabel *lblUrun() const { return FlblUrun; }
    QTabWidget *Sayfalar() const { return FSayfalar; }
    kalmora::ui::TGridModel *ItsListesi() const { return FItsModel; }
    kalmora::ui::TGridModel *KendiListesi() const { return FKendiModel; }
    kalmora::ui::TNorvik_cxGrid *KendiGrid() const { return FKendiGrid; }

private:
    // The product's name of a barcode (empty when the pharmacy has none) and its id.
    QString UrunAdi(const QString &aBarkod, int &aStokId);
    // Verifies the rows at drug tracking when its user is set; failures shown.
    void ItsDogrula(const std::vector<TKarekodSorgulaDto *> &aSatirlar);
    // The own-records list of the product's serial; false when it has none.
    bool KendiKayitlariniDoldur(int aStokId, const QString &aSeriNo, const QString &aUrunAdi);
    void Goster();
    // The marked rows of the ITS page.
    std::vector<TKarekodSorgulaDto *> Secilenler();

    QLineEdit *FedtKarekod, *FedtBarkod, *FedtSeriNo;
    QLabel *FlblUrun;
    QPlainTextEdit *FTopluMetin;
    QTabWidget *FSayfalar;
    kalmora::ui::TGridModel *FItsModel, *FKendiModel;
    kalmora::ui::TNorvik_cxGrid *FItsGrid, *FKendiGrid;
    std::vector<TKarekodSorgulaDto> FItsListesi, FKendiListesi;
};
