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

class QAction;
class TNorvik_cxDateEdit;
namespace kalmora::ui {
class TGridModel;
}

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

    TNorvik_cxDateEdit *deBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *deBitisTarihi = nullptr;
    QAction *btnYazdir = nullptr;

protected:
    // The rows of the card in the period.
    virtual TRaporVeriSeti Oku(const QDate &aBaslangic, const QDate &aBitis) = 0;
    // The caption (the card's name and what is listed) and the printout's title.
    virtual QString Baslik() const = 0;
    virtual QString KartAdi() const = 0;
    // The rows "Yazdır" prints: those listed.
    virtual TRaporVeriSeti YazdirilacakSatirlar() const { return FSatirlar; }
    // Hides the two date edits (a window without a period).
    void DonemsizListe();
    // Without a design for its section a window prints nothing.
    bool Yazdirilir = true;
    QHash<QString, QString> Basliklar;
    QStringList Gizliler{QStringLiteral("Id"), QStringLiteral("OldData"), QStringLiteral("StokId"), QStringLiteral("Self")};
    void showEvent(QShowEvent *aEvent) override;

private:
    kalmora::ui::TGridModel *FModel;
    TRaporVeriSeti FSatirlar;
    bool FGosterildi = false;
};
