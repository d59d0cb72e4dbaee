#include "tracking/forms/FTopluUtsPenceresi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "tracking/TopluUtsAktarim.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QDate>
#include <QTabWidget>
#include <QToolBar>

TFTopluUtsPenceresi::TFTopluUtsPenceresi(QWidget *aOwner)
    : TFRepoHareket(aOwner), FSatirlar(new kalmora::ui::TGridModel(this))
{
    for (const char *ad : {"btnSave", "btnCancel", "btnSelect", "btnPrint", "btnDetail", "btnSelectAll",
                           "btnSelectNone", "btnHelp"})
        if (QAction *a = Button(QString::fromLatin1(ad)))
            a->setVisible(false);
    QAction *aktar = AddButton(QStringLiteral("btnAktar"), QStringLiteral("Aktar"), false);
    BarManager()->insertAction(Button(QStringLiteral("btnClose")), aktar);
    connect(aktar, &QAction::triggered, this, [this] { RunUserAction([this] { btnAktarClick(); }); });
    // No footer: the lower panel of the document form is hidden.
    if (QWidget *alt = tsAltToplamlar())
        for (QWidget *w = alt; w && w != this; w = w->parentWidget())
            if (auto *tab = qobject_cast<QTabWidget *>(w)) {
                tab->setVisible(false);
                break;
            }
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, false, true, true, true, false, false, false,
                                                    false);
    MasterGrid()->SetDataOptions(true, true, true, false);
    // A new row starts with the product's barcode and an expiry five years on.
    connect(FSatirlar, &kalmora::ui::TGridModel::StateChanged, this, [this](kalmora::ui::TDataSetState aState) {
        if (aState != kalmora::ui::TDataSetState::dsInsert)
            return;
        FSatirlar->SetValue(FSatirlar->FindColumn(QStringLiteral("Barkod")), FAktarim ? FAktarim->Barkod() : QString());
        FSatirlar->SetValue(FSatirlar->FindColumn(QStringLiteral("MiadTarihi")),
                            QDateTime(QDate::currentDate().addMonths(60), QTime(0, 0)));
        YeniSatir(FSatirlar->EditRow());
    });
    resize(900, 500);
}

TFTopluUtsPenceresi::~TFTopluUtsPenceresi()
{
    MasterGrid()->SetDataSource(nullptr);
    FSatirlar->Close();
}

double TFTopluUtsPenceresi::StokHareketMiktar() const
{
    return FAktarim ? FAktarim->StokHareketMiktar() : 0;
}

void TFTopluUtsPenceresi::showEvent(QShowEvent *aEvent)
{
    TFRepoHareket::showEvent(aEvent);
    if (FHazir)
        return;
    FHazir = true;
    RunUserAction([this] { Hazirla(); });
}

void TFTopluUtsPenceresi::Hazirla()
{
    if (!Servis())
        return;
    FAktarim = std::make_unique<TTopluUtsAktarim>(*Servis(), FStokHarTransID, FOwnerStokFisTipi);
}

void TFTopluUtsPenceresi::SatirlariAc(const QStringList &aAlanlar, const QStringList &aBasliklar,
                                      const QList<QVariantList> &aRows)
{
    MasterGrid()->SetDataSource(nullptr);
    FSatirlar->Close();
    FSatirlar->Columns().clear();
    for (int i = 0; i < aAlanlar.size(); ++i)
        FSatirlar->Columns() << kalmora::ui::TGridColumn::Of(aAlanlar[i], aBasliklar.value(i));
    FSatirlar->Open(std::make_unique<kalmora::ui::TMemoryRowSource>(
        kalmora::ui::TMemoryRowSource::FieldsNamed(aAlanlar), aRows));
    FSatirlar->LoadAll();
    MasterGrid()->SetDataSource(FSatirlar);
    for (int c = 0; c < FSatirlar->Columns().size(); ++c)
        MasterGrid()->setColumnHidden(c, !FSatirlar->Column(c).Visible);
}

void TFTopluUtsPenceresi::btnNewClick()
{
    if (!FSatirlar->Active())
        return;
    const int row = FSatirlar->Append();
    if (row >= 0)
        MasterGrid()->setCurrentIndex(FSatirlar->index(row, 1));
}

void TFTopluUtsPenceresi::btnDeleteClick()
{
    const int row = MasterGrid()->currentIndex().row();
    if (FSatirlar->Active() && row >= 0 && row < FSatirlar->rowCount())
        FSatirlar->DeleteShown(row);
}

void TFTopluUtsPenceresi::btnAktarClick()
{
    if (!FSatirlar->Active() || (FSatirlar->IsEditing() && !FSatirlar->PostShown()))
        return;
    if (FSatirlar->rowCount() == 0 || !FAktarim)
        return;
    try {
        Aktar();
    } catch (const Exception &e) {
        // The over-quantity message stops before anything is added.
        if (e.Message() != TTopluUtsAktarim::FazlaMiktarMesaji())
            throw;
        Tools::MessageDialog(QStringLiteral("Uyarı"), e.Message());
        return;
    }
    SetModalResult(FormResultCode::Ok);
}
