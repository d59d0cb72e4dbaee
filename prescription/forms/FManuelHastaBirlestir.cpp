/*
 * Merges patient cards, by hand or automatically. TFManuelHastaBirlestir merges one chosen card
 * into another; OtomatikHastaBirlestir merges patients of the same name, but only when no identity
 * number is shared by several cards. While such cards exist, it opens
 * TFAyniKimlikNumaraliHastalar, where they are listed and can be reached through record actions,
 * and then checks again. The merging itself and the search for duplicates are left to
 * THastaService.
 */
#include "prescription/forms/FManuelHastaBirlestir.h"

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "data/Hasta.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/RecordActionLinks.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kalmora::ui;

namespace {

// aEdit is created on the form; adding it to this layout makes the group box its parent, so the
// group then owns it.
QGroupBox *hastaGrubu(QWidget *aForm, const QString &aBaslik, TNorvik_cxSearchButtonEdit *aEdit)
{
    auto *grup = new QGroupBox(aBaslik, aForm);
    auto *l = new QHBoxLayout(grup);
    auto *etiket = new QLabel(QStringLiteral("Hasta Adı/Soyadı"), grup);
    etiket->setBuddy(aEdit);
    l->addWidget(etiket);
    l->addWidget(aEdit, 1);
    return grup;
}

// Runs a handler and reports whatever it throws. Qt does not support exceptions leaving a slot, so
// slots and showEvent here go through it. ShowHandlerException has to be called inside the catch
// block, while the exception is still current.
void calistir(const std::function<void()> &aIs)
{
    try {
        aIs();
    } catch (...) {
        ShowHandlerException();
    }
}

} // namespace

TFManuelHastaBirlestir::TFManuelHastaBirlestir(QWidget *aOwner) : TFRepoInput(aOwner)
{
    setObjectName(QStringLiteral("FManuelHastaBirlestir"));
    setWindowTitle(QStringLiteral("Manuel Hasta Birleştirme"));
    sbeAnaHasta = new TNorvik_cxSearchButtonEdit(this);
    sbeAnaHasta->setObjectName(QStringLiteral("sbeAnaHasta"));
    sbeBirlestirilecekHasta = new TNorvik_cxSearchButtonEdit(this);
    sbeBirlestirilecekHasta->setObjectName(QStringLiteral("sbeBirlestirilecekHasta"));
    for (TNorvik_cxSearchButtonEdit *e : {sbeAnaHasta, sbeBirlestirilecekHasta}) {
        e->SetProvider(std::make_shared<THastaSearchButtonProvider>(FHastaService));
        e->SetAskForNewEntity(false);
    }
    btnBirlestir = new QPushButton(QStringLiteral("Hastaları Birleştir"), this);
    btnBirlestir->setObjectName(QStringLiteral("btnBirlestir"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hastaGrubu(this, QStringLiteral("Ana Hasta"), sbeAnaHasta));
    layout->addWidget(hastaGrubu(this, QStringLiteral("Birleştirilecek Hasta"), sbeBirlestirilecekHasta));
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnBirlestir);
    layout->addLayout(alt);
    connect(btnBirlestir, &QPushButton::clicked, this, [this] { calistir([this] { btnBirlestirClick(); }); });
    resize(520, 200);
}

TFManuelHastaBirlestir::~TFManuelHastaBirlestir() = default;

// The first field names the card that remains, the second the one merged into it. The order of the
// two arguments to HastalariBirlestir matters.
void TFManuelHastaBirlestir::btnBirlestirClick()
{
    const int ana = sbeAnaHasta->CurrentItemId();
    const int kaynak = sbeBirlestirilecekHasta->CurrentItemId();
    // Ids start at 1; anything lower means that no patient is chosen in that field.
    if (ana < 1 || kaynak < 1) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Hasta Secmelisiniz."));
        return;
    }
    // The same card twice would be deleted with its documents.
    if (ana == kaynak) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Aynı hasta kendisiyle birleştirilemez."));
        return;
    }
    // Only a result above 0 counts as a merge. The second field is then emptied, because its card
    // is gone, while the main patient stays for a further merge.
    if (FHastaService.HastalariBirlestir(FHastaService.GetById(ana), FHastaService.GetById(kaynak)) > 0) {
        sbeBirlestirilecekHasta->SelectItemId(-1);
        Tools::MessageDialog(QStringLiteral("Başarılı"), QStringLiteral("Hasta Birleştirme Tamamlandı."));
    }
}

// --- patients sharing an identity number -------------------------------------------------

TFAyniKimlikNumaraliHastalar::TFAyniKimlikNumaraliHastalar(QWidget *aOwner)
    : TFRepoInput(aOwner), FRows(new TGridModel(this)), FGrid(new TNorvik_cxGrid(this)), FPopup(new QMenu(this))
{
    setObjectName(QStringLiteral("FAyniKimlikNumaraliHastalar"));
    setWindowTitle(QStringLiteral("Aynı TC Kimlik Numarasına Sahip Hastalar"));
    FGrid->setObjectName(QStringLiteral("cxGrid"));
    FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    FPopup->setObjectName(QStringLiteral("popMain"));
    const QList<QAction *> eylemler =
        RecordActionLinks::Link(FPopup, {QStringLiteral("actHastaKart"), QStringLiteral("actHastaTCNoCopy")});
    // The context is written just before the menu appears, so the actions work on the current row.
    // Without a patient row they are disabled.
    connect(FPopup, &QMenu::aboutToShow, this, [this, eylemler] {
        const bool kayit = PublishContext();
        for (QAction *a : eylemler)
            a->setEnabled(kayit);
    });
    // A scroll area reports this position in viewport coordinates, so the viewport has to
    // translate it; the grid itself would shift the menu by its headers.
    connect(FGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &aPos) { FPopup->popup(FGrid->viewport()->mapToGlobal(aPos)); });
    auto *guncelle = new QPushButton(QStringLiteral("Listeyi Güncelle"), this);
    guncelle->setObjectName(QStringLiteral("btnGuncelle"));
    connect(guncelle, &QPushButton::clicked, this, [this] { calistir([this] { btnGuncelleClick(); }); });
    auto *not_ = new QLabel(QStringLiteral("Hasta Birleştirme İşlemine Devam Edebilmek İçin Listelenmiş Olan Hastaları "
                                           "Düzenlemeniz Gerekmektedir."),
                            this);
    not_->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FGrid, 1);
    auto *alt = new QHBoxLayout;
    alt->addWidget(not_, 1);
    alt->addWidget(guncelle);
    layout->addLayout(alt);
    resize(640, 420);
}

TFAyniKimlikNumaraliHastalar::~TFAyniKimlikNumaraliHastalar()
{
    // FRows and FGrid are both children of the window and are deleted after this body. Detaching
    // first keeps the grid from using a model that is already going away.
    FGrid->SetDataSource(nullptr);
}

void TFAyniKimlikNumaraliHastalar::showEvent(QShowEvent *aEvent)
{
    TFRepoInput::showEvent(aEvent);
    // exchange returns the old value, so only the first show loads the list; later the button
    // refreshes it.
    if (std::exchange(FAcildi, true))
        return;
    calistir([this] { btnGuncelleClick(); });
}

// Rebuilds the list from the service. The field order Id, Adi, Soyadi, TcKimlikNo must be the same
// in the rows, columns and field names, since PublishContext reads positions 0 and 3.
void TFAyniKimlikNumaraliHastalar::btnGuncelleClick()
{
    QList<QVariantList> satirlar;
    for (const kalmora::orm::ResultRow &r : FHastaService.AyniTcKimlikNumaraliHastalariGetir())
        satirlar.append({r.Value(0), r.Value(1), r.Value(2), r.Value(3)});
    // The grid is detached while columns and rows are exchanged, and attached again once
    // everything is loaded.
    FGrid->SetDataSource(nullptr);
    TGridColumn id = TGridColumn::Of(QStringLiteral("Id"), QStringLiteral("Id"));
    id.Visible = false;
    FRows->Columns() = {id, TGridColumn::Of(QStringLiteral("Adi"), QStringLiteral("Adı")),
                        TGridColumn::Of(QStringLiteral("Soyadi"), QStringLiteral("Soyadı")),
                        TGridColumn::Of(QStringLiteral("TcKimlikNo"), QStringLiteral("TC Kimlik Numarası"))};
    FRows->Open(std::make_unique<TMemoryRowSource>(
        TMemoryRowSource::FieldsNamed({QStringLiteral("Id"), QStringLiteral("Adi"), QStringLiteral("Soyadi"),
                                       QStringLiteral("TcKimlikNo")},
                                      true),
        satirlar));
    FRows->LoadAll();
    FGrid->SetDataSource(FRows);
    // Column 0 is hidden, so the cursor goes to column 1. With an empty list there is no current
    // row, and PublishContext reports no patient.
    if (FRows->rowCount() > 0)
        FGrid->setCurrentIndex(FRows->index(0, 1));
}

bool TFAyniKimlikNumaraliHastalar::PublishContext()
{
    // An invalid index has row -1, which gives id -1 below. The context is written even then, so
    // no earlier patient stays active.
    const int row = FGrid->currentIndex().row();
    const int id = row >= 0 && FRows->Active() ? FRows->Value(row, 0).toInt() : -1;
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveHastaID"), QString::number(id >= 1 ? id : -1));
    context.SetValue(QStringLiteral("HastaTCNo"), id >= 1 ? FRows->Value(row, 3).toString() : QString());
    return id >= 1;
}

// --- the automatic merge ------------------------------------------------------------------

void HastaBirlestirme::OtomatikHastaBirlestir(QWidget *aOwner)
{
    // Anything but a confirmation ends here, before the service is asked.
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Aynı İsimdeki Hastalar Birleştirilecektir! Onaylıyormusunuz?"), mbNo))
        return;
    THastaService hastalar;
    if (!hastalar.AyniTcKimlikNumaraliHastalariGetir().isEmpty())
        TFRepoInput::Execute<TFAyniKimlikNumaraliHastalar>(aOwner, false);
    // Asks again, since the cards may have been corrected in the window. If a shared number
    // remains, sayi is -1 and the run is reported as cancelled; 0 is a completed run that found
    // nothing to merge.
    const int sayi = hastalar.AyniTcKimlikNumaraliHastalariGetir().isEmpty() ? hastalar.AyniIsimliHastalariBirlestir() : -1;
    if (sayi < 0)
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("İşlem İptal Edildi!"));
    else
        Tools::MessageDialog(QStringLiteral("Bilgi"),
                             QStringLiteral("Hasta Birleştirme Tamamlandı!\r\nBirleştirilen Hasta Sayısı : ")
                                 + QString::number(sayi));
}
