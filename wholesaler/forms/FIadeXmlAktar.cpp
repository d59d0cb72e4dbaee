/*
 * Asks for a warehouse and an XML file, has TEFaturaAktarim import the returns, and reports the
 * invoice id through a shared result record. The record starts as closed with id -1 and changes
 * only when an import gives an id above 0, so leaving the window any other way needs no extra
 * code.
 */
#include "wholesaler/forms/FIadeXmlAktar.h"

#include "common/ApplicationExceptions.h"
#include "common/Tools.h"
#include "ui/FRepoKart.h"
#include "ui/WindowRegistry.h"
#include "wholesaler/EFaturaAktarim.h"
#include "wholesaler/forms/FEFaturaDepo.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFIadeXmlAktar::TFIadeXmlAktar(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setWindowTitle(QStringLiteral("XML'den Aktar"));
    auto *kok = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    kok->addLayout(form);
    cbxDepo = new QComboBox(this);
    cbxDepo->setMaxVisibleItems(20);
    for (TCalisilacakEczaDepo d : {cedIstanbulEczaKoop, cedBursaEczaKoop})
        cbxDepo->addItem(EnumCaption(d), int(d));
    form->addRow(QStringLiteral("Depo Seçimi"), cbxDepo);
    bedtXML = new QLineEdit(this);
    bedtXML->setToolTip(QStringLiteral("Dosya Seçiniz.."));
    btnDosya = new QPushButton(QStringLiteral("..."), this);
    btnDosya->setToolTip(QStringLiteral("Dosya Seçiniz.."));
    auto *dosya = new QHBoxLayout;
    dosya->addWidget(bedtXML);
    dosya->addWidget(btnDosya);
    form->addRow(QStringLiteral("XML Seçimi"), dosya);
    btnAktar = new QPushButton(QStringLiteral("Aktar"), this);
    kok->addWidget(btnAktar, 0, Qt::AlignRight);
    // Connected after the items are added, so filling the box does not fire it; until the user
    // picks another, CalisEczDepo keeps its default, which is also the first item.
    connect(cbxDepo, &QComboBox::currentIndexChanged, this,
            [this] { CalisEczDepo = TCalisilacakEczaDepo(cbxDepo->currentData().toInt()); });
    connect(btnDosya, &QPushButton::clicked, this, [this] { DosyaSec(); });
    connect(btnAktar, &QPushButton::clicked, this, [this] { Aktar(); });
    sonucYaz(FormResultCode::Closed, -1);
    resize(480, 140);
}

std::shared_ptr<TFormResult> TFIadeXmlAktar::Execute(QWidget *aOwner, const TFormParameters &aParameters)
{
    auto form = std::make_unique<TFIadeXmlAktar>(aOwner);
    SetFormParameters(form.get(), aParameters);
    // Taken before the form is moved away, so the record can be read after the window is gone.
    std::shared_ptr<TFormResult> sonuc = form->FormResult();
    TFRepoForm::Execute(std::move(form), fskModal);
    return sonuc;
}

// Writes the same values to the window's own record and, if an address was given, to the opener's.
// That record must outlive the window. The constructor's call reaches only the own one, as the
// address is still 0 then.
void TFIadeXmlAktar::sonucYaz(int aSonuc, int aFaturaId)
{
    FFormResult->SetResult(aSonuc);
    FFormResult->SetValue(QStringLiteral("FaturaId"), aFaturaId);
    if (auto *disari = reinterpret_cast<TFormResult *>(FFormResultPointer)) {
        disari->SetResult(aSonuc);
        disari->SetValue(QStringLiteral("FaturaId"), aFaturaId);
    }
}

void TFIadeXmlAktar::HandleFormKey(int &aKey)
{
    // F4 opens the file picker only from the path box; elsewhere the base class gets the key.
    if (aKey == Qt::Key_F4 && bedtXML->hasFocus()) {
        aKey = 0;
        DosyaSec();
        return;
    }
    TFRepoForm::HandleFormKey(aKey);
}

void TFIadeXmlAktar::DosyaSec()
{
    const QString dosya = QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Seçiniz"), QString(),
                                                       QStringLiteral("XML Dosyaları (*.xml *.XML)"));
    // Cancelling the picker gives an empty name, and the path entered earlier stays.
    if (!dosya.isEmpty())
        bedtXML->setText(dosya);
    activateWindow();
}

// Errors and success can come together: failed returns are listed first, then an id above 0 still
// closes the window with Ok. Without an id, or after an Exception, the window stays open for
// another try.
void TFIadeXmlAktar::Aktar()
{
    try {
        TEFaturaAktarim aktarim;
        aktarim.DepoKartiAc = [this](const QString &aFirmaAdi, const QString &aGln) {
            return TFEFaturaDepo::Ac(this, 0, aFirmaAdi, aGln);
        };
        QStringList hatalar;
        const int id = aktarim.IadeDosyasiAktar(CalisEczDepo, bedtXML->text(), hatalar);
        if (!hatalar.isEmpty())
            Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Aktarılamayan iadeler:\r\n") + hatalar.join(QStringLiteral("\r\n")));
        if (id > 0) {
            sonucYaz(FormResultCode::Ok, id);
            SetModalResult(FormResultCode::Ok);
        }
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
    }
}
