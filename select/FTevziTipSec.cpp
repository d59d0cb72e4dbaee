/*
 * Builds a form with a type combo, a firm combo and a check box, and turns the choices into named
 * result values. The constructor only creates the widgets; the data is loaded on the first show,
 * because the service pointer and the printout flag are properties set after construction. The
 * type combo stores list positions, which TamamClick uses to reach the entities in TevziTipList,
 * so the combo and the list must be filled together.
 */
#include "select/FTevziTipSec.h"

#include "data/TevziTip.h"
#include "data/TevziTipService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/providers/EntityProviders.h"
#include "ui/Norvik_cxEntityComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFTevziTipSec::TFTevziTipSec(QWidget *aOwner) : TFRepoInput(aOwner)
{
    setWindowTitle(QStringLiteral("Tevzi Tip Seçimi"));
    auto *layout = new QVBoxLayout(this);
    auto *aciklama = new QLabel(QStringLiteral("Reçete tipini seçerek  Tevziye işlemini  onaylayınız yada vazgeç "
                                               "diyerek tevzi işlemini \r\ndaha sonra Tevzi İşlemleri menüsünden "
                                               "yapabilirsiniz."),
                                this);
    aciklama->setObjectName(QStringLiteral("lblAciklama"));
    aciklama->setWordWrap(true);
    layout->addWidget(aciklama);
    auto *form = new QFormLayout;
    FlcbTevziTip = new QComboBox(this);
    FlcbTevziTip->setObjectName(QStringLiteral("lcbTevziTip"));
    form->addRow(QStringLiteral("Reçete Tipi"), FlcbTevziTip);
    FlcbFirmaAdi = new TNorvik_cxEntityComboBox(this);
    FlcbFirmaAdi->setObjectName(QStringLiteral("lcbFirmaAdi"));
    form->addRow(QStringLiteral("Firma Adı"), FlcbFirmaAdi);
    layout->addLayout(form);
    FchkOdaOnay = new QCheckBox(QStringLiteral("Oda Onaylı Döküm Al"), this);
    FchkOdaOnay->setObjectName(QStringLiteral("chkOdaOnay"));
    layout->addWidget(FchkOdaOnay);
    layout->addLayout(TamamVazgecSatiri([this] { TamamClick(); }, FbtnTamam, FbtnVazgec));
}

TFTevziTipSec::~TFTevziTipSec() = default;

void TFTevziTipSec::showEvent(QShowEvent *aEvent)
{
    TFRepoInput::showEvent(aEvent);
    if (FShown)
        return;
    FShown = true;
    // When hidden, the box keeps its unchecked start state unless code ticks it, and
    // OdaOnayDokumAl is then false.
    FchkOdaOnay->setVisible(FOdaOnayliDokum);
    // A loading error is shown and the window stays open. The firms come first, so if they fail
    // the types are not loaded either, and "Tamam" would answer with type -1.
    try {
        if (TTevziTipService *service = TevziTipService())
            FlcbFirmaAdi->SetProvider(std::make_shared<TTevziFirmaProvider>(service->FirmaService(),
                                                                            QStringLiteral("Aciklama"), false, true),
                                      false, false);
        TipleriYukle();
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
    FlcbTevziTip->setFocus();
}

void TFTevziTipSec::TipleriYukle()
{
    // Clearing and disabling come first, so a null service or an empty type list leaves a disabled
    // combo without items.
    FlcbTevziTip->clear();
    FlcbTevziTip->setEnabled(false);
    TevziTipList.clear();
    if (TTevziTipService *service = TevziTipService())
        TevziTipList = service->GetTevziTipList();
    if (TevziTipList.isEmpty())
        return;
    FlcbTevziTip->setEnabled(true);
    // "BOŞ" gets no item data, and that is what tells it from a real type. With two types, combo
    // rows 0, 1 and 2 carry nothing, 0 and 1.
    FlcbTevziTip->addItem(QStringLiteral("BOŞ"));
    for (int i = 0; i < TevziTipList.size(); ++i)
        FlcbTevziTip->addItem(TevziTipList.at(i)->Adi(), i);
    FlcbTevziTip->setCurrentIndex(0);
}

void TFTevziTipSec::TamamClick()
{
    // Combo row 2 yields position 1 and so the second type. "BOŞ" or an empty combo yields an
    // invalid QVariant and a null type, which is answered as -1.
    const QVariant index = FlcbTevziTip->currentData();
    const TTevziTip *tip = index.isValid() ? TevziTipList.value(index.toInt()) : nullptr;
    // The cast relies on the provider set in showEvent supplying TTevziFirma objects. No selection
    // gives a null firm and an empty name; neither combo is mandatory.
    const auto *firma = static_cast<const TTevziFirma *>(
        FlcbFirmaAdi->currentIndex() >= 0 ? FlcbFirmaAdi->ItemObject(FlcbFirmaAdi->currentIndex()) : nullptr);
    FormResult()->SetResult(FormResultCode::Ok);
    FormResult()->SetValue(QStringLiteral("TevziTipID"), tip ? tip->TipID() : -1);
    FormResult()->SetValue(QStringLiteral("TevziFirma"), firma ? firma->Aciklama() : QString());
    FormResult()->SetValue(QStringLiteral("OdaOnayDokumAl"), FchkOdaOnay->isChecked());
    SetModalResult(FormResultCode::Ok);
}
