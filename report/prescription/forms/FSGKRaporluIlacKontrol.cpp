/*
 * Runs the report check on a private copy of a prescription and shows its diagnoses above its
 * drugs in two read-only grids. SetReceteBilgiDTO is the entry: it copies the record, checks the
 * copy, writes the findings back to the caller's drug lines and calls Goster. Goster rebuilds both
 * models from FRecete, and the drug grid's colouring reads the same list, so grid row and list
 * index must stay in step.
 */
#include "report/prescription/forms/FSGKRaporluIlacKontrol.h"

#include "report/data/RaporluIlacKontrol.h"
#include "stock/StokService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;

namespace {

// Makes one named grid over a model with editing turned off twice, in the grid's data options and
// in Qt's edit triggers.
TNorvik_cxGrid *grid(QWidget *aParent, const char *aAd, TGridModel *aModel)
{
    auto *g = new TNorvik_cxGrid(aParent);
    g->setObjectName(QLatin1String(aAd));
    g->SetDataSource(aModel);
    kalmora::ui::TDevExpressGridProperties::Prepare(g);
    g->SetDataOptions(false, false, false, false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// Replaces the model's rows, then sets up its columns, which exist once the source is open. The
// first aGorunen fields are shown and the rest hidden: with 10 fields and 8 visible, indexes 0 to
// 7 appear while 8 and 9 stay in the model. aBasliklar may be shorter than aAlanlar; a field
// without a caption uses its own name.
void ac(TGridModel *aModel, TNorvik_cxGrid *aGrid, const QStringList &aAlanlar, const QStringList &aBasliklar,
        const QList<QVariantList> &aSatirlar, int aGorunen)
{
    aModel->Open(std::make_unique<kalmora::ui::TFixedRowSource>(aAlanlar, aSatirlar));
    for (int i = 0; i < aAlanlar.size(); ++i) {
        kalmora::ui::TGridColumn &c = aModel->Column(i);
        c.Caption = aBasliklar.value(i, aAlanlar.at(i));
        c.ReadOnly = true;
        c.Visible = i < aGorunen;
    }
    aGrid->ApplyColumnProperties();
    for (int i = 0; i < aAlanlar.size(); ++i)
        aGrid->setColumnHidden(i, i >= aGorunen);
}

} // namespace

struct TFSGKRaporluIlacKontrol::Ui {
    kalmora::ui::TNorvik_cxGrid *TaniGridView = nullptr;
    kalmora::ui::TNorvik_cxGrid *MasterGridView = nullptr;
    kalmora::ui::TGridModel *dsTani = nullptr;
    kalmora::ui::TGridModel *dsIlac = nullptr;
};

TFSGKRaporluIlacKontrol::TFSGKRaporluIlacKontrol(QWidget *aOwner) : TFRepoForm(aOwner), ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("FSGKRaporluIlacKontrol"));
    setWindowTitle(QStringLiteral("Raporlu İlaç Kontrol"));
    auto *yerlesim = new QVBoxLayout(this);
    auto *bolme = new QSplitter(Qt::Vertical, this);
    yerlesim->addWidget(bolme);
    ui->dsTani = new TGridModel(this);
    ui->dsTani->setObjectName(QStringLiteral("dsTani"));
    ui->dsIlac = new TGridModel(this);
    ui->dsIlac->setObjectName(QStringLiteral("dsIlac"));
    ui->TaniGridView = grid(bolme, "TaniGridView", ui->dsTani);
    ui->MasterGridView = grid(bolme, "MasterGridView", ui->dsIlac);
    // Long findings wrap; the rows grow to their text.
    ui->MasterGridView->setWordWrap(true);
    // Goes with the word wrap above: without it a wrapped finding would be cut off at the fixed
    // row height.
    ui->MasterGridView->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    bolme->addWidget(ui->TaniGridView);
    bolme->addWidget(ui->MasterGridView);
    bolme->setStretchFactor(0, 1);
    bolme->setStretchFactor(1, 3);
    // aRow is used directly as an index into FRecete.IlacItems, which holds because Goster adds
    // the rows in list order. The range check covers a row the list doesn't have. Returning false
    // leaves the cell's normal colours, as for a drug to which Renk gives no colour.
    ui->MasterGridView->OnCustomDrawCell = [this](int aRow, QColor &aArka, QColor &) {
        if (aRow < 0 || aRow >= FRecete.IlacItems.size())
            return false;
        const std::optional<QColor> renk = RaporluIlacKontrol::Renk(FRecete.IlacItems.at(aRow));
        if (!renk)
            return false;
        aArka = *renk;
        return true;
    };
    // FRecete is still empty here, so this opens both grids with their columns and no rows until a
    // prescription is set.
    Goster();
    resize(900, 520);
}

// Grids and models are both children of the window and are deleted later by the base destructor.
// Detaching first means that neither grid still refers to a model while they go.
TFSGKRaporluIlacKontrol::~TFSGKRaporluIlacKontrol()
{
    ui->TaniGridView->SetDataSource(nullptr);
    ui->MasterGridView->SetDataSource(nullptr);
}

// aRecete must be the address of a live TReceteDto, and it has to stay valid until this call
// returns; it isn't kept afterwards. Zero is ignored and leaves the shown prescription as it was.
void TFSGKRaporluIlacKontrol::SetReceteBilgiDTO(quintptr aRecete)
{
    auto *recete = reinterpret_cast<TReceteDto *>(aRecete);
    if (!recete)
        return;
    // The check runs on a copy; the opener's lines take its findings now,
    // while the opener is certainly there.
    FRecete = *recete;
    TStokService stoklar;
    RaporluIlacKontrol::Kontrol(FRecete, stoklar);
    // Lines are matched by position, and the loop stops at the shorter list. Four fields go back;
    // the rest of the caller's line is left untouched.
    for (int i = 0; i < recete->IlacItems.size() && i < FRecete.IlacItems.size(); ++i) {
        TReceteIlacItemDto &hedef = recete->IlacItems[i];
        const TReceteIlacItemDto &kaynak = FRecete.IlacItems.at(i);
        hedef.SGKKodu = kaynak.SGKKodu;
        hedef.RowIndex = kaynak.RowIndex;
        hedef.Aciklama = kaynak.Aciklama;
        hedef.Durum = kaynak.Durum;
    }
    Goster();
}

void TFSGKRaporluIlacKontrol::Goster()
{
    QList<QVariantList> tanilar;
    for (const TReceteTaniItemDto &t : FRecete.TaniItems)
        tanilar << QVariantList{t.Kodu, t.Aciklama};
    ac(ui->dsTani, ui->TaniGridView, {QStringLiteral("Kodu"), QStringLiteral("Aciklama")},
       {QStringLiteral("Kodu"), QStringLiteral("Açıklama")}, tanilar, 2);
    QList<QVariantList> ilaclar;
    // The values must follow the order of the field names passed to ac below. Barkod and Durum
    // come last because the 8 there cuts them from view, which is also why they have no captions.
    for (const TReceteIlacItemDto &i : FRecete.IlacItems)
        ilaclar << QVariantList{i.SGKKodu, i.Adi, i.Miktar, i.KullanimMiktar, i.KullanimDozuIzah, i.Periyot,
                                i.RaporKodu, i.Aciklama, i.Barkod, i.Durum};
    ac(ui->dsIlac, ui->MasterGridView,
       {QStringLiteral("SGKKodu"), QStringLiteral("Adi"), QStringLiteral("Miktar"), QStringLiteral("KullanimMiktar"),
        QStringLiteral("KullanimDozuIzah"), QStringLiteral("Periyot"), QStringLiteral("RaporKodu"),
        QStringLiteral("Aciklama"), QStringLiteral("Barkod"), QStringLiteral("Durum")},
       {QStringLiteral("SGK Kodu"), QStringLiteral("Adı"), QStringLiteral("Miktar"), QStringLiteral("Doz1"),
        QStringLiteral("Doz2"), QStringLiteral("Periyot"), QStringLiteral("Rapor Kodu"), QStringLiteral("Açıklama")},
       ilaclar, 8);
}
