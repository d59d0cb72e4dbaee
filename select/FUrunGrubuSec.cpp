/*
 * Runs a modal form with one combo box of product groups and returns the id of the chosen group.
 * Execute keeps a shared pointer to the result cell before it gives the window away, and
 * TamamClick writes into that cell.
 */
#include "select/FUrunGrubuSec.h"

#include "common/ApplicationExceptions.h"
#include "data/StokUrunGrubu.h"
#include "stock/StokService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/providers/StokUrunGrubuProvider.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFUrunGrubuSec::TFUrunGrubuSec(QWidget *aOwner) : TFRepoForm(aOwner), stokService(std::make_unique<TStokService>())
{
    setWindowTitle(QStringLiteral("Ürün Grubu Seç"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    FlcbUrunGrubu = new TNorvik_cxEntityComboBox(this);
    FlcbUrunGrubu->setObjectName(QStringLiteral("lcbUrunGrubu"));
    FlcbUrunGrubu->setMaxVisibleItems(18);
    FlcbUrunGrubu->SetProvider(std::make_shared<TStokUrunGrubuProvider>(stokService->UrunGrubuService()), false,
                               false);
    form->addRow(QStringLiteral("Ürün grubu"), FlcbUrunGrubu);
    layout->addLayout(form);
    layout->addLayout(TamamVazgecSatiri([this] { TamamClick(); }, FbtnTamam, FbtnVazgec));
}

TFUrunGrubuSec::~TFUrunGrubuSec()
{
    // The groups come from stokService, which is destroyed right after this body, while the combo
    // is a child widget deleted later by the QWidget destructor. Detaching first keeps it from
    // holding on to them.
    FlcbUrunGrubu->DetachEntities();
}

int TFUrunGrubuSec::Execute(QWidget *aOwner, const QString &aCaption)
{
    auto window = std::make_unique<TFUrunGrubuSec>(aOwner);
    if (!aCaption.isEmpty())
        window->setWindowTitle(aCaption);
    // Kept past the window, which the modal run frees.
    const std::shared_ptr<int> secilen = window->FSecilenId;
    // The move leaves window empty, so nothing may use it from here on. The cell starts at -1 and
    // only TamamClick changes it, so closing the window any other way returns -1.
    TFRepoForm::Execute(std::move(window), fskModal);
    return *secilen;
}

TStokUrunGrubu *TFUrunGrubuSec::UrunGrubu() const
{
    const int index = FlcbUrunGrubu->currentIndex();
    return index >= 0 ? static_cast<TStokUrunGrubu *>(FlcbUrunGrubu->ItemObject(index)) : nullptr;
}

void TFUrunGrubuSec::TamamClick()
{
    // The throw comes before the cell and the modal result are touched, so an empty choice leaves
    // -1 in place.
    if (!UrunGrubu())
        throw EEntityFieldCannotBeEmpty(BosMesaji(), QStringLiteral("Ürün Grubu"));
    *FSecilenId = UrunGrubu()->Id();
    SetModalResult(FormResultCode::Ok);
}
