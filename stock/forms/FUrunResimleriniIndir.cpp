/*
 * Downloads one archive and unpacks it on a worker thread while the window shows the progress. The
 * first show posts Baslat, which prepares the address and the folder, starts the thread and
 * returns; Bitti runs on the GUI thread once the thread has finished, tells the result and closes
 * the window. The worker leaves its outcome in FIndirildi, FSonuc and FHata, which are read only
 * after the thread has been waited for, so they need no lock. FDurdur goes the other way while the
 * run lasts and is atomic for that reason.
 */
#include "stock/forms/FUrunResimleriniIndir.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "stock/forms/FiyatAraclari.h"

#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using namespace FiyatAraclari;

TFUrunResimleriniIndir::TFUrunResimleriniIndir(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setObjectName(QStringLiteral("FUrunResimleriniIndir"));
    setWindowTitle(QStringLiteral("Ürün Resimleri"));
    pbIndirme = new QProgressBar(this);
    pbIndirme->setObjectName(QStringLiteral("pbIndirme"));
    pbOlusturma = new QProgressBar(this);
    pbOlusturma->setObjectName(QStringLiteral("pbOlusturma"));
    btnDurdur = new QPushButton(QStringLiteral("İşlemi Durdur"), this);
    btnDurdur->setObjectName(QStringLiteral("btnDurdur"));
    lblSonuc = new QLabel(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("İndirme Durumu:"), pbIndirme);
    form->addRow(QStringLiteral("Oluşturma Durumu:"), pbOlusturma);
    auto *ana = new QVBoxLayout(this);
    ana->addLayout(form);
    ana->addWidget(lblSonuc);
    ana->addWidget(btnDurdur);
    connect(btnDurdur, &QPushButton::clicked, this, &TFUrunResimleriniIndir::btnDurdurClick);
    resize(460, 160);
}

TFUrunResimleriniIndir::~TFUrunResimleriniIndir()
{
    // A window freed from under its run (the program ending) stops it first.
    if (FIs) {
        // The flag has to be raised before the wait, or the wait could last as long as the rest of
        // the run. After a finished run the wait returns at once.
        FDurdur = true;
        FIs->wait();
    }
    QFile::remove(ArsivYolu());
}

QString TFUrunResimleriniIndir::ArsivYolu() const
{
    return TAppManager::GetInstance().ApplicationProductImagesPath() + QStringLiteral("images.zip");
}

void TFUrunResimleriniIndir::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    if (FBasladi)
        return;
    FBasladi = true;
    // The zero timer lets the show event return first, so Baslat can open a message or end the
    // window without doing so from inside that event.
    QTimer::singleShot(0, this, &TFUrunResimleriniIndir::Baslat);
}

void TFUrunResimleriniIndir::Baslat()
{
    QUrl adres;
    const QString klasor = TAppManager::GetInstance().ApplicationProductImagesPath();
    try {
        adres = UrunResimleri::AyarliAdres();
        // A missing address and a folder that can't be made end alike, and before FMesgul is set,
        // so nothing holds the window open.
        if (!QDir().mkpath(klasor))
            throw Exception(QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(klasor)));
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
        SetModalResult(mrCancel);
        return;
    }
    FMesgul = true;
    const QString arsiv = ArsivYolu();
    QPointer<TFUrunResimleriniIndir> pencere(this);
    // Address and paths are captured by value because Baslat has returned long before the worker
    // is done with them.
    FIs.reset(QThread::create([this, pencere, adres, arsiv, klasor] {
        // The bars follow through queued calls; the window outlives the run.
        auto cubuk = [pencere](QProgressBar *TFUrunResimleriniIndir::*aCubuk, qint64 aKonum, qint64 aToplam) {
            QMetaObject::invokeMethod(pencere, [pencere, aCubuk, aKonum, aToplam] {
                if (!pencere)
                    return;
                QProgressBar *b = pencere->*aCubuk;
                // A total of 0 or less, when the size is unknown, gives maximum 0, which Qt draws
                // as a busy bar. Larger totals are clamped to int: 3,000,000,000 becomes
                // 2,147,483,647 instead of overflowing.
                b->setMaximum(aToplam > 0 ? int(qMin<qint64>(aToplam, INT_MAX)) : 0);
                b->setValue(int(qMin<qint64>(aKonum, INT_MAX)));
            });
        };
        try {
            FIndirildi = UrunResimleri::Indir(
                adres, arsiv, [&](qint64 aAlinan, qint64 aToplam) { cubuk(&TFUrunResimleriniIndir::pbIndirme, aAlinan, aToplam); },
                FDurdur);
            if (FIndirildi)
                FSonuc = UrunResimleri::Ac(
                    arsiv, klasor, [&](int aSira, int aSayi) { cubuk(&TFUrunResimleriniIndir::pbOlusturma, aSira, aSayi); },
                    FDurdur);
        } catch (const std::exception &e) {
            // An exception leaving the thread's function would end the program, so its text is
            // kept for Bitti to show.
            FHata = QString::fromUtf8(e.what());
        }
    }));
    // Connected before the start, so that even a very short run can't finish unnoticed.
    connect(FIs.get(), &QThread::finished, this, &TFUrunResimleriniIndir::Bitti);
    FIs->start();
}

void TFUrunResimleriniIndir::Bitti()
{
    // The signal comes just before the thread really ends; the wait closes that gap before the
    // results are read.
    FIs->wait();
    // Cleared before the window is closed below, since FormCloseQuery refuses while it is set.
    FMesgul = false;
    // The archive is not kept, whatever the outcome.
    QFile::remove(ArsivYolu());
    const QString klasor = QDir::toNativeSeparators(TAppManager::GetInstance().ApplicationProductImagesPath());
    if (!FHata.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Hata"), FHata);
    } else if (FIndirildi) {
        // A run that ended with neither an error nor a finished download shows no message, and the
        // window still closes with mrOk.
        QString metin = QStringLiteral("%1 ürün resmi %2 klasörüne açıldı.").arg(FSonuc.Acilan).arg(klasor);
        // The count covers all refused entries but only the first five are named: 12 refused give
        // "12" and five names.
        if (!FSonuc.Reddedilen.isEmpty())
            metin += QStringLiteral("\r\nAçılmayan %1 girdi (resim değil ya da klasör yolu taşıyor): %2")
                         .arg(FSonuc.Reddedilen.size())
                         .arg(FSonuc.Reddedilen.mid(0, 5).join(QStringLiteral(", ")));
        lblSonuc->setText(metin);
        Bildir(QStringLiteral("Ürün Resimleri"), metin, FSonuc.Reddedilen.isEmpty() ? kBasariRengi : kUyariRengi);
    }
    SetModalResult(mrOk);
}

void TFUrunResimleriniIndir::btnDurdurClick()
{
    if (!FMesgul || FDurdur)
        return;
    if (Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("İşlen durdurulsun mu?"), mbNo)) {
        // FMesgul stays set: the run ends in its own time, and Bitti then frees the window.
        FDurdur = true;
        btnDurdur->setEnabled(false);
    }
}

bool TFUrunResimleriniIndir::FormCloseQuery()
{
    if (FMesgul)
        BekleyinizUyarisi(QStringLiteral("Resimler indirilirken kapatmayınız; durdurmak için \"İşlemi Durdur\"."));
    return !FMesgul;
}
