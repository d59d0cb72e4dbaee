/*
 * Shows an announcement fetched from the service and sends the user's reply. The announcement's
 * fields travel as name and value pairs into the form's properties, and the page is loaded when
 * the window is first shown. AktifDuyuruyuGoster asks and shows on the caller's thread, while
 * GirisIsiniKaydet asks in a background job and queues the window to the program's thread. Closing
 * with the reminder unticked opens the reply form, which sends its answer on closing.
 */
#include "main/forms/FDuyuru.h"

#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "main/GirisIsleri.h"
#include "main/News.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineView>

bool OpenWithHtmlFileHandler(const QString &aAddress)
{
    // The check comes before the desktop is asked, so a refused address is logged and nothing is
    // opened.
    if (!News::IsOpenableLink(aAddress)) {
        qWarning().noquote() << "Açılmayan adres (yalnız http ve https):" << aAddress;
        return false;
    }
    return QDesktopServices::openUrl(QUrl(aAddress.trimmed()));
}

namespace {
QCheckBox *BoldCheckBox(const QString &aCaption, QWidget *aParent)
{
    auto *box = new QCheckBox(aCaption, aParent);
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
    return box;
}
} // namespace

// --- TFDuyuru ------------------------------------------------------------------------

TFDuyuru::TFDuyuru(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setWindowTitle(QStringLiteral("Duyuru"));
    auto *layout = new QVBoxLayout(this);
    // Stays empty here: the link is a property that is set only after construction, so showEvent
    // loads it.
    FBrowser = new QWebEngineView(this);
    layout->addWidget(FBrowser, 1);
    auto *bottom = new QHBoxLayout;
    FHatirlat = BoldCheckBox(QStringLiteral("Daha sonra tekrar HATIRLAT!"), this);
    // Ticked from the start, so a user who simply closes the window sends no reply.
    FHatirlat->setChecked(true);
    bottom->addWidget(FHatirlat);
    bottom->addStretch(1);
    FKapat = new QPushButton(QStringLiteral("Kapat"), this);
    connect(FKapat, &QPushButton::clicked, this, &TFDuyuru::Kapat);
    bottom->addWidget(FKapat);
    layout->addLayout(bottom);
}

TFDuyuru::~TFDuyuru() = default;

int TFDuyuru::Execute(QWidget *aOwner, bool aReturnFormResult, const QVariantList &aPropNamesAndValues)
{
    auto form = CreateAndSetupForm<TFDuyuru>(aOwner, aPropNamesAndValues);
    form->setWindowState(form->windowState() | Qt::WindowMaximized);
    const int result = TFRepoForm::Execute(std::move(form), fskModal);
    return aReturnFormResult ? result : 0;
}

namespace {
// The names must match the Q_PROPERTY names of TFDuyuru, and each is followed by its value.
QVariantList duyuruAlanlari(const TRespDuyuruDto &aDuyuru)
{
    return {QStringLiteral("DuyuruId"), aDuyuru.Id, QStringLiteral("DuyuruTarih"), aDuyuru.Tarih,
            QStringLiteral("DuyuruAciklama"), aDuyuru.Aciklama, QStringLiteral("DuyuruLink"), aDuyuru.Link};
}
// An answer can succeed and still bring no announcement; an Id of 0 stands for that.
bool gosterilecek(const TRespDuyuruDto &aDuyuru) { return aDuyuru.Success && aDuyuru.Id > 0; }
} // namespace

bool TFDuyuru::AktifDuyuruyuGoster(QWidget *aOwner, TNorvikApiService &aApi, const QString &aSeriNo,
                                   const QString &aKullaniciKod)
{
    const auto duyuru = aApi.GetActiveDuyuru(aSeriNo, aKullaniciKod, KalmoraAppType);
    if (!gosterilecek(*duyuru))
        return false;
    Execute(aOwner, false, duyuruAlanlari(*duyuru));
    return true;
}

THookRegistration TFDuyuru::GirisIsiniKaydet(std::function<QWidget *()> aOwner, std::function<TNorvikApiService()> aApi)
{
    return TGirisIsleri::RegisterArkaPlan(
        QStringLiteral("Duyuru"),
        [aOwner = std::move(aOwner), aApi = std::move(aApi)](TDataConnection &, const TGirisOrtami &aOrtam,
                                                             const std::atomic<bool> &aDur) {
            // An address that never answers must not hold the main window.
            TNorvikApiService api = aApi ? aApi() : TNorvikApiService();
            // Lets the request ask for the job's stop flag while it waits. Capturing aDur by
            // reference is enough, as api lives no longer than this call.
            api.SetCancelled([&aDur] { return aDur.load(); });
            const auto duyuru = api.GetActiveDuyuru(TNorvikApiService::MusteriNo(), aOrtam.KullaniciKodu, KalmoraAppType);
            // The flag is tested again because the stop may come after the answer; no window is
            // opened then.
            if (!gosterilecek(*duyuru) || aDur)
                return;
            // Widgets may be used only on the program's thread, hence the queued call. The fields
            // are captured by value because the job and its answer are gone when it runs, and
            // aOwner() is asked only then, for the window present at that moment.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [aOwner, alanlar = duyuruAlanlari(*duyuru)] { Execute(aOwner ? aOwner() : nullptr, false, alanlar); },
                Qt::QueuedConnection);
        });
}

void TFDuyuru::showEvent(QShowEvent *aEvent)
{
    // Runs at each show, but once the browser has an address the page is not loaded again. A link
    // that is not openable is replaced by the description, escaped so that its characters appear
    // as text and not as markup.
    TFRepoForm::showEvent(aEvent);
    if (FDuyuruLink.isEmpty() || !FBrowser->url().isEmpty())
        return;
    // The link comes from outside: only a web page, never a local file or script.
    if (News::IsOpenableLink(FDuyuruLink))
        FBrowser->load(QUrl(FDuyuruLink.trimmed()));
    else
        FBrowser->setHtml(FDuyuruAciklama.toHtmlEscaped());
}

void TFDuyuru::Kapat()
{
    // The reply form is modal, so this window closes only after it, and with result 1 whatever
    // came of the reply.
    if (!FHatirlat->isChecked())
        TFDuyuruCevap::Execute(this, false, {QStringLiteral("DuyuruId"), FDuyuruId});
    SetModalResult(1);
}

// --- TFDuyuruCevap -------------------------------------------------------------------

TFDuyuruCevap::TFDuyuruCevap(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setWindowTitle(QStringLiteral("Duyuru Cevap"));
    auto *layout = new QVBoxLayout(this);
    FOkudum = BoldCheckBox(QStringLiteral("Okudum! Anladım!"), this);
    FAra = BoldCheckBox(QStringLiteral("Bu konuyla ilgili beni arayın."), this);
    layout->addWidget(FOkudum);
    layout->addWidget(FAra);
    layout->addWidget(new QLabel(QStringLiteral("İletişim numarası giriniz"), this));
    FTelefon = new QLineEdit(this);
    layout->addWidget(FTelefon);
    FKapat = new QPushButton(QStringLiteral("Kapat"), this);
    connect(FKapat, &QPushButton::clicked, this, &TFDuyuruCevap::Kapat);
    layout->addWidget(FKapat, 0, Qt::AlignRight);
}

TFDuyuruCevap::~TFDuyuruCevap() = default;

int TFDuyuruCevap::Execute(QWidget *aOwner, bool aReturnFormResult, const QVariantList &aPropNamesAndValues)
{
    auto form = CreateAndSetupForm<TFDuyuruCevap>(aOwner, aPropNamesAndValues);
    const int result = TFRepoForm::Execute(std::move(form), fskModal);
    return aReturnFormResult ? result : 0;
}

// Joins the parts that are filled in, in a fixed order. Both ticks and the number 555 give "Okudum
// Anladım.\r\nBeni Arayın\r\nİletişim Numaram : 555"; with nothing filled in the text is empty.
// Blanks alone do not count as a number.
QString TFDuyuruCevap::Cevap() const
{
    QString cevap;
    if (FOkudum->isChecked())
        cevap += QStringLiteral("Okudum Anladım.\r\n");
    if (FAra->isChecked())
        cevap += QStringLiteral("Beni Arayın\r\n");
    if (!FTelefon->text().trimmed().isEmpty())
        cevap += QStringLiteral("İletişim Numaram : ") + FTelefon->text();
    return cevap;
}

void TFDuyuruCevap::Kapat()
{
    // An exception must not leave a slot called by Qt, so a failed request becomes a message.
    // SetModalResult stands after the handler, and the form closes in that case too.
    try {
        TReqDuyuruCevapDto request;
        request.DuyuruId = FDuyuruId;
        request.SeriNo = TNorvikApiService::MusteriNo();
        // Without a logged-in user the code keeps the request's initial value.
        if (const TKullanici *k = TAppManager::GetInstance().AktifKullanici())
            request.KullaniciKod = k->Kod();
        request.Cevap = Cevap();
        const auto answer = FApi.DuyuruCevapla(request);
        if (answer->Success && answer->StatusCode == 1)
            Tools::MessageDialog(QStringLiteral("Başarılı"), answer->StatusMessage);
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("NorvikApi Hata"), QStringLiteral("Error : ") + QString::fromUtf8(e.what()));
    }
    SetModalResult(1);
}
