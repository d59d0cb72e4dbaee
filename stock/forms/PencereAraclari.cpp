#include "stock/forms/PencereAraclari.h"

#include "db/SeriBilgileriRaporu.h"
#include "ui/FRepoForm.h"

namespace PencereAraclari {

bool RaporOnizlemeVar()
{
    return TWindowRegistry::Instance().IsRegistered(RaporOnizlemePenceresi());
}

void RaporOnizle(QWidget *aOwner, const QList<TRaporVeriSeti> &aVeriSetleri, const TFormParameters &aParametreler)
{
    if (!RaporOnizlemeVar())
        return;
    TFormParameters parametreler = aParametreler;
    parametreler << qMakePair(QStringLiteral("DatasetsPointer"), QVariant::fromValue(quintptr(&aVeriSetleri)));
    std::unique_ptr<QWidget> onizleme = TWindowRegistry::Instance().Create(RaporOnizlemePenceresi(), aOwner, parametreler);
    if (auto *form = qobject_cast<TFRepoForm *>(onizleme.get())) {
        onizleme.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
    }
}

const QStringList &UrunEylemleri()
{
    static const QStringList names{
        QStringLiteral("actStokBarkodCopy"), QStringLiteral("actStokKart"),   QStringLiteral("actStokAlisFiyat"),
        QStringLiteral("actStokSatisFiyat"), QStringLiteral("actStokEkstre"), QStringLiteral("actStokAylik"),
        QStringLiteral("actStokMuadil"),     QStringLiteral("actStokEtken"),  QStringLiteral("actStokEndikasyon"),
        QStringLiteral("actStokHasta"),      QStringLiteral("actStokDoktor"), QStringLiteral("actStokSiparisVer"),
        QStringLiteral("actStokSeriBilgi"),  QStringLiteral("actVdUrunBilgi")};
    return names;
}

std::unique_ptr<TResmiFaturaSatirlari> ResmiFaturaSatirlari(const TOwningList<TStokHareketiDto> &aSatirlar,
                                                            const QStringList &aSecili)
{
    auto satirlar = std::make_unique<TResmiFaturaSatirlari>();
    for (const auto &h : aSatirlar)
        if (aSecili.isEmpty() || aSecili.contains(h->TransientId)) {
            TResmiFaturaHareketDto d;
            d.StokId = h->StokId;
            d.Aciklama = h->UrunAdi;
            d.Miktar = h->Miktar;
            d.KdvOrani = h->KdvOrani;
            d.Fiyat = h->Fiyat;
            satirlar->push_back(std::move(d));
        }
    return satirlar;
}

QPair<QString, QVariant> ResmiFaturaSatirParametresi(std::unique_ptr<TResmiFaturaSatirlari> aSatirlar)
{
    return {QStringLiteral("ResmiFaturaHareketDtoListPointer"), QVariant::fromValue(quintptr(aSatirlar.release()))};
}

} // namespace PencereAraclari
