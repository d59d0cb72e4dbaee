#pragma once

#include "common/ApplicationConsts.h"
#include "ui/FRepoHareket.h"

#include <memory>

class TStokFisServiceCore;
class TStokSayimService;
class TTopluUtsAktarim;
namespace kalmora::ui {
class TGridModel;
}

// What the two device-tracking lot windows share: the opener's line (or
// count row) and service, a grid of lots the user fills, "Aktar" that makes
// the serial movements (then the window closes with OK), "Çık" (Cancel).
// The services and the line are the opener's. Rules live in
// TTopluUtsAktarim (tracking/).
class TFTopluUtsPenceresi : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(QString StokHarTransID MEMBER FStokHarTransID)
    Q_PROPERTY(ApplicationConsts::TStokFisTipi OwnerStokFisTipi MEMBER FOwnerStokFisTipi)
    Q_PROPERTY(quintptr StokFisServicePointer MEMBER FStokFisServicePointer)
public:
    explicit TFTopluUtsPenceresi(QWidget *aOwner = nullptr);
    ~TFTopluUtsPenceresi() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}
    // "Yeni": a new lot row (the product's barcode, expiry in five years).
    void btnNewClick() override;
    // "Sil": the focused row goes.
    void btnDeleteClick() override;
    // "Aktar".
    void btnAktarClick();

    kalmora::ui::TGridModel *Satirlar() const { return FSatirlar; }
    // The units of the line still without a serial.
    double StokHareketMiktar() const;
    TTopluUtsAktarim *Aktarim() const { return FAktarim.get(); }

protected:
    void showEvent(QShowEvent *aEvent) override;
    // The line (or count row) and its rows, once, when first shown.
    virtual void Hazirla();
    virtual void Aktar() = 0;
    // A new row's values besides the barcode and expiry.
    virtual void YeniSatir(int aRow) = 0;
    void SatirlariAc(const QStringList &aAlanlar, const QStringList &aBasliklar, const QList<QVariantList> &aRows);
    TStokFisServiceCore *Servis() const { return reinterpret_cast<TStokFisServiceCore *>(FStokFisServicePointer); }

    QString FStokHarTransID;
    ApplicationConsts::TStokFisTipi FOwnerStokFisTipi = sftHepsi;
    quintptr FStokFisServicePointer = 0;
    std::unique_ptr<TTopluUtsAktarim> FAktarim;
    kalmora::ui::TGridModel *FSatirlar;

private:
    bool FHazir = false;
};
