#pragma once

#include "stock/TakasService.h"
#include "ui/FRepoHareket.h"

#include <QList>
#include <memory>

class QLabel;
class QPushButton;
namespace kalmora::ui {
class TGridModel;
}

// "Önceden Kalan Uzlaşılmamış Takaslar ": the swaps with one pharmacy that
// were still unsettled in the earlier program, read from its migrated data,
// with their totals. Opened with the account's id there; "Sil Uzlaş"
// answers 1 (the swap window then marks them settled), "Kapat" 2. The
// earlier program's rows themselves are never changed.
class TFFBTakasEkstresi : public TFRepoHareket {
    Q_OBJECT
public:
    explicit TFFBTakasEkstresi(QWidget *aOwner = nullptr);
    ~TFFBTakasEkstresi() override;


    void NewEntity() override {}
    void LoadEntity(int aFbCariId) override;

    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }
    const TFBTakasToplamlari &Toplamlar() const { return FToplamlar; }
    QLabel *lblToplamBorc() const { return FlblBorc; }
    QLabel *lblToplamAlacak() const { return FlblAlacak; }
    QLabel *lblBakiye() const { return FlblBakiye; }
    QPushButton *btnSilUzlas() const { return FbtnSilUzlas; }
    QPushButton *btnKapat() const { return FbtnKapat; }
    QPushButton *btnYazdir() const { return FbtnYazdir; }

    void SilUzlas();
    void Yazdir();

private:
    TTakasService FService;
    QList<TFBTakasEkstresiDO> FKayitlar;
    TFBTakasToplamlari FToplamlar;
    kalmora::ui::TGridModel *FSatirlar; // child of the window
    QLabel *FlblBorc, *FlblAlacak, *FlblBakiye;
    QPushButton *FbtnSilUzlas, *FbtnKapat, *FbtnYazdir;
};
