/*
 * Asks the tax lookup service about one tax number, shows the answer in read-only fields and
 * passes it to the caller as form result values. A query first drops the held answer in FSonuc,
 * then reads the settings, runs the request as a job and stores the answer if the taxpayer was
 * found. Doldur paints the fields from FSonuc alone, so clearing it and repainting empties the
 * window. The transfer also reads FSonuc, which ties it to a successful query, and asks for
 * confirmation before it fills the form result.
 */
#include "edoc/forms/FGIBCariDetay.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "db/connection/DeploymentSettings.h"
#include "edoc/MukellefBilgiService.h"
#include "ui/DevExpressHelpers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

TFGIBCariDetay::TAyarlar KurulumAyarlari()
{
    TFGIBCariDetay::TAyarlar a;
    a.MusteriNo = DeploymentSettings::Value(QStringLiteral("MusteriNo")).trimmed();
    // With no program parameters loaded the key stays empty, and the lookup is still attempted
    // with it.
    if (const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri())
        a.Anahtar = p->TurmobAnahtari;
    a.TemelAdres = DeploymentSettings::Value(QStringLiteral("TurmobServisAdresi")).trimmed();
    // A service address set for the deployment wins; otherwise one is built from the API host on
    // port 443. If both are empty, TemelAdres stays empty and the service class has to deal with
    // it.
    if (a.TemelAdres.isEmpty()) {
        const QString host = DeploymentSettings::Value(QStringLiteral("NorvikApiHost")).trimmed();
        if (!host.isEmpty())
            a.TemelAdres = QStringLiteral("https://%1:443/mukellefbilgiapi/mukellefbilgiapiservice/").arg(host);
    }
    return a;
}

// Labels of the result fields, by object name.
struct TAlanTanimi {
    // This becomes the object name of the edit, and Doldur finds the edit by the same text. A name
    // changed in one place alone leaves that field blank without an error.
    const char *Name;
    QString Caption;
};

} // namespace

// Held as a replaceable function and called at query time, so a replacement takes effect from the
// next query on, even for a window that is already open.
std::function<TFGIBCariDetay::TAyarlar()> TFGIBCariDetay::AyarlariOku = &KurulumAyarlari;

TFGIBCariDetay::TFGIBCariDetay(QWidget *aOwner) : TFRepoInput(aOwner)
{
    setObjectName(QStringLiteral("FGIBCariDetay"));
    setWindowTitle(QStringLiteral("TÜRMOB Cari Sorgula"));
    auto *layout = new QVBoxLayout(this);

    auto *sorgu = new QHBoxLayout;
    sorgu->addWidget(new QLabel(QStringLiteral("TCKN / VKN"), this));
    FedtVknTc = new QLineEdit(this);
    FedtVknTc->setObjectName(QStringLiteral("edtVknTc"));
    // A TCKN has eleven digits and a VKN ten, so the longer one sets the limit.
    FedtVknTc->setMaxLength(11);
    sorgu->addWidget(FedtVknTc);
    FbtnSorgula = new QPushButton(QStringLiteral("Sorgula"), this);
    FbtnSorgula->setObjectName(QStringLiteral("btnSorgula"));
    FbtnSorgula->setDefault(true);
    sorgu->addWidget(FbtnSorgula);
    layout->addLayout(sorgu);

    // Builds one titled group with a read-only edit for each entry. The edits are children of the
    // group box, and Alan still reaches them because findChild searches the whole tree below the
    // window.
    auto grup = [this, layout](const char *aName, const QString &aCaption, std::initializer_list<TAlanTanimi> aAlanlar) {
        auto *g = new QGroupBox(aCaption, this);
        g->setObjectName(QString::fromLatin1(aName));
        auto *form = new QFormLayout(g);
        for (const TAlanTanimi &alan : aAlanlar) {
            auto *e = new QLineEdit(g);
            e->setObjectName(QString::fromLatin1(alan.Name));
            e->setReadOnly(true);
            // Tab skips the result fields, while a click can still focus one to select and copy
            // its text.
            e->setFocusPolicy(Qt::ClickFocus);
            form->addRow(alan.Caption, e);
        }
        layout->addWidget(g);
    };
    grup("grpCariBilgileri", QStringLiteral("Cari Bilgileri"),
         {{"edtAdiSoyadi", QStringLiteral("ADI SOYADI")},
          {"edtBabaAdi", QStringLiteral("BABA ADI")},
          {"edtUnvan", QStringLiteral("ÜNVANI")},
          {"edtVkn", QStringLiteral("VERGI KIMLIK NO")},
          {"edtVergiDairesiKodu", QStringLiteral("VERGİ DAİRESİ KODU")},
          {"edtVergiDairesiAdi", QStringLiteral("VERGİ DAİRESİ ADI")}});
    grup("grpAdresBilgileri", QStringLiteral("Adres Bilgileri"),
         {{"edtMahalleSemt", QStringLiteral("MAHALLE / SEMT")},
          {"edtCaddeSokak", QStringLiteral("CADDE / SOKAK")},
          {"edtKapiDaireNo", QStringLiteral("KAPI NO - DAİRE NO")},
          {"edtIlIlce", QStringLiteral("IL - ILCE")},
          {"edtIlKodu", QStringLiteral("IL KODU")}});

    auto *alt = new QHBoxLayout;
    alt->addStretch();
    FbtnAktar = new QPushButton(QStringLiteral("Aktar"), this);
    FbtnAktar->setObjectName(QStringLiteral("btnAktar"));
    alt->addWidget(FbtnAktar);
    FbtnVazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    FbtnVazgec->setObjectName(QStringLiteral("btnVazgec"));
    alt->addWidget(FbtnVazgec);
    layout->addLayout(alt);

    // Turns a member function into a slot that catches everything it throws, because an exception
    // must not travel out through Qt's event loop.
    auto guvenli = [this](void (TFGIBCariDetay::*aHandler)()) {
        return [this, aHandler] {
            try {
                (this->*aHandler)();
            } catch (...) {
                kalmora::ui::ShowHandlerException();
            }
        };
    };
    connect(FbtnSorgula, &QPushButton::clicked, this, guvenli(&TFGIBCariDetay::btnSorgulaClick));
    connect(FbtnAktar, &QPushButton::clicked, this, guvenli(&TFGIBCariDetay::btnAktarClick));
    connect(FbtnVazgec, &QPushButton::clicked, this, [this] { SetModalResult(FormResultCode::Cancel); });
}

TFGIBCariDetay::~TFGIBCariDetay() = default;

// Gives null for a name that no edit carries, so callers have to check the result.
QLineEdit *TFGIBCariDetay::Alan(const QString &aName) const
{
    return findChild<QLineEdit *>(aName);
}

void TFGIBCariDetay::showEvent(QShowEvent *aEvent)
{
    TFRepoInput::showEvent(aEvent);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Without this exit they would overwrite a number the user has typed.
    if (aEvent->spontaneous())
        return;
    FedtVknTc->setText(FVknTc.trimmed());
    // A number given by the caller is locked. With an empty or blank VknTc the field stays open
    // for typing.
    FedtVknTc->setReadOnly(!FVknTc.trimmed().isEmpty());
}

void TFGIBCariDetay::btnSorgulaClick()
{
    const QString no = FedtVknTc->text().trimmed();
    // A new query replaces the held result, also when it fails.
    FSonuc.reset();
    Doldur();
    // Declared outside the try block because the job below still needs it, and filled inside so
    // that errors in reading settings or building the service end in a plain warning.
    std::optional<TMukellefBilgiService> servis;
    try {
        const TAyarlar a = AyarlariOku();
        servis.emplace(a.MusteriNo, a.Anahtar, a.TemelAdres);
        servis->Guvenilen = a.Guvenilen;
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
        return;
    }
    TMukellefBilgiDto sonuc;
    // The request runs in a worker thread; the window stays responsive.
    FbtnSorgula->setEnabled(false);
    FbtnAktar->setEnabled(false);
    // Restores both buttons on every way out, including the not-found return and an exception from
    // the job.
    const auto geriAl = qScopeGuard([this] {
        FbtnSorgula->setEnabled(true);
        FbtnAktar->setEnabled(true);
    });
    // The job captures sonuc, no and servis by reference, so this relies on RunJob returning only
    // after the work has ended.
    Tools::Interaction().RunJob(windowTitle(), QStringLiteral("Mükellef bilgileri sorgulanıyor. Lütfen bekleyiniz..."),
                                0, false, [&](IProgress &) { sonuc = servis->MukellefBilgiSorgula(no); });
    // FSonuc is still empty here, so after a failed lookup the transfer button has nothing to hand
    // over.
    if (!sonuc.Durum.Bulundu()) {
        Tools::MessageDialog(QStringLiteral("Hata"),
                             QStringLiteral("Bilgi alınamadı, TCKN/VKN bilgisini kontrol edin...\r\n\r\nTürmob Hata Detay : ")
                                 + sonuc.Durum.DurumKodAciklamasi + QLatin1Char(' ') + sonuc.Durum.HataDetayBilgisi);
        return;
    }
    FSonuc = std::move(sonuc);
    Doldur();
}

void TFGIBCariDetay::Doldur()
{
    const TMukellefBilgiDto bos;
    const TMukellefBilgiDto &m = FSonuc ? *FSonuc : bos;
    const TAdresBilgileriDto bosAdres;
    const TAdresBilgileriDto &a = m.AdresBilgiList.empty() ? bosAdres : m.AdresBilgiList.front();
    auto yaz = [this](const char *aName, const QString &aText) {
        if (QLineEdit *e = Alan(QString::fromLatin1(aName)))
            e->setText(aText);
    };
    // Joins two parts unless both are empty: "12" and "3" give "12 - 3", "12" and an empty part
    // give "12 - ", two empty parts give an empty text.
    auto ikili = [](const QString &a1, const QString &a2) {
        return a1.isEmpty() && a2.isEmpty() ? QString() : a1 + QStringLiteral(" - ") + a2;
    };
    yaz("edtAdiSoyadi", FSonuc ? (m.Ad + QLatin1Char(' ') + m.Soyad).trimmed() : QString());
    yaz("edtBabaAdi", m.BabaAdi);
    yaz("edtUnvan", m.Unvan);
    yaz("edtVkn", m.Vkn);
    yaz("edtVergiDairesiKodu", m.VergiDairesiKodu);
    yaz("edtVergiDairesiAdi", m.VergiDairesiAdi);
    yaz("edtMahalleSemt", TMukellefBilgiService::MahalleSemt(a));
    yaz("edtCaddeSokak", a.CaddeSokak);
    yaz("edtKapiDaireNo", ikili(a.DisKapiNo, a.IcKapiNo));
    yaz("edtIlIlce", ikili(a.IlAdi, a.IlceAdi));
    yaz("edtIlKodu", a.IlKodu);
}

void TFGIBCariDetay::btnAktarClick()
{
    // The button is enabled before any query too, so the check for a result sits here.
    if (!FSonuc || !FSonuc->Durum.Bulundu())
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Cari Bilgileri Karta Aktarılacaktır.! ONAYLIYOR MUSUNUZ ?")))
        return;
    const TMukellefBilgiDto &m = *FSonuc;
    TFormResult &r = *FormResult();
    r.SetResult(FormResultCode::Ok);
    // VknTC carries the text of the query field, VKN the number returned by the service.
    r.SetValue(QStringLiteral("VknTC"), FedtVknTc->text().trimmed());
    r.SetValue(QStringLiteral("Ad"), m.Ad);
    r.SetValue(QStringLiteral("Soyad"), m.Soyad);
    r.SetValue(QStringLiteral("BabaAdi"), m.BabaAdi);
    r.SetValue(QStringLiteral("Unvan"), m.Unvan);
    r.SetValue(QStringLiteral("VKN"), m.Vkn);
    r.SetValue(QStringLiteral("VergiDairesiKodu"), m.VergiDairesiKodu);
    r.SetValue(QStringLiteral("VergiDairesiAdi"), m.VergiDairesiAdi);
    // Without an address the address keys are not set at all, so the receiver can find them
    // absent. With several addresses the first one is used, as on screen.
    if (!m.AdresBilgiList.empty()) {
        const TAdresBilgileriDto &a = m.AdresBilgiList.front();
        r.SetValue(QStringLiteral("MahalleSemt"), TMukellefBilgiService::MahalleSemt(a));
        r.SetValue(QStringLiteral("CaddeSokak"), a.CaddeSokak);
        r.SetValue(QStringLiteral("KapiNO"), a.DisKapiNo);
        r.SetValue(QStringLiteral("DaireNO"), a.IcKapiNo);
        r.SetValue(QStringLiteral("IlAdi"), a.IlAdi);
        r.SetValue(QStringLiteral("IlceAdi"), a.IlceAdi);
        r.SetValue(QStringLiteral("IlKodu"), a.IlKodu);
    }
    SetModalResult(FormResultCode::Ok);
}
