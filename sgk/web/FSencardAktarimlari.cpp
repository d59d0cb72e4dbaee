#include "sgk/web/FSencardAktarimlari.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "common/web/PageDriver.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Recete.h"
#include "prescription/ReceteService.h"
#include "sgk/PortalGuvenligi.h"
#include "sgk/SGKTools.h"
#include "sgk/web/SayfaKoprusu.h"
#include "sgk/web/SayfaOkuyucu.h"
#include "stock/StokTanimla.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoSecim.h"
#include "ui/FormResult.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QWebEngineView>

namespace {

void hata(const QString &aBaslik, const QString &aMetin)
{
    TNotification n;
    n.Title = aBaslik;
    n.Text = aMetin;
    n.Rgb = TNotification::ErrorRgb;
    Tools::Interaction().Notify(n);
}

} // namespace

TFSencardAktarimlari::TFSencardAktarimlari(QWidget *aOwner)
    : TFPortalPenceresi(aOwner), FReceteService(std::make_unique<TReceteService>())
{
    setObjectName(QStringLiteral("FSencardAktarimlari"));
    setWindowTitle(QStringLiteral("Sigorta Aktarımları"));
    FlblUyari = new QLabel(this);
    FlblUyari->setObjectName(QStringLiteral("lblUyari"));
    FlblUyari->setStyleSheet(QStringLiteral("color: red;"));
    FlblUyari->setWordWrap(true);
    AltCubuk()->insertWidget(0, FlblUyari, 1);
    FbtnKaydet = AltDugme(QStringLiteral("btnKaydet"), QStringLiteral("F3 - Kaydet"));
    connect(FbtnKaydet, &QPushButton::clicked, this, &TFSencardAktarimlari::KaydetClick);
    // F3 also while the page has the focus.
    auto *kaydet = new QShortcut(QKeySequence(Qt::Key_F3), this);
    kaydet->setContext(Qt::WidgetWithChildrenShortcut);
    connect(kaydet, &QShortcut::activated, this, &TFSencardAktarimlari::KaydetClick);
    // A command of the window without a button of its own.
    FbtnHastaTcGetir = new QAction(QStringLiteral("Hasta TC. Getir"), this);
    FbtnHastaTcGetir->setObjectName(QStringLiteral("btnHastaTcGetir"));
    FbtnHastaTcGetir->setVisible(false);
    addAction(FbtnHastaTcGetir);
    connect(FbtnHastaTcGetir, &QAction::triggered, this, [this] {
        try {
            HastaTcGetir();
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
        }
    });
    // Each click with the page as it was at the click.
    FKopru = new TSayfaKoprusu(Web()->page(), true, this);
    connect(FKopru, &TSayfaKoprusu::TiklandiGoruntu, this,
            [this](const QString &aId, const QString &aMetin, const QString &aSinif, const QString &, const QString &aGoruntu) {
                Tiklandi(aId, aMetin, aSinif, aGoruntu);
            });
}

TFSencardAktarimlari::~TFSencardAktarimlari() = default;

QString TFSencardAktarimlari::KokAdres() const
{
    return Tools::ReadProgramAyarIni(QStringLiteral("SencardPortalAdresi")).trimmed();
}

QUrl TFSencardAktarimlari::BaslangicAdresi() const
{
    QUrl u(KokAdres(), QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty())
        return u;
    u.setPath(QStringLiteral("/IPS/Login.aspx"));
    u.setQuery(QString());
    u.setFragment(QString());
    return u;
}

QString TFSencardAktarimlari::AdresReddi(const QUrl &aAdres) const
{
    if (aAdres.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return {};
    return QStringLiteral("Sencard portalının adresi https değil (%1); portalın giriş sayfası şifresiz bir bağlantıdan "
                          "açılmaz. Program ayarlarında SencardPortalAdresi'ni https ile giriniz.")
        .arg(aAdres.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment));
}

bool TFSencardAktarimlari::GezinmeKabul(const QUrl &aAdres, bool)
{
    // Every frame: a login form of another site shows in a frame as well.
    // Frames made by the page itself (about:blank, srcdoc) hold nothing of another site.
    if (aAdres.scheme() == QLatin1String("about") || TPortalGuvenligi::KimlikBilgisiVerilebilir(aAdres, KokAdres()))
        return true;
    const QUrl kok(KokAdres());
    FlblUyari->setText(QStringLiteral("%1 açılmadı: bu pencere yalnızca %2 portalının güvenli (https) sayfalarını gösterir.")
                           .arg(aAdres.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment),
                                kok.host().isEmpty() ? QStringLiteral("Sencard") : kok.host()));
    return false;
}

int TFSencardAktarimlari::SeciliKurum() const
{
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    return p ? TSencardAktarimi::KurumKartId(*p, FKurallar.SigortaSirketi) : 0;
}

void TFSencardAktarimlari::SayfaYuklendi(const QUrl &)
{
    FlblUyari->clear();
    TPageChain c;
    SayfaOkuyucu::Oku(c, [this](const TSayfaGoruntusu &aSayfa) {
        FKurallar.SayfaYuklendi(aSayfa);
        const QString iptal = FKurallar.IptalGosterildi(aSayfa);
        if (iptal.isEmpty())
            return;
        try {
            TSencardAktarimi::ReceteyiSil(*FReceteService, iptal, SeciliKurum());
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        }
    });
    // A page that cannot be read (left while it was read) is passed over.
    c.OnDone([this] { ++FIslenenSayfa; });
    c.OnFailed([this](const TPageFailure &) { ++FIslenenSayfa; });
    YuklemeSurucusu()->Start(std::move(c));
}

void TFSencardAktarimlari::HastaTcGetir()
{
    const std::shared_ptr<TSelectionResult<int>> secim = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFHastaSec"), this);
    if (!secim || secim->Result() != FormResultCode::Ok || secim->SelectedItems().isEmpty())
        return;
    const THasta *hasta = FReceteService->GetHastaByID(secim->SelectedItems().first());
    if (!hasta || hasta->TcKimlikNo().trimmed().isEmpty())
        return;
    const QString tc = hasta->TcKimlikNo().trimmed();
    // The field the page has; without either nothing is filled.
    TPageChain c;
    c.Run(QStringLiteral("(function(){var h=document.documentElement.outerHTML;return h.indexOf('PATIENTCK')>=0?%1:"
                         "(h.indexOf('tck')>=0?%2:'0');})()")
              .arg(SGKTools::AlanDoldurBetigi(QStringLiteral("PATIENTCK"), tc, QStringLiteral("GetPatientInfo")),
                   SGKTools::AlanDoldurBetigi(QStringLiteral("tck"), tc, QStringLiteral("GetPatientInfo"))));
    YuklemeSurucusu()->Start(std::move(c));
}

void TFSencardAktarimlari::Tiklandi(const QString &aId, const QString &aMetin, const QString &aSinif, const QString &aGoruntu)
{
    try {
        FKurallar.Tiklandi(TSayfaGoruntusu::FromJson(aGoruntu.toUtf8()), TActiveElement{aId, aMetin, aSinif});
    } catch (const Exception &) {
        // A page our script could not read collects nothing.
    }
    ++FIslenenTiklama;
}

void TFSencardAktarimlari::KaydetClick()
{
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    // The prescription goes to the card of the insurer chosen on the portal, never to another's.
    if (FKurallar.SigortaSirketi == sctNone) {
        hata(QStringLiteral("Reçete Kaydedilemedi"), QStringLiteral("Portalda sigorta şirketi seçilmedi"));
        return;
    }
    const int kurum = SeciliKurum();
    if (kurum <= 0) {
        hata(QStringLiteral("Reçete Kaydedilemedi"), QStringLiteral("Seçili kurum bulunamadı"));
        return;
    }
    const bool ac = p && p->AktarilaniAc;
    SayfayiOku(QStringLiteral("Hata"), [this, kurum, ac](const TSayfaGoruntusu &aSayfa) {
        if (SGKTools::GetTextValue(aSayfa, QStringLiteral("MainContent_lblClaimId")).trimmed().isEmpty()) {
            hata(QStringLiteral("Reçete Kaydedilemedi"), QStringLiteral("Sayfada provizyon numarası yok"));
            return;
        }
        if (!FReceteService->ReceteKaydetKontrol())
            return;
        QStringList uyarilar;
        TReceteDto dto = FKurallar.KayitOlustur(aSayfa, kurum, uyarilar);
        const TRecete *r = FReceteService->SaveRecete(dto, StokTanimlama::StokTanimla());
        if (!r || r->Id() <= 0)
            return;
        const int id = r->Id();
        TNotification n;
        n.Title = QStringLiteral("Reçete Aktarıldı");
        if (const THasta *h = r->Hasta())
            n.Text = h->Adi() + QLatin1Char(' ') + h->Soyadi();
        n.Rgb = TNotification::SuccessRgb;
        Tools::Interaction().Notify(n);
        if (!uyarilar.isEmpty())
            Tools::MessageDialog(QStringLiteral("Uyarı"), uyarilar.join(QLatin1Char('\n')));
        if (ac)
            TFRepoHareket::Execute(QStringLiteral("TFRecete"), nullptr, id, false, false, {}, fskNormal);
    });
}
