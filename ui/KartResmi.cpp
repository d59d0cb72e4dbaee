/*
 * Puts a picture box with its buttons into a form layout and keeps the encoded bytes of the
 * picture beside the pixmap on screen. Loading a file and pasting replace both and then call
 * FDegisti; Goster replaces them without the call, so showing a card's stored picture does not
 * count as a change. While the placeholder is shown the bytes are empty.
 */
#include "ui/KartResmi.h"

#include "common/ApplicationExceptions.h"
#include "ui/DevExpressHelpers.h"
#include "ui/Norvik_Edits.h"
#include "ui/ToolsControls.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

// The layout must already sit on a widget: that page becomes the parent of this object and of the
// box, so both go when the page goes.
TKartResmi::TKartResmi(QFormLayout *aLayout, TImageKind aTur, std::function<void()> aDegisti)
    : QObject(aLayout->parentWidget()), FTur(aTur), FDegisti(std::move(aDegisti))
{
    QWidget *page = aLayout->parentWidget();
    auto *kutu = new QWidget(page);
    auto *l = new QVBoxLayout(kutu);
    l->setContentsMargins(0, 0, 0, 0);
    imgFotograf = new TNorvik_cxImage(kutu);
    imgFotograf->setObjectName(QStringLiteral("imgFotograf"));
    imgFotograf->setFixedSize(160, 160);
    imgFotograf->setScaledContents(true);
    imgFotograf->setFrameShape(QFrame::Box);
    l->addWidget(imgFotograf);
    auto *dugmeler = new QHBoxLayout;
    auto dugme = [&](const char *aName, const QString &aCaption, void (TKartResmi::*aHandler)()) {
        auto *b = new QToolButton(kutu);
        b->setObjectName(QString::fromLatin1(aName));
        b->setText(aCaption);
        // The handler may throw, as btnLoadPictureClick does, and an exception must not leave a Qt
        // slot; it is shown here instead.
        QObject::connect(b, &QToolButton::clicked, this, [this, aHandler] {
            try {
                (this->*aHandler)();
            } catch (...) {
                kalmora::ui::ShowHandlerException();
            }
        });
        dugmeler->addWidget(b);
    };
    dugme("btnLoadPicture", QStringLiteral("Yükle"), &TKartResmi::btnLoadPictureClick);
    dugme("btnPastePicture", QStringLiteral("Yapıştır"), &TKartResmi::Yapistir);
    dugme("btnClearPicture", QStringLiteral("Temizle"), &TKartResmi::Temizle);
    l->addLayout(dugmeler);
    aLayout->addRow(QString(), kutu);
}

void TKartResmi::Goster(const QByteArray &aResim)
{
    QPixmap resim;
    // Bytes that do not decode take the same path as empty ones: FResim is emptied and the
    // placeholder appears.
    if (!aResim.isEmpty() && resim.loadFromData(aResim)) {
        FResim = aResim;
        imgFotograf->setPixmap(resim);
        return;
    }
    FResim.clear();
    Tools::SetNullImage(imgFotograf, FTur);
}

bool TKartResmi::DosyadanYukle(const QString &aDosya)
{
    QFile file(aDosya);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QPixmap resim;
    // Decoding comes before FResim and the box are touched, which is what keeps the old picture on
    // failure.
    if (bytes.isEmpty() || !resim.loadFromData(bytes))
        return false;
    FResim = bytes;
    imgFotograf->setPixmap(resim);
    if (FDegisti)
        FDegisti();
    return true;
}

void TKartResmi::btnLoadPictureClick()
{
    const QString dosya = QFileDialog::getOpenFileName(imgFotograf->window(), QStringLiteral("Resim Seç"), QString(),
                                                       QStringLiteral("Resimler (*.jpg *.jpeg *.png *.bmp *.gif)"));
    // A cancelled dialog gives an empty name and ends quietly.
    if (!dosya.isEmpty() && !DosyadanYukle(dosya))
        throw Exception(QStringLiteral("Seçilen dosya okunabilir bir resim değil."));
}

void TKartResmi::Yapistir()
{
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        return;
    // The clipboard gives pixels rather than a file, so they are encoded as PNG, which loses
    // nothing, to get bytes for FResim.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    FResim = bytes;
    imgFotograf->setPixmap(QPixmap::fromImage(image));
    if (FDegisti)
        FDegisti();
}

void TKartResmi::Temizle()
{
    // Goster does not report a change, so the callback follows here.
    Goster({});
    if (FDegisti)
        FDegisti();
}

