#include "prescription/forms/FHastaAileFertleri.h"

#include "common/ToolsNumbers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QVBoxLayout>

using namespace kalmora::ui;

namespace {

// The family rows, read once: nothing is posted back.
class TAileSatirlari : public IGridRowSource {
public:
    explicit TAileSatirlari(QList<QVariantList> aRows) : FRows(std::move(aRows)) {}
    QList<TGridField> Fields() const override
    {
        QList<TGridField> fields;
        for (const char *name : {"Id", "Adi", "Soyadi", "Bakiye", "Bakiye Tipi"})
            fields.append({QString::fromUtf8(name), false, false, true});
        return fields;
    }
    void Reopen(int) override { FRead = false; }
    QList<QVariantList> Fetch(int) override
    {
        if (FRead)
            return {};
        FRead = true;
        return FRows;
    }
    bool AtEnd() const override { return FRead; }

private:
    QList<QVariantList> FRows;
    bool FRead = false;
};

} // namespace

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
    if (FRows->Active())
        return;
    QList<QVariantList> rows;
    if (const THasta *hasta = FHastaService.GetById(FInitialHastaID)) {
        for (const TCariSecimDto &fert : FHastaService.GetAileFertleri(hasta)) {
            double bakiye = 0;
            QString tip;
            Tools::SetBalanceAndBalanceType(fert.Bakiye, bakiye, tip);
            rows.append({fert.Id, fert.Adi, fert.Soyadi, bakiye, tip});
        }
    }
    FRows->Open(std::make_unique<TAileSatirlari>(rows));
    FRows->LoadAll();
    FGrid->SetDataSource(FRows);
    FGrid->setColumnHidden(0, true);
}
