#pragma once

#include "druginfo/VademecumIsleri.h"
#include "ui/FRepoHareket.h"

class QTableWidget;

// "Vademecum Ürün Öneri": the products the service suggests beside a sale's
// or prescription's lines, with the pharmacy's stock and price; "Satışa
// Aktar" hands the chosen one back ("StokId" of the form result, -1 when
// none). A suggested product the catalogue lacks is made on the spot.
// On the document base for its launcher only: nothing is saved through it.
class TFVademecumStokOneri : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr OneriListPointer MEMBER FOneriListPointer)
    Q_PROPERTY(bool SGKAktarimi MEMBER FSGKAktarimi)
public:
    explicit TFVademecumStokOneri(QWidget *aOwner = nullptr);
    ~TFVademecumStokOneri() override;

    void NewEntity() override {}
    void LoadEntity(int) override {}

    QTableWidget *Tablo() const { return FTablo; }
    const QList<VademecumIsleri::TOneriSatiri> &Satirlar() const { return FSatirlar; }
    // "Satışa Aktar" of a row.
    void SatisaAktar(int aSatir);

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    quintptr FOneriListPointer = 0;
    bool FSGKAktarimi = false;
    bool FGosterildi = false;
    QTableWidget *FTablo;
    QList<VademecumIsleri::TOneriSatiri> FSatirlar;
};
