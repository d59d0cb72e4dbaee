#pragma once

#include "stock/StokDtos.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;
class TNorvik_cxEntityComboBox;
namespace kalmora::ui {
class TGridModel;
class TNorvik_cxGrid;
} // namespace kalmora::ui

// The tab "&Its Onay Alınmamış Eldeki Karekodlar" of the stock amnesty
// window: the serials in hand whose entry ITS never confirmed, by entry
// kind ("Uygula"), and their notification document by document (" Bildir").
//
// Like the folder's windows it takes only its parent: every action opens an
// object manager of its own on the program's connection
// (CreateServiceObjectManager), so the window around it passes nothing
// else. The grid is the system's TNorvik_cxGrid (multi-select) over a
// TGridModel; the window's "Excele Kaydet", "Hepsi", "Kaldır" and pop-up
// items work on Grid().
class TStokAffiEldekiKarekod : public QWidget {
    Q_OBJECT
public:
    explicit TStokAffiEldekiKarekod(QWidget *aParent = nullptr);
    ~TStokAffiEldekiKarekod() override;

    // On the window's show: fills the combo, the first item chosen (no load).
    void Hazirla();
    kalmora::ui::TNorvik_cxGrid *Grid() const { return FGrid; }
    // The focused row's Barkod ("Barkod Kopyala"); empty when none.
    QString SeciliBarkod() const;
    // The focused row's serial movement id, 0 when none.
    int SeciliHareketId() const;
    // "Hareketin Fişini Göster" of the focused row: its document's id, its
    // stock movement row's id (0 when none) and its document kind.
    int SeciliStokFisId() const;
    int SeciliStokHarId() const;
    TStokFisTipi SeciliFisTipi() const;
    // Opens the focused row's document (FormMenuHelper); nothing without one.
    void HareketinFisiniGoster();

    // The handlers of "Uygula" and " Bildir" (errors raised to the caller).
    void btnUygulaClick();
    void btnItsBildirClick();

    TNorvik_cxEntityComboBox *cbxBolumler() const { return FcbxBolumler; }
    QPushButton *btnUygula() const { return FbtnUygula; }
    QPushButton *btnItsBildir() const { return FbtnItsBildir; }
    kalmora::ui::TGridModel *Liste() const { return FListe; }
    const std::vector<TStokSeriBilgileriDto> &EldekiSeriListesi() const { return FEldekiSeriListesi; }
    // The wait texts of the last notification, in order.
    const QStringList &BeklemeMetinleri() const { return FBeklemeMetinleri; }

private:
    const TStokSeriBilgileriDto *Odaktaki() const;
    void Bekle(const QString &aMetin);

    TNorvik_cxEntityComboBox *FcbxBolumler;
    QPushButton *FbtnUygula, *FbtnItsBildir;
    kalmora::ui::TGridModel *FListe;
    kalmora::ui::TNorvik_cxGrid *FGrid;
    QWidget *FPnlBekle;
    QLabel *FlblBekle;
    std::vector<TStokSeriBilgileriDto> FEldekiSeriListesi;
    QStringList FBeklemeMetinleri;
};
