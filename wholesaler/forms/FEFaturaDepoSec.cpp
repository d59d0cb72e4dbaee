/*
 * Lists the stored wholesaler mappings in a read-only grid and opens the card form to add or edit
 * them. LoadBrowseList copies the service's rows into FVeri and opens the grid model on that data
 * set. It runs on the first show and again after a card was saved or a row deleted, so the grid
 * follows the stored rows. The hidden Id column lets the edit and delete actions find the focused
 * record.
 */
#include "wholesaler/forms/FEFaturaDepoSec.h"

#include "common/ToolsDialogs.h"
#include "data/EFaturaDepo.h"
#include "data/EFaturaDepoService.h"
#include "ui/GridModel.h"
#include "ui/MemDataSetRowSource.h"
#include "ui/Norvik_cxGrid.h"
#include "wholesaler/forms/FDepoServisAdresi.h"
#include "wholesaler/forms/FEFaturaDepo.h"

#include <QAction>
#include <QToolBar>

using kalmora::ui::TGridColumn;

TFEFaturaDepoSec::TFEFaturaDepoSec(QWidget *aOwner)
    : TFRepoSecim(aOwner), FService(std::make_unique<TEFaturaDepoService>())
{
    setWindowTitle(QStringLiteral("E-Fatura Depo Seçimi"));
    // Hides the widget two levels above the tab sheet, so this line depends on how the base form
    // nests its tabs.
    cxTabSheet1()->parentWidget()->parentWidget()->hide();
    for (QAction *a : {btnSelect(), btnGridMode(), btnDetail(), btnDetailsMonitor(), btnLocal()})
        a->setVisible(false);
    btnServisAdresleri = new QAction(QStringLiteral("Servis Adresleri"), this);
    BarManager()->insertAction(btnPrint(), btnServisAdresleri);
    connect(btnServisAdresleri, &QAction::triggered, this, [this] { RunAction([this] { ServisAdresleri(); }); });
    FVeri.AddField(TFieldType::ftInteger, QStringLiteral("Id"));
    FVeri.AddField(TFieldType::ftString, QStringLiteral("DepoAdi"));
    FVeri.AddField(TFieldType::ftString, QStringLiteral("HesapUnvani"));
    FVeri.AddField(TFieldType::ftString, QStringLiteral("SubeAdi"));
    FVeri.AddField(TFieldType::ftString, QStringLiteral("SubeGLNNo"));
}

TFEFaturaDepoSec::~TFEFaturaDepoSec()
{
    // Members of this class are destroyed before the base class part, so the model is closed while
    // FVeri still exists.
    BrowseGridModel()->Close();
}

void TFEFaturaDepoSec::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    RunAction([this] { LoadBrowseList(true); });
}

// The flag is ignored: each call reads the list again through a new service.
void TFEFaturaDepoSec::LoadBrowseList(bool)
{
    // Closed before FVeri is cleared, so that the grid is not showing rows while they are taken
    // away and refilled.
    BrowseGridModel()->Close();
    FService = std::make_unique<TEFaturaDepoService>();
    FVeri.Clear();
    for (const TEFaturaDepoSatiri &r : FService->GetBrowseList()) {
        FVeri.Append();
        FVeri.FieldByName(QStringLiteral("Id")).SetValue(r.Id);
        FVeri.FieldByName(QStringLiteral("DepoAdi")).SetValue(r.DepoAdi);
        FVeri.FieldByName(QStringLiteral("HesapUnvani")).SetValue(r.HesapUnvani);
        FVeri.FieldByName(QStringLiteral("SubeAdi")).SetValue(r.SubeAdi);
        FVeri.FieldByName(QStringLiteral("SubeGLNNo")).SetValue(r.SubeGLNNo);
    }
    TGridColumn id = TGridColumn::Of(QStringLiteral("Id"), QStringLiteral("ID"));
    // Id stays in the model as column 0 but out of sight. The widths below therefore start at
    // column 1, and the first focused cell is (0, 1).
    id.Visible = false;
    BrowseGridModel()->Columns() = {id, TGridColumn::Of(QStringLiteral("DepoAdi"), QStringLiteral("Depo Adı")),
                                    TGridColumn::Of(QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Ünvanı")),
                                    TGridColumn::Of(QStringLiteral("SubeAdi"), QStringLiteral("Şube Adı")),
                                    TGridColumn::Of(QStringLiteral("SubeGLNNo"), QStringLiteral("GLN No"))};
    for (TGridColumn &c : BrowseGridModel()->Columns())
        c.ReadOnly = true;
    BrowseGridModel()->Open(std::make_unique<kalmora::ui::TMemDataSetRowSource>(FVeri));
    BrowseGridModel()->LoadAll();
    BrowseGrid()->setColumnWidth(1, 338);
    BrowseGrid()->setColumnWidth(2, 150);
    BrowseGrid()->setColumnWidth(3, 136);
    BrowseGrid()->setColumnWidth(4, 88);
    if (BrowseGridModel()->rowCount() > 0)
        BrowseGrid()->setCurrentIndex(BrowseGridModel()->index(0, 1));
}

void TFEFaturaDepoSec::ServisAdresleri()
{
    auto w = std::make_unique<TFDepoServisAdresi>(this);
    // FDepo is 0 unless the opener set the Depo property. The list is not reloaded afterwards, as
    // this dialog's result is not used here.
    w->DepoSec(TCalisilacakEczaDepo(FDepo));
    TFRepoForm::Execute(std::move(w), fskModal);
}

void TFEFaturaDepoSec::btnNewClick()
{
    // Id 0 with no name or GLN opens the card in normal mode with an empty row. Ac returns 0 on
    // cancel, which spares a needless reload.
    if (TFEFaturaDepo::Ac(this, 0) > 0)
        LoadBrowseList(true);
}

void TFEFaturaDepoSec::btnEditClick()
{
    if (FocusedId() < 1)
        return;
    if (TFEFaturaDepo::Ac(this, FocusedId()) > 0)
        LoadBrowseList(true);
}

void TFEFaturaDepoSec::btnDeleteClick()
{
    // The row is read again before the question, so the name shown is current, and nothing is
    // asked if no row comes back.
    TEFaturaDepo *d = FocusedId() > 0 ? FService->GetByIdRefreshed(FocusedId()) : nullptr;
    if (!d)
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("[") + d->DepoAdi() + QStringLiteral("] için yapılan ayar kaydını ")
                                       + QStringLiteral("\r\n") + QStringLiteral("silmek istediğinizden emin misiniz?"),
                                   mbNo))
        return;
    // The pointer came from this FService, so the delete must go before LoadBrowseList, which
    // replaces the service.
    FService->Delete(d);
    LoadBrowseList(true);
}
