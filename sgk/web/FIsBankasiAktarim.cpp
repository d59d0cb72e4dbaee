#include "sgk/web/FIsBankasiAktarim.h"

#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "common/web/WebBrowserTools.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Recete.h"
#include "prescription/ReceteService.h"
#include "sgk/IsBankasiRecete.h"
#include "sgk/PortalGuvenligi.h"
#include "stock/StokTanimla.h"
#include "ui/FRepoHareket.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

TFIsBankasiAktarim::TFIsBankasiAktarim(QWidget *aOwner)
    : TFPortalPenceresi(aOwner), FReceteService(std::make_unique<TReceteService>())
{
    setWindowTitle(QStringLiteral("İş Bankası "));
    FbtnKaydet = AltDugme(QStringLiteral("btnKaydet"), QStringLiteral("F3 - Kaydet"));
    connect(FbtnKaydet, &QPushButton::clicked, this, &TFIsBankasiAktarim::KaydetClick);
    // F3 also while the page has the focus.
    auto *kaydet = new QShortcut(QKeySequence(Qt::Key_F3), this);
    kaydet->setContext(Qt::WidgetWithChildrenShortcut);
    connect(kaydet, &QShortcut::activated, this, &TFIsBankasiAktarim::KaydetClick);
}

TFIsBankasiAktarim::~TFIsBankasiAktarim() = default;

QString TFIsBankasiAktarim::KokAdres() const
{
    QString adres = Tools::LoadLocalSettingAsString(QStringLiteral("IsBankasiPortalAdresi"), QString()).trimmed();
    if (!adres.isEmpty() && !adres.endsWith(u'/'))
        adres += u'/';
    return adres;
}

QUrl TFIsBankasiAktarim::GirisSayfasi() const
{
    return QUrl(KokAdres() + QStringLiteral("Account/Login"));
}

void TFIsBankasiAktarim::SayfaYuklendi(const QUrl &aAdres)
{
    if (aAdres.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash)
            .matches(GirisSayfasi().adjusted(QUrl::StripTrailingSlash), QUrl::None) == false)
        return;
    // The account goes only into an https page of the portal's own host.
    if (!TPortalGuvenligi::KimlikBilgisiVerilebilir(aAdres, KokAdres()))
        return;
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    if (!p)
        return;
    TPageChain c;
    c.WaitForElement(QStringLiteral("#txtUserName")).Within(5000).Named(QStringLiteral("giriş sayfası"));
    WebBrowserTools::SetElementValueById(c, QStringLiteral("txtUserName"), p->IsBankKullaniciAdi.trimmed());
    WebBrowserTools::SetElementValueById(c, QStringLiteral("txtPassword"), p->IsBankSifresi.trimmed());
    // The user presses the portal's own login button; a page without the form is left alone.
    YuklemeSurucusu()->Start(std::move(c));
}

void TFIsBankasiAktarim::KaydetClick()
{
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    if (!p || p->DefISBANKKurumKartID <= 0) {
        TNotification n;
        n.Title = QStringLiteral("Reçete Kaydedilemedi. Seçili Kurum Bulunamadı.");
        n.Text = QStringLiteral("Eczane Tanımları -> Reçete Aktarım Ayarları -> Diğer -> İş Bankası Kurumu seçiniz.");
        n.Rgb = TNotification::ErrorRgb;
        Tools::Interaction().Notify(n);
        return;
    }
    const int kurum = p->DefISBANKKurumKartID;
    const bool ac = p->AktarilaniAc;
    SayfayiOku(QStringLiteral("Hata"), [this, kurum, ac](const TSayfaGoruntusu &aSayfa) {
        TReceteDto dto = TIsBankasiRecete::Oku(aSayfa, kurum, [this](const QString &aNo) {
            return FReceteService->ReceteIslemNoOlustur(aNo);
        });
        if (!FReceteService->ReceteKaydetKontrol())
            return;
        const TRecete *r = FReceteService->SaveRecete(dto, StokTanimlama::StokTanimla());
        if (!r || r->Id() <= 0)
            return;
        const int id = r->Id();
        TNotification n;
        n.Title = QStringLiteral("Reçete Aktarıldı");
        n.Text = dto.HastaIsmi;
        n.Rgb = TNotification::SuccessRgb;
        Tools::Interaction().Notify(n);
        if (ac)
            TFRepoHareket::Execute(QStringLiteral("TFRecete"), nullptr, id, false, false, {}, fskNormal);
    });
}
