/*
 * Turns a scanned document id into an open sale window. Enter in the box reaches eventFilter,
 * which calls Oku; that looks up the document's type and opens the retail or the prescription sale
 * window accordingly. The box is emptied once a number has been looked up, ready for the next
 * scan.
 */
#include "retail/forms/FOkcQrCodeReader.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/StokFis.h"
#include "stock/StokFisService.h"
#include "ui/FRepoHareket.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFOkcQrCodeReader::TFOkcQrCodeReader(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setObjectName(QStringLiteral("FOkcQrCodeReader"));
    setWindowTitle(QStringLiteral("OKC Bilgi Fişi Okuyucu"));
    auto *layout = new QVBoxLayout(this);
    auto *ust = new QLabel(QStringLiteral("Bilgi fişindeki karekodu aşağıdaki alana okuttuktan sonra, ilgili satış "
                                          "yeni pencerede açılacaktır."));
    ust->setObjectName(QStringLiteral("pnlTop"));
    ust->setWordWrap(true);
    layout->addWidget(ust);
    auto *form = new QFormLayout;
    edtQrCode = new QLineEdit;
    edtQrCode->setObjectName(QStringLiteral("edtQrCode"));
    form->addRow(QStringLiteral("Bilgi Fişi QRCode"), edtQrCode);
    layout->addLayout(form);
    edtQrCode->installEventFilter(this);
    resize(420, 120);
}

bool TFOkcQrCodeReader::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == edtQrCode && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Errors of Oku are caught here because an exception must not travel through Qt's
            // event dispatch. EAbort ends the read without a message.
            try {
                Oku();
            } catch (const EAbort &) {
            } catch (const Exception &e) {
                Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
            }
            // Enter counts as handled even after an error, so neither the box nor the window acts
            // on it again.
            return true;
        }
    }
    return TFRepoForm::eventFilter(aWatched, aEvent);
}

void TFOkcQrCodeReader::Oku()
{
    bool sayi = false;
    // Fails for text with other characters and also for numbers beyond int, such as 3000000000.
    // The rejected text then stays in the box.
    const int id = edtQrCode->text().trimmed().toInt(&sayi);
    if (!sayi) {
        Tools::MessageDialog(QStringLiteral("QRCode dönüştürme hatası"), QStringLiteral("Okutulan değer integer olmalıdır."));
        return;
    }
    TStokFisTipi tip = sftHepsi;
    {
        // The service lives just for this block and only the document's type is carried out of it,
        // so the service is gone before the sale window opens.
        TStokFisGenelService servis;
        TStokFis *fis = servis.GetById(id);
        if (!fis) {
            edtQrCode->clear();
            Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Satış bulunamadı"));
            return;
        }
        tip = fis->FisTipi();
    }
    edtQrCode->clear();
    // A document of another type opens no window and gives no message; the form still closes if
    // FCloseAfterRead is set.
    if (tip == sftPerakendeSatis)
        TFRepoHareket::Execute(QStringLiteral("TFPerakendeSatis"), this, id, false, false);
    else if (tip == sftReceteliSatis)
        TFRepoHareket::Execute(QStringLiteral("TFRecete"), this, id, false, false);
    if (FCloseAfterRead)
        CloseWindow();
}
