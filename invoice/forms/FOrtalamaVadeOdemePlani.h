#pragma once

#include "ui/FRepoHareket.h"

#include <QList>
#include <memory>

class QCheckBox;
class QLabel;
class QSpinBox;
class TFaturaService;
class TOrtalamaVadeOdemePlani;
class TNorvik_cxDateEdit;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
}

// "Ortalama Vade İçin Ödeme Planı": the due dates of the selected invoices
// of one wholesaler (the caller's id list, SecFaturaIDListPointer), their
// average due date and a plan of payments around it; either list becomes
// closed cheque payments that close the invoices, their ids handed back
// under "0", "1", ….
class TFOrtalamaVadeOdemePlani : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr SecFaturaIDListPointer MEMBER FSecFaturaIDListPointer)
public:
    explicit TFOrtalamaVadeOdemePlani(QWidget *aOwner = nullptr);
    ~TFOrtalamaVadeOdemePlani() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    void Yukle();
    void PlaniGoster();
    // "Vadeleri Aktar(Üstteki Liste)" (aUstListe) or "Ödeme Planını Aktar(Alltaki Liste)".
    void Aktar(bool aUstListe);

    kalmora::ui::TGridModel *Vadeler() const { return FVadeler; }
    kalmora::ui::TGridModel *Odemeler() const { return FOdemeler; }
    TNorvik_cxDateEdit *deBaslangicTarihi = nullptr;
    QLabel *lblOrtalamaVadeTutar = nullptr;
    QCheckBox *cbOncekiTarihIzinVer = nullptr;
    QSpinBox *seOdemeAdedi = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    friend class TPlanVadeKaynagi;
    quintptr FSecFaturaIDListPointer = 0;
    bool FGosterildi = false;
    std::unique_ptr<TFaturaService> FFaturaService;
    std::unique_ptr<TOrtalamaVadeOdemePlani> FPlan;
    kalmora::ui::TGridModel *FVadeler = nullptr;
    kalmora::ui::TGridModel *FOdemeler = nullptr;
    kalmora::ui::TNorvik_cxGrid *lvOdemeler = nullptr;
};
