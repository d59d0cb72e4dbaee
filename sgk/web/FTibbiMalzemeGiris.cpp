#include "sgk/web/FTibbiMalzemeGiris.h"

#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "common/web/WebBrowserTools.h"
#include "common/widgets/ToolsWindows.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "edoc/ResmiFaturaService.h"
#include "sgk/PortalGuvenligi.h"
#include "sgk/TibbiMalzemeFatura.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFTibbiMalzemeGiris::TFTibbiMalzemeGiris(QWidget *aOwner)
    : TFPortalPenceresi(aOwner), FService(std::make_unique<TResmiFaturaService>())
{
    setWindowTitle(QStringLiteral("Tıbbi Malzeme Girişi"));
    FbtnEFaturaNo = AltDugme(QStringLiteral("btnEFaturaNo"), QStringLiteral("e-Fatura No"));
    FbtnAktar = AltDugme(QStringLiteral("btnAktar"), QStringLiteral("Faturayı NORVIK'a Aktar"));
    connect(FbtnAktar, &QPushButton::clicked, this, &TFTibbiMalzemeGiris::AktarClick);
    connect(FbtnEFaturaNo, &QPushButton::clicked, this, &TFTibbiMalzemeGiris::EFaturaNoClick);
}

TFTibbiMalzemeGiris::~TFTibbiMalzemeGiris() = default;

QString TFTibbiMalzemeGiris::KokAdres() const
{
    return Tools::LoadLocalSettingAsString(QStringLiteral("TibbiMalzemePortalAdresi"), QString()).trimmed();
}

void TFTibbiMalzemeGiris::SayfaYuklendi(const QUrl &aAdres)
{
    if (!aAdres.path().contains(QLatin1String("login.jsp")) || !TPortalGuvenligi::KimlikBilgisiVerilebilir(aAdres, KokAdres()))
        return;
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    if (!p)
        return;
    const QString kullanici = p->TMKullaniciAdi.trimmed();
    const QString sifre = p->TMSifreGetir ? p->TMSifresi : QString();
    // A failed login's page is not filled again.
    TPageChain dolgu;
    WebBrowserTools::GetHTMLSource(dolgu, [this, kullanici, sifre](const QString &aKaynak) {
        if (aKaynak.contains(QStringLiteral("Kullanıcı adı veya şifre hatalı")))
            return;
        TPageChain yaz;
        if (!kullanici.isEmpty())
            WebBrowserTools::SetElementValueByName(yaz, QStringLiteral("j_username"), kullanici);
        if (!sifre.isEmpty())
            WebBrowserTools::SetElementValueByName(yaz, QStringLiteral("j_password"), sifre);
        if (!yaz.IsEmpty())
            YuklemeSurucusu()->Start(std::move(yaz));
    });
    YuklemeSurucusu()->Start(std::move(dolgu));
}

void TFTibbiMalzemeGiris::AktarClick()
{
    SayfayiOku(QStringLiteral("Uyarı"), [this](const TSayfaGoruntusu &aSayfa) {
        TTibbiMalzemeFatura::Aktar(*FService, aSayfa);
        TNotification n;
        n.Title = QStringLiteral("BAŞARILI");
        n.Text = QStringLiteral("Medical Fatura NORVIK'a Aktarıldı.");
        n.Rgb = TNotification::SuccessRgb;
        Tools::Interaction().Notify(n);
    });
}

void TFTibbiMalzemeGiris::EFaturaNoClick()
{
    SayfayiOku(QStringLiteral("Uyarı"), [this](const TSayfaGoruntusu &aSayfa) {
        const TMedicalFaturaDto f = TTibbiMalzemeFatura::Oku(aSayfa);
        FOnerilenNumara = FService->GetEBelgeSgkFaturaNo(QDateTime(f.DonemBitis, QTime(0, 0)));
        QDialog d(this);
        d.setObjectName(QStringLiteral("dlgEFaturaNo"));
        d.setWindowTitle(QStringLiteral("e-Fatura Numara Oluşturma"));
        auto *l = new QVBoxLayout(&d);
        for (const char *satir : {"Fatura keseceğiniz her fatura grubu için; ", "1. Grup SGK2022000000001",
                                  "2. Grup SGK2022000000002", "3. Grup SGK2022000000003",
                                  "bu numarayı 1 artırarak yazmalısınız."})
            l->addWidget(new QLabel(QString::fromUtf8(satir), &d));
        auto *numara = new QLineEdit(FOnerilenNumara, &d);
        numara->setObjectName(QStringLiteral("edtNumara"));
        numara->setReadOnly(true);
        l->addWidget(numara);
        auto *alt = new QHBoxLayout;
        auto *kopyala = new QPushButton(QStringLiteral("Kopyala"), &d);
        kopyala->setObjectName(QStringLiteral("btnKopyala"));
        auto *kapat = new QPushButton(QStringLiteral("&Kapat"), &d);
        kapat->setObjectName(QStringLiteral("btnKapat"));
        alt->addWidget(kopyala);
        alt->addStretch();
        alt->addWidget(kapat);
        l->addLayout(alt);
        const QString no = FOnerilenNumara;
        connect(kopyala, &QPushButton::clicked, &d, [no] { Tools::CopyToMemory(no); });
        connect(kapat, &QPushButton::clicked, &d, &QDialog::accept);
        d.exec();
    });
}
