#include "transfer/forms/FEk2D.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "transfer/Ek2dAktarim.h"
#include "ui/FRepoForm.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

const QString TFEk2D::Baslik = QStringLiteral("Kamu İndirim Oranı ve Eşdeğer Grup Aktarımı");

namespace {

QString hataMetni(const std::exception &e)
{
    if (const auto *x = dynamic_cast<const Exception *>(&e))
        return x->Message();
    return QString::fromUtf8(e.what());
}

} // namespace

TFEk2D::TFEk2D(QWidget *aParent) : QDialog(aParent), FDurum(std::make_shared<TDurum>())
{
    setObjectName(QStringLiteral("FEk2D"));
    setWindowTitle(Baslik);
    auto *ana = new QVBoxLayout(this);
    // The window keeps its given size; the panel's window has its own.
    ana->setSizeConstraint(QLayout::SetNoConstraint);

    auto *dosyaGrubu = new QGroupBox(QStringLiteral("Aktarmak İstediğiniz Dosya İsmini Giriniz"), this);
    auto *dosyaSatiri = new QHBoxLayout(dosyaGrubu);
    bedFileName = new QLineEdit(dosyaGrubu);
    bedFileName->setObjectName(QStringLiteral("bedFileName"));
    bedFileName->setReadOnly(true);
    bedFileNameButton = new QToolButton(dosyaGrubu);
    bedFileNameButton->setText(QStringLiteral("…"));
    dosyaSatiri->addWidget(bedFileName, 1);
    dosyaSatiri->addWidget(bedFileNameButton);
    ana->addWidget(dosyaGrubu);

    chkRecetelerTekrarHesaplansin = new QCheckBox(QStringLiteral("Faturasız Reçeteler Güncellensin"), this);
    chkRecetelerTekrarHesaplansin->setObjectName(QStringLiteral("chkRecetelerTekrarHesaplansin"));
    ana->addWidget(chkRecetelerTekrarHesaplansin);

    auto *bilgiGrubu = new QGroupBox(QStringLiteral("Aktarım Bilgisi"), this);
    auto *bilgi = new QVBoxLayout(bilgiGrubu);
    Label1 = new QLabel(QStringLiteral("Aşağıda sıralanan bilgiler datalarınızda güncellenecektir.\r\n\r\n"
                                       "1 - Kamu İndirim Oranı\r\n2 - Eşdeğer grupları"),
                        bilgiGrubu);
    Label1->setObjectName(QStringLiteral("Label1"));
    bilgi->addWidget(Label1);
    ana->addWidget(bilgiGrubu);

    auto *durumGrubu = new QGroupBox(QStringLiteral("Aktarım Durumu"), this);
    auto *durum = new QVBoxLayout(durumGrubu);
    LblAktarimBilgi = new QLabel(durumGrubu);
    LblAktarimBilgi->setObjectName(QStringLiteral("LblAktarimBilgi"));
    ggDurum = new QProgressBar(durumGrubu);
    ggDurum->setObjectName(QStringLiteral("ggDurum"));
    ggDurum->setValue(0);
    durum->addWidget(LblAktarimBilgi);
    durum->addWidget(ggDurum);
    ana->addWidget(durumGrubu);

    auto *dugmeler = new QHBoxLayout;
    btnStart = new QPushButton(QStringLiteral("Aktar"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnClose = new QPushButton(QStringLiteral("Çıkış"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    dugmeler->addStretch(1);
    dugmeler->addWidget(btnStart);
    dugmeler->addWidget(btnClose);
    ana->addLayout(dugmeler);

    // The not-found panel: a window of its own over this one while it shows.
    pnlUrunList = new QDialog(this, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    pnlUrunList->setObjectName(QStringLiteral("pnlUrunList"));
    pnlUrunList->setWindowTitle(QStringLiteral("ITS Bildirim"));
    auto *panel = new QVBoxLayout(pnlUrunList);
    ListView = new QTreeWidget(pnlUrunList);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setRootIsDecorated(false);
    ListView->setHeaderLabels({QStringLiteral("Barkod"), QStringLiteral("Ürün Adı")});
    ListView->setColumnWidth(0, 130);
    ListView->setColumnWidth(1, 290);
    panel->addWidget(ListView);
    auto *panelAlt = new QHBoxLayout;
    LblToplam = new QLabel(QStringLiteral("Toplam Ürün : "), pnlUrunList);
    LblToplam->setObjectName(QStringLiteral("LblToplam"));
    btnNewKart = new QPushButton(QStringLiteral("Hepsine Kart Aç"), pnlUrunList);
    btnNewKart->setObjectName(QStringLiteral("btnNewKart"));
    btnCancel = new QPushButton(QStringLiteral("Çıkış"), pnlUrunList);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    panelAlt->addWidget(LblToplam, 1);
    panelAlt->addWidget(btnNewKart);
    panelAlt->addWidget(btnCancel);
    panel->addLayout(panelAlt);
    pnlUrunList->resize(460, 380);
    pnlUrunList->hide();

    connect(bedFileNameButton, &QToolButton::clicked, this, &TFEk2D::bedFileNamePropertiesButtonClick);
    connect(btnStart, &QPushButton::clicked, this, &TFEk2D::btnStartClick);
    connect(btnClose, &QPushButton::clicked, this, &TFEk2D::reject);
    connect(btnNewKart, &QPushButton::clicked, this, &TFEk2D::btnNewKartClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFEk2D::btnCancelClick);

    FYenile = new QTimer(this);
    FYenile->setInterval(50);
    connect(FYenile, &QTimer::timeout, this, &TFEk2D::Yenile);
    SetVeriKlasoru(Tools::GetProgramDataPath());
}

TFEk2D::~TFEk2D()
{
    // The window is never closed during the work; a program that ends anyway waits for it.
    if (FIs)
        FIs->wait();
}

THookRegistrations TFEk2D::Register()
{
    THookRegistrations r;
    r << PencereKaydet<TFEk2D>(QStringLiteral("TFEk2D"));
    TWindowRegistry::Instance().SetCaption(QStringLiteral("TFEk2D"), Baslik);
    return r;
}

void TFEk2D::Bildirimden(const QString &aDosya)
{
    // Opened after the click has been handled: the notification goes meanwhile.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [aDosya] { Ac(aDosya); }, Qt::QueuedConnection);
}

void TFEk2D::Ac(const QString &aDosya, QWidget *aParent)
{
    TFEk2D w(aParent);
    w.SetFileName(aDosya);
    w.exec();
}

QString TFEk2D::FileName() const
{
    return bedFileName->text();
}

void TFEk2D::SetFileName(const QString &aDosya)
{
    bedFileName->setText(aDosya);
}

void TFEk2D::SetVeriKlasoru(const QString &aKlasor)
{
    FVeriKlasoru = aKlasor;
    FFileNameUrunYok = TEk2dAktarim::UrunYokDosyasi(aKlasor);
}

void TFEk2D::showEvent(QShowEvent *aEvent)
{
    if (!FBoyutlandi) {
        FBoyutlandi = true;
        resize(378, 402);
    }
    QDialog::showEvent(aEvent);
}

void TFEk2D::closeEvent(QCloseEvent *aEvent)
{
    if (Calisiyor()) {
        aEvent->ignore();
        return;
    }
    QDialog::closeEvent(aEvent);
}

void TFEk2D::reject()
{
    if (!Calisiyor())
        QDialog::reject();
}

void TFEk2D::bedFileNamePropertiesButtonClick()
{
    const QString baslangic = FileName().isEmpty() ? QDir(FVeriKlasoru).filePath(QStringLiteral("GelFiyat"))
                                                   : QFileInfo(FileName()).absolutePath();
    const QString dosya = QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Seçimi"), baslangic,
                                                       QStringLiteral("Ek-2D Dosyaları (*.prn)"));
    if (!dosya.isEmpty())
        SetFileName(dosya);
}

void TFEk2D::Kontroller(bool aEtkin)
{
    btnStart->setEnabled(aEtkin);
    btnClose->setEnabled(aEtkin);
    bedFileName->setEnabled(aEtkin);
    bedFileNameButton->setEnabled(aEtkin);
}

void TFEk2D::Yenile()
{
    QLabel *hedef = FHedefEtiket ? FHedefEtiket : LblAktarimBilgi;
    {
        QMutexLocker kilit(&FDurum->Kilit);
        if (FDurum->MetinVar) {
            hedef->setText(FDurum->Metin);
            FDurum->MetinVar = false;
        }
    }
    if (hedef == LblAktarimBilgi) {
        ggDurum->setMaximum(std::max(0, FDurum->EnBuyuk.load()));
        ggDurum->setValue(std::min(FDurum->Deger.load(), ggDurum->maximum()));
    }
}

void TFEk2D::IsBaslat(std::function<void(TEk2dAktarim &)> aIs, std::function<void(const QString &aHata)> aBitince)
{
    QString dizesi = FBaglantiDizesi;
    if (dizesi.isEmpty()) {
        try {
            dizesi = TDBConnection::GetInstance().ConnectionString();
        } catch (const std::exception &e) {
            aBitince(hataMetni(e));
            return;
        }
    }
    auto hata = std::make_shared<QString>();
    const std::shared_ptr<TDurum> durum = FDurum;
    FIs = QThread::create([dizesi, hata, aIs = std::move(aIs)] {
        try {
            TDataConnection baglanti(dizesi);
            baglanti.Connect();
            TEk2dAktarim aktarim(baglanti.Orm());
            aIs(aktarim);
        } catch (const std::exception &e) {
            *hata = hataMetni(e);
            if (hata->isEmpty())
                *hata = QStringLiteral("Aktarım sırasında bilinmeyen bir hata oluştu.");
        }
    });
    connect(FIs, &QThread::finished, this, [this, hata, bitince = std::move(aBitince)] {
        FIs->deleteLater();
        FIs = nullptr;
        FYenile->stop();
        Yenile();
        bitince(*hata);
    });
    FYenile->start();
    FIs->start();
}

void TFEk2D::btnStartClick()
{
    if (Calisiyor())
        return;
    const QString dosya = FileName().trimmed();
    if (dosya.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Aktarmak İstediğiniz Dosya İsmini girmeden aktarıma başlayamazsınız!"));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"), QStringLiteral("Aktarıma başlamak istiyor musunuz?"), mbNo))
        return;
    QStringList satirlar;
    try {
        satirlar = TEk2dAktarim::DosyaSatirlari(dosya);
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), hataMetni(e));
        return;
    }
    Kontroller(false);
    FHedefEtiket = nullptr;
    LblAktarimBilgi->setText(QStringLiteral("Stok kartları güncelleniyor..."));
    ggDurum->setMaximum(int(satirlar.size()) - 1);
    ggDurum->setValue(0);
    const bool receteler = chkRecetelerTekrarHesaplansin->isChecked();
    auto bulunamayan = std::make_shared<QStringList>();
    const std::shared_ptr<TDurum> durum = FDurum;
    IsBaslat(
        [satirlar, receteler, bulunamayan, durum](TEk2dAktarim &aAktarim) {
            TEk2dAktarim::TIlerleme ilerleme;
            ilerleme.Metin = [durum](const QString &aMetin) {
                QMutexLocker kilit(&durum->Kilit);
                durum->Metin = aMetin;
                durum->MetinVar = true;
            };
            ilerleme.Gosterge = [durum](int aDeger, int aEnBuyuk) {
                durum->EnBuyuk = aEnBuyuk;
                durum->Deger = aDeger;
            };
            *bulunamayan = aAktarim.Aktar(satirlar, receteler, ilerleme);
        },
        [this, bulunamayan](const QString &aHata) {
            if (!aHata.isEmpty()) {
                // Nothing of the run is kept: the controls are free again.
                Kontroller(true);
                Tools::MessageDialog(QStringLiteral("Hata"), aHata);
                return;
            }
            if (bulunamayan->isEmpty()) {
                Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Aktarım Tamamlandı!"));
                LblAktarimBilgi->setText(QStringLiteral("Aktarım Tamamlandı"));
                Kontroller(true);
                accept();
                return;
            }
            try {
                TEk2dAktarim::UrunYokYaz(FFileNameUrunYok, *bulunamayan);
            } catch (const std::exception &e) {
                Kontroller(true);
                Tools::MessageDialog(QStringLiteral("Hata"), hataMetni(e));
                return;
            }
            Tools::MessageDialog(QStringLiteral("Uyarı"),
                                 QStringLiteral("Aktarım sırasında Norvik Kalmora programında bulunmayan ürünler,\n")
                                     + FFileNameUrunYok + QStringLiteral(" dosyasına yazılmıştır.") + u'\n' + u'\n'
                                     + QStringLiteral("Lütfen bu ürünleri kontrol ediniz!"));
            LblAktarimBilgi->setText(QStringLiteral("Aktarım Tamamlandı"));
            Kontroller(true);
            UrunListesiniGoster();
        });
}

void TFEk2D::UrunListesiniGoster()
{
    QStringList satirlar;
    try {
        satirlar = TEk2dAktarim::DosyaSatirlari(FFileNameUrunYok);
    } catch (const std::exception &) {
        Tools::MessageDialog(QString(), TEk2dAktarim::BulunamadiMesaji(FFileNameUrunYok));
        return;
    }
    ListView->clear();
    for (const QString &s : satirlar) {
        const TEk2dAktarim::TSatir alan = TEk2dAktarim::SatirCoz(s);
        auto *satir = new QTreeWidgetItem(ListView);
        // A line that is no product (a header) shows its start.
        satir->setText(0, alan.Barkod1.isEmpty() && alan.UrunAdi.isEmpty() ? s.trimmed().left(40) : alan.Barkod1);
        satir->setText(1, alan.UrunAdi);
    }
    LblToplam->setText(QStringLiteral("Toplam Ürün : ") + QString::number(satirlar.size()));
    // The window's own controls wait while the panel is over it.
    Kontroller(false);
    chkRecetelerTekrarHesaplansin->setEnabled(false);
    const QRect alan = geometry();
    pnlUrunList->move(alan.center() - QPoint(pnlUrunList->width() / 2, pnlUrunList->height() / 2));
    pnlUrunList->show();
    pnlUrunList->raise();
}

void TFEk2D::btnNewKartClick()
{
    if (Calisiyor())
        return;
    QStringList satirlar;
    try {
        satirlar = TEk2dAktarim::DosyaSatirlari(FFileNameUrunYok);
    } catch (const std::exception &) {
        return;
    }
    btnNewKart->setEnabled(false);
    btnCancel->setEnabled(false);
    FHedefEtiket = LblToplam;
    const std::shared_ptr<TDurum> durum = FDurum;
    auto acilan = std::make_shared<int>(0);
    IsBaslat(
        [satirlar, durum, acilan](TEk2dAktarim &aAktarim) {
            TEk2dAktarim::TIlerleme ilerleme;
            ilerleme.Metin = [durum](const QString &aMetin) {
                QMutexLocker kilit(&durum->Kilit);
                durum->Metin = aMetin;
                durum->MetinVar = true;
            };
            *acilan = aAktarim.KartAc(satirlar, ilerleme);
        },
        [this](const QString &aHata) {
            FHedefEtiket = nullptr;
            btnNewKart->setEnabled(true);
            btnCancel->setEnabled(true);
            if (aHata == TEk2dAktarim::UrunGrubuYokMesaji) {
                Tools::MessageDialog(QStringLiteral("Uyarı"), aHata);
            } else if (!aHata.isEmpty()) {
                // Nothing was made: the panel stays for another try.
                Tools::MessageDialog(QStringLiteral("Hata"), aHata);
                return;
            } else {
                Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("İşlem Tamamlandı!"));
                LblToplam->clear();
            }
            btnCancelClick();
        });
}

void TFEk2D::btnCancelClick()
{
    if (Calisiyor())
        return;
    pnlUrunList->hide();
    Kontroller(true);
    chkRecetelerTekrarHesaplansin->setEnabled(true);
    accept();
}
