#include "stock/forms/PencereAraclari.h"

#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/RaporDto.h"
#include "db/SeriBilgileriRaporu.h"
#include "ui/FRepoForm.h"
#include "ui/FormResult.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QString EArsivPortalParametreDosyasi()
{
    return QDir(TAppManager::GetInstance().DataPath()).filePath(QStringLiteral("eBelgePortalParam.ini"));
}

QString EArsivPortalParametreAdresi()
{
    return Tools::ReadProgramAyarIni(QStringLiteral("EArsivPortalParametreAdresi")).trimmed();
}

void EArsivPortalaAktar(QWidget *aOwner, std::unique_ptr<TEArsivPortalDto> aKayit)
{
    const QString dosya = EArsivPortalParametreDosyasi();
    if (QFile::exists(dosya)) {
        std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(
            QStringLiteral("TFEArsivPortal"), aOwner,
            {{QStringLiteral("EArsivPortalDtoPointer"), QVariant::fromValue(quintptr(aKayit.get()))}});
        if (auto *form = qobject_cast<TFRepoForm *>(w.get())) {
            // The portal window takes the record over and stays open.
            aKayit.release();
            w.release();
            TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskNormal);
        }
        return;
    }
    std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(
        QStringLiteral("TFDownloadFile"), aOwner,
        {{QStringLiteral("DownloadFileUrl"), EArsivPortalParametreAdresi()},
         {QStringLiteral("DownloadedFilePath"), QFileInfo(dosya).absolutePath() + QLatin1Char('/')},
         {QStringLiteral("DownloadedFileName"), QStringLiteral("eBelgePortalParam.ini")}});
    int sonuc = 0;
    if (auto *form = qobject_cast<TFRepoForm *>(w.get())) {
        w.release();
        sonuc = TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
    }
    if (sonuc == FormResultCode::Ok && QFile::exists(dosya))
        Tools::MessageDialog(QStringLiteral("Başarılı"), QStringLiteral("Parametre dosyanız başarılıyla indirildi. Faturanızı "
                                                                       "göndermeyi tekrar deneyebilirsiniz."));
    else
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Parametre dosyanız indirilemedi. Internet bağlantınızı kontrol edin"));
}

} // namespace PencereAraclari
