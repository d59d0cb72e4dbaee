/*
 * Serves the stock windows with report previews, personal invoice lines and the hand-over to the
 * e-archive portal. Windows are created by class name through TWindowRegistry, and objects travel
 * to them as addresses inside the parameter list, so ownership and lifetime have to be settled
 * around each hand-over. Sending to the portal depends on a parameter file: when it is there the
 * portal window opens, otherwise a download is tried and the document is not sent in that call.
 */
#include "stock/forms/PencereAraclari.h"

#include "common/ToolsDialogs.h"
#include "common/widgets/FDownloadFile.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/RaporDto.h"
#include "db/SeriBilgileriRaporu.h"
#include "ui/FRepoForm.h"
#include "ui/FormResult.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QLocale>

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
    // Only the address of aVeriSetleri is passed, so the caller's list has to stay alive until the
    // modal preview closes.
    parametreler << qMakePair(QStringLiteral("DatasetsPointer"), QVariant::fromValue(quintptr(&aVeriSetleri)));
    std::unique_ptr<QWidget> onizleme = TWindowRegistry::Instance().Create(RaporOnizlemePenceresi(), aOwner, parametreler);
    if (auto *form = qobject_cast<TFRepoForm *>(onizleme.get())) {
        // Ownership moves to the form pointer before Execute takes it; without the release two
        // unique_ptrs would delete the same window. A window of another type stays with onizleme
        // and is destroyed on return.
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
    // The order follows aSatirlar, not the selection: lines A, B, C with aSecili {C, A} give A,
    // then C. An empty selection takes all lines.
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
    // After release() the vector is reachable only through this number, so the receiver must wrap
    // it in an owner again, exactly once.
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
        // The address is lent while aKayit still owns the record, so a window that cannot be
        // created or is no TFRepoForm leaves the record to be freed here.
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
    // The file comes from the configured https address only.
    const QUrl adres(EArsivPortalParametreAdresi(), QUrl::StrictMode);
    // An empty setting, a relative path or an http address ends here with the warning, before a
    // download starts.
    if (!adres.isValid() || adres.scheme() != QLatin1String("https") || adres.host().isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Parametre dosyanız indirilemedi. Program ayarlarındaki "
                                            "\"EArsivPortalParametreAdresi\" bir https adresi olmalıdır."));
        return;
    }
    // Names and values alternate in this list; folder and file name are split from dosya so that
    // the download lands where the exists() checks look.
    const int sonuc = TFDownloadFile::Execute(
        aOwner, {QStringLiteral("DownloadFileUrl"), adres.toString(), QStringLiteral("DownloadedFilePath"),
                 QFileInfo(dosya).absolutePath() + QLatin1Char('/'), QStringLiteral("DownloadedFileName"),
                 QFileInfo(dosya).fileName()});
    if (sonuc == TFDownloadFile::DownloadSucceeded && QFile::exists(dosya))
        Tools::MessageDialog(QStringLiteral("Başarılı"), QStringLiteral("Parametre dosyanız başarılıyla indirildi. Faturanızı "
                                                                       "göndermeyi tekrar deneyebilirsiniz."));
    else
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Parametre dosyanız indirilemedi. Internet bağlantınızı kontrol edin"));
}

bool EArsivPortalLimitiSorusu(const QString &aCariUnvani, double aLimit)
{
    QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // Without group separators and with the shortest decimals, 5000 reads as "5000" and 1234.5 as
    // "1234,5".
    tr.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString soru = QStringLiteral("[ ") + aCariUnvani + QStringLiteral(" ] carisine günlük kesilen fatura tutarınız ")
                         + tr.toString(aLimit, 'f', QLocale::FloatingPointShortest)
                         + QStringLiteral(" TL'yi aştığı için kağıt fatura kesilemez. E-Arşiv Portal'dan fatura kesmelisiniz.")
                         + QStringLiteral("\r\n\r\n") + QStringLiteral("E-Arşiv fatura kesmek ister misiniz?");
    return Tools::ConfirmationDialog(QStringLiteral("Onay"), soru, mbNo);
}

} // namespace PencereAraclari
