#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QToolBar;
class TNorvik_cxTextEdit;
class TStok;
class TStokService;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// Matching an incoming e-invoice line to a product: the user finds the
// product by name and matches it (the product learns the incoming barcode as
// an additional one) or defines a new product from the line.
class TFEFaturaStokSec : public QDialog {
    Q_OBJECT
public:
    explicit TFEFaturaStokSec(QWidget *aOwner = nullptr);
    ~TFEFaturaStokSec() override;

    // Explains, shows the window and returns the chosen or new product's
    // id, or -1 when it was closed without one.
    static int SelectStok(const QString &aBarkod, const QString &aUrunAdi);

    // Writes the barcode into the first empty slot among Barkod2 to
    // Barkod10 and returns the slot's number; 0 when all nine are full
    // (nothing is written).
    static int EkBarkodYaz(TStok *aStok, const QString &aBarkod);
    static QString DoluBarkodSorusu(const QString &aEski, const QString &aYeni);

    void SetGelen(const QString &aBarkod, const QString &aUrunAdi);
    int StokId() const { return stokId; }
    TNorvik_cxTextEdit *edtUrunAdi() const { return FedtUrunAdi; }
    kalmora::ui::TNorvik_cxGrid *Grid() const { return FGrid; }
    kalmora::ui::TGridModel *GridModel() const { return FModel.get(); }
    QAction *btnEslestir() const { return FbtnEslestir; }
    QAction *btnYeni() const { return FbtnYeni; }
    int FocusedId() const;

protected:
    void showEvent(QShowEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void edtUrunAdiChange();
    void btnEslestirClick();
    void btnYeniClick();
    void Git(int aRow);

    std::unique_ptr<TStokService> stokService;
    std::unique_ptr<kalmora::ui::TGridModel> FModel;
    QLabel *LblGelenBarkod;
    QLabel *LblGelenUrunAdi;
    kalmora::ui::TNorvik_cxGrid *FGrid;
    TNorvik_cxTextEdit *FedtUrunAdi;
    QAction *FbtnYeni;
    QAction *FbtnEslestir;
    QString FBarkod, FUrunAdi;
    int stokId = -1;
    bool isChange = true;
    bool FShown = false;
};
