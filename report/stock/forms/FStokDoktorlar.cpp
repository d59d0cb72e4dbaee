#include "report/stock/forms/FStokDoktorlar.h"

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "data/Stok.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "stock/StokService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/RecordActionLinks.h"

#include <QAction>

using kalmora::ui::TGridColumn;
using kalmora::ui::TDevExpressGridProperties;
using kalmora::ui::TGridModel;

struct TFStokDoktorlar::Ui {
    kalmora::ui::TNorvik_cxPopupMenu *popStok = nullptr;
};

TFStokDoktorlar::TFStokDoktorlar(QWidget *aOwner)
    : TFRepoHareket(aOwner), FStokService(std::make_unique<TStokService>()), FSatirlar(new TGridModel(this)),
      ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("FStokDoktorlar"));
    setWindowTitle(QStringLiteral("Ürünü Kullanan Doktorlar Listesi"));
    // Close only; no header or footer page.
    for (QAction *a : BarManager()->actions())
        if (a->objectName() != QLatin1String("btnClose"))
            a->setVisible(false);
    tsFisBilgileri()->parentWidget()->parentWidget()->hide();
    tsAltToplamlar()->parentWidget()->parentWidget()->hide();

    TDevExpressGridProperties::Prepare(MasterGrid());
    MasterGrid()->SetDataOptions(false, false, false, false);

    ui->popStok = new kalmora::ui::TNorvik_cxPopupMenu(this);
    ui->popStok->setObjectName(QStringLiteral("popStok"));
    ui->popStok->SetDataActions({});
    RecordActionLinks::Link(ui->popStok, StokRaporKontrolleri::UrunEylemleri());
    MasterGrid()->PopupMenu = ui->popStok;
    resize(800, 500);
}

TFStokDoktorlar::~TFStokDoktorlar()
{
    MasterGrid()->SetDataSource(nullptr);
}

void TFStokDoktorlar::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    setWindowTitle(InitialStokAdi + QStringLiteral(" - Yazan Doktorlar Listesi"));
    RunUserAction([this] { Listele(); }, this);
}

void TFStokDoktorlar::Listele()
{
    QList<QVariantList> satirlar;
    for (const auto &d : FStokService->GetStokDoktorlarList(InitialStokID))
        satirlar << QVariantList{d->IslemTarihi, d->DoktorAdi, d->KurumAdi, d->Miktar, d->Fiyat, d->DoktorId};
    FSatirlar->Open(std::make_unique<kalmora::ui::TFixedRowSource>(
        QStringList{QStringLiteral("IslemTarihi"), QStringLiteral("DoktorAdi"), QStringLiteral("KurumAdi"),
                    QStringLiteral("Miktar"), QStringLiteral("Fiyat"), QStringLiteral("DoktorId")},
        satirlar));
    const char *basliklar[] = {"Tarih", "Doktor Adı - Soyadı", "Kurum Adı", "Adet", "Fiyat", "DoktorId"};
    for (int i = 0; i < 6; ++i) {
        TGridColumn &c = FSatirlar->Column(i);
        c.Caption = QString::fromUtf8(basliklar[i]);
        c.ReadOnly = true;
    }
    FSatirlar->Column(3).DisplayFormat = QStringLiteral("0");
    FSatirlar->Column(4).DisplayFormat = QStringLiteral(",0.00");
    FSatirlar->Column(5).Visible = false;
    if (MasterGrid()->DataSource() != FSatirlar) {
        MasterGrid()->SetDataSource(FSatirlar);
        MasterGrid()->SetDataOptions(false, false, false, false);
    } else {
        MasterGrid()->ApplyColumnProperties();
    }
    InputControlManager()->SetModified(false);
}

bool TFStokDoktorlar::PublishContext()
{
    if (InitialStokID <= 0)
        return false;
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveStokID"), QString::number(InitialStokID));
    const TStok *stok = FStokService->GetById(InitialStokID);
    context.SetValue(QStringLiteral("StokBarkod"), stok ? stok->Barkod1() : QString());
    context.SetValue(QStringLiteral("StokAdi"), stok ? stok->UrunAdi() : InitialStokAdi);
    return true;
}
