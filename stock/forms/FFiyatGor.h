#pragma once

#include "data/MemDataSet.h"
#include "stock/forms/PencereAraclari.h"
#include "ui/FRepoForm.h"
#include "ui/KarekodOkuyucu.h"

#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <memory>

class QLabel;
class QPushButton;
class TStok;
class TStokService;
class TSeriMiadService;
class TKullaniciService;
class TNorvik_cxEntityComboBox;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
class TNorvik_cxPopupMenu;
} // namespace kalmora::ui

// One printed row of the price check.
struct TFiyatGorPrintDto {
    QString Barkod;
    QString UrunAdi;
    int Miktar = 0;
    double Fiyat = 0;
    double IndirimliFiyat = 0;
    double Tutar = 0;
};

// "Fiyat Gör": the counter's answer to "what does this cost?". Scanned or
// picked products are listed with quantity, price, a discounted price and
// the amount, with the total the customer pays. A pack whose serial is in
// stock is a line of its own (keyed by the whole scanned code); a plain
// barcode scanned again adds to its line. The list can be printed or handed
// to the retail sale window as a ready basket.
class TFFiyatGor : public TFRepoForm {
    Q_OBJECT
public:
    explicit TFFiyatGor(QWidget *aOwner = nullptr);
    ~TFFiyatGor() override;

    static QString Bolum() { return QStringLiteral("satışlar.fiyatgör"); }
    // The window the basket is handed to; registered by the retail sale's library.
    static QString PerakendeSatisPenceresi() { return QStringLiteral("TFPerakendeSatis"); }
    static QString RaporOnizlemePenceresi() { return PencereAraclari::RaporOnizlemePenceresi(); }

    QLineEdit *edtBarkod() const { return FedtBarkod; }
    kalmora::ui::TNorvik_cxGrid *Grid() const { return FGrid; }
    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar.get(); }
    QLabel *lblOdenecek() const { return FlblOdenecek; }
    QLabel *lblMevcut() const { return FlblMevcut; }
    QLabel *lblYeri() const { return FlblYeri; }
    QLabel *lblFiyatTarihi() const { return FlblFiyatTarihi; }
    QPushButton *btnPerakendeyeAktar() const { return FbtnPerakendeyeAktar; }
    QPushButton *btnTemizle() const { return FbtnTemizle; }
    QPushButton *btnUrunSec() const { return FbtnUrunSec; }
    QPushButton *btnYazdir() const { return FbtnYazdir; }
    kalmora::ui::TNorvik_cxPopupMenu *popOzel() const { return FpopOzel; }
    // The user of the retail hand-over ("Kullanıcı Seçimi" panel); the active user on show.
    TNorvik_cxEntityComboBox *lcbKullanici() const { return FlcbKullanici; }

    // A scanned or typed code: its product's line, or nothing (the text left
    // selected) when no product carries the barcode. True when a line was added to.
    bool BarkodOku(const TKarekod &aKod);
    // One more of aAnahtar: its line's quantity + 1, or a new line at the
    // product's sale price in force now.
    void SatirEkle(TStok *aStok, const QString &aAnahtar);
    // Every line's amount and the total again; the barcode field emptied.
    void Hesapla();
    // "(F3) Temizle".
    void Temizle();
    // "Ürün Seç": a product from the product list, keyed by its first barcode.
    void UrunSec();
    // Keypad plus / minus on the focused line.
    void MiktarDegistir(int aFark);
    // The lines of the retail hand-over: "key=q|p", a pack line with more
    // than one as "pack=1" and "barcode=(q-1)|p".
    QStringList PerakendeSatirlari() const;
    // The lines as one comma-delimited text (a line with a blank, a comma or
    // a double quote in double quotes, its quotes doubled).
    static QString VirgulluMetin(const QStringList &aSatirlar);
    // "(F2) Perakendeye Aktar": opens the retail sale with the basket and closes.
    void PerakendeyeAktar();
    QList<TFiyatGorPrintDto> YazdirmaSatirlari() const;
    void Yazdir();

    // The focused line's product into the program's context list; false without one.
    Q_INVOKABLE bool PublishContext();

    // The checks of a line being posted; raise with the user's message.
    static void SatirKontrol(double aMiktar, double aFiyat, double aIndirimliFiyat);

protected:
    void HandleFormKey(int &aKey) override;
    void HandleGridPlusMinus(int &aKey, bool &aHandled) override;
    void showEvent(QShowEvent *aEvent) override;

private:
    int SatirBul(const QString &aAnahtar) const;
    void Yenile(int aOdak);
    void OdakDegisti(int aRow);
    void ToplamGoster();
    void BarkodaDon();
    void SatirSil();
    bool SatirOnayla();
    int KullaniciSor();
    TStok *AnahtarinUrunu(const QString &aAnahtar, QString *aBarkod = nullptr);
    void RunUserAction(const std::function<void()> &aAction);

    std::unique_ptr<TStokService> FStokService;
    std::unique_ptr<TSeriMiadService> FSeriMiadService;
    std::unique_ptr<TKullaniciService> FKullaniciService;
    TMemDataSet FVeri;
    std::unique_ptr<kalmora::ui::TGridModel> FSatirlar;
    QLineEdit *FedtBarkod;
    kalmora::ui::TNorvik_cxGrid *FGrid;
    kalmora::ui::TNorvik_cxPopupMenu *FpopOzel;
    QLabel *FlblOdenecek, *FlblMevcut, *FlblYeri, *FlblFiyatTarihi;
    QPushButton *FbtnPerakendeyeAktar, *FbtnTemizle, *FbtnUrunSec, *FbtnYazdir;
    QWidget *FpnlKullanici;
    TNorvik_cxEntityComboBox *FlcbKullanici;
    bool FShown = false;
    bool FSatirYazildi = false;
};
