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

QVariantList ResmiFaturaSatirlari(const TOwningList<TStokHareketiDto> &aSatirlar, const QStringList &aSecili)
{
    QVariantList satirlar;
    for (const auto &h : aSatirlar)
        if (aSecili.isEmpty() || aSecili.contains(h->TransientId))
            satirlar << QVariantMap{{QStringLiteral("StokId"), h->StokId},
                                    {QStringLiteral("Aciklama"), h->UrunAdi},
                                    {QStringLiteral("Miktar"), h->Miktar},
                                    {QStringLiteral("KdvOrani"), h->KdvOrani},
                                    {QStringLiteral("Fiyat"), h->Fiyat}};
    return satirlar;
}

} // namespace PencereAraclari
