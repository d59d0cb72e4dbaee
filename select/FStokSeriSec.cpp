/*
 * Lets the user mark several serial rows of one product and hands their ids back as the selection
 * result. The static entry points pass the product id, the limit and the filters to the base class
 * as named property values, which have to be in place before the first show loads the list.
 * Loading takes one of two lists from the serial service and drops the ids the opener already
 * holds. Grid signals keep the counter label in step with the marks, and the select button checks
 * the limit before it sets any result.
 */
#include "select/FStokSeriSec.h"

#include "common/ApplicationExceptions.h"
#include "data/SeriMiad.h"
#include "platform/orm/Mapping.h"
#include "stock/SeriMiadService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>

using kalmora::ui::TDevExpressGridProperties;
using kalmora::ui::TEntityRowSource;
using kalmora::ui::TGridColumn;

TFStokSeriSec::TFStokSeriSec(QWidget *aOwner)
    : TFRepoSecim(aOwner), FSeriMiadService(std::make_unique<TSeriMiadService>())
{
    setWindowTitle(QStringLiteral("Seri Seçimi"));
    // The container two parents above the tab sheet is hidden together with everything in it, so
    // this depends on how deeply the base class nests the sheet.
    cxTabSheet1()->parentWidget()->parentWidget()->hide();
    for (QAction *a : {btnNew(), btnEdit(), btnDelete(), btnGridMode(), btnDetail()})
        a->setVisible(false);
    auto *bottom = new QVBoxLayout;
    auto *ipucu = new QLabel(QStringLiteral("Space Tuşu ile çoklu seçim yapabilirsiniz."), this);
    ipucu->setObjectName(QStringLiteral("pnlHint"));
    FSayiPanel = new QLabel(QStringLiteral("SEÇİLEN SERİ SAYISI : 0"), this);
    FSayiPanel->setObjectName(QStringLiteral("pnlSeciliSayi"));
    bottom->addWidget(ipucu);
    bottom->addWidget(FSayiPanel);
    // The base class must have installed a QVBoxLayout on the window, since static_cast does not
    // check the type.
    static_cast<QVBoxLayout *>(layout())->addLayout(bottom);
    connect(BrowseGrid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { SayiYaz(); });
    connect(BrowseGridModel(), &QAbstractItemModel::dataChanged, this, [this] { SayiYaz(); });
}

TFStokSeriSec::~TFStokSeriSec()
{
    // The model is closed while FSeriMiadService still exists: members are destroyed only after
    // this body, and the grid was opened on serial entities that came from the service.
    BrowseGridModel()->Close();
}

void TFStokSeriSec::ExecuteAsBrowser(QWidget *aOwner, int aStokID, int aMaxSelectedCount)
{
    TFRepoSecim::ExecuteAsBrowser<TFStokSeriSec>(
        aOwner, {QStringLiteral("StokID"), aStokID, QStringLiteral("MaxSelectedCount"), aMaxSelectedCount});
}

std::shared_ptr<TSelectionResult<int>> TFStokSeriSec::ExecuteAsSelector(QWidget *aOwner, int aStokID,
                                                                        int aMaxSelectedCount,
                                                                        bool aSadecePerakendedenCikanlar,
                                                                        const QList<int> *aSecilmisSeriler)
{
    // The list travels as a bare address and is read back by SecilmisSeriler(), so it must stay
    // alive as long as the window uses it. A null pointer arrives as 0 and excludes nothing.
    return TFRepoSecim::ExecuteAsSelector<TFStokSeriSec>(
        aOwner, {QStringLiteral("StokID"), aStokID, QStringLiteral("MaxSelectedCount"), aMaxSelectedCount,
                 QStringLiteral("SadecePerakendedenCikanlar"), aSadecePerakendedenCikanlar,
                 QStringLiteral("SecilmisSerilerPointer"), QVariant::fromValue(quintptr(aSecilmisSeriler))});
}

void TFStokSeriSec::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    // Only the first show loads the list; a window hidden and shown again keeps its rows.
    if (FShown)
        return;
    FShown = true;
    TDevExpressGridProperties::GetGridProperties(BrowseGrid())->SetMultiSelect(true);
    RunAction([&] { LoadBrowseList(false); });
    BrowseGrid()->setFocus();
}

void TFStokSeriSec::LoadBrowseList(bool)
{
    // The old row source goes before FRows is replaced, because it was opened on the earlier
    // pointers.
    BrowseGridModel()->Close();
    FRows = FSadecePerakendedenCikanlar ? FSeriMiadService->GetPerakendedenCikanlarListByStokId(FStokID)
                                        : FSeriMiadService->GetEldekilerListByStokId(FStokID);
    QList<kalmora::orm::Entity *> rows;
    // Serials already chosen are left out here but still count against the limit in
    // btnSelectClick. If the service returns ids 4, 5 and 6 and the opener passed 5, the grid
    // shows 4 and 6.
    const QList<int> *haric = SecilmisSeriler();
    for (TSeriMiad *s : FRows)
        if (!haric || !haric->contains(s->Id()))
            rows << s;
    BrowseGridModel()->Columns() = {TGridColumn::Of(QStringLiteral("Id"), QStringLiteral("ID")),
                                    TGridColumn::Of(QStringLiteral("Barkod"), QStringLiteral("Barkod")),
                                    TGridColumn::Of(QStringLiteral("SeriNo"), QStringLiteral("Seri No")),
                                    TGridColumn::Of(QStringLiteral("MiadTarihi"), QStringLiteral("Miad Tarihi")),
                                    TGridColumn::Of(QStringLiteral("PartiNo"), QStringLiteral("Parti No"))};
    BrowseGridModel()->Open(std::make_unique<TEntityRowSource>(
        *kalmora::orm::Model::Class<TSeriMiad>(),
        QStringList{QStringLiteral("Id"), QStringLiteral("Barkod"), QStringLiteral("SeriNo"),
                    QStringLiteral("MiadTarihi"), QStringLiteral("PartiNo")},
        rows));
    BrowseGridModel()->LoadAll();
    // Column 0 is Id: hidden from the user, yet needed in the model because btnSelectClick reads
    // the ids from it. The focus below therefore goes to column 1.
    BrowseGrid()->setColumnHidden(0, true);
    if (BrowseGridModel()->rowCount() > 0)
        BrowseGrid()->setCurrentIndex(BrowseGridModel()->index(0, 1));
    SayiYaz();
}

void TFStokSeriSec::SayiYaz()
{
    FSayiPanel->setText(QStringLiteral("SEÇİLEN SERİ SAYISI : %1").arg(BrowseGridModel()->MarkCount()));
}

void TFStokSeriSec::btnSelectClick()
{
    if (BrowseGridModel()->rowCount() == 0)
        return;
    const QList<int> marked = BrowseGridModel()->MarkedRows();
    const int secilmisMiktar = SecilmisSeriler() ? int(SecilmisSeriler()->size()) : 0;
    // With nothing marked the focused row is taken: one serial, and it must
    // fit as well.
    const int n = marked.isEmpty() ? 1 : int(marked.size());
    // Earlier picks use up part of the limit. With a maximum of 5 and 2 serials already chosen, 3
    // marks pass and 4 throw; with a maximum of 2 even the single focused row is refused, as 1 >
    // 0. The throw comes before any result is set.
    if (n > FMaxSelectedCount - secilmisMiktar)
        throw Exception(FazlaSeriMesaji());
    QList<int> ids;
    for (int row : marked)
        ids << BrowseGridModel()->FieldValue(row, QStringLiteral("Id")).toInt();
    // Empty only when nothing was marked, so the focused row stands in. An id below 1 is no usable
    // row, and the click then ends without a result.
    if (ids.isEmpty()) {
        if (FocusedId() < 1)
            return;
        ids << FocusedId();
    }
    SelectionResult()->SelectedItems() << ids;
    SelectionResult()->SetResult(FormResultCode::Ok);
    SetModalResult(FormResultCode::Ok);
}
