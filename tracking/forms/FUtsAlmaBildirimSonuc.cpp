#include "tracking/forms/FUtsAlmaBildirimSonuc.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/Cari.h"
#include "invoice/CariService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QLabel>
#include <QVBoxLayout>

using kalmora::ui::TGridColumn;

namespace {
const QStringList kAlanlar{QStringLiteral("VermeBildirimId"), QStringLiteral("Tarih"),
                           QStringLiteral("GonderenKurumKodu"), QStringLiteral("GonderenKurumUnvani"),
                           QStringLiteral("BelgeNo"), QStringLiteral("Adet")};
const QStringList kBasliklar{QStringLiteral("Bildirim Id"), QStringLiteral("Tarih"), QStringLiteral("Kurum Kodu"),
                             QStringLiteral("Kurum Ünvanı"), QStringLiteral("Belge No"), QStringLiteral("Adet")};
} // namespace

TFUtsAlmaBildirimSonuc::TFUtsAlmaBildirimSonuc(QWidget *aOwner)
    : TFRepoForm(aOwner), FFormResult(std::make_shared<TFormResult>()), FSatirlar(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FUtsAlmaBildirimSonuc"));
    setWindowTitle(QStringLiteral("Alma Bildirim"));
    FFormResult->SetResult(FormResultCode::Closed);
    FFormResult->SetValue(QStringLiteral("BildirimId"), QString());
    auto *layout = new QVBoxLayout(this);
    FUst = new QLabel(this);
    FUst->setObjectName(QStringLiteral("lblMesaj"));
    FUst->setWordWrap(true);
    layout->addWidget(FUst);
    FGrid = new kalmora::ui::TNorvik_cxGrid(this);
    FGrid->setObjectName(QStringLiteral("GridView"));
    layout->addWidget(FGrid, 1);
    auto *alt = new QLabel(QStringLiteral("Alım yapmak istediğiniz bildirimi çift tıklayarak seçebilirsiniz."), this);
    alt->setObjectName(QStringLiteral("lblAlt"));
    layout->addWidget(alt);
    for (int i = 0; i < kAlanlar.size(); ++i) {
        TGridColumn c = TGridColumn::Of(kAlanlar[i], kBasliklar[i]);
        c.ReadOnly = true;
        FSatirlar->Columns() << c;
    }
    kalmora::ui::TDevExpressGridProperties::Prepare(FGrid);
    FGrid->SetDataOptions(false, false, false, false);
    connect(FGrid, &QAbstractItemView::doubleClicked, this, [this] { SatirSec(); });
    resize(820, 420);
}

TFUtsAlmaBildirimSonuc::~TFUtsAlmaBildirimSonuc()
{
    FGrid->SetDataSource(nullptr);
    FSatirlar->Close();
}

std::shared_ptr<TFormResult> TFUtsAlmaBildirimSonuc::Execute(QWidget *aOwner, const QVariantList &aPropNamesAndValues)
{
    QVariantList pairs = aPropNamesAndValues;
    pairs << QStringLiteral("FormStyle") << 0;
    auto form = CreateAndSetupForm<TFUtsAlmaBildirimSonuc>(aOwner, pairs);
    form->setWindowState(Qt::WindowNoState);
    std::shared_ptr<TFormResult> result = form->FormResult();
    TFRepoForm::Execute(std::move(form), fskModal);
    return result;
}

QString TFUtsAlmaBildirimSonuc::Sec(QWidget *aOwner, THareketBildirimResultDto &aSonuc)
{
    const auto result = Execute(
        aOwner, {QStringLiteral("AlmaBildirimPointer"), QVariant::fromValue(reinterpret_cast<quintptr>(&aSonuc))});
    return result->GetValue(QStringLiteral("BildirimId")).toString();
}

void TFUtsAlmaBildirimSonuc::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    if (FDolduruldu)
        return;
    FDolduruldu = true;
    try {
        Doldur();
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
    }
}

void TFUtsAlmaBildirimSonuc::Doldur()
{
    QList<QVariantList> rows;
    if (const auto *sonuc = reinterpret_cast<const THareketBildirimResultDto *>(FAlmaBildirimPointer)) {
        for (const auto &m : sonuc->MSJList)
            FUst->setText(m->MET);
        if (!FCariService)
            FCariService = std::make_unique<TCariService>();
        for (const auto &v : sonuc->VBBList) {
            const TCari *cari = v->GKK.isEmpty() ? nullptr : FCariService->SearchByUtsKurumKoduGetFirst(v->GKK);
            rows << QVariantList{v->VBI, v->TRH, v->GKK, cari ? cari->HesapUnvani() : QString(), v->BNO, v->ADT};
        }
    }
    FGrid->SetDataSource(nullptr);
    FSatirlar->Open(std::make_unique<kalmora::ui::TMemoryRowSource>(
        kalmora::ui::TMemoryRowSource::FieldsNamed(kAlanlar, true), rows));
    FSatirlar->LoadAll();
    FGrid->SetDataSource(FSatirlar);
}

void TFUtsAlmaBildirimSonuc::SatirSec()
{
    const int row = FGrid->currentIndex().row();
    if (!FSatirlar->Active() || FSatirlar->rowCount() == 0 || row < 0)
        return;
    FFormResult->SetValue(QStringLiteral("BildirimId"), FSatirlar->FieldValue(row, kAlanlar[0]).toString());
    FFormResult->SetResult(FormResultCode::Ok);
    SetModalResult(FormResultCode::Ok);
}
