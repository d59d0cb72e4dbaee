#pragma once

#include "common/ApplicationConsts.h"
#include "ui/FRepoHareket.h"

#include <QLabel>

class TStokFisServiceCore;
namespace kalmora::ui {
class TGridModel;
}

// "Toplu Miad Girişi": expiry dates with a number of units each for one line
// of the opener's document (StokHarTransID of the document's service
// StokFisServicePointer); "Aktar" gives the line that many expiry-only packs
// in place of the ones it had, and the window closes with OK. The opener
// saves its document.
class TFTopluMiadGirisi : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(QString StokHarTransID MEMBER FStokHarTransID)
    Q_PROPERTY(ApplicationConsts::TStokFisTipi OwnerStokFisTipi MEMBER FOwnerStokFisTipi)
    Q_PROPERTY(quintptr StokFisServicePointer MEMBER FStokFisServicePointer)
public:
    explicit TFTopluMiadGirisi(QWidget *aOwner = nullptr);
    ~TFTopluMiadGirisi() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}
    void btnAktarClick();

    double MiadMiktar() const { return FMiadMiktar; }
    QLabel *lblOlusMiktar() const { return FlblOlusMiktar; }
    kalmora::ui::TGridModel *MiadList() const { return FMiadList; }

protected:
    void showEvent(QShowEvent *aEvent) override;
    bool ClearModifiedOnNo() const override { return true; }

private:
    TStokFisServiceCore &Servis() const;

    QString FStokHarTransID;
    TStokFisTipi FOwnerStokFisTipi = sftHepsi;
    quintptr FStokFisServicePointer = 0;
    double FMiadMiktar = 0;
    QLabel *FlblOlusMiktar;
    kalmora::ui::TGridModel *FMiadList;
    bool FAcildi = false;
};
