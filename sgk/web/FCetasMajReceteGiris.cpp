/*
 * Loads the configured magistral page in a web view, types the patient's data into it by script,
 * and returns the code the user copies there. The constructor empties the clipboard and sets a
 * "closed" result, the first show checks the address and starts the page chain, and KodYapistir
 * replaces the result with the clipboard's text. The caller has to set the data pointer property
 * before the window is first shown, as it is read once, at that moment.
 */
#include "sgk/web/FCetasMajReceteGiris.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsJavaScript.h"
#include "common/ToolsSettings.h"
#include "common/web/PageDriver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineView>

TFCetasMajReceteGiris::TFCetasMajReceteGiris(QWidget *aOwner)
    : TFRepoInput(aOwner), FView(new QWebEngineView(this)), FSurucu(new TPageDriver(FView))
{
    setObjectName(QStringLiteral("FCetasMajReceteGiris"));
    setWindowTitle(QStringLiteral("CETAS Majistral Reçete Giriş"));
    // Closed with an empty code is the answer until KodYapistir overwrites both, so leaving the
    // window any other way hands back no code.
    FormResult()->SetResult(FormResultCode::Closed);
    FormResult()->SetValue(QStringLiteral("Kod"), QString());
    // A code left over from before is no code of this prescription.
    if (QClipboard *c = QGuiApplication::clipboard())
        c->clear();
    auto *dis = new QVBoxLayout(this);
    FView->setObjectName(QStringLiteral("WebBrowser"));
    dis->addWidget(FView, 1);
    auto *alt = new QWidget(this);
    auto *al = new QVBoxLayout(alt);
    for (const QString &n : {QStringLiteral("ÖNEMLİ: Majistral reçete girişinde  sadece majistral ilaç olmalıdır.Hükümlüye ait "
                                            "majistral dışında bir ilaç varsa, Yeni Bir"),
                             QStringLiteral("Cetas reçetesi düzenlenip gönderilmelidir.Aksi takdirde majistral reçetede normal "
                                            "ilaç bilgisi cetasa gönderilmeyecektir.")}) {
        auto *l = new QLabel(n, alt);
        l->setStyleSheet(QStringLiteral("color: red;"));
        al->addWidget(l);
    }
    auto *b = new QPushButton(QStringLiteral("Kod Yapıştır ve Devam Et"), alt);
    b->setObjectName(QStringLiteral("btnKodYapistir"));
    al->addWidget(b);
    dis->addWidget(alt);
    connect(b, &QPushButton::clicked, this, [this] { KodYapistir(); });
    connect(FSurucu, &TPageDriver::Failed, this, [this](const QString &, const QString &aMesaj) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), aMesaj);
    });
    resize(1000, 720);
}

TFCetasMajReceteGiris::~TFCetasMajReceteGiris() = default;

// Checks run from the plainest to the most specific, and the first reason found is returned: no
// address, then the general address check, then the path. A path "/majistral/giris" passes, while
// "/giris" is refused.
QString TFCetasMajReceteGiris::AdresHatasi(const QUrl &aAdres)
{
    if (aAdres.isEmpty())
        return QStringLiteral("CETAS majistral sayfasının adresi ayarlanmamış (CetasMajistralAdres).");
    if (const QString h = Tools::PlainAddressError(aAdres, QStringLiteral("CETAS majistral")); !h.isEmpty())
        return h;
    if (!aAdres.path().startsWith(QLatin1String("/majistral")))
        return QStringLiteral("CETAS majistral sayfasının adresi \"/majistral\" yolunda olmalı.");
    return {};
}

// Builds one self-running script: a helper y that fills an input by id, then one call of it for
// each value. An id the page lacks is skipped without an error.
QString TFCetasMajReceteGiris::DoldurmaBetigi(const TCetasMajistralDto &aDto)
{
    // Each value set as the page's own typing would (its scripts listen to input).
    QString b = QStringLiteral("(function(){var n=0;function y(id,v){var e=document.getElementById(id);if(!e)return;"
                               "e.focus();e.value=v;e.dispatchEvent(new Event('input',{bubbles:true}));"
                               "e.dispatchEvent(new Event('change',{bubbles:true}));n++;}");
    // The ids are the page's own, so they must change with it. The date goes in as year-month-day,
    // 5 March 2024 as "2024-03-05", and an invalid date as empty text.
    const QList<std::pair<QString, QString>> alanlar{{QStringLiteral("input-20"), aDto.TcKimlik},
                                                    {QStringLiteral("input-25"), aDto.HastaAdSoyad},
                                                    {QStringLiteral("input-30"), aDto.KurumAdi},
                                                    {QStringLiteral("input-36"),
                                                     aDto.ReceteTarihi.toString(QStringLiteral("yyyy-MM-dd"))}};
    // Each value is escaped for a quoted script string, so an apostrophe in a name cannot end the
    // string early.
    for (const auto &[id, deger] : alanlar)
        b += QStringLiteral("y('%1','%2');").arg(id, Tools::JsStringContent(deger));
    // The script's value is the number of inputs found and filled, 0 to 4.
    return b + QStringLiteral("return n;})()");
}

void TFCetasMajReceteGiris::showEvent(QShowEvent *aEvent)
{
    TFRepoInput::showEvent(aEvent);
    // A window hidden and shown again keeps its page; loading again would wipe what the user has
    // entered there.
    if (FGosterildi)
        return;
    FGosterildi = true;
    const QUrl adres(Tools::ReadProgramAyarIni(QStringLiteral("CetasMajistralAdres")).trimmed());
    if (const QString h = AdresHatasi(adres); !h.isEmpty()) {
        // Told in the window itself: the page cannot be shown.
        FView->setHtml(QStringLiteral("<html><body><p style=\"color:red\">%1</p></body></html>").arg(h.toHtmlEscaped()));
        return;
    }
    // The property carries the data's address as a number, and 0 gives a null pointer: the page is
    // then loaded without filling. The script text is built here, so the chain keeps no pointer to
    // the caller's data.
    const auto *dto = reinterpret_cast<const TCetasMajistralDto *>(FDtoPointer);
    TPageChain zincir;
    zincir.Load(adres).Named(QStringLiteral("majistral sayfasının yüklenmesi"));
    if (dto) {
        const QString betik = DoldurmaBetigi(*dto);
        const QString host = adres.host();
        zincir.WaitForElement(QStringLiteral("#input-20")).Named(QStringLiteral("majistral sayfasının alanları"));
        // Patient data go only into a page of the configured host.
        zincir.Do([this, host, betik](TPageChain &aSonraki) {
            // Looked at only when the step runs, after loading, because a redirect may have led
            // elsewhere than the address checked at the start. Throwing here keeps the filling
            // step from being added.
            const QUrl u = FView->url();
            if (u.scheme() != QLatin1String("https") || u.host().compare(host, Qt::CaseInsensitive) != 0)
                throw Exception(QStringLiteral("Majistral sayfası başka bir adrese yönlendi (%1); hasta bilgileri yazılmadı.")
                                    .arg(u.host()));
            aSonraki.Run(betik, [this](const QString &) { FDolduruldu = true; })
                .Named(QStringLiteral("majistral sayfasının doldurulması"));
        });
    }
    FSurucu->Start(std::move(zincir));
}

void TFCetasMajReceteGiris::KodYapistir()
{
    const QClipboard *c = QGuiApplication::clipboard();
    // Relies on the constructor having emptied the clipboard: an empty text means no code was
    // copied, and the window then stays open for another try.
    const QString kod = c ? c->text().trimmed() : QString();
    if (kod.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Majistral Kod Alınamamıştır. Bu durumda CETAS Reçetesi gönderilemez. \r\nLütfen "
                                            "Kodu Kopyala Butonuna tıklayın."));
        return;
    }
    FormResult()->SetResult(FormResultCode::Ok);
    FormResult()->SetValue(QStringLiteral("Kod"), kod);
    SetModalResult(FormResultCode::Ok);
}
