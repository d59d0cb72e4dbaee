#pragma once

#include "stock/StokService.h"
#include "ui/FRepoHareket.h"

#include <memory>

class QLabel;
class TKurum;
class TNorvik_cxCheckBox;
class TNorvik_cxEntityComboBox;
namespace kalmora::ui {
class TGridModel;
}

// "Stok Muadil": the equivalents of one product (those sharing its
// equivalence code) with prices, stock and the institution's share. A
// product is added to the group or taken out of it at once through the
// product service; there is no save step. Opened with the product's id; a
// caller that asks for a result gets the picked row's product as "StokID".
class TFStokMuadil : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr KurumPointer MEMBER FKurumPointer)
public:
    explicit TFStokMuadil(QWidget *aOwner = nullptr);
    ~TFStokMuadil() override;

    void NewEntity() override {}
    void LoadEntity(int aId) override;

    // "Yeni": a product picked in the product list joins the group.
    void btnNewClick() override;
    // "Sil": the focused row's product leaves the group after a question.
    void btnDeleteClick() override;
    // "Seçim": the focused row's product is handed back and the window closes.
    void btnSelectClick() override;

    // Reads the rows and the summary again with the filters.
    void ListeyiYukle();
    // The focused row's product into the program's context list; false for none.
    Q_INVOKABLE bool PublishContext();

    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }
    const QString &MuadilGrupKodu() const { return FMuadilGrupKodu; }
    double KurumIndirimOrani() const { return FKurumIndirimOrani; }
    TNorvik_cxEntityComboBox *lcbFarmasotikForm() const { return FFarmasotikForm; }
    TNorvik_cxCheckBox *chkStokMevcut() const { return FStokMevcut; }

protected:
    void showEvent(QShowEvent *aEvent) override;
    void HandleFormKey(int &aKey) override;

private:
    // Puts the product into the shown group, as a posted row would.
    void MuadilEkle(TStok *aStok);
    void OzetiGoster();
    void OdakSatirBilgisi();
    int OdakSatir() const;
    // Runs a user's action; what it raises is told through the message dialog.
    static void Calistir(const std::function<void()> &aAction);

    std::unique_ptr<TStokService> FStokService;
    kalmora::ui::TGridModel *FSatirlar;
    TNorvik_cxEntityComboBox *FFarmasotikForm;
    TNorvik_cxCheckBox *FStokMevcut;
    QLabel *FMuadilKoduLabel;
    QLabel *FEnUcuz, *FEnUcuzAdi, *FEnPahali, *FEnPahaliAdi, *FOrtFiyat, *FEnUcuzEsdeger, *FUcuzEsdegerAdi,
        *FKKarsiladigi, *FBarkod, *FDegTarihi;
    int FStokID = 0;
    TStok *FAnaStok = nullptr;
    QString FMuadilGrupKodu;
    int FMuadilGrupNo = 0;
    quintptr FKurumPointer = 0;
    double FKurumIndirimOrani = 0;
    TStokService::TMuadilOzeti FOzet;
    double FKKarsiladigiFiyat = 0;
    bool FGosterildi = false;
};
