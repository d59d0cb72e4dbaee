/*
 * Turns an invoice XML file into HTML through its XSLT template, shows it in a locked-down web
 * view, and can print it or send an accept or reject answer through the integrator. Execute sets
 * the parameters, runs Hazirla and only then shows the window, so a missing document raises before
 * anything is visible. Request interceptor and page both let through only data: addresses, the
 * form in which setHtml delivers the document. The files shown belong to the window, which deletes
 * them on an accepted close and again in its destructor.
 */
#include "edoc/forms/FUblShow.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "edoc/UblGoruntu.h"
#include "edoc/forms/EBelgePencereAraclari.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

// Every request of the page but a data: address is refused, and noted.
class TUblShowEngelleyici : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &aInfo) override
    {
        // data: has to pass, since setHtml loads the document itself as such an address; images
        // embedded in the HTML come this way too.
        if (aInfo.requestUrl().scheme() == QLatin1String("data"))
            return;
        aInfo.block(true);
        // The list is written here and read by Engellenen, so both hold the lock; the reader gets
        // a copy.
        const QMutexLocker l(&FKilit);
        FEngellenen << aInfo.requestUrl().toString();
    }
    QStringList Engellenen() const
    {
        const QMutexLocker l(&FKilit);
        return FEngellenen;
    }

private:
    // Mutable because the const Engellenen has to lock it.
    mutable QMutex FKilit;
    QStringList FEngellenen;
};

// The document stays where it is: no link, form or script takes the page elsewhere.
class TUblShowSayfasi : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl &aUrl, NavigationType, bool aIsMainFrame) override
    {
        // The main frame must accept data: or setHtml would show nothing. Navigation in a subframe
        // is refused whatever its scheme.
        return aIsMainFrame && aUrl.scheme() == QLatin1String("data");
    }
    // With no page returned, a request for a new window or tab comes to nothing.
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
};

TFUblShow::TFUblShow(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setObjectName(QStringLiteral("FUblShow"));
    setWindowTitle(QStringLiteral("Fatura Bilgisi"));
    resize(838, 760);
    auto *ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    FBar = new QToolBar(this);
    FBar->setObjectName(QStringLiteral("BarManager"));
    FYazdir = FBar->addAction(QStringLiteral("Yazdır"));
    FYazdir->setObjectName(QStringLiteral("btnYazdir"));
    FKabul = FBar->addAction(QStringLiteral("Kabul"));
    FKabul->setObjectName(QStringLiteral("btnKabul"));
    FKabul->setVisible(false);
    FRed = FBar->addAction(QStringLiteral("Red"));
    FRed->setObjectName(QStringLiteral("btnRed"));
    // Hidden until Hazirla knows the scenario, which isn't set yet in the constructor.
    FRed->setVisible(false);
    connect(FYazdir, &QAction::triggered, this, [this] { btnYazdirClick(); });
    connect(FRed, &QAction::triggered, this, [this] { btnRedClick(); });
    connect(FKabul, &QAction::triggered, this, [this] { btnKabulClick(); });
    ana->addWidget(FBar);

    // A profile of its own, in memory only, that runs no script and fetches nothing.
    FProfil = new QWebEngineProfile(this);
    FProfil->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    FProfil->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    FEngelleyici = new TUblShowEngelleyici(this);
    // Set before the page is created, so that its very first request already goes through the
    // interceptor.
    FProfil->setUrlRequestInterceptor(FEngelleyici);
    // Settings of the profile are the defaults for its pages, so they hold for the page made
    // below.
    QWebEngineSettings *s = FProfil->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    s->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    FBrowser = new QWebEngineView(this);
    FBrowser->setObjectName(QStringLiteral("WebBrowser"));
    // The view is the page's parent, so deleting FBrowser in the destructor deletes the page as
    // well.
    FBrowser->setPage(new TUblShowSayfasi(FProfil, FBrowser));
    FBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    connect(FBrowser, &QWebEngineView::loadFinished, this, &TFUblShow::SayfaYuklendi);
    ana->addWidget(FBrowser, 1);
}

TFUblShow::~TFUblShow()
{
    // The page goes before its profile.
    delete FBrowser;
    // Covers a window that never got a close event, as when Hazirla raises in Execute. After a
    // normal close the files are already gone and this does nothing.
    DosyalariSil();
}

void TFUblShow::Execute(QWidget *aOwner, const TFormParameters &aParameters)
{
    // The pointer owns the window until it is moved into the base's Execute; if Hazirla raises,
    // the window is destroyed on the way out and its files are removed.
    auto f = std::make_unique<TFUblShow>(aOwner);
    SetFormParameters(f.get(), aParameters);
    f->Hazirla();
    TFRepoForm::Execute(std::move(f), fskModal);
}

QStringList TFUblShow::EngellenenIstekler() const
{
    return FEngelleyici->Engellenen();
}

// Needs the parameters already set, as the file name, scenario, document type and watermark flags
// are read here.
void TFUblShow::Hazirla()
{
    FRed->setVisible(FSenaryo == efsTicariFatura);
    if (FFileName.isEmpty() || !QFileInfo(FFileName).isFile())
        throw Exception(QStringLiteral("Xml Dosyasına ulaşılamadı."));
    const QString sablon = UblGoruntu::SablonDosyasi(FFileName);
    if (QFileInfo(sablon).isFile()) {
        // The watermark is written into the template file, so it must come before the transform.
        // Cancelled wins over test: with both flags set only the cancel watermark is added.
        if (FIsIptal)
            UblGoruntu::FiligranEkle(sablon, EBelgePencereAraclari::IptalFiligrani());
        else if (FIsTest)
            UblGoruntu::FiligranEkle(sablon, EBelgePencereAraclari::TestFiligrani());
    }
    try {
        FHtml = UblGoruntu::XsltDonusturDosya(FFileName, sablon);
    } catch (const Exception &) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Görüntülenmek istenen belgenin tasarım dosyası(.xslt) uygun formatta "
                                            "değil. Varsayılan xslt ile görüntülenecek."));
        // Kept in the member so that DosyalariSil finds the file later. The name is simply
        // appended, so GeciciKlasor has to end with a separator.
        FVarsayilanSablon = UblGoruntu::GeciciKlasor() + QStringLiteral("default.xslt");
        const QByteArray yedek = UblGoruntu::VarsayilanSablon(TEBelgeTipi(FBelgeTipi));
        QSaveFile f(FVarsayilanSablon);
        // QSaveFile puts the file in place only at commit, so a failed or short write leaves no
        // half-written template for the transform.
        if (!f.open(QIODevice::WriteOnly) || f.write(yedek) != yedek.size() || !f.commit())
            throw Exception(QStringLiteral("Varsayılan tasarım dosyası yazılamadı."));
        // Outside the try, so a failure with the fallback template too goes to the caller and no
        // page is set.
        FHtml = UblGoruntu::XsltDonusturDosya(FFileName, FVarsayilanSablon);
    }
    FBrowser->setHtml(FHtml, QUrl());
}

void TFUblShow::btnYazdirClick()
{
    // The printer lives until the page has printed into it.
    auto yazici = std::make_shared<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dlg(yazici.get(), this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // print() returns before the job is done. The empty lambda exists to hold a share of the
    // printer; the single-shot connection drops it once printFinished has fired. On a cancelled
    // dialog the printer goes with the function.
    connect(FBrowser, &QWebEngineView::printFinished, this, [yazici](bool) {}, Qt::SingleShotConnection);
    FBrowser->print(yazici.get());
}

void TFUblShow::btnRedClick()
{
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Fatura Red işlemi yapılacaktır. \r\nONAYLIYOR MUSUNUZ ?"), mbNo))
        return;
    QString sebep;
    if (!Tools::InputDialog(QStringLiteral("Lütfen Red Sebebini Giriniz"), QStringLiteral("Red Sebebi"), sebep))
        return;
    // Trimming serves only this test: "   " is refused, while a reason with spaces around it is
    // sent as typed.
    if (sebep.trimmed().isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Red Sebebi Boş Olamaz."));
        return;
    }
    TResponseStateDto r;
    try {
        // The lambda fills r by reference, so r is read only after a true return. On false the
        // method ends without a message of its own; an Exception is shown as a warning.
        if (!EBelgePencereAraclari::EntegratordeCalistir(windowTitle(), [&](IEBelgeEntegratoru &e) {
                r = e.Yanitla(FFileName, FUUID, FTarih.date(), sebep, false);
            }))
            return;
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
        return;
    }
    // Two levels of result: first whether the call succeeded, else its description is shown; then
    // AcceptOrReject, which here means the rejection went through, not that the invoice was
    // accepted.
    if (!r.Basarili())
        Tools::MessageDialog(QStringLiteral("Uyarı"), r.ResultDescription);
    else if (r.AcceptOrReject)
        Tools::MessageDialog(QStringLiteral("Başarılı"),
                             QStringLiteral("Fatura Reddedildi.\r\n\r\nNot : \r\nBu fatura reddedildiği için alış Iade "
                                            "kesilmesine gerek yoktur. Alış faturası ile aktarıldı ise stok takibi için "
                                            "alış faturasını silmelisiniz."));
    else
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Fatura Reddedilmedi."));
}

// Runs like btnRedClick, but asks for no reason: a fixed note is sent, and true as the last
// argument makes the answer an acceptance.
void TFUblShow::btnKabulClick()
{
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Fatura Kabul işlemi yapılacaktır. \r\nONAYLIYOR MUSUNUZ ?"), mbNo))
        return;
    TResponseStateDto r;
    try {
        if (!EBelgePencereAraclari::EntegratordeCalistir(windowTitle(), [&](IEBelgeEntegratoru &e) {
                r = e.Yanitla(FFileName, FUUID, FTarih.date(), QStringLiteral("Fatura Kabul Edilmistir."), true);
            }))
            return;
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
        return;
    }
    if (!r.Basarili())
        Tools::MessageDialog(QStringLiteral("Uyarı"), r.ResultDescription);
    else if (r.AcceptOrReject)
        Tools::MessageDialog(QStringLiteral("Başarılı"), QStringLiteral("Fatura Kabul Edildi"));
    else
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Fatura Kabul Edilmedi."));
}

void TFUblShow::closeEvent(QCloseEvent *aEvent)
{
    // The base decides first whether the window may close; if it refuses, the window stays open
    // and its files are kept.
    TFRepoForm::closeEvent(aEvent);
    if (aEvent->isAccepted())
        DosyalariSil();
}

// Removes the document itself as well, so whoever sets FileName gives that file up to the window.
// May be called repeatedly, as files no longer there are skipped.
void TFUblShow::DosyalariSil()
{
    // Nothing is missed by returning here, since Hazirla sets the fallback path only after it has
    // found a document. Past this point FVarsayilanSablon is still empty if the document's own
    // template worked.
    if (FFileName.isEmpty())
        return;
    for (const QString &d : {FFileName, UblGoruntu::SablonDosyasi(FFileName), FVarsayilanSablon})
        if (!d.isEmpty() && QFileInfo(d).isFile())
            QFile::remove(d);
}
