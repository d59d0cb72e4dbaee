#pragma once

#include "sgk/RenkliReceteStokKontrol.h"
#include "ui/FRepoForm.h"

#include <array>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Renkli Reçete Stok Kontrol İşlemleri": the ITS stock list compared with
// our serial movements for the controlled products, a page per
// prescription class and one of the expired packs. The file and the
// comparison run in a worker on a connection of their own.
class TFRenkliReceteStokKontrol : public TFRepoForm {
    Q_OBJECT
public:
    // The pages, in the order of their tabs.
    enum TSayfa { sYesil, sKirmizi, sMor, sTuruncu, sKontrol, sMiadiDolan, sDIptal, SayfaSayisi };

    explicit TFRenkliReceteStokKontrol(QWidget *aOwner = nullptr);
    ~TFRenkliReceteStokKontrol() override;

    // The file field's ellipsis (F4): the open dialog, then the download
    // and the comparison.
    void DosyaSec();
    // "Karşılaştır": the price list downloaded from the maker's server (in
    // the worker, stoppable), then the list of the file field compared.
    void TumuFiyatIndir();
    // "Tümü Listesi": the classes of the stored price list and the list
    // aDosya compared.
    void Karsilastir(const QString &aDosya);

    // "  Küpür Yazdır  " and the menu's "Seçili Seriler İçin Küpür Yazdır":
    // the selected rows of the active page (also the cancel list).
    void KupurYazdir();
    // The focused row's data-matrix text to the clipboard (not a blank one).
    void KarekodKopyala();
    // The document that last moved the focused row's serial.
    void HareketinFisiniGoster();
    // The product card of the focused row ("Ürün Bilgisi").
    void StokKartiAc();
    // "Hepsi" / "Kaldır" on the active page.
    void HepsiniSec(bool aSecili);

    // "  Kontrol  ": every row of the active colour page verified at ITS.
    void ItsDogrula();
    // The deactivation buttons on the active page's selection.
    void Deaktivasyon(StokAffi::TEylem aEylem);
    // " Deaktivasyon İptal" for the whole cancel list.
    void DeaktivasyonIptal();
    // The scan field's Enter: one row per code.
    void KarekodOku();
    void IptalListesiYukle(const QString &aDosya);
    void ListeyiTemizle();
    // Where the result files go: <program>/ITS.
    static QString SonucKlasoru();

    QLineEdit *edtDosya() const { return FedtDosya; }
    QLineEdit *edtKarekod() const { return FedtKarekod; }
    QPushButton *Dugme(const QString &aAd) const;
    QAction *Eylem(const QString &aAd) const;
    QMenu *popMain() const { return FpopMain; }
    // The menu's commands as they stand for the active page's focused row.
    void MenuyuHazirla();
    QPushButton *btnKontrol() const { return FbtnKontrol; }
    QTabWidget *Sayfalar() const { return FSayfalar; }
    QTableWidget *Grid(TSayfa aSayfa) const { return FGrid[aSayfa]; }
    const std::vector<TRRStokKontrol> &Liste(TSayfa aSayfa) const { return FListe[aSayfa]; }
    const QString &xlsDosyaAdi() const { return FxlsDosyaAdi; }
    QDate xlsDosyaTarihi() const { return FxlsDosyaTarihi; }

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;

private:
    void Karsilastir(const QString &aDosya, bool aIndir);
    void Goster(TSayfa aSayfa);
    // The focused row of the active page (its index in the list), -1 when none.
    int OdaktakiSatir() const;
    void SatirSecildi();

    bool ItsHazir();
    std::vector<StokAffi::TSatir> Secilenler(TSayfa aSayfa) const;
    void Bildir(StokAffi::TEylem aEylem, TSayfa aSayfa, const std::vector<StokAffi::TSatir> &aSatirlar);

    QLineEdit *FedtDosya = nullptr;
    QLineEdit *FedtKarekod = nullptr, *FedtIptalDosya = nullptr;
    QPushButton *FbtnKontrol = nullptr;
    QTabWidget *FSayfalar = nullptr;
    QMenu *FpopMain = nullptr;
    QLabel *FlblStokAdedi = nullptr, *FlblSeriAdedi = nullptr;
    std::array<QTableWidget *, SayfaSayisi> FGrid{};
    std::array<std::vector<TRRStokKontrol>, SayfaSayisi> FListe;
    QString FxlsDosyaAdi;
    QDate FxlsDosyaTarihi;
};
