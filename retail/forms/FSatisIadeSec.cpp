#include "retail/forms/FSatisIadeSec.h"

#include "common/ToolsDates.h"
#include "invoice/CariService.h"
#include "retail/SatisIadeService.h"
#include "retail/forms/FSatisIade.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using kalmora::ui::TGridModel;
using kalmora::ui::TMemoryRowSource;

namespace {
enum { cId, cNo, cTarih, cHesapUnvani, cYetkili, cToplam, cGlnNo };
} // namespace

TFSatisIadeSec::TFSatisIadeSec(QWidget *aOwner)
    : TFRepoSecim(aOwner), FSatisIadeService(std::make_unique<TSatisIadeService>())
{
    setObjectName(QStringLiteral("FSatisIadeSec"));
    setWindowTitle(QStringLiteral("Satış İade Seçim"));
    FCariService = std::make_unique<TCariService>(FSatisIadeService->ObjectManager());
    for (QAction *a : {btnNew(), btnEdit(), btnDelete(), btnGridMode(), btnDetailsMonitor(), btnPrint(), btnDetail(),
                       btnHelp(), btnLocal()})
        if (a)
            a->setVisible(false);
    btnSelect()->setText(QStringLiteral("Seç"));
    auto *bar = new QHBoxLayout(cxTabSheet1());
    bar->addWidget(new QLabel(QStringLiteral("Tarih Aralığı")));
    deBaslangicTarihi = new TNorvik_cxDateEdit;
    deBaslangicTarihi->setObjectName(QStringLiteral("deBaslangicTarihi"));
    deBitisTarihi = new TNorvik_cxDateEdit;
    deBitisTarihi->setObjectName(QStringLiteral("deBitisTarihi"));
    bar->addWidget(deBaslangicTarihi);
    bar->addWidget(deBitisTarihi);
    auto *ara = new QPushButton(QStringLiteral("Ara"));
    ara->setObjectName(QStringLiteral("btnSearch"));
    bar->addWidget(ara);
    bar->addWidget(new QLabel(QStringLiteral("Hesap Ünv.")));
    sbeCari = new TNorvik_cxSearchButtonEdit;
    sbeCari->setObjectName(QStringLiteral("sbeCari"));
    bar->addWidget(sbeCari, 1);
    connect(ara, &QPushButton::clicked, this, [this] { RunAction([this] { LoadBrowseList(true); }); });
    // The chosen account (or none) lists at once; a date alone waits for "Ara".
    connect(sbeCari, &TNorvik_cxSearchButtonEdit::Changed, this, [this] {
        RunAction([this] {
            if (sbeCari->CurrentItemId() <= 0)
                sbeCari->setEditText({});
            LoadBrowseList(true);
        });
    });
}

TFSatisIadeSec::~TFSatisIadeSec()
{
    BrowseGridModel()->Close();
}

void TFSatisIadeSec::showEvent(QShowEvent *aEvent)
{
    TFRepoSecim::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    ApplyBolumYetkisi(TFSatisIade::Bolum());
    for (QAction *a : {btnNew(), btnEdit(), btnDelete()})
        a->setVisible(false);
    sbeCari->SetProvider(std::make_shared<TCariSearchButtonProvider>(*FCariService, chtDepolar));
    deBaslangicTarihi->SetDate(Tools::GetFirstDayOfTheYear().date());
    deBitisTarihi->SetDate(Tools::GetLastDayOfTheYear().date());
    btnSelect()->setEnabled(SelectionMode());
    btnSelect()->setVisible(true);
    RunAction([this] { LoadBrowseList(true); });
}

void TFSatisIadeSec::LoadBrowseList(bool)
{
    const QDate bas = deBaslangicTarihi->Date();
    const QDate bit = deBitisTarihi->Date();
    QList<QVariantList> satirlar;
    for (const TSatisIadeListeSatiri &s :
         FSatisIadeService->GetBrowseList(sbeCari->CurrentItemId(), bas.isValid() ? QDateTime(bas, QTime(0, 0)) : QDateTime(),
                                          bit.isValid() ? QDateTime(bit, QTime(23, 59, 59, 999)) : QDateTime()))
        satirlar << QVariantList{s.Id, s.No, s.Tarih, s.HesapUnvani, s.Yetkili, s.Toplam, s.GlnNo};
    TGridModel *m = BrowseGridModel();
    m->Open(std::make_unique<TMemoryRowSource>(
        TMemoryRowSource::FieldsNamed({QStringLiteral("ID"), QStringLiteral("No"), QStringLiteral("Tarih"),
                                       QStringLiteral("HesapUnvani"), QStringLiteral("Yetkili"),
                                       QStringLiteral("Toplam"), QStringLiteral("GlnNo")},
                                      true),
        satirlar));
    const char *basliklar[] = {"#", "No", "Tarih", "Hesap Ünvanı", "Yetkili", "Toplam", "Gln No"};
    for (int c = 0; c < m->columnCount(); ++c)
        m->Column(c).Caption = QString::fromUtf8(basliklar[c]);
    m->Column(cId).Visible = false;
    m->Column(cGlnNo).Visible = false;
    m->Column(cToplam).DisplayFormat = QStringLiteral(",0.00");
    BrowseGrid()->ApplyColumnProperties();
    if (m->rowCount() > 0)
        BrowseGrid()->setCurrentIndex(m->index(0, cNo));
}

void TFSatisIadeSec::btnSelectClick()
{
    const int r = BrowseGrid()->currentIndex().row();
    const int id = r >= 0 && BrowseGridModel()->Active() ? BrowseGridModel()->Value(r, cId).toInt() : 0;
    if (id <= 0)
        return;
    SelectionResult()->SelectedItems().clear();
    SelectionResult()->SelectedItems() << id;
    SelectionResult()->SetResult(FormResultCode::Ok);
    SetModalResult(FormResultCode::Ok);
}
