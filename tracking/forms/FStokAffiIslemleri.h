#pragma once

#include "tracking/StokAffi.h"
#include "ui/FRepoForm.h"

#include <QDate>
#include <array>
#include <vector>

class QAction;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class TNorvik_cxButtonEdit;
class TNorvik_cxDateEdit;
class TStokAffiEldekiKarekod;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// "Stok Affı İşlemleri": the ITS list of the pharmacy's packs compared with
// our serial movements; the packs we already issued, in three lists by the
// issuing document, are deactivated, approved as sold or asked about at ITS
// without any stock movement; a tab cancels deactivations, another (its own
// widget) notifies the in-hand packs ITS never confirmed. Reading, comparing
// and the ITS requests run in a worker behind the progress window.
class TFStokAffiIslemleri : public TFRepoForm {
    Q_OBJECT
public:
    // The lists of the window, in the order of their tabs.
    enum TListe { lDeaktivasyon, lTakasIade, lBorcIlac, lDIptal, ListeSayisi };

    explicit TFStokAffiIslemleri(QWidget *aOwner = nullptr);
    ~TFStokAffiIslemleri() override;

    // The file field's ellipsis (F4): the open dialog, then the comparison.
    void bedtDosyaSecPropertiesButtonClick();
    void bedtDDosyaSecPropertiesButtonClick();
    // The comparison with the list file aDosya (the field's text).
    void Karsilastir(const QString &aDosya);
    // The cancel list from a file.
    void IptalListesiYukle(const QString &aDosya);
    void btnIsaretleClick();
    void btnExcelClick();
    void btnKarekodKopyalaClick();
    void btnHareketinYeriniGosterClick();
    void btnSelectAllClick();
    void btnSelectNoneClick();
    void btnImhaClick(StokAffi::TEylem aEylem);
    void btnITSSatisOnayClick();
    void btnDeaktivasyonIptalClick();
    void btnItsKontrolClick();
    void edtKarekodEnter();
    void btnTemizleClick();

    QTabWidget *pgStokKontol() const { return FpgStokKontol; }
    kalmora::ui::TNorvik_cxGrid *Grid(TListe aListe) const { return FGrid[aListe]; }
    kalmora::ui::TGridModel *Model(TListe aListe) const { return FModel[aListe]; }
    const std::vector<StokAffi::TSatir> &Liste(TListe aListe) const { return FListe[aListe]; }
    TStokAffiEldekiKarekod *EldekiKarekod() const { return FEldeki; }
    // The list of the active tab; ListeSayisi on the in-hand tab.
    TListe AktifListe() const;
    TNorvik_cxButtonEdit *bedtDosyaSec() const { return FbedtDosyaSec; }
    TNorvik_cxButtonEdit *bedtDDosyaSec() const { return FbedtDDosyaSec; }
    QLineEdit *edtKarekod() const { return FedtKarekod; }
    TNorvik_cxDateEdit *dedBasTarih() const { return FdedBas; }
    TNorvik_cxDateEdit *dedBitTarih() const { return FdedBit; }
    QCheckBox *chckOnay() const { return FchckOnay; }
    QCheckBox *chckItsOnay() const { return FchckItsOnay; }
    QWidget *pnlDeaktivasyon() const { return FpnlDeaktivasyon; }
    QPushButton *Dugme(const QString &aName) const;
    QAction *Eylem(const QString &aName) const;
    QMenu *popMain() const { return FpopMain; }
    QLabel *Etiket(const QString &aName) const;
    const QString &xlsDosyaAdi() const { return FxlsDosyaAdi; }
    const QDate &xlsDosyaTarihi() const { return FxlsDosyaTarihi; }
    // The folder of the result files: "ITS" under the program's folder.
    QString SonucKlasoru() const;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void Goster(TListe aListe);
    void SekmeDegisti();
    // The summary labels and the deactivation panel under the lists.
    QHBoxLayout *OzetVeIslemPaneli();
    void Bildir(StokAffi::TEylem aEylem, TListe aHedef);
    kalmora::ui::TNorvik_cxGrid *AktifGrid() const;
    // The index in its list of a grid row, -1 when none.
    int ListedekiYeri(TListe aListe, int aRow) const;
    // The focused row of a list (its index in the list), -1 when none.
    int OdaktakiSatir(TListe aListe) const;
    std::vector<StokAffi::TSatir> Secilenler(TListe aListe) const;
    // The list emptied, its filter off.
    void Bosalt(TListe aListe);

    QTabWidget *FpgStokKontol;
    std::array<kalmora::ui::TGridModel *, ListeSayisi> FModel{};
    std::array<kalmora::ui::TNorvik_cxGrid *, ListeSayisi> FGrid{};
    std::array<std::vector<StokAffi::TSatir>, ListeSayisi> FListe;
    std::array<bool, ListeSayisi> FFiltre{};
    std::array<QWidget *, ListeSayisi> FSekme{};
    QWidget *FtabEldekiKarekod = nullptr;
    TStokAffiEldekiKarekod *FEldeki = nullptr;
    TNorvik_cxButtonEdit *FbedtDosyaSec = nullptr, *FbedtDDosyaSec = nullptr;
    QLineEdit *FedtKarekod = nullptr;
    TNorvik_cxDateEdit *FdedBas = nullptr, *FdedBit = nullptr;
    QCheckBox *FchckOnay = nullptr, *FchckItsOnay = nullptr;
    QWidget *FpnlDeaktivasyon = nullptr;
    QMenu *FpopMain = nullptr;
    QAction *FactKopyala = nullptr, *FactHareket = nullptr, *FactDurum = nullptr;
    QString FxlsDosyaAdi;
    QDate FxlsDosyaTarihi;
    bool FAcildi = false;
};
