#pragma once
// The personal-invoice window, stood in for by the sale windows' tests:
// notes what it was opened with (gSahis) and closes at once with OK.

#include "data/ResmiFaturaDto.h"
#include "ui/FRepoHareket.h"

#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace kalmora::test {

struct TSahisFaturasi {
    int Acilma = 0;
    int FisTipi = 0;
    int CariId = 0;
    QVariantList Satirlar;
};
inline TSahisFaturasi gSahis;

class TFTestResmiFatura : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(int OwnerStokFisTipi MEMBER FFisTipi)
    Q_PROPERTY(int SelectedCariID MEMBER FCari)
    Q_PROPERTY(quintptr ResmiFaturaHareketDtoListPointer READ Liste WRITE SetListe)
public:
    explicit TFTestResmiFatura(QWidget *aOwner) : TFRepoHareket(aOwner) {}
    void NewEntity() override {}
    void LoadEntity(int) override {}
    quintptr Liste() const { return 0; }
    // Takes the list over, as the invoice window does, and keeps its lines as maps.
    void SetListe(quintptr aListe)
    {
        const std::unique_ptr<std::vector<TResmiFaturaHareketDto>> l(
            reinterpret_cast<std::vector<TResmiFaturaHareketDto> *>(aListe));
        FSatirlar.clear();
        if (l)
            for (const TResmiFaturaHareketDto &d : *l)
                FSatirlar << QVariantMap{{QStringLiteral("StokId"), d.StokId}, {QStringLiteral("Aciklama"), d.Aciklama},
                                         {QStringLiteral("Miktar"), d.Miktar}, {QStringLiteral("KdvOrani"), d.KdvOrani},
                                         {QStringLiteral("Fiyat"), d.Fiyat}};
    }

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoHareket::showEvent(aEvent);
        gSahis = {gSahis.Acilma + 1, FFisTipi, FCari, FSatirlar};
        QTimer::singleShot(0, this, [this] { SetModalResult(FormResultCode::Ok); close(); });
    }

private:
    int FFisTipi = 0, FCari = 0;
    QVariantList FSatirlar;
};

} // namespace kalmora::test
