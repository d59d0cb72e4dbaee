/*
 * Answers one ownership query by driving a web view through the portal's pages. Sorgula loads the
 * start address; after that each finished load brings its HTML to SayfaOku, which logs in, submits
 * the query or reads the result, depending on the page. FAcik is true while a query runs and
 * guards the asynchronous callbacks, and Bitir clears it and reports either a result or an error.
 * The two step flags allow one login and one submission, so a refusal ends in an error and not in
 * a loop.
 */
#include "tracking/web/SahiplikSorgusu.h"

#include "common/web/PortalProfili.h"
#include "tracking/KarekodSorgulama.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

TSahiplikSorgusu::TSahiplikSorgusu(QWidget *aSahibi) : QObject(aSahibi), FView(new QWebEngineView(aSahibi))
{
    FView->setObjectName(QStringLiteral("EmbeddedWB"));
    FView->setPage(new QWebEnginePage(Tools::ItsPortalProfili(), FView));
    connect(FView, &QWebEngineView::loadFinished, this, &TSahiplikSorgusu::SayfaYuklendi);
}

TSahiplikSorgusu::~TSahiplikSorgusu() = default;

QWidget *TSahiplikSorgusu::Tarayici()
{
    return FView;
}

void TSahiplikSorgusu::Sorgula(const QString &aUrunSorgulama, const QString &aKullanici, const QString &aSifre,
                               const QString &aGtin, const QString &aSeriNo,
                               std::function<void(const QStringList &)> aSonuc, std::function<void(const QString &)> aHata)
{
    // Stored before the address is checked, because Bitir reports a missing address through FHata.
    FSonuc = std::move(aSonuc);
    FHata = std::move(aHata);
    FBaslangic = KarekodSorgulama::SahiplikAdresi(aUrunSorgulama, Tools::ItsPortalAdresi());
    if (FBaslangic.isEmpty()) {
        Bitir(QStringLiteral("Ürün sorgulama adresi tanımlı değil. ") + Tools::ItsPortalAdresiYokMesaji());
        return;
    }
    FKullanici = aKullanici;
    FSifre = aSifre;
    FGtin = aGtin;
    FSeriNo = aSeriNo;
    // Set before the load starts, since SayfaYuklendi ignores pages while no query is open.
    FAcik = true;
    FGirisYapildi = false;
    FSorguYapildi = false;
    FView->load(FBaslangic);
}

void TSahiplikSorgusu::SayfaYuklendi(bool aTamam)
{
    if (!FAcik)
        return;
    if (!aTamam) {
        Bitir(QStringLiteral("İTS ürün sorgulama sayfası açılamadı."));
        return;
    }
    // toHtml answers later, when this object may be gone or the query over, hence the guarded
    // pointer and the second test of FAcik.
    QPointer<TSahiplikSorgusu> self(this);
    FView->page()->toHtml([self](const QString &aHtml) {
        if (self && self->FAcik)
            self->SayfaOku(aHtml);
    });
}

void TSahiplikSorgusu::SayfaOku(const QString &aHtml)
{
    using namespace KarekodSorgulama;
    QPointer<TSahiplikSorgusu> self(this);
    // Builds the callback for a script that submits a form: a false answer means the form was not
    // there and ends the query with aHata. After true nothing is done here, as the next page load
    // carries on.
    const auto gonderildi = [self](const QString &aHata) {
        return [self, aHata](const QVariant &aCevap) {
            if (self && self->FAcik && !aCevap.toBool())
                self->Bitir(aHata);
        };
    };
    switch (SahiplikSayfasi(aHtml)) {
    case TSahiplikSayfasi::Giris:
        // The credentials go into the query's own host over https, and once:
        // the login page again means they were refused.
        if (!SahiplikGirisiUygun(FView->url(), FBaslangic)) {
            Bitir(QStringLiteral("İTS giriş sayfası ürün sorgulama adresinin güvenli (https) sayfası değil; "
                                 "kullanıcı bilgileri girilmedi."));
            return;
        }
        if (FGirisYapildi) {
            Bitir(QStringLiteral("İTS portalına giriş yapılamadı. Kullanıcı adı ve şifreyi kontrol ediniz."));
            return;
        }
        FGirisYapildi = true;
        FView->page()->runJavaScript(SahiplikGirisBetigi(FBaslangic, FKullanici, FSifre),
                                     gonderildi(QStringLiteral("İTS giriş formu bulunamadı.")));
        return;
    case TSahiplikSayfasi::Sonuc:
        // The empty error text marks success for Bitir, even if no cells were found.
        FView->page()->runJavaScript(SahiplikSonucBetigi(), [self](const QVariant &aCevap) {
            if (self && self->FAcik)
                self->Bitir(QString(), SahiplikHucreleri(aCevap.toString()));
        });
        return;
    case TSahiplikSayfasi::Sorgu:
        if (FSorguYapildi) {
            Bitir(QStringLiteral("İTS ürün sorgulamasından sonuç alınamadı."));
            return;
        }
        FSorguYapildi = true;
        FView->page()->runJavaScript(SahiplikSorguBetigi(FGtin, FSeriNo),
                                     gonderildi(QStringLiteral("İTS ürün sorgulama formu bulunamadı.")));
        return;
    case TSahiplikSayfasi::Diger:
        return; // the portal's other pages are passed by
    }
}

void TSahiplikSorgusu::Bitir(const QString &aHata, const QStringList &aHucreler)
{
    // Closed before the callbacks run, so later page loads are ignored; the password is dropped,
    // as no further step needs it.
    FAcik = false;
    FSifre.clear();
    if (aHata.isEmpty()) {
        if (FSonuc)
            FSonuc(aHucreler);
    } else if (FHata) {
        FHata(aHata);
    }
}
