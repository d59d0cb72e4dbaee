/*
 * Collects an institution, a claim number and a date range, fetches the matching claims from the
 * insurer and saves them as prescriptions. AktarClick runs the whole path in order: check the
 * request, build the downloader for it, fetch inside a job, save behind a progress window, report.
 * One TReceteService serves both the institution search and the saving.
 */
#include "sgk/forms/FOzelSigortaAktarimi.h"

#include "common/Interaction.h"
#include "common/SoapIstemci.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Kurum.h"
#include "prescription/ReceteService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

TFOzelSigortaAktarimi::TFOzelSigortaAktarimi(QWidget *aOwner)
    : TFRepoInput(aOwner), receteService(std::make_unique<TReceteService>())
{
    setObjectName(QStringLiteral("FOzelSigortaAktarimi"));
    setWindowTitle(QStringLiteral("Özel Sigorta Aktarımı"));
    auto *dis = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    FsbeKurum = new TNorvik_cxSearchButtonEdit(this);
    FsbeKurum->setObjectName(QStringLiteral("sbeKurum"));
    // The search takes its institutions from the service that later saves the claims, so the
    // chosen TKurum and the new prescriptions come from the same receteService.
    FsbeKurum->SetProvider(std::make_shared<TKurumSearchButtonProvider>(receteService->KurumService()));
    FsbeKurum->SetAskForNewEntity(true);
    form->addRow(QStringLiteral("Aktarılacak Kurum"), FsbeKurum);
    FedtReceteNo = new QLineEdit(this);
    FedtReceteNo->setObjectName(QStringLiteral("edtReceteNo"));
    form->addRow(QStringLiteral("Reçete No"), FedtReceteNo);
    FdedBaslangic = new TNorvik_cxDateEdit(this);
    FdedBaslangic->setObjectName(QStringLiteral("dedBaslangic"));
    form->addRow(QStringLiteral("Başlangıç Tarihi"), FdedBaslangic);
    FdedBitis = new TNorvik_cxDateEdit(this);
    FdedBitis->setObjectName(QStringLiteral("dedBitis"));
    form->addRow(QStringLiteral("Bitiş Tarihi"), FdedBitis);
    dis->addLayout(form);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    FbtnAktar = new QPushButton(QStringLiteral("Aktar"), this);
    FbtnAktar->setObjectName(QStringLiteral("btnAktar"));
    FbtnVazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    FbtnVazgec->setObjectName(QStringLiteral("btnVazgec"));
    alt->addWidget(FbtnAktar);
    alt->addWidget(FbtnVazgec);
    dis->addLayout(alt);
    // An exception must not leave a slot into Qt's event loop, so whatever AktarClick throws is
    // shown here.
    connect(FbtnAktar, &QPushButton::clicked, this, [this] {
        try {
            AktarClick();
        } catch (...) {
            kalmora::ui::ShowHandlerException();
        }
    });
    connect(FbtnVazgec, &QPushButton::clicked, this, &QWidget::close);
    resize(460, 200);
}

TFOzelSigortaAktarimi::~TFOzelSigortaAktarimi() = default;

void TFOzelSigortaAktarimi::showEvent(QShowEvent *aEvent)
{
    TFRepoInput::showEvent(aEvent);
    // Today's date is only a first suggestion; on later shows the dates chosen by the user stay.
    if (FGosterildi)
        return;
    FGosterildi = true;
    FdedBaslangic->SetDate(QDate::currentDate());
    FdedBitis->SetDate(QDate::currentDate());
}

void TFOzelSigortaAktarimi::AktarClick()
{
    TOzelSigortaIstegi istek;
    // Without a chosen institution, or with an object of another type, the cast gives null. The
    // request goes to Kontrol as it stands, and nothing is fetched unless Kontrol accepts it.
    istek.Kurum = dynamic_cast<TKurum *>(FsbeKurum->CurrentItemObject());
    istek.ReceteNo = FedtReceteNo->text().trimmed();
    istek.BasTarih = FdedBaslangic->Date();
    istek.BitTarih = FdedBitis->Date();
    TOzelSigortaAktarimi aktarim(*receteService);
    if (!aktarim.Kontrol(istek))
        return;
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    if (!p)
        throw Exception(QStringLiteral("Eczane parametreleri okunamadı."));
    const std::unique_ptr<TOzelSigortaDownloader> d = TOzelSigortaAktarimi::Downloader(istek, *p);
    // Filled from inside the job through a reference, so it has to outlive RunJob and is read only
    // after that returns.
    TOzelSigortaCevabi cevap;
    FbtnAktar->setEnabled(false);
    // The guard turns the button on again on every way out: after the report, after a stop and
    // when an exception passes through.
    const auto ac = qScopeGuard([this] { FbtnAktar->setEnabled(true); });
    try {
        Tools::Interaction().RunJob(windowTitle(), QStringLiteral("Reçeteler alınıyor..."), 0, true,
                                    [&](IProgress &aIlerleme) {
                                        // The downloader asks this function whether to go on,
                                        // which carries the progress window's stop request into
                                        // the running download.
                                        d->Durduruldu = [&aIlerleme] { return aIlerleme.Aborted(); };
                                        cevap = d->Indir();
                                    });
    } catch (const ESoapDurduruldu &) {
        // A stop leaves Indir by exception, before cevap is assigned, so nothing has been saved
        // and no report is shown.
        return;
    }
    // With no claims the saving is skipped and this default result is reported along with the
    // answer, so an empty or failed fetch still reaches SonucuBildir.
    TOzelSigortaSonucu sonuc;
    if (!cevap.Talepler.empty()) {
        const std::unique_ptr<IProgress> ilerleme = Tools::Interaction().BeginProgress(
            windowTitle(), QStringLiteral("Reçeteler kaydediliyor..."), int(cevap.Talepler.size()), true);
        sonuc = aktarim.Kaydet(cevap, ilerleme.get(), StokTanimlama::StokTanimla());
    }
    TOzelSigortaAktarimi::SonucuBildir(cevap, sonuc);
}
