/*
 * Collects pack codes in the list widget and hands them to the swap service in one call. Codes
 * arrive through the scan field (KodEkle) or from a text file (DosyadanEkle), and both leave out
 * what the list already holds. The widget is the only store of the codes; Kodlar reads them back
 * for the duplicate checks and for the transfer. The account and the service must be set before
 * Aktar runs. Aktar then empties the list, closes the window and shows the returned messages over
 * the owner.
 */
#include "stock/forms/FTakasSeriAktar.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "data/VeritabaniHatasi.h"
#include "stock/TakasService.h"
#include "ui/KarekodOkuyucu.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

const QString kSonucPenceresi = QStringLiteral("TFITSSonuc2");

} // namespace

TFTakasSeriAktar::TFTakasSeriAktar(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setObjectName(QStringLiteral("FTakasSeriAktar"));
    setWindowTitle(QStringLiteral("Hızlı Seri Giriş/Çıkışı"));

    FedtKarekod = new QLineEdit(this);
    FedtKarekod->setObjectName(QStringLiteral("edtKarekod"));
    FMemo1 = new QListWidget(this);
    FMemo1->setObjectName(QStringLiteral("Memo1"));
    FbtnDosyadanAl = new QPushButton(QStringLiteral("Dosyadan Al"), this);
    FbtnDosyadanAl->setObjectName(QStringLiteral("btnDosyadanAl"));
    FbtnGiris = new QPushButton(QStringLiteral("Giriş Olarak Aktar"), this);
    FbtnGiris->setObjectName(QStringLiteral("btnGirisOlarakAktar"));
    FbtnCikis = new QPushButton(QStringLiteral("Çıkış Olarak Aktar"), this);
    FbtnCikis->setObjectName(QStringLiteral("btnCikisOlarakAktar"));
    FbtnKapat = new QPushButton(QStringLiteral("Çıkış"), this);
    FbtnKapat->setObjectName(QStringLiteral("btnCikis"));

    auto *ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Karekod"), this));
    ust->addWidget(FedtKarekod, 1);
    auto *butonlar = new QHBoxLayout;
    butonlar->addWidget(FbtnDosyadanAl);
    butonlar->addStretch(1);
    butonlar->addWidget(FbtnGiris);
    butonlar->addWidget(FbtnCikis);
    butonlar->addWidget(FbtnKapat);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(ust);
    layout->addWidget(FMemo1, 1);
    layout->addLayout(butonlar);
    resize(640, 420);

    // The one reader of scan fields: it keeps the group separator the edit
    // drops and cuts off what a scanner puts before the code.
    auto *okuyucu = kalmora::ui::TKarekodOkuyucu::Bagla(FedtKarekod, false);
    // The field is emptied and focused again even when KodEkle refused the code, so the next scan
    // never gets appended to the previous one.
    connect(okuyucu, &kalmora::ui::TKarekodOkuyucu::Okundu, this, [this](const TKarekod &aKod) {
        KodEkle(aKod);
        FedtKarekod->clear();
        FedtKarekod->setFocus();
    });
    // Button work runs through this wrapper so that an exception, such as an unreadable file or a
    // missing service, ends in a message box and does not escape into Qt's event loop. The slots
    // capture it by value because this local is gone once the constructor returns.
    auto calistir = [this](const std::function<void()> &aIs) {
        try {
            aIs();
        } catch (const std::exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), HataMesaji(e));
        }
    };
    connect(FbtnDosyadanAl, &QPushButton::clicked, this, [this, calistir] {
        calistir([this] {
            QFileDialog dialog(this, QStringLiteral("Dosya Seçiniz"),
                               QDir(Tools::GetProgramConfigPath()).filePath(QStringLiteral("Set")));
            dialog.setNameFilter(QStringLiteral("Text Dosyalar (*.txt *.TXT)"));
            dialog.setDefaultSuffix(QStringLiteral("txt"));
            dialog.setFileMode(QFileDialog::ExistingFile);
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                DosyadanEkle(dialog.selectedFiles().first());
        });
    });
    connect(FbtnGiris, &QPushButton::clicked, this, [this, calistir] { calistir([this] { Aktar(shrtGiris); }); });
    connect(FbtnCikis, &QPushButton::clicked, this, [this, calistir] { calistir([this] { Aktar(shrtCikis); }); });
    connect(FbtnKapat, &QPushButton::clicked, this, [this] { CloseWindow(); });
    FedtKarekod->setFocus();
}

TFTakasSeriAktar::~TFTakasSeriAktar() = default;

QStringList TFTakasSeriAktar::Kodlar() const
{
    QStringList kodlar;
    for (int i = 0; i < FMemo1->count(); ++i)
        kodlar << FMemo1->item(i)->text();
    return kodlar;
}

void TFTakasSeriAktar::KodEkle(const TKarekod &aKod)
{
    const QString &kod = aKod.Metin;
    if (kod.isEmpty())
        return;
    // The comparison is exact and case sensitive: "AB1" and "ab1" count as two codes.
    if (Kodlar().contains(kod)) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("İlaç daha önceden girilmiş!"));
        return;
    }
    FMemo1->addItem(kod);
}

void TFTakasSeriAktar::DosyadanEkle(const QString &aDosya)
{
    QFile f(aDosya);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("Dosya Bulunamadı!"));
    QTextStream in(&f);
    // A local copy that grows with the file, so repeats inside the file are caught as well. With A
    // in the list and the lines A, B, B in the file, one B is added. Unlike a repeated scan, a
    // repeated line is skipped without a message.
    QStringList kodlar = Kodlar();
    while (!in.atEnd()) {
        const QString satir = in.readLine();
        // Trimming serves only the blank test; the line is compared and stored with its spaces as
        // read.
        if (satir.trimmed().isEmpty() || kodlar.contains(satir))
            continue;
        kodlar << satir;
        FMemo1->addItem(satir);
    }
}

void TFTakasSeriAktar::Aktar(TStokHareketTipi aYon)
{
    if (!FTakasService)
        throw Exception(QStringLiteral("Takas Servisi Bulunamadı!"));
    // Emptied first, so a transfer that throws does not leave the messages of an earlier one
    // behind.
    FAktarMsgList.clear();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FAktarMsgList = FTakasService->SeriAktar(FCariId, Kodlar(), aYon);
    } catch (...) {
        // Override cursors are stacked, so the one set above needs exactly one restore on either
        // path. After a failure the exception goes on to the button's wrapper, and the list and
        // window stay as they were for another try.
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
    FMemo1->clear();
    // The owner and the messages are taken into locals before closing, so nothing after
    // CloseWindow reads this window's members. SonuclariGoster is static for the same use: it
    // needs no living instance.
    QWidget *sahibi = Owner();
    const QStringList mesajlar = FAktarMsgList;
    CloseWindow();
    if (!mesajlar.isEmpty())
        SonuclariGoster(sahibi, mesajlar);
}

void TFTakasSeriAktar::SonuclariGoster(QWidget *aOwner, const QStringList &aSatirlar)
{
    TWindowRegistry &kayit = TWindowRegistry::Instance();
    if (!kayit.IsRegistered(kSonucPenceresi)) {
        Tools::MessageDialog(QStringLiteral("ITS Sonuç"), aSatirlar.join(QLatin1Char('\n')));
        return;
    }
    std::unique_ptr<QWidget> pencere = kayit.Create(kSonucPenceresi, aOwner, {});
    auto *form = qobject_cast<TFRepoForm *>(pencere.get());
    if (!form)
        return;
    // The window's report field is its rich-text "redtSonuc"; the caller fills it.
    if (QWidget *alan = form->findChild<QWidget *>(QStringLiteral("redtSonuc")))
        alan->setProperty("plainText", aSatirlar.join(QLatin1Char('\n')));
    // Ownership moves from the QWidget pointer to a TFRepoForm pointer for Execute. Without the
    // release, two unique pointers would delete the same window. Until here, an early return still
    // frees it.
    pencere.release();
    TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(form), fskModal);
}
