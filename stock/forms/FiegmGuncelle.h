#pragma once

#include "stock/IegmGuncellemeService.h"
#include "stock/forms/FiyatAraclari.h"
#include "ui/FRepoForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "Güncelleme Sonuç Listesi": the official price lists applied to the
// product cards (TIegmGuncellemeService) with what the run changed: the
// medicine cards made or updated, their price changes, and the proposed
// prices of non-medicine products, which the user applies or turns into new
// cards. The files come from "Fiyat/" beside the program; "Tüm Fiyatları
// Al" fetches the full list first.
//
// Every run goes off the GUI thread as the window's one run: while it lasts
// every action and closing are refused with a warning. Opened with
// BasVersiyonNo or BitVersiyonNo above 0 the run starts as the window shows.
class TFiegmGuncelle : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(int BasVersiyonNo MEMBER FBasVersiyonNo)
    Q_PROPERTY(int BitVersiyonNo MEMBER FBitVersiyonNo)
public:
    explicit TFiegmGuncelle(QWidget *aOwner = nullptr);
    ~TFiegmGuncelle() override;

    // The files of "Fiyat/" that a run can apply: Tumu.fiy and the numbered ones.
    void DosyalariListele();
    void btnFiyatGetirClick();
    void btnTumFiyatlariAlClick();
    void btnFiyatlariGuncelleClick();
    void btnKartAcClick();
    void btnHepsiniSecClick();
    void btnSecilenleriKaldirClick();
    bool FormCloseQuery() override;

    bool Mesgul() const { return FDurum.Mesgul(); }
    const QList<TFiyatDto> &Itriyat() const { return FItriyat; }
    const QList<TFiyatDto> &Bulunamayan() const { return FBulunamayan; }
    static QString FiyatKlasoru();

    QGroupBox *gbMudahale;
    QComboBox *cbDosyalar;
    QPushButton *btnFiyatGetir;
    QPushButton *btnTumFiyatlariAl;
    QTabWidget *pcAna;
    QTabWidget *pcIlac;
    QTabWidget *pcIlacDisi;
    kalmora::ui::TNorvik_cxGrid *gvStok;
    kalmora::ui::TNorvik_cxGrid *gvFiyat;
    kalmora::ui::TNorvik_cxGrid *gvItriyat;
    kalmora::ui::TNorvik_cxGrid *gvBulunamayan;
    QLabel *lblYeniStok;
    QLabel *lblBirlestirilen;
    QLabel *lblFiyatiDegisen;
    QComboBox *lcbFirma;
    QCheckBox *chkFiyatiDusen;
    QCheckBox *chkZamAlan;
    QCheckBox *chkIleriTarihli;
    QCheckBox *chkFiyatDusus;
    QPushButton *btnFiyatlariGuncelle;
    QPushButton *btnKartAc;
    QPushButton *btnHepsiniSec;
    QPushButton *btnSecilenleriKaldir;
    QPushButton *btnCik;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void Calistir(const std::function<void()> &aIs);
    // The run over versions after aBas up to aBit, then the step after it.
    void IceAktar(int aBas, int aBit);
    void IceAktarmaSonrasi();
    void ReferansListeleri();
    // The chosen recommended prices, asked first unless aSormadan.
    void FiyatlariGuncelle(bool aSormadan);
    void SonucuGoster(const TIegmGuncellemeService::TSonuc &aSonuc);
    void ListeleriGoster();
    void FiyatlariGoster();
    void FirmalariYukle();
    // The filter boxes are usable on "Fiyat Değişikliği" and "İlaç Dışı" only.
    void FiltreDurumu();
    QString SeciliFirma() const;
    bool Gorunur(const TFiyatDto &aDto, bool aSayfaFiltreli) const;
    // The list of the visible non-medicine page.
    QList<TFiyatDto> &AktifListe();
    TIegmGuncellemeService Servis(TDataConnection &aConnection) const;

    FiyatAraclari::TMesgulDurumu FDurum;
    kalmora::ui::TGridModel *FStokModel;
    kalmora::ui::TGridModel *FFiyatModel;
    kalmora::ui::TGridModel *FItriyatModel;
    kalmora::ui::TGridModel *FBulunamayanModel;
    QList<TFiyatDto> FItriyat;
    QList<TFiyatDto> FBulunamayan;
    QList<TIegmGuncellemeService::TFiyatSatiri> FFiyatlar;
    int FBasVersiyonNo = 0;
    int FBitVersiyonNo = 0;
    bool FBasladi = false;
};
