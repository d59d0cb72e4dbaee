#pragma once

// What the doctor's, institution's and patient's history windows share: a
// read-only list of one card's rows in a period (the first of this month to
// today at first; a posted change of either date reloads at once), the
// earlier program's rows painted, and "Yazdır" with the shown rows under
// the card's name (nothing on an empty list).

#include "db/SeriBilgileriRaporu.h"
#include "ui/FRepoHareket.h"

#include <QHash>
#include <QStringList>

#include <memory>

class QAction;
class TNorvik_cxDateEdit;
class TStokService;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxPopupMenu;
} // namespace kalmora::ui

class TFGecmisListesi : public TFRepoHareket {
    Q_OBJECT
public:
    explicit TFGecmisListesi(QWidget *aOwner = nullptr);
    ~TFGecmisListesi() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    void Listele();
    void btnPrintClick() override;
    const TRaporVeriSeti &Satirlar() const { return FSatirlar; }
    kalmora::ui::TGridModel *Model() const { return FModel; }
    // The focused row's product for the main window's product commands:
    // "ActiveStokID" (an earlier program's row names the migrated product)
    // and "StokBarkod"; false without a product (or without a product menu).
    Q_INVOKABLE bool PublishContext();
    // The product of a row (an earlier program's row translated); 0 without one.
    int SatirinUrunu(int aRow);

    // The product menu: the grid's pop-up and "Detay".
    kalmora::ui::TNorvik_cxPopupMenu *popStok = nullptr;

protected:
    // The controls a list hides or fills.
    QAction *actHareketYeri = nullptr;
    TNorvik_cxDateEdit *deBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *deBitisTarihi = nullptr;
    QAction *btnYazdir = nullptr;
    // The rows of the card in the period.
    virtual TRaporVeriSeti Oku(const QDate &aBaslangic, const QDate &aBitis) = 0;
    // The caption (the card's name and what is listed) and the printout's title.
    virtual QString Baslik() const = 0;
    virtual QString KartAdi() const = 0;
    // The rows "Yazdır" prints: those listed.
    virtual TRaporVeriSeti YazdirilacakSatirlar() const { return FSatirlar; }
    // Hides the two date edits (a window without a period).
    void DonemsizListe();
    // The product commands in the grid's pop-up and "Detay", over the rows'
    // product id and barcode fields.
    void UrunMenusuEkle(const QString &aStokIdAlani, const QString &aBarkodAlani);
    // "Hareketin Yerini Göster" after them: the document of the row's
    // movement line (field aHareketIdAlani), opened on that line.
    void HareketYeriEkle(const QString &aHareketIdAlani);
    TStokService &StokService();
    // Without a design for its section a window prints nothing.
    bool Yazdirilir = true;
    QHash<QString, QString> Basliklar;
    QStringList Gizliler{QStringLiteral("Id"), QStringLiteral("OldData"), QStringLiteral("StokId"), QStringLiteral("Self")};
    void showEvent(QShowEvent *aEvent) override;

private:
    kalmora::ui::TGridModel *FModel;
    std::unique_ptr<TStokService> FStokService;
    QString FStokIdAlani, FBarkodAlani;
    TRaporVeriSeti FSatirlar;
    bool FGosterildi = false;
};
