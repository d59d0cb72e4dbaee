#include "sgk/web/RenkliReceteSorgusu.h"

#include "common/ToolsDates.h"
#include "common/ToolsNumbers.h"
#include "common/web/PageDriver.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "sgk/PortalGuvenligi.h"
#include "sgk/SGKTools.h"
#include "sgk/web/SayfaOkuyucu.h"

#include <QWebEngineHttpRequest>
#include <QWebEngineView>

namespace {

QDateTime Tarih(const QString &aMetin)
{
    const QDate t = Tools::myStrToDate(aMetin.trimmed());
    return t == Tools::EmptyDate() ? QDateTime() : QDateTime(t, QTime(0, 0));
}

} // namespace

TRenkliReceteSorgusu::TRenkliReceteSorgusu(QWebEngineView *aWeb, QObject *aParent)
    : QObject(aParent ? aParent : aWeb), FWeb(aWeb), FSurucu(new TPageDriver(aWeb))
{
    connect(FWeb, &QWebEngineView::loadFinished, this, [this](bool aOk) {
        if (aOk && FCalisiyor)
            SayfaYuklendi();
    });
}

bool TRenkliReceteSorgusu::Basla(const QString &aTcKimlikNo)
{
    FSurucu->Cancel();
    FTc = aTcKimlikNo.trimmed();
    FIslemSirasi = 0;
    FSonuc.clear();
    const QUrl kok(Tools::RenkliReceteAdresi(), QUrl::StrictMode);
    if (!kok.isValid() || kok.host().isEmpty()) {
        FCalisiyor = false;
        Q_EMIT Durum(QStringLiteral("Renkli Reçete Sisteminin adresi tanımlı değil."));
        return false;
    }
    FCalisiyor = true;
    FWeb->load(kok);
    return true;
}

QString TRenkliReceteSorgusu::GirisYap(const QString &aGuvenlikKodu)
{
    const QString kok = Tools::RenkliReceteAdresi();
    const QUrl adres(kok + u'/');
    // The pharmacy's account goes only to the configured site over https.
    if (!TPortalGuvenligi::KimlikBilgisiVerilebilir(adres, kok))
        return QStringLiteral("Renkli Reçete Sisteminin adresi https ile başlamıyor; giriş bilgileri gönderilmedi.");
    const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
    if (!ep)
        return QStringLiteral("Eczane Tanımları okunamadı.");
    QWebEngineHttpRequest istek(adres, QWebEngineHttpRequest::Post);
    istek.setHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
    istek.setPostData(SGKTools::RenkliReceteGirisGovdesi(ep->UserName.trimmed(), ep->Password.trimmed(), 2, aGuvenlikKodu.trimmed()));
    FIslemSirasi = 0;
    FCalisiyor = true;
    FWeb->load(istek);
    return {};
}

void TRenkliReceteSorgusu::SayfaYuklendi()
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
                FCalisiyor = false;
                FSonuc = SonucuOku(aSonuc);
                Q_EMIT SonucOkundu();
            });
            sorgu.OnFailed([this](const TPageFailure &aHata) {
                FCalisiyor = false;
                if (!aHata.Aborted)
                    Q_EMIT Durum(aHata.Message);
            });
            FSurucu->Start(std::move(sorgu));
        }
    });
    FSurucu->Start(std::move(c));
}

QList<TSGKRRHastaIlacDto> TRenkliReceteSorgusu::SonucuOku(const TSayfaGoruntusu &aSayfa)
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
