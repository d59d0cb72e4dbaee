/*
 * Lists the family of one patient with their balances: on the first show, showEvent asks
 * FHastaService for the relatives of FInitialHastaID, puts them in an in-memory row source and
 * gives that to FGrid through FRows. The id must therefore be set before the window is shown.
 */
#include "prescription/forms/FHastaAileFertleri.h"

#include "common/ToolsNumbers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QVBoxLayout>

using namespace kalmora::ui;

TFHastaAileFertleri::TFHastaAileFertleri(QWidget *aOwner)
    : TFRepoForm(aOwner), FRows(new TGridModel(this)), FGrid(new TNorvik_cxGrid(this))
{
    setWindowTitle(QStringLiteral("Hasta Aile Fertleri"));
    FGrid->setObjectName(QStringLiteral("cxGrid"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FGrid);
    resize(600, 400);
}

TFHastaAileFertleri::~TFHastaAileFertleri() = default;

void TFHastaAileFertleri::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    // An open FRows means the list is already built, so showing the window again neither queries
    // nor reloads.
    if (FRows->Active())
        return;
    QList<QVariantList> rows;
    // A null patient leaves the list empty, yet FRows is still opened.
    if (const THasta *hasta = FHastaService.GetById(FInitialHastaID)) {
        for (const TCariSecimDto &fert : FHastaService.GetAileFertleri(hasta)) {
            double bakiye = 0;
            QString tip;
            Tools::SetBalanceAndBalanceType(fert.Bakiye, bakiye, tip);
            rows.append({fert.Id, fert.Adi, fert.Soyadi, bakiye, tip});
        }
    }
    FRows->Open(std::make_unique<TMemoryRowSource>(
        TMemoryRowSource::FieldsNamed({QStringLiteral("Id"), QStringLiteral("Adi"), QStringLiteral("Soyadi"),
                                       QStringLiteral("Bakiye"), QStringLiteral("Bakiye Tipi")},
                                      true),
        rows));
    FRows->LoadAll();
    FGrid->SetDataSource(FRows);
    FGrid->setColumnHidden(0, true);
}
