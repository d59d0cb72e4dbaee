#include "sgk/web/FRenkliReceteSorgu.h"

#include "common/ToolsDates.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "common/web/PageDriver.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "sgk/PortalGuvenligi.h"
#include "sgk/SGKTools.h"
#include "sgk/web/SayfaOkuyucu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

QDateTime Tarih(const QString &aMetin)
{
    const QDate t = Tools::myStrToDate(aMetin.trimmed());
    return t == Tools::EmptyDate() ? QDateTime() : QDateTime(t, QTime(0, 0));
}

} // namespace

TFRenkliReceteSorgu::TFRenkliReceteSorgu(QWidget *aOwner, const QString &aTcKimlikNo) : QDialog(aOwner), FTc(aTcKimlikNo)
{
    setWindowTitle(QStringLiteral("Renkli Reçete"));
    setObjectName(QStringLiteral("TFRenkliReceteSorgu"));
    auto *layout = new QVBoxLayout(this);
    FWeb = new QWebEngineView(this);
    FWeb->setObjectName(QStringLiteral("RREmbeddedWB"));
    FWeb->setPage(new QWebEnginePage(Tools::RenkliReceteProfili(), FWeb));
    FWeb->setMinimumSize(1000, 500);
    layout->addWidget(FWeb, 1);
    auto *alt = new QHBoxLayout;
    alt->addWidget(new QLabel(QStringLiteral("Güvenlik Kodu"), this));
    FedtKod = new QLineEdit(this);
    FedtKod->setObjectName(QStringLiteral("edtGuvenlikKodu"));
    alt->addWidget(FedtKod);
    FbtnGiris = new QPushButton(QStringLiteral("Giriş"), this);
    FbtnGiris->setObjectName(QStringLiteral("btnGiris"));
    alt->addWidget(FbtnGiris);
    FlblDurum = new QLabel(this);
    FlblDurum->setObjectName(QStringLiteral("lblDurum"));
    alt->addWidget(FlblDurum, 1);
    auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec->setObjectName(QStringLiteral("btnVazgec"));
    auto *tamam = new QPushButton(QStringLiteral("&Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    alt->addWidget(vazgec);
    alt->addWidget(tamam);
    layout->addLayout(alt);
    FSurucu = new TPageDriver(FWeb);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(FbtnGiris, &QPushButton::clicked, this, &TFRenkliReceteSorgu::GirisClick);
    connect(FWeb, &QWebEngineView::loadFinished, this, [this](bool aOk) {
        if (aOk)
            SayfaYuklendi();
    });
    const QUrl kok(Tools::RenkliReceteAdresi(), QUrl::StrictMode);
    if (kok.isValid() && !kok.host().isEmpty())
        FWeb->load(kok);
    else
        FlblDurum->setText(QStringLiteral("Renkli Reçete Sisteminin adresi tanımlı değil."));
}

TFRenkliReceteSorgu::~TFRenkliReceteSorgu()
{
    delete FWeb;
}

void TFRenkliReceteSorgu::Sorgula(QWidget *aOwner, const QString &aTcKimlikNo)
{
    TFRenkliReceteSorgu d(aOwner, aTcKimlikNo);
    d.exec();
}

void TFRenkliReceteSorgu::GirisClick()
{
    const QString kok = Tools::RenkliReceteAdresi();
    const QUrl adres(kok + u'/');
    // The pharmacy's account goes only to the configured site over https.
    if (!TPortalGuvenligi::KimlikBilgisiVerilebilir(adres, kok)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Renkli Reçete Sisteminin adresi https ile başlamıyor; "
                                                                    "giriş bilgileri gönderilmedi."));
        return;
    }
    const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
    if (!ep)
        return;
    QWebEngineHttpRequest istek(adres, QWebEngineHttpRequest::Post);
    istek.setHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
    istek.setPostData(SGKTools::RenkliReceteGirisGovdesi(ep->UserName.trimmed(), ep->Password.trimmed(), 2,
                                                         FedtKod->text().trimmed()));
    FIslemSirasi = 0;
    FWeb->load(istek);
}

void TFRenkliReceteSorgu::SayfaYuklendi()
{
    TPageChain c;
    SayfaOkuyucu::Oku(c, [this](const TSayfaGoruntusu &aSayfa) {
        const QString &k = aSayfa.Kaynak;
        if (FIslemSirasi == 0 && k.contains(QStringLiteral("Eczane Reçete Giriş"))) {
            FIslemSirasi = 1;
            FWeb->load(QUrl(Tools::RenkliReceteAdresi() + QStringLiteral("/EBS/PatientDrug")));
        } else if (FIslemSirasi == 1 && k.contains(QLatin1String("PATIENTCK"))) {
            FIslemSirasi = 2;
            // The query answers in the page: its result table is waited for, not a fixed time.
            TPageChain sorgu;
            sorgu.Run(SGKTools::AlanDoldurBetigi(QStringLiteral("PATIENTCK"), FTc, QStringLiteral("GetPatientDrugList")))
                .Named(QStringLiteral("hasta kimlik numarası"));
            sorgu.WaitForText(QStringLiteral("SONUÇ")).Named(QStringLiteral("sorgu sonucu")).Within(30000);
            SayfaOkuyucu::Oku(sorgu, [this](const TSayfaGoruntusu &aSonuc) {
                FIslemSirasi = 3;
                FSonuc = SonucuOku(aSonuc);
                Q_EMIT SonucOkundu();
                if (SonucPenceresiAc)
                    TFRReceteHastaIlac::Execute(this, std::make_unique<QList<TSGKRRHastaIlacDto>>(FSonuc));
            });
            sorgu.OnFailed([this](const TPageFailure &aHata) {
                if (!aHata.Aborted)
                    FlblDurum->setText(aHata.Message);
            });
            FSurucu->Start(std::move(sorgu));
        }
    });
    FSurucu->Start(std::move(c));
}

QList<TSGKRRHastaIlacDto> TFRenkliReceteSorgu::SonucuOku(const TSayfaGoruntusu &aSayfa)
{
    QList<TSGKRRHastaIlacDto> r;
    int tablo = -1;
    for (int t = 0; t < SGKTools::myGetTableCount(aSayfa) && tablo < 0; ++t)
        if (SGKTools::myGetCell(aSayfa, t, 0, 0).trimmed() == QStringLiteral("Reçete No"))
            tablo = t;
    if (tablo < 0)
        return r;
    const int n = SGKTools::myGetRowCount(aSayfa, tablo);
    for (int satir = 1; satir <= n; ++satir) {
        const auto hucre = [&](int c) { return SGKTools::myGetCell(aSayfa, tablo, satir, c).trimmed(); };
        TSGKRRHastaIlacDto d;
        d.ReceteNo = hucre(0);
        d.UrunAdi = hucre(1);
        d.RecTarihi = Tarih(hucre(2));
        d.BitisTarihi = Tarih(hucre(3));
        bool sayi = false;
        d.Miktar = hucre(4).toDouble(&sayi);
        if (!sayi)
            d.Miktar = Tools::StringToFloat(hucre(4), 0);
        d.Kullanim = hucre(5);
        const QString aldim = hucre(6).toUpper();
        d.EczanedenAldim = aldim == QStringLiteral("EVET") || aldim == QLatin1String("E") || aldim == QLatin1String("X")
                           || aldim == QLatin1String("1") || aldim == QLatin1String("TRUE");
        r.append(d);
    }
    return r;
}
