#pragma once

#include "tracking/forms/FTopluUtsPenceresi.h"

class QCheckBox;

// "Toplu Üts Giriş": incoming device units of one line, lot by lot, with
// quantities; also for one row of a stock count (StokSayimServicePointer,
// StokSayimId, OwnerStokFisTipi sftSayim). The serial column takes typed
// serials only while "Pencere üzerinde seri girişi yap" is ticked.
class TFTopluUtsGiris : public TFTopluUtsPenceresi {
    Q_OBJECT
    Q_PROPERTY(quintptr StokSayimServicePointer MEMBER FStokSayimServicePointer)
    Q_PROPERTY(int StokSayimId MEMBER FStokSayimId)
public:
    explicit TFTopluUtsGiris(QWidget *aOwner = nullptr);

    QCheckBox *chkSeriGirisi() const { return FSeriGirisi; }

protected:
    void Hazirla() override;
    void Aktar() override;
    void YeniSatir(int aRow) override;

private:
    void SeriKolonu();

    quintptr FStokSayimServicePointer = 0;
    int FStokSayimId = 0;
    QCheckBox *FSeriGirisi;
};
