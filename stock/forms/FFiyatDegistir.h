#pragma once

#include "data/FiyatListItem.h"
#include "ui/FRepoSecim.h"

#include <QList>
#include <memory>

class IProgress;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TFiyatDegistirService;
class TNorvik_cxEntityComboBox;
class TStokService;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "Fiyat Değişikliği": the sale prices of many products at once. The working
// list comes from the database (a firm's and/or a group's products with
// their price in force) or from a workbook (barcode, name, new price); new
// prices and their dates are typed in, or every listed price is raised by a
// percentage, and stored as dated sale prices. Workbook rows whose barcode
// no product carries can become new product cards. Every action that writes
// checks the section's right inside it; the bulk ones say first how many
// products they touch.
class TFFiyatDegistir : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFFiyatDegistir(QWidget *aOwner = nullptr);
    ~TFFiyatDegistir() override;

    static QString Bolum() { return QStringLiteral("fiyatlar.hızlıfiyatdeğişikliği"); }
    static QString SilinecekSorusu()
    {
        return QStringLiteral("Varolan fiyat listesi silinerek yenisi hazırlanacak.Devam etmek istiyor musunuz?");
    }
    static QString TarihHatasi() { return QStringLiteral("Yeni Zam Tarihi Eski Zam Tarihinden Küçük Olamaz!"); }

    // F5: the list again from the database, without asking.
    void LoadBrowseList(bool aforceLoadBrowseList) override;

    // "Hazırla ve Getir" and "Excel'den Getir": asked first, then loaded.
    void btnHazirlaClick();
    void btnExceldenGetirClick();
    void VeritabanindanYukle();
    void ExceldenYukle(const QString &aDosya);
    // "Kaydet": the new prices of the shown rows.
    void btnKaydetClick();
    // "Fiyat Arttır": every shown row's price raised by the percentage.
    void btnFiyatArttirClick();
    // "Stok Kartı Aç": cards for the chosen (or all) rows of the not-found list.
    void btnStokKartiAcClick();
    // The filters again (stored rows hidden).
    void FiltreUygula();

    // The controls of the design.
    TNorvik_cxEntityComboBox *lcbFirma() const { return FlcbFirma; }
    TNorvik_cxEntityComboBox *lcbUrunGrubu() const { return FlcbUrunGrubu; }
    QComboBox *cbDurum() const { return FcbDurum; }
    QComboBox *cbStokMevcudu() const { return FcbStokMevcudu; }
    QLineEdit *edtExcelDosyasi() const { return FedtExcelDosyasi; }
    QDoubleSpinBox *sedArtis() const { return FsedArtis; }
    QDateEdit *dedArtisTarih() const { return FdedArtisTarih; }
    QPushButton *btnHazirla() const { return FbtnHazirla; }
    QPushButton *btnExcel() const { return FbtnExcel; }
    QPushButton *btnKaydet() const { return FbtnKaydet; }
    QPushButton *btnFiyatArttir() const { return FbtnFiyatArttir; }
    QPushButton *btnStokKartiAc() const { return FbtnStokKartiAc; }
    QTabWidget *Sayfalar() const { return FSayfalar; }
    kalmora::ui::TNorvik_cxGrid *BulunamayanGrid() const { return FBulunamayanGrid; }
    kalmora::ui::TGridModel *BulunamayanModel() const { return FBulunamayanModel.get(); }
    // The footer of the focused row by name ("Mevcut", "Fiyat", "DegistirmeTarihi", "UrunGrubu", "Firma").
    QLabel *Alt(const QString &aName) const;

    const QList<TFiyatListItem> &Liste() const { return FListe; }
    const QList<TFiyatListItem> &Bulunamayan() const { return FBulunamayan; }
    // The working rows the grid shows, as indexes into Liste().
    QList<int> Gorunenler() const;

protected:
    void HandleFormKey(int &aKey) override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void showEvent(QShowEvent *aEvent) override;

private:
    void Yukle(QList<TFiyatListItem> aListe, QList<TFiyatListItem> aBulunamayan);
    bool SatirOnayla();
    void AltBilgiGoster(int aRow);
    void DosyaSec();
    void CheckBolumRight(TYetkiAksiyonTipi aAksiyon) const;
    // Runs aIs on aSatirlar (copies of the rows aIndexler of the working
    // list, or of *aListe) in a worker, then writes them back.
    void Arkaplanda(const QString &aBaslik, const QList<int> &aIndexler, QList<TFiyatListItem> &aSatirlar,
                    const std::function<void(TFiyatDegistirService &, IProgress &)> &aIs,
                    QList<TFiyatListItem> *aListe = nullptr);
    void Calistir(const std::function<void()> &aAction);

    std::unique_ptr<TStokService> FStokService;
    std::unique_ptr<TFiyatDegistirService> FService;
    QList<TFiyatListItem> FListe;
    QList<TFiyatListItem> FBulunamayan;
    std::unique_ptr<kalmora::ui::TGridModel> FBulunamayanModel;
    TNorvik_cxEntityComboBox *FlcbFirma, *FlcbUrunGrubu;
    QComboBox *FcbDurum, *FcbStokMevcudu;
    QLineEdit *FedtExcelDosyasi;
    QDoubleSpinBox *FsedArtis;
    QDateEdit *FdedArtisTarih;
    QPushButton *FbtnHazirla, *FbtnExcel, *FbtnKaydet, *FbtnFiyatArttir, *FbtnStokKartiAc;
    QTabWidget *FSayfalar;
    QWidget *FBulunamayanSayfa;
    kalmora::ui::TNorvik_cxGrid *FBulunamayanGrid;
    QWidget *FAltBilgi;
    bool FShown = false;
};
