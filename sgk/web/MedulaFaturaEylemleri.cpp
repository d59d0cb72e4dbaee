#include "sgk/web/MedulaFaturaEylemleri.h"

#include "common/ToolsDialogs.h"
#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "edoc/ResmiFaturaService.h"
#include "sgk/MedulaFatura.h"
#include "sgk/SGKTools.h"
#include "stock/forms/PencereAraclari.h"
#include "ui/FRepoForm.h"
#include "ui/FRepoInput.h"
#include "ui/FormResult.h"
#include "ui/ToolsControls.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace MedulaFaturaEylemleri {

bool FaturaDetaySayfasi(const TSayfaGoruntusu &aDoc)
{
    return aDoc.Kaynak.contains(QStringLiteral("Eski Fatura Detay"));
}

bool SonlandirmaSayfasi(const TSayfaGoruntusu &aDoc)
{
    return SGKTools::GetElementById(aDoc, QStringLiteral("form1:menu1")) != nullptr;
}

bool Kullanilabilir(const QString &aPencereSinifi)
{
    return TWindowRegistry::Instance().IsRegistered(aPencereSinifi);
}

bool FaturaAktar(const TFaturaBilgiDto &aBilgi, const TFaturaUstBilgiDto &aUst)
{
    try {
        TResmiFaturaService service;
        TMedulaFatura::Aktar(service, aBilgi, aUst);
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
        return false;
    }
    TNotification n;
    n.Title = QStringLiteral("BAŞARILI");
    n.Text = QStringLiteral("SGK Faturası NORVIK'a Aktarıldı.");
    n.Rgb = TNotification::SuccessRgb;
    Tools::Interaction().Notify(n);
    return true;
}

void EArsivPortal(QWidget *aOwner, const TFaturaBilgiDto &aBilgi, const TFaturaUstBilgiDto &aUst)
{
    TAppManager &app = TAppManager::GetInstance();
    const QString iban = app.ProgramParametreleri() ? app.ProgramParametreleri()->IBAN : QString();
    const QString sicil = app.EczaneParametreleri() ? app.EczaneParametreleri()->TicaretSicilNo : QString();
    PencereAraclari::EArsivPortalaAktar(
        aOwner, std::make_unique<TEArsivPortalDto>(TMedulaFatura::EArsivKaydi(aBilgi, aUst, iban, sicil)));
}

QString EBelgeNo(QWidget *aOwner, const TSayfaGoruntusu &aDoc)
{
    const TSayfaOgesi *menu = SGKTools::GetElementById(aDoc, QStringLiteral("form1:menu1"));
    if (!menu) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), TMedulaFatura::SayfaAcikOlmaliMesaji());
        return {};
    }
    const std::shared_ptr<TFormResult> sonuc = TFRepoInput::Execute(
        QStringLiteral("TFEArsivPortalEx"), aOwner, true,
        {{QStringLiteral("SelectedYear"), TMedulaFatura::SecilenYil(menu->Value)}});
    return sonuc ? sonuc->GetValue(QStringLiteral("FaturaNo")).toString() : QString();
}

QString EFaturaNumarasi(QWidget *aOwner, const TSayfaGoruntusu &aDoc, const QDate &aBugun, bool aGkk)
{
    try {
        TResmiFaturaService service;
        if (aGkk) {
            const QString eksik = TMedulaFatura::GkkSeriEksigi(service.ProgramParametreleri());
            if (!eksik.isEmpty()) {
                Tools::MessageDialog(QStringLiteral("Uyarı"), eksik);
                return {};
            }
        }
        const TSayfaOgesi *tarih = SGKTools::GetElementById(aDoc, QStringLiteral("form1:text22"));
        QString hata;
        const std::optional<QDate> gun =
            TMedulaFatura::NumaraTarihi(aBugun, SonlandirmaSayfasi(aDoc), tarih ? tarih->Value : QString(), aGkk, hata);
        if (!gun) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), hata);
            return {};
        }
        const QDateTime an(*gun, QTime(0, 0));
        const QString numara = aGkk ? service.GetEBelgeGkkFaturaNo(an) : service.GetEBelgeSgkFaturaNo(an);
        TMedulaNumaraPaneli panel(numara, aGkk, aOwner);
        Tools::ShowControlForm(&panel, QStringLiteral("e-Fatura Numara Oluşturma"), QStringLiteral("&Kapat"), QString(),
                               {}, true, true);
        return numara;
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
        return {};
    }
}

void FaturaYazdir(QWidget *aOwner, const TFaturaBilgiDto &aBilgi, const TFaturaUstBilgiDto &aUst)
{
    // The print form takes both lists over.
    auto bilgi = std::make_unique<std::vector<TFaturaBilgiDto>>(1, aBilgi);
    auto ust = std::make_unique<std::vector<TFaturaUstBilgiDto>>(1, aUst);
    std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(
        QStringLiteral("TFFaturaYazdir"), nullptr,
        {{QStringLiteral("IsSgkAktarim"), true},
         {QStringLiteral("FaturaBilgiListPointer"), QVariant::fromValue(quintptr(bilgi.get()))},
         {QStringLiteral("UstBilgiListPointer"), QVariant::fromValue(quintptr(ust.get()))}});
    Q_UNUSED(aOwner);
    if (auto *f = qobject_cast<TFRepoForm *>(w.get())) {
        bilgi.release();
        ust.release();
        w.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(f), fskModal);
    }
}

} // namespace MedulaFaturaEylemleri

TMedulaNumaraPaneli::TMedulaNumaraPaneli(const QString &aNumara, bool aGkk, QWidget *aParent) : QWidget(aParent)
{
    setObjectName(aGkk ? QStringLiteral("pnlGkk") : QStringLiteral("pnlEBelge"));
    auto *kok = new QVBoxLayout(this);
    FNumara = new QLabel(aNumara, this);
    FNumara->setObjectName(aGkk ? QStringLiteral("lblGkkFaturaNo") : QStringLiteral("lblFaturaNo"));
    FNumara->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont f = FNumara->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    FNumara->setFont(f);
    auto *satir = new QHBoxLayout;
    satir->addWidget(FNumara, 1);
    auto *kopyala = new QPushButton(QStringLiteral("Kopyala"), this);
    kopyala->setObjectName(aGkk ? QStringLiteral("btnCopyGkkNo") : QStringLiteral("btnCopyFaturaNo"));
    satir->addWidget(kopyala);
    connect(kopyala, &QPushButton::clicked, this, &TMedulaNumaraPaneli::Kopyala);
    if (aGkk) {
        kok->addLayout(satir);
        kok->addWidget(new QLabel(QStringLiteral("GKK (Geçici Koruma Kanunu Kapsamında Olan Yabancılar)"), this));
        kok->addWidget(new QLabel(QStringLiteral("için fatura numarasının kopyalayabilirsiniz. "), this));
    } else {
        kok->addWidget(new QLabel(QStringLiteral("Fatura keseceğiniz her fatura grubu için; "), this));
        kok->addWidget(new QLabel(QStringLiteral(" A grubu SGK2022000000001"), this));
        kok->addWidget(new QLabel(QStringLiteral(" B grubu SGK2022000000002"), this));
        kok->addWidget(new QLabel(QStringLiteral(" C grubu SGK2022000000003"), this));
        kok->addWidget(new QLabel(QStringLiteral("bu numarayı 1 artırarak yazmalısınız."), this));
        kok->addLayout(satir);
    }
}

void TMedulaNumaraPaneli::Kopyala()
{
    QApplication::clipboard()->setText(FNumara->text());
}
